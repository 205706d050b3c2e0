/*
 * Collects the criteria of the stock ledger summary and runs that summary itself. The constructor
 * lays the controls out in twips, shifts every row below the period field by however far that
 * field overhangs, and fills the location and category lists. 确定 goes through ok(): criteria()
 * reads the boxes, the stored period code is looked up, the query runs, and only once all of that
 * succeeds are the public results set and the dialog accepted. A double-click on the goods code
 * box is caught by eventFilter and opens ShowSp, which writes the chosen goods back into the code
 * and name boxes through the showList hook.
 */
#include "reports/ui/frmkcslzzxz.h"

#include "controls/lookuplist.h"
#include "controls/ui/frmlistcxdj.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "controls/ui/uc_dateqj.h"
#include "core/appstate.h"
#include "core/openperiod.h"
#include "masterdata/locations.h"
#include "reports/criterialists.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace jxc {

Frmkcslzzxz::Frmkcslzzxz(AppState &app, QWidget *parent)
    : QDialog(parent), m_app(app), m_period(new UC_DateQJ(app, this)), m_location(new QComboBox(this)),
      m_category(new QComboBox(this)), m_goodsCode(new QLineEdit(this)),
      m_either(new QCheckBox(QStringLiteral("或"), this)), m_goodsName(new QLineEdit(this)),
      m_flat(new QRadioButton(QStringLiteral("不分类"))), m_grouped(new QRadioButton(QStringLiteral("分类"))),
      m_ok(new QPushButton(QStringLiteral("&O 确定"), this)), m_cancel(new QPushButton(QStringLiteral("&C 取消"), this))
{
    setWindowTitle(QStringLiteral("库存台帐汇总"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    setFont(f);
    // By default the two hooks put up a real exclamation message and run the lookup list as a
    // modal window over this dialog.
    showError = [this](const QString &text) { showMessage(this, text, MessageIcon::Exclamation); };
    showList = [this](LookupList &list) {
        FrmListCxDJ window(list, this);
        window.exec();
    };

    m_period->move(twips(360), twips(315));
    m_period->setObjectName(QStringLiteral("UC_DateQJ1"));
    // The month open now: another workstation may have closed or reversed one since this one
    // loaded its settings.
    const OpenPeriod open = storedOpenPeriod(app);
    m_period->showPeriod(open.year, open.number);
    // The period field is as high as its font and arrows need; the rows below make room for it.
    const int extra = std::max(0, twips(315) + m_period->height() - twips(700));
    const auto down = [extra](int left, int top, int width, int height) {
        return rectTw(left, top, width, height).translated(0, extra);
    };
    // Only the height grows by extra. The width stays fixed at 6195 twips.
    setFixedSize(twips(6195), twips(3180) + extra);
    const auto label = [this, extra](const QString &text, int left, int top) {
        auto *l = new QLabel(text, this);
        l->move(twips(left), twips(top) + extra);
    };
    label(QStringLiteral("    货位："), 390, 825);
    m_location->setGeometry(down(1365, 735, 1710, 330));
    m_location->setEditable(true);
    label(QStringLiteral("    类别："), 390, 1215);
    m_category->setGeometry(down(1365, 1140, 1725, 330));
    m_category->setEditable(true);
    label(QStringLiteral("货品编号："), 390, 1605);
    m_goodsCode->setGeometry(down(1365, 1530, 1725, 330));
    m_goodsCode->setToolTip(QStringLiteral("双击选择货品"));
    m_goodsCode->installEventFilter(this);
    m_either->move(twips(3300), twips(1590) + extra);
    label(QStringLiteral("货品名称："), 390, 2010);
    m_goodsName->setGeometry(down(1365, 1920, 2445, 330));
    label(QStringLiteral("是否对货品号分类:"), 450, 2505);
    auto *frame = new QWidget(this);
    frame->setGeometry(down(2370, 2430, 2400, 360));
    // The radio buttons were built without a parent. Giving them the frame here makes it own them
    // and hold them inside its own geometry.
    m_flat->setParent(frame);
    m_grouped->setParent(frame);
    m_flat->move(0, twips(45));
    m_grouped->move(twips(1100), twips(45));
    m_flat->setChecked(true);
    auto *grouping = new QButtonGroup(frame);
    grouping->addButton(m_flat);
    grouping->addButton(m_grouped);
    // The two buttons sit at the top right, next to the period field, so they are placed without
    // the extra shift.
    m_ok->setGeometry(rectTw(4545, 405, 1200, 400));
    m_cancel->setGeometry(rectTw(4545, 900, 1200, 400));
    m_ok->setDefault(true);

    // If the lists cannot be read, the message is shown and the dialog still opens with empty
    // lists. The two editable boxes then take their default texts below anyway.
    try {
        m_location->addItems(Locations(app.db()).stockLedgerCriteriaList());
        m_category->addItems(CriteriaLists::load(app.db()).categories);
    } catch (const DbError &e) {
        showMessage(this, QStringLiteral("读取货位和类别失败：") + e.text(), MessageIcon::Critical);
    }
    // Both boxes are editable, so these texts show even when neither list contains them.
    m_location->setCurrentText(QStringLiteral("(总仓)"));
    m_category->setCurrentText(QStringLiteral("(全部)"));

    connect(m_ok, &QPushButton::clicked, this, &Frmkcslzzxz::ok);
    // 取消 clears Bo_RS explicitly. The close box leaves it at its initial false, so both paths hand
    // nothing over.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        Bo_RS = false;
        reject();
    });
}

