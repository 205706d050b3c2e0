/*
 * The sales ranking window: the constructor places the measure, stock, dimension, 合计 and direction
 * controls on the report frame and wires every click or choice to rerun. IniCombo fills the
 * dimension list with nothing selected. Load then selects the opener's dimension, and that change
 * runs the first ranking. PH_Show reads the controls into an order, a direction and a totals flag,
 * queries the rankings under the condition it was handed and fills the grid.
 */
#include "reports/ui/frmfxxsph.h"

#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "output/ui/reportgridview.h"
#include "reports/salesrankingreport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace jxc {

Frmfxxsph::Frmfxxsph(AppState &app, QWidget *parent)
    : ReportWindow(app, {.barHeight = 375, .gridLeft = 15, .gridTop = 1410, .heightOffset = 1750}, parent), m_app(app),
      m_stock(new QRadioButton(QStringLiteral("库存数量"), this)),
      m_label(new QLabel(QStringLiteral("查询方式："), this)), m_dimension(new QComboBox(this)),
      m_totals(new QCheckBox(QStringLiteral("合计"), this))
{
    setWindowTitle(QStringLiteral("销售排行分析"));

    // The measures and 库存数量 stand on the window itself (one exclusive group), over the
    // title strip with a white background; the direction has a frame of its own.
    const char16_t *captions[] = {u"", u"销售数量", u"平均单价", u"销售额", u"成本单价", u"销售成本", u"毛利"};
    const int lefts[] = {0, 3525, 4650, 5715, 7700, 8700, 9700};
    for (int i = 1; i <= 6; ++i) {
        m_measure[i] = new QRadioButton(QString::fromUtf16(captions[i]), this);
        m_measure[i]->move(twips(lefts[i]), twips(480));
        m_measure[i]->setVisible(i <= 3);
        m_measure[i]->setStyleSheet(QStringLiteral("background: white"));
        connect(m_measure[i], &QRadioButton::clicked, this, &Frmfxxsph::rerun);
    }
    m_measure[1]->setChecked(true);
    // One group over the six measures and 库存数量 makes them exclusive, hidden ones included.
    auto *measures = new QButtonGroup(this);
    for (int i = 1; i <= 6; ++i)
        measures->addButton(m_measure[i]);
    measures->addButton(m_stock);
    m_stock->move(twips(6690), twips(465));
    // The design places assume a narrower font: a button never starts inside the one before.
    int right = 0;
    // Each button is sized to its text and pushed right to four pixels past the one before if it
    // would overlap. 库存数量 comes after 销售额 here because its design place lies between them.
    for (QRadioButton *b : {m_measure[1], m_measure[2], m_measure[3], m_stock}) {
        b->adjustSize();
        b->move(std::max(b->x(), right + 4), b->y());
        right = b->x() + b->width();
    }
    m_stock->setStyleSheet(QStringLiteral("background: white"));
    connect(m_stock, &QRadioButton::clicked, this, &Frmfxxsph::rerun);

    QFont big(QStringLiteral("宋体"));
    big.setPointSizeF(10.5);
    m_label->setFont(big);
    m_label->move(twips(150), twips(1110));
    m_dimension->setFont(big);
    m_dimension->setGeometry(rectTw(1110, 1035, 2895, 330));
    m_totals->setFont(big);
    m_totals->move(twips(4335), twips(1080));
    m_totals->setChecked(true);
    connect(m_totals, &QCheckBox::clicked, this, &Frmfxxsph::rerun);

    auto *frame = new QWidget(this);
    frame->setGeometry(rectTw(6105, 1035, 3000, 330));
    const char16_t *directions[] = {u"升序", u"降序", u"不排序"};
    for (int i = 0; i < 3; ++i) {
        m_direction[i] = new QRadioButton(QString::fromUtf16(directions[i]), frame);
        m_direction[i]->move(twips(i * 900), twips(30));
        m_direction[i]->setVisible(i < 2);
        connect(m_direction[i], &QRadioButton::clicked, this, &Frmfxxsph::rerun);
    }
    m_direction[0]->setChecked(true);
    auto *directionGroup = new QButtonGroup(this);
    for (QRadioButton *b : m_direction)
        directionGroup->addButton(b);
    // Raised so the controls sit above the title strip; the measures are raised last, so they stay
    // on top.
    for (QWidget *w : std::initializer_list<QWidget *>{m_stock, m_label, m_dimension, m_totals, frame})
        w->raise();
    for (int i = 1; i <= 6; ++i)
        m_measure[i]->raise();
    connect(m_dimension, &QComboBox::currentIndexChanged, this, &Frmfxxsph::rerun);
}

void Frmfxxsph::IniCombo()
{
    // Blocked so that clearing and refilling do not reach rerun. Index -1 leaves nothing chosen,
    // and rerun ignores that.
    const QSignalBlocker quiet(m_dimension);
    m_dimension->clear();
    m_dimension->addItems(SalesRankingFilter::dimensionTexts());
    m_dimension->setCurrentIndex(-1);
}

void Frmfxxsph::Load()
{
    IniCombo();
    // Falls back to the first entry when Str_Cxmc matches none.
    int entry = 0;
    for (int i = 0; i < m_dimension->count(); ++i)
        if (m_dimension->itemText(i).compare(Str_Cxmc, Qt::CaseInsensitive) == 0) {
            entry = i;
            break;
        }
    setTitle(QStringLiteral("销售排行"));
    attach(false);
    // Coming from -1, this index change reaches rerun and so PH_Show.
    m_dimension->setCurrentIndex(entry); // runs the first ranking
}

QString Frmfxxsph::Str_OrderBy() const
{
    // 库存数量 has no ordering term to show.
    if (m_stock->isChecked())
        return QString();
    RankingOrder order = RankingOrder::Quantity;
    if (m_measure[2]->isChecked())
        order = RankingOrder::Price;
    else if (m_measure[3]->isChecked())
        order = RankingOrder::Amount;
    // Only 升序 counts as ascending; 降序 and the hidden 不排序 both give descending.
    return SalesRankingReport::Str_OrderBy(order, m_direction[0]->isChecked());
}

void Frmfxxsph::rerun()
{
    if (m_dimension->currentIndex() >= 0)
        PH_Show(m_dimension->currentText());
}

void Frmfxxsph::PH_Show(const QString &text)
{
    const RankingDimension dimension = SalesRankingFilter::dimensionOf(text);
    // 库存数量 wins over the measures. A checked hidden measure 4 to 6 would rank by quantity.
    RankingOrder order = RankingOrder::Quantity;
    if (m_stock->isChecked())
        order = RankingOrder::Stock;
    else if (m_measure[2]->isChecked())
        order = RankingOrder::Price;
    else if (m_measure[3]->isChecked())
        order = RankingOrder::Amount;
    const bool ascending = m_direction[0]->isChecked();
    const bool totals = m_totals->isChecked();
    // A read that fails, or a total past the range, leaves no ranking (said by the frame).
    fillGrid(
        [&](ReportGrid &g) {
            const QList<RankingRow> rows =
                SalesRankingQuery(m_app.db()).rows(dimension, whereCondition, BO_FL, order, ascending);
            SalesRankingReport::fill(g, dimension, rows, totals);
        },
        QStringLiteral("读取销售排行失败："));
}

} // namespace jxc
