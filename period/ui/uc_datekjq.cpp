/*
 * The period set-up control. It has five rows placed at the RowTop heights: first period,
 * interval, closing-day offset, open period and range. The first year, first month, interval and
 * offset boxes each have an UpDownButtons bound to them with its own bounds. The two open-period
 * boxes are read-only and have no up-down. Captions that surround a box are GapCaptions, which
 * paint their words around a gap exactly as wide as the box plus its up-down. Whenever one of the
 * four editable boxes changes, the range label is recomputed through PeriodSettings::ShowRange
 * from all six boxes.
 */
#include "period/ui/uc_datekjq.h"

#include "controls/ui/twips.h"
#include "controls/ui/uc_dateqj.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace jxc {

namespace {

// These are the tops of the five rows, indexed 0 to 4, as used by the label, box and gapLabel
// helpers.
constexpr int RowTop[] = {120, 540, 960, 1380, 1800}; // twips
constexpr int RowHeight = 330;                        // twips
constexpr int UpDownWidth = 255;                      // twips
constexpr int BoxLength = 10;                         // characters

// The label's text keeps the blanks, but painting ignores them and puts the words at fixed pixel
// offsets instead.
class GapCaption : public QLabel {
public:
    GapCaption(const QString &before, int blanks, const QString &after, int gapWidth, QWidget *parent)
        : QLabel(before + QString(blanks, u' ') + after, parent), m_before(before), m_after(after), m_gap(gapWidth)
    {
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // The width is the width of the words before, plus the gap, plus the width of the words
        // after, plus 2 pixels of slack. The height is one line of the font.
        return {fm.horizontalAdvance(m_before) + m_gap + fm.horizontalAdvance(m_after) + 2, fm.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The pen follows the enabled state, so the caption greys out along with the rest of the
        // control when the 月结 window disables its frame.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QFontMetrics fm(font());
        const int beforeWidth = fm.horizontalAdvance(m_before);
        p.drawText(QRect(0, 0, beforeWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_before);
        // The words after start exactly gapWidth past the end of the words before, whatever width
        // the blanks have in this font.
        p.drawText(QRect(beforeWidth + m_gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_after);
    }

private:
    QString m_before, m_after;
    int m_gap;
};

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
        l->setGeometry(x, twips(RowTop[row]), QFontMetrics(l->font()).horizontalAdvance(text) + 2, rowH);
        return l;
    };
    auto box = [&](const char *name, int x, int width, int row) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, twips(RowTop[row]), width, rowH);
        // Typed text is not checked, but an up-down must still be able to read it as a number.
        e->setMaxLength(BoxLength);
        return e;
    };
    // A caption whose blanks leave the gap that a box (and its up-down) sits over: it keeps its
    // text with the blanks, but paints the words around a gap of the width the box needs, since
    // a blank's width differs from font to font.
    auto gapLabel = [&](const QString &before, int blanks, const QString &after, const char *name, int x, int row,
                        int gapWidth) {
        auto *l = new GapCaption(before, blanks, after, gapWidth, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, twips(RowTop[row]), l->sizeHint().width(), rowH);
        // The return value is the left edge of the gap. For example, a caption at x=100 whose
        // words before are 40 pixels wide returns 140; the box then starts at 141 and is monthGap
        // - upW - 2 wide, and the up-down ends 1 pixel short of the gap's end.
        return x + fm.horizontalAdvance(before);
    };

    const int left = twips(120);
    // All box columns line up 4 pixels after the longest row caption.
    const int boxX = left + fm.horizontalAdvance(QStringLiteral("启用套帐期间：")) + 4;
    const int yearW = fm.horizontalAdvance(QStringLiteral("00000")) + 8;
    const QString before = QStringLiteral("年度第");
    // Each gap holds the widest expected text ("00", or "-15" for the offset), 12 pixels of
    // padding and one up-down.
    const int monthGap = fm.horizontalAdvance(QStringLiteral("00")) + 12 + upW;
    const int offsetGap = fm.horizontalAdvance(QStringLiteral("-15")) + 12 + upW;