StockLedgerCriteria Frmkcslzzxz::criteria() const
{
    // BO_FL is true exactly when 分类 is chosen instead of 不分类.
    return {.kjq = m_period->str_kjq,
            .location = m_location->currentText(),
            .category = m_category->currentText(),
            .goodsCode = m_goodsCode->text(),
            .goodsName = m_goodsName->text(),
            .BO_FL = !m_flat->isChecked()};
}

void Frmkcslzzxz::ok()
{
    const StockLedgerCriteria c = criteria();
    try {
        // The open period as stored now, not as this workstation loaded it: another one may
        // have closed the month since.
        const std::optional<int> qj = StockLedgerQuery::storedPeriodCode(m_app, c.kjq);
        // Nothing is set and the dialog stays open. Rs_frm keeps whatever it held before.
        if (!qj) {
            showError(QStringLiteral("会计期间无效"));
            return;
        }
        // A DbError from either the period lookup or the query skips everything below, so the
        // results stay untouched.
        Rs_frm = StockLedgerQuery(m_app.db()).rows(c, *qj);
    } catch (const DbError &e) {
        showError(QStringLiteral("读取库存台帐失败：") + e.text());
        return;
    }
    // The results are written only after the rows have been read, so a failure never leaves half a
    // hand-over.
    BO_FL = c.BO_FL;
    Str_Hw = c.location;
    Bo_RS = true;
    accept();
}

void Frmkcslzzxz::ShowSp()
{
    LookupList list(m_app);
    list.CXMC = QStringLiteral("商品信息查询");
    // Goods whose part number is "000" are left out of the list.
    list.Cur_WHERE = SqlFilter(QStringLiteral("WHERE BOMPM.PartNumber <> ?"), {QStringLiteral("000")});
    list.Old_Where = list.Cur_WHERE;
    // The goods in the order they were entered, on either engine.
    list.F_Order = QStringLiteral(" ORDER BY BOMPM.rowid");
    list.Int_MSelect = 2;
    showList(list);
    // An empty list or no marked row leaves both boxes as they were.
    if (list.rowCount() == 0 || list.C_FrmCol_GetIndex.isEmpty())
        return;
    // The marked indices are 1-based row numbers, hence the range check against 1 and rowCount and
    // the row - 1 below.
    const int row = list.C_FrmCol_GetIndex.constFirst();
    if (row < 1 || row > list.rowCount())
        return;
    const QSqlRecord rec = list.RS_SC().record(row - 1);
    const QList<LookupColumn> &cols = list.RS_Cx().columns;
    // Columns are matched by field name, ignoring case, so their order in the list does not
    // matter. The value is taken at the same index i in the record.
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].FieldName.compare(QLatin1String("PartNumber"), Qt::CaseInsensitive) == 0)
            m_goodsCode->setText(rec.value(i).toString());
        else if (cols[i].FieldName.compare(QLatin1String("PartName"), Qt::CaseInsensitive) == 0)
            m_goodsName->setText(rec.value(i).toString());
    }
}

bool Frmkcslzzxz::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the double-click, so it never reaches the line edit itself. All
    // other events take the normal path.
    if (watched == m_goodsCode && event->type() == QEvent::MouseButtonDblClick) {
        ShowSp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace jxc
