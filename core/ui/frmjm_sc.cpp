/*
 * Shows the navigation page: nine picture hot spots and twelve report buttons built from two
 * tables, with a divider and a hint frame. Each hot spot's hover writes its hint into lblTS, and
 * its click passes the spot's task name and report kind to the dispatcher. Every resize runs
 * layoutPage, which scales the design coordinates to the widget. Moving the mouse over the bare
 * page clears the hint.
 */
#include "core/ui/frmjm_sc.h"

#include "core/taskdispatcher.h"
#include "core/ui/navartwork.h"
#include "core/ui/navhotspot.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// The page is designed in twips on a 10440 x 6615 sheet.
constexpr qreal kDesignWidth = 10440;
constexpr qreal kDesignHeight = 6615;
constexpr qreal kPictSide = 1410;
constexpr qreal kBbWidth = 1800;
constexpr qreal kBbHeight = 420;

// Each picture's artwork, the task it opens (also used as its hint), and its top-left corner in
// design twips.
struct PictDef {
    artwork::TaskPicture picture;
    const char16_t *task;
    qreal x;
    qreal y;
};

// Three rows of three, at design heights 0, 2100 and 4215.
const PictDef kPicts[9] = {
    {artwork::TaskPicture::SalesBill, u"销货单", 285, 0},
    {artwork::TaskPicture::SalesReturn, u"销退单", 2940, 0},
    {artwork::TaskPicture::Receipt, u"收款单", 5505, 0},
    {artwork::TaskPicture::Till, u"零售窗口", 285, 2100},
    {artwork::TaskPicture::StockLedger, u"库存总帐", 2955, 2100},
    {artwork::TaskPicture::MonthEnd, u"每月结转", 5505, 2100},
    {artwork::TaskPicture::PurchaseBill, u"进货单", 285, 4215},
    {artwork::TaskPicture::PurchaseReturn, u"进退单", 2955, 4215},
    {artwork::TaskPicture::Payment, u"付款单", 5505, 4215},
};

// The task to open, the report kind passed with it (empty for the account reports), and the hint
// shown on hover.
struct ButtonDef {
    artwork::ReportFamily family;
    const char16_t *task;
    const char16_t *kind;
    const char16_t *hint;
};

const ButtonDef kButtons[12] = {
    {artwork::ReportFamily::Sales, u"销货报表", u"销售日报表", u"销售日报表"},
    {artwork::ReportFamily::Sales, u"销货报表", u"销售统计表", u"销售统计表"},
    {artwork::ReportFamily::Sales, u"销货报表", u"销售明细表", u"销售明细表"},
    {artwork::ReportFamily::Sales, u"销货报表", u"客户统计表", u"客户统计表"},
    {artwork::ReportFamily::Account, u"应收帐款表", u"", u"应收帐款表"},
    {artwork::ReportFamily::Account, u"销售排行表", u"", u"销售排行表"},
    {artwork::ReportFamily::Sales, u"销货报表", u"业绩统计表", u"业绩统计表"},
    {artwork::ReportFamily::Purchase, u"进货报表", u"进货日报表", u"进货日报表"},
    {artwork::ReportFamily::Purchase, u"进货报表", u"进货统计表", u"进货统计表"},
    {artwork::ReportFamily::Purchase, u"进货报表", u"进货明细表", u"进货明细表"},
    {artwork::ReportFamily::Purchase, u"进货报表", u"厂商统计表", u"厂商统计表"},
    {artwork::ReportFamily::Account, u"应付帐款表", u"", u"应付帐款表"},
};

// The hint frame lies along the bottom, under the picture grid.
const QRectF kFrameRect(285, 5760, 7185, 780);

// A widget that only paints the divider artwork over its own rectangle.
class Divider : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        artwork::paintDivider(p, QRectF(rect()));
    }
};

} // namespace

