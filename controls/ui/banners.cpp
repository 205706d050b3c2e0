/*
 * Paints the title strips and lays out the record counter. A grey stone picture is made once from
 * seeded value noise and shared by both strips. Each strip fills with the scroll-bar grey, lays
 * the picture at the origin and draws a bevelled edge before its text. UCGraphview draws its
 * number from a position computed in resizeEvent. UCShowPage places its five labels again whenever
 * a number changes.
 */
#include "controls/ui/banners.h"

#include "controls/ui/twips.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>

namespace jxc {

const QColor ScrollBarGrey(0xC8, 0xC8, 0xC8);

namespace {

const QColor Navy(0x00, 0x00, 0x80);
const QColor Brown(0x80, 0x40, 0x00);

// Smooth value noise on a lattice, for the stone's clouds and veins.
class Noise {
public:
    // The fixed seed gives the same 64 × 64 lattice of values in [0, 1) on every run, so the stone
    // looks alike each time.
    explicit Noise(unsigned seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> d(0, 1);
        for (double &v : m_grid)
            v = d(rng);
    }
    double at(double x, double y) const
    {
        // Blends the four lattice corners around (x, y) with smoothstep weights, which are flat at
        // each cell edge; t = 0.25 gives a weight of 0.15625, and t = 0.5 gives 0.5.
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = smooth(x - x0), fy = smooth(y - y0);
        const double a = cell(x0, y0), b = cell(x0 + 1, y0), c = cell(x0, y0 + 1), d = cell(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }
    double fractal(double x, double y) const
    {
        // Five octaves, each at twice the frequency and half the amplitude: the weights add up to
        // 0.96875, so the sum stays below that.
        double sum = 0, amp = 0.5, freq = 1;
        for (int i = 0; i < 5; ++i, amp /= 2, freq *= 2)
            sum += amp * at(x * freq, y * freq);
        return sum;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    // The mask wraps every coordinate into 0..63, so negative and large inputs tile the lattice;
    // -1 maps to 63.
    double cell(int x, int y) const { return m_grid[(unsigned(x) & 63) * 64 + (unsigned(y) & 63)]; }
    double m_grid[64 * 64];
};

QImage makeStone()
{
    QImage img(1175, 100, QImage::Format_RGB32);
    const Noise noise(20041);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const double cloud = noise.fractal(x / 60.0, y / 30.0);
            // abs(sin) stays in [0, 1], and (1 - vein)^8 is large only near the sine's zeros, so
            // the veins are thin dark lines bent by the noise term.
            const double vein = std::abs(std::sin((x / 90.0 + y / 45.0 + 6 * noise.fractal(x / 120.0, y / 60.0))));
            const double grain = noise.at(x / 1.5, y / 1.5);
            // Base 214, plus up to about 21 for the cloud, minus up to 26 on a vein, plus or minus
            // 3 for the grain. Blue is raised by 2 for a faint cool tint.
            const double v = 214 + 22 * cloud - 26 * std::pow(1 - vein, 8) + 6 * (grain - 0.5);
            const int g = std::clamp(int(v), 0, 255);
            img.setPixel(x, y, qRgb(g, g, std::min(255, g + 2)));
        }
    }
    return img;
}

void paintStone(QWidget *w, QPainter &p)
{
    // The fill covers whatever the 1175 × 100 picture leaves bare when the widget is larger.
    p.fillRect(w->rect(), ScrollBarGrey);
    p.drawImage(0, 0, stoneTexture());
    // The right and bottom lines sit one pixel inside the last column and row. White at the top
    // left and dark grey at the bottom right make the edge look raised.
    const int r = w->width() - 2, b = w->height() - 2;
    p.setPen(Qt::white);
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
}

QFont songti(double points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

const QImage &stoneTexture()
{
    static const QImage img = makeStone();
    return img;
}

UCGraphview::UCGraphview(QWidget *parent) : QWidget(parent), m_number(20, u' ')
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(twips(555));
}

QSize UCGraphview::sizeHint() const
{
    return QSize(twips(11160), twips(555));
}

void UCGraphview::setStr_Label1(const QString &title)
{
    m_title = title;
    update();
}

void UCGraphview::setDH(const QString &number)
{
    m_number = number;
    update();
}

void UCGraphview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QFontMetrics fm(songti(12));
    // Measured with the same 12-point font that paintEvent uses for the number, 300 twips in from
    // the right edge.
    m_numberLeft = width() - fm.horizontalAdvance(m_number) - twips(300);
}

void UCGraphview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintStone(this, p);
    const QRect title(twips(50), twips(90), width() - twips(100), std::max(twips(300), height() - twips(120)));
    p.setFont(songti(15, true));
    // Both copies go to the same rectangle, so the navy title is drawn over the white one.
    p.setPen(Qt::white);
    p.drawText(title, Qt::AlignHCenter | Qt::AlignTop, m_title);
    p.setPen(Navy);
    p.drawText(title, Qt::AlignHCenter | Qt::AlignTop, m_title);

