#pragma once

#include "documents/lines/tradedocument.h"
#include "documents/sales/saleskind.h"

#include <QWidget>

#include <map>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace jxc {

struct AppState;
class DocumentToolBar;
class RecordBarWidget;
class UCGraphview;
class UCShowPage;
class UC_FlexGrid_Xsd;
class UC_KH;
class UC_ZY;
class UC_date;
class WidgetLineGrid;

// The one design of the sales bill frmXs_xsd and the sales return FrmXs_Thd: tool bar, title
// banner, the header's two rows, the line grid and the bottom panel with the totals, the clerk
// and approver, the record counter and the record bar. The rules live in TradeDocument; this
// window lays out the boxes, moves their texts and shows the messages.
class SalesDocumentWindow : public QWidget {
    Q_OBJECT
public:
    SalesDocumentWindow(AppState &app, SalesKind kind, QWidget *parent = nullptr);
    ~SalesDocumentWindow() override;

    TradeDocument &document() { return *m_doc; }
    ASDConFrmB &bar() const;

    // A tool bar key ("SH", "TD", "LM", "CS", "Exit"), compared without regard to case; a key
    // whose button is disabled, and any other key, does nothing.
    void toolKey(const QString &key);
    // The list button's menu: "WHDJ" or "YHDJ".
    void listMenu(const QString &key);

    DocumentToolBar *Toolbar1 = nullptr;
    // The tool bar's buttons, as the tests and the next engineer know them.
    QToolButton *listButton = nullptr; // button 2: 未核 / 已核 with its menu
    QAction *menuWHDJ = nullptr;       // 未核单据
    QAction *menuYHDJ = nullptr;       // 已核单据
    QAction *buttonSH = nullptr;       // 审核
    QAction *buttonTD = nullptr;       // 退单
    QAction *buttonLM = nullptr;       // 设置
    QAction *buttonCS = nullptr;       // 税率
    QAction *buttonExit = nullptr;     // 关闭
    UCGraphview *UCGraphview1 = nullptr;
    QLineEdit *Text7 = nullptr;       // 自编单号 / 发票号码
    UC_KH *UC_KH1 = nullptr;          // 客户编号
    UC_date *UC_date1 = nullptr;      // 开票日期
    UC_ZY *UC_ZY1 = nullptr;          // 销售人员
    QLineEdit *Text9 = nullptr;       // 客户名称
    QPlainTextEdit *Text21 = nullptr; // 备注
    UC_FlexGrid_Xsd *UC_FlexGrid_Xsd1 = nullptr;
    QFrame *Picture1 = nullptr;  // the bottom panel
    QLineEdit *Text14 = nullptr; // 货款合计
    QLineEdit *Text15 = nullptr; // 税款合计
    QLineEdit *Text16 = nullptr; // 价税合计
    QLineEdit *Text30 = nullptr; // 数量合计
    QLabel *Label2 = nullptr;
    QLabel *Kpryname = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Shryname = nullptr;
    UCShowPage *UcShowPage1 = nullptr;
    RecordBarWidget *ASDConFrmB1 = nullptr;
    std::map<int, QLabel *> lblLabels; // caption labels by their index

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    void buildHeader();
    void buildBottomPanel();
    void bindForm();
    void showForm();
    void showTotals();
    void setEditing(bool editing);
    void refreshToolBar();
    void applyLayout();
    void print();
    void closeWindow();
    void customerPicked();

    AppState &m_app;
    const DocumentKind &m_spec;
    std::unique_ptr<WidgetLineGrid> m_lines;
    TradeDocument *m_doc = nullptr;
    bool m_showing = false; // the form is being written into the boxes
};

} // namespace jxc