Frmjm_sc::Frmjm_sc(TaskDispatcher &dispatcher, QWidget *parent) : QWidget(parent), m_dispatcher(dispatcher)
{
    setWindowTitle(u"衡川导航"_s);
    // Tracking delivers mouseMoveEvent without a button held, so the hint clears as soon as the
    // pointer leaves a hot spot.
    setMouseTracking(true);
    setAutoFillBackground(false);

    const QCursor hand = artwork::handCursor();
    // The lambda only runs inside the constructor, so taking hand by reference is enough.
    auto wire = [this, &hand](NavHotSpot *spot) {
        spot->setRestingCursor(hand);
        connect(spot, &NavHotSpot::hovered, this, [this](const QString &hint) { m_lblTS->setText(hint); });
        // The spot is captured, so a click reads its taskName and reportKind as they are when
        // clicked, not as they were at connection.
        connect(spot, &NavHotSpot::clicked, this,
                [this, spot] { m_dispatcher.OpenTask(spot->taskName, spot->reportKind); });
    };

    // Created with no parent here and moved into the hint frame further down.
    m_lblTS = new QLabel;
    for (int i = 0; i < 9; ++i) {
        const PictDef &d = kPicts[i];
        const QString task = QString::fromUtf16(d.task);
        auto *spot = new NavHotSpot(d.picture, task, this);
        spot->setObjectName(u"Pict%1"_s.arg(i));
        spot->taskName = task;
        spot->hint = task;
        wire(spot);
        m_pict.append(spot);
    }
    // Only the first picture gets a tooltip.
    m_pict.at(0)->setToolTip(u"点击打开销售单"_s);

    for (int i = 0; i < 12; ++i) {
        const ButtonDef &d = kButtons[i];
        auto *spot = new NavHotSpot(d.family, QString::fromUtf16(d.hint), this);
        spot->setObjectName(u"PicBb%1"_s.arg(i));
        spot->taskName = QString::fromUtf16(d.task);
        spot->reportKind = QString::fromUtf16(d.kind);
        spot->hint = QString::fromUtf16(d.hint);
        wire(spot);
        m_picBb.append(spot);
    }

    m_divider = new Divider(this);
    m_divider->setObjectName(u"Picture1"_s);

    m_frame = new QGroupBox(u"提示："_s, this);
    m_frame->setObjectName(u"Frame1"_s);
    QPalette fp = m_frame->palette();
    fp.setColor(QPalette::WindowText, Qt::red);
    fp.setColor(QPalette::Text, Qt::red);
    m_frame->setPalette(fp);
    auto *lay = new QVBoxLayout(m_frame);
    // Reparented into the frame so the frame's layout holds it.
    m_lblTS->setParent(m_frame);
    m_lblTS->setObjectName(u"lblTS"_s);
    m_lblTS->setAttribute(Qt::WA_TranslucentBackground);
    m_lblTS->setAutoFillBackground(false);
    QPalette lp = m_lblTS->palette();
    lp.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    m_lblTS->setPalette(lp);
    lay->addWidget(m_lblTS);

    // Starts at the design size in pixels, 10440/15 = 696 by 6615/15 = 441; layoutPage then scales
    // to whatever size results.
    resize(qRound(kDesignWidth / 15), qRound(kDesignHeight / 15));
}

void Frmjm_sc::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    artwork::paintPageBackground(p, QRectF(rect()));
}

void Frmjm_sc::resizeEvent(QResizeEvent *event)
{
    // All child geometry is set here; none is placed in the constructor.
    QWidget::resizeEvent(event);
    layoutPage();
}

void Frmjm_sc::mouseMoveEvent(QMouseEvent *event)
{
    // Moves over child hot spots go to those widgets, so only moves over the page itself clear the
    // hint.
    m_lblTS->clear();
    QWidget::mouseMoveEvent(event);
}

void Frmjm_sc::layoutPage()
{
    // Scale the design sheet to fit, keeping its proportions, with a margin around it.
    const qreal margin = 0.04;
    // For an 800 x 600 page: 800/(10440*1.08) = 0.0710 and 600/(6615*1.08) = 0.0840, so scale is
    // 0.0710, left is (800 - 741)/2 = 29.6 and top is (600 - 469)/2 = 65.3.
    const qreal scale =
        qMin(width() / (kDesignWidth * (1 + 2 * margin)), height() / (kDesignHeight * (1 + 2 * margin)));
    const qreal left = (width() - kDesignWidth * scale) / 2;
    const qreal top = (height() - kDesignHeight * scale) / 2;
    auto place = [&](QWidget *w, qreal x, qreal y, qreal wd, qreal ht) {
        w->setGeometry(QRectF(left + x * scale, top + y * scale, wd * scale, ht * scale).toRect());
    };
    for (int i = 0; i < 9; ++i)
        place(m_pict.at(i), kPicts[i].x, kPicts[i].y, kPictSide, kPictSide);
    for (int i = 0; i < 12; ++i)
        place(m_picBb.at(i), 7785, 330 + 474 * i, kBbWidth, kBbHeight);
    // Centred on x 7620, 60 twips wide, from 150 down to 6000.
    place(m_divider, 7620 - 30, 150, 60, 5850);
    place(m_frame, kFrameRect.x(), kFrameRect.y(), kFrameRect.width(), kFrameRect.height());

    // Texts grow with the page so the sheet keeps its look at every size.
    QFont f(u"宋体"_s);
    // At scale 0.0710 this gives 14 pixels for the frame and 15 for the hint, with 12 as the floor
    // on small pages.
    f.setPixelSize(qMax(12, qRound(200 * scale)));
    m_frame->setFont(f);
    QFont lf = f;
    lf.setPixelSize(qMax(12, qRound(210 * scale)));
    m_lblTS->setFont(lf);
}

} // namespace jxc