    const QFont small = songti(12);
    const QFontMetrics fm(small);
    const QString no = QStringLiteral("№:");
    // Centres one line of the small font vertically; drawText at a point takes the baseline, hence
    // the added ascent.
    const int top = (height() - fm.height()) / 2;
    p.setFont(small);
    p.setPen(Brown);
    p.drawText(m_numberLeft, top + fm.ascent(), m_number);
    p.drawText(m_numberLeft - fm.horizontalAdvance(no) - twips(100), top + fm.ascent(), no);
}

UCGraphStone::UCGraphStone(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(twips(510));
}

QSize UCGraphStone::sizeHint() const
{
    return QSize(twips(11730), twips(510));
}

void UCGraphStone::setStr_Label1(const QString &title)
{
    m_title = title;
    update();
}

void UCGraphStone::setStr_Label2(const QString &text)
{
    m_label2 = text;
    update();
}

void UCGraphStone::setStr_Label3(const QString &text)
{
    m_label3 = text;
    update();
}

void UCGraphStone::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintStone(this, p);
    const QFont titleFont = songti(14.25, true, true);
    const QFontMetrics tfm(titleFont);
    p.setFont(titleFont);
    // The white copy lies one step below and to the right of the navy title: embossed.
    p.setPen(Qt::white);
    p.drawText(twips(165), twips(150) + tfm.ascent(), m_title);
    p.setPen(Navy);
    p.drawText(twips(150), twips(135) + tfm.ascent(), m_title);

    p.setFont(songti(9));
    p.drawText(QRect(twips(4830), twips(75), twips(4650), twips(210)), Qt::AlignLeft | Qt::AlignVCenter, m_label2);
    const int w3 = twips(3675);
    // Anchored 200 twips in from the right edge, so Label3 follows the strip's width; it keeps the
    // navy pen set for the title.
    p.drawText(QRect(width() - w3 - twips(200), twips(285), w3, twips(225)), Qt::AlignLeft | Qt::AlignVCenter,
               m_label3);
}

UCShowPage::UCShowPage(QWidget *parent)
    : QWidget(parent), m_lead(new QLabel(QStringLiteral("第"), this)), m_cur(new QLabel(QStringLiteral("0"), this)),
      m_middle(new QLabel(QStringLiteral("张 共计"), this)), m_sum(new QLabel(QStringLiteral("0"), this)),
      m_tail(new QLabel(QStringLiteral("张"), this))
{
    // Set before layoutCaption runs, since it measures with this font.
    setFont(songti(10.5));
    setFixedSize(twips(2880), twips(330));
    // The caption "第     张 共计        张" is laid out in pieces, so that a number wider than
    // its gap widens the gap instead of losing digits.
    for (QLabel *l : {m_lead, m_middle, m_tail}) {
        QPalette grey = l->palette();
        grey.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
        l->setPalette(grey);
    }
    for (QLabel *l : {m_cur, m_sum}) {
        l->setAlignment(Qt::AlignCenter);
        QPalette black = l->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(black);
    }
    layoutCaption();
}

void UCShowPage::layoutCaption()
{
    const QFontMetrics fm(font());
    int x = twips(90);
    // Each piece spans the full height and starts where the previous one ended, the first 90 twips
    // in.
    auto place = [&](QLabel *l, int w) {
        l->setGeometry(x, 0, w, height());
        x += w;
    };
    // Each number is centred over its gap, which is at least as wide as the caption's blanks.
    auto gap = [&](QLabel *number, const QString &blank) {
        // A number wider than its blanks, such as a count of nine digits, gets a gap of its own
        // width plus one space.
        return std::max(fm.horizontalAdvance(blank), fm.horizontalAdvance(number->text() + u' '));
    };
    place(m_lead, fm.horizontalAdvance(m_lead->text()));
    place(m_cur, gap(m_cur, QStringLiteral("     ")));
    place(m_middle, fm.horizontalAdvance(m_middle->text()));
    place(m_sum, gap(m_sum, QStringLiteral("        ")));
    place(m_tail, fm.horizontalAdvance(m_tail->text()));
}

int UCShowPage::UPageCur() const
{
    // Reads the label's text back, so a counter never set gives 0 from its initial "0".
    return m_cur->text().toInt();
}

void UCShowPage::setUPageCur(int number)
{
    m_cur->setText(QString::number(number));
    layoutCaption();
}

int UCShowPage::UPageSum() const
{
    return m_sum->text().toInt();
}

void UCShowPage::setUPageSum(int number)
{
    m_sum->setText(QString::number(number));
    layoutCaption();
}

} // namespace jxc
