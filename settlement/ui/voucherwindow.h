#pragma once

#include "settlement/voucherfile.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace jxc {

struct AppState;
class CodePicker;
class DocumentToolBar;
class RecordBarWidget;
class UCShowPage;
class UC_KH;
class UC_KS;
class UC_ZY;
class UC_date;

// The one design of the customer receipt FrmXs_Skd and the supplier payment FrmCg_Fkd: the
// document tool bar, the title with the number, the row of 单号, 日期 and 经办人, the shadowed
// frame with the partner, memo and amount, the record counter and the bottom panel with the
// operators and the record bar. The rules live in VoucherFile; this window lays out the boxes,
// moves their texts and shows the messages.
class VoucherWindow : public QWidget {
    Q_OBJECT
public:
    VoucherWindow(AppState &app, VoucherKind kind, QWidget *parent = nullptr);
    ~VoucherWindow() override;

    VoucherFile &file() { return *m_file; }
    ASDConFrmB &bar() const;

    // A tool bar key ("SH", "TD", "LM", "CS", "Exit"), compared without regard to case; 设置 and
    // 税率 do nothing here, and neither does a key whose button is disabled.
    void toolKey(const QString &key);
    // The list button's menu: "WHDJ" or "YHDJ".
    void listMenu(const QString &key);

    DocumentToolBar *Toolbar1 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblDH = nullptr;    // the number, red
    QLineEdit *Text2 = nullptr; // 单号
    UC_date *UC_date1 = nullptr;
    UC_ZY *UC_ZY1 = nullptr;    // 经办人
    QFrame *Frame1 = nullptr;   // the frame of the partner, memo and amount
    QFrame *Frame2 = nullptr;   // its shadow
    UC_KH *UC_KH1 = nullptr;    // the receipt's customer
    UC_KS *UC_KS1 = nullptr;    // the payment's supplier
    QLabel *Lkhmc = nullptr;    // the partner's name
    QLineEdit *Text4 = nullptr; // 摘要
    QLineEdit *Text7 = nullptr; // 销售单号 / 进货单号
    QLineEdit *Tjsje = nullptr; // 金额
    UCShowPage *UCShowPage1 = nullptr;
    QFrame *Picture1 = nullptr; // the bottom panel
    QLabel *Kpryname = nullptr;
    QLabel *Shryname = nullptr;
    RecordBarWidget *ASDConFrmB1 = nullptr;

    // The partner picker of this window (UC_KH1 or UC_KS1).
    CodePicker *partnerPicker() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTitle();
    void buildInputs();
    void buildFrame();
    void buildBottomPanel();
    void bindForm();
    void showForm();
    void setEditing(bool editing);
    void refreshToolBar();
    void partnerPicked();

    AppState &m_app;
    const VoucherSpec &m_spec;
    VoucherFile *m_file = nullptr;
    bool m_showing = false; // the form is being written into the boxes
};

} // namespace jxc