    // Row 1: the first period.
    label(QStringLiteral("启用套帐期间："), "Label1", left, 0);
    m_firstYear = box("Text1", boxX, yearW, 0);
    // The first year steps between 1000 and 9999.
    m_upDown[0] = new UpDownButtons(m_firstYear, 1000, 9999, this);
    m_upDown[0]->setGeometry(boxX + yearW, twips(RowTop[0]), upW, rowH);
    const int monthX = gapLabel(before, 9, QStringLiteral("期"), "Label2", boxX + yearW + upW + 2, 0, monthGap);
    m_firstMonth = box("Text2", monthX + 1, monthGap - upW - 2, 0);
    // Month 13 would open next January under a month number YJ cannot close: the step stops at 12.
    m_upDown[1] = new UpDownButtons(m_firstMonth, 1, 12, this);
    m_upDown[1]->setGeometry(m_firstMonth->x() + m_firstMonth->width(), twips(RowTop[0]), upW, rowH);

    // Row 2: the interval.
    label(QStringLiteral("会计期间隔："), "Label7", left, 1);
    m_interval = box("Text5", boxX, yearW, 1);
    // The interval steps from 1 to 12 months.
    m_upDown[2] = new UpDownButtons(m_interval, 1, 12, this);
    m_upDown[2]->setGeometry(boxX + yearW, twips(RowTop[1]), upW, rowH);
    label(QStringLiteral("月"), "Label8", boxX + yearW + upW + 2, 1);

    // Row 3: the closing-day offset.
    label(QStringLiteral("结帐日："), "Label4", left, 2);
    const int offsetX = gapLabel(QStringLiteral("下个月的第"), 7, QStringLiteral("天"), "Label5", boxX, 2, offsetGap);
    m_offset = box("Text3", offsetX + 1, offsetGap - upW - 2, 2);
    // The closing-day offset steps between -15 and 15.
    m_upDown[3] = new UpDownButtons(m_offset, -15, 15, this);
    m_upDown[3]->setGeometry(m_offset->x() + m_offset->width(), twips(RowTop[2]), upW, rowH);

    // Row 4: the open period, locked.
    label(QStringLiteral("当前会计期间："), "Label3", left, 3);
    m_openYear = box("Text4", boxX, yearW, 3);
    // This row's caption sits at the same x as row 1's, even with no up-down beside the year, so
    // the two month boxes line up in one column.
    const int openMonthX = gapLabel(before, 9, QStringLiteral("期"), "Label9", boxX + yearW + upW + 2, 3, monthGap);
    // With no up-down on this row, the box takes the whole gap, less 2 pixels.
    m_openMonth = box("Text6", openMonthX + 1, monthGap - 2, 3);
    for (QLineEdit *locked : {m_openYear, m_openMonth})
        locked->setReadOnly(true);

    // Row 5: the range of the first period.
    QLabel *label6 = label(QStringLiteral("范围："), "Label6", left, 4);
    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("Str_LabelRq"));
    const int rangeX = label6->x() + label6->width() + 2;
    // The range label stretches to the control's right edge, so a long range is not cut short by a
    // fitted width.
    m_range->setGeometry(rangeX, twips(RowTop[4]), width() - rangeX, rowH);
    QPalette pal = m_range->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_range->setPalette(pal);

    // The boxes sit above their captions, so they take the clicks over the gaps.
    for (QWidget *w :
         {static_cast<QWidget *>(m_firstMonth), static_cast<QWidget *>(m_offset), static_cast<QWidget *>(m_openMonth),
          static_cast<QWidget *>(m_upDown[1]), static_cast<QWidget *>(m_upDown[3])})
        w->raise();

    // Only the editable boxes trigger ShowRange; the locked open-period boxes do not.
    for (QLineEdit *e : {m_firstYear, m_firstMonth, m_offset, m_interval})
        connect(e, &QLineEdit::textChanged, this, &UC_DateKJQ::ShowRange);
}

void UC_DateKJQ::IniBank(const QDate &today)
{
    // This relies on textChanged from the editable boxes to refresh the range, and that fires only
    // for the texts the defaults actually change.
    setBoxes(PeriodSettings::IniBank(today));
}

void UC_DateKJQ::Brush(const PeriodSettings &settings)
{
    Brush(settings.Brush());
}

void UC_DateKJQ::Brush(const PeriodBoxes &stored)
{
    setBoxes(stored);
    // ShowRange is called explicitly after all six boxes are set. The textChanged calls fire while
    // the open-period boxes still hold their old texts, and do not fire at all when the texts are
    // unchanged.
    ShowRange();
}

PeriodBoxes UC_DateKJQ::boxes() const
{
    PeriodBoxes b;
    // The fields follow the boxes' object names rather than their row order: Text5 is the interval
    // and Text4 is the open year.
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
