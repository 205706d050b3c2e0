#include "period/ui/uc_datekjq.h"

#include "controls/ui/twips.h"
#include "controls/ui/uc_dateqj.h"

#include <QLabel>
#include <QLineEdit>

namespace jxc {

namespace {

constexpr int RowTop[] = {120, 540, 960, 1380, 1800}; // twips
constexpr int RowHeight = 330;                        // twips
constexpr int UpDownWidth = 255;                      // twips

} // namespace

UC_DateKJQ::UC_DateKJQ(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UC_DateKJQ1"));
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    setFont(f);
    setFixedSize(twips(4800), twips(2235));
    const QFontMetrics fm(f);
    const int rowH = twips(RowHeight);
    const int upW = twips(UpDownWidth);

    auto label = [&](const QString &text, const char *name, int x, int row) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, twips(RowTop[row]), fm.horizontalAdvance(text) + 2, rowH);
        return l;
    };
    auto box = [&](const char *name, int x, int width, int row) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, twips(RowTop[row]), width, rowH);
        return e;
    };
    // A caption whose blanks leave the gap the box (and its up-down) sits over.
    auto gapStart = [&](QLabel *l, const QString &before) { return l->x() + fm.horizontalAdvance(before); };

    const int left = twips(120);
    const int boxX = left + fm.horizontalAdvance(QStringLiteral("启用套帐期间：")) + 4;
    const int yearW = fm.horizontalAdvance(QStringLiteral("00000")) + 8;
    const QString yearPeriod = QStringLiteral("年度第         期");
    const QString before = QStringLiteral("年度第");
    const int periodGap = fm.horizontalAdvance(QStringLiteral("         "));

    // Row 1: the first period.
    label(QStringLiteral("启用套帐期间："), "Label1", left, 0);
    m_firstYear = box("Text1", boxX, yearW, 0);
    m_upDown[0] = new UpDownButtons(m_firstYear, 1000, 9999, this);
    m_upDown[0]->setGeometry(boxX + yearW, twips(RowTop[0]), upW, rowH);
    QLabel *label2 = label(yearPeriod, "Label2", boxX + yearW + upW + 2, 0);
    const int monthX = gapStart(label2, before) + 1;
    m_firstMonth = box("Text2", monthX, periodGap - upW - 2, 0);
    // Month 13 would open next January under a month number YJ cannot close: the step stops at 12.
    m_upDown[1] = new UpDownButtons(m_firstMonth, 1, 12, this);
    m_upDown[1]->setGeometry(monthX + m_firstMonth->width(), twips(RowTop[0]), upW, rowH);

    // Row 2: the interval.
    label(QStringLiteral("会计期间隔："), "Label7", left, 1);
    m_interval = box("Text5", boxX, yearW, 1);
    m_upDown[2] = new UpDownButtons(m_interval, 1, 12, this);
    m_upDown[2]->setGeometry(boxX + yearW, twips(RowTop[1]), upW, rowH);
    label(QStringLiteral("月"), "Label8", boxX + yearW + upW + 2, 1);

    // Row 3: the closing-day offset.
    label(QStringLiteral("结帐日："), "Label4", left, 2);
    QLabel *label5 = label(QStringLiteral("下个月的第       天"), "Label5", boxX, 2);
    const int offsetX = gapStart(label5, QStringLiteral("下个月的第")) + 1;
    m_offset = box("Text3", offsetX, fm.horizontalAdvance(QStringLiteral("       ")) - upW - 2, 2);
    m_upDown[3] = new UpDownButtons(m_offset, -15, 15, this);
    m_upDown[3]->setGeometry(offsetX + m_offset->width(), twips(RowTop[2]), upW, rowH);

    // Row 4: the open period, locked.
    label(QStringLiteral("当前会计期间："), "Label3", left, 3);
    m_openYear = box("Text4", boxX, yearW, 3);
    QLabel *label9 = label(yearPeriod, "Label9", boxX + yearW + upW + 2, 3);
    m_openMonth = box("Text6", gapStart(label9, before) + 1, periodGap - 2, 3);
    for (QLineEdit *locked : {m_openYear, m_openMonth})
        locked->setReadOnly(true);

    // Row 5: the range of the first period.
    label(QStringLiteral("范围："), "Label6", left, 4);
    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("Str_LabelRq"));
    m_range->setGeometry(boxX, twips(RowTop[4]), width() - boxX, rowH);
    QPalette pal = m_range->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_range->setPalette(pal);

    // The boxes sit above their captions, so they take the clicks over the gaps.
    for (QWidget *w :
         {static_cast<QWidget *>(m_firstMonth), static_cast<QWidget *>(m_offset), static_cast<QWidget *>(m_openMonth),
          static_cast<QWidget *>(m_upDown[1]), static_cast<QWidget *>(m_upDown[3])})
        w->raise();

    for (QLineEdit *e : {m_firstYear, m_firstMonth, m_offset, m_interval})
        connect(e, &QLineEdit::textChanged, this, &UC_DateKJQ::ShowRange);
}

void UC_DateKJQ::IniBank(const QDate &today)
{
    setBoxes(PeriodSettings::IniBank(today));
}

void UC_DateKJQ::Brush(const PeriodSettings &settings)
{
    setBoxes(settings.Brush());
    ShowRange();
}

PeriodBoxes UC_DateKJQ::boxes() const
{
    PeriodBoxes b;
    b.Text1 = m_firstYear->text();
    b.Text2 = m_firstMonth->text();
    b.Text3 = m_offset->text();
    b.Text5 = m_interval->text();
    b.Text4 = m_openYear->text();
    b.Text6 = m_openMonth->text();
    return b;
}

void UC_DateKJQ::setBoxes(const PeriodBoxes &b)
{
    m_firstYear->setText(b.Text1);
    m_firstMonth->setText(b.Text2);
    m_offset->setText(b.Text3);
    m_interval->setText(b.Text5);
    m_openYear->setText(b.Text4);
    m_openMonth->setText(b.Text6);
}

void UC_DateKJQ::ShowRange()
{
    m_range->setText(PeriodSettings::ShowRange(boxes()));
}

} // namespace jxc
