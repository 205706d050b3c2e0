#pragma once

#include "controls/ui/remarkbox.h"
#include "documents/lines/tradedocument.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <array>
#include <map>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace jxc {

struct AppState;
class DocumentToolBar;
class RecordBarWidget;
class UCGraphview;
class UCShowPage;
class UC_FlexGrid_Xsd;
class CodePicker;
class UC_ZY;
class UC_date;
class WidgetLineGrid;

// Where a trade document window's parts stand at design, in twips: the windows of the four kinds
// differ only in these vertical places and sizes (the resize rules place everything across).
struct TradeWindowDesign {
    int width = 0;
    int height = 0;
    int bannerHeight = 0;
    // Tops of the header's first row (Text7, partner picker, date, staff) and second row.
    int text7Top = 0;
    int partnerTop = 0;
    int dateTop = 0;
    int staffTop = 0;
    int nameTop = 0;
    int remarkTop = 0; // 备注, beside the name box
    int gridTop = 0;
    // The bottom panel Picture1 and its rows.
    int panelHeight = 0;
    bool panelFrame = false; // Picture1 has a raised border
    int totalsTop = 0;
    bool boldTotals = false; // the total boxes' figures in bold
    QColor totalsBack{};     // the total boxes' background, locked or not; invalid: the style's
    // The operators' row, places that never move: "开票人员：", the clerk's name, "审核人员："
    // and the approver's name.
    std::array<QRect, 4> operators{};
    QRect counter; // the record counter's left, top and width
    int barLeft = 0;
    int barTop = 0;
    QString quantityBoxName{};    // the quantity total box: Text30, Text3
    bool quantityUnlocks = false; // the quantity total box unlocks with the others for editing
};

// The one design of the trade document windows (sales bill frmXs_xsd, sales return FrmXs_Thd,
// purchase receipt Frmcg_jhd, purchase return FrmCg_Thd): tool bar, title banner, the header's
// two rows, the line grid and the bottom panel with the totals, the clerk and approver, the
// record counter and the record bar. The kind gives captions, the partner picker (customer or
// supplier) and whether the total boxes take typing; the design gives the places. The rules
// live in TradeDocument; this window lays out the boxes, moves their texts and shows the
// messages.
class TradeDocumentWindow : public QWidget {
    Q_OBJECT
public:
    TradeDocumentWindow(AppState &app, const DocumentKind &kind, const TradeWindowDesign &design,
                        QWidget *parent = nullptr);
    ~TradeDocumentWindow() override;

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
    QLineEdit *Text7 = nullptr;          // 自编单号 / 发票号码
    CodePicker *partnerPicker = nullptr; // 客户编号 (UC_KH1) or 供应商号 (UC_KS1)
    UC_date *UC_date1 = nullptr;         // 开票日期
    UC_ZY *UC_ZY1 = nullptr;             // 销售人员 or 进货人员
    QLineEdit *Text9 = nullptr;          // 客户名称 or 供应商名
    RemarkBox *Text21 = nullptr;         // 备注
    UC_FlexGrid_Xsd *UC_FlexGrid_Xsd1 = nullptr;
    QFrame *Picture1 = nullptr;         // the bottom panel
    QLineEdit *Text14 = nullptr;        // 货款合计
    QLineEdit *Text15 = nullptr;        // 税款合计
    QLineEdit *Text16 = nullptr;        // 价税合计
    QLineEdit *quantityTotal = nullptr; // 数量合计 (Text30, Text3)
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
    void partnerPicked();

    AppState &m_app;
    const DocumentKind &m_spec;
    const TradeWindowDesign m_design;
    std::unique_ptr<WidgetLineGrid> m_lines;
    TradeDocument *m_doc = nullptr;
    bool m_showing = false; // the form is being written into the boxes
};

} // namespace jxc
