/*
 * Builds the frame shared by the report windows: the constructor places the bar, the strip and the
 * grid view from the design, and fillGrid runs the host's fill on the owned grid and records in
 * m_filled whether it succeeded. attach points the view at that grid, and connectOutput keeps the
 * bar's GridPage and its output keys in step with m_filled once attached. attach copies the
 * strip's texts into the bar, so setTitle and setCaption must run before it.
 */
#include "reportwindow.h"

#include "reportgridview.h"
#include "ucpageout.h"

#include "controls/ui/banners.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/cmsec.h"
#include "core/failuretext.h"

#include <QAction>

namespace jxc {

namespace {

// Fixed pixel-to-twip factor for the resize rule: an 800×600 pixel window counts as 12000×9000
// twips.
constexpr int TwipsPerPixel = 15;

} // namespace

ReportWindow::ReportWindow(AppState &app, ReportFrameDesign design, QWidget *parent)
    : QWidget(parent), m_app(app), m_design(design), m_bar(new UCPageOut(app, this)), m_strip(new UCGraphStone(this)),
      m_view(new ReportGridView(this))
{
    // Every failure fillGrid and readRights report goes through this member, so replacing it after
    // construction redirects them all.
    showError = [this](const QString &text) { showMessage(this, text, MessageIcon::Critical); };
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);
    m_bar->setObjectName(QStringLiteral("UCPageOut1"));
    m_strip->setObjectName(QStringLiteral("UCGraphStone1"));
    m_view->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The design's place and size are in twips; this size holds only until a resize that
    // gridSizeFor accepts.
    m_view->setGeometry(rectTw(design.gridLeft, design.gridTop, design.gridSize.width(), design.gridSize.height()));
    if (design.backColor.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, design.backColor);
        setPalette(p);
        setAutoFillBackground(true);
    }
    // A font chosen in the bar's settings dialog is already on the grid; the view only has to
    // redraw.
    connect(m_bar, &UCPageOut::gridFontChanged, m_view, &ReportGridView::refresh);
}

// The view and the bar read m_grid, a member that dies before QWidget deletes its children: take
// them down first so nothing reads a destroyed grid while the window closes.
ReportWindow::~ReportWindow()
{
    delete m_view;
    delete m_bar;
}

void ReportWindow::setTitle(const QString &title)
{
    m_strip->setStr_Label1(title);
}

void ReportWindow::setCaption(const QString &caption)
{
    m_strip->setStr_Label3(caption);
}

void ReportWindow::attach(bool captionAsSubtitle)
{
    m_attached = true;
    m_view->setGrid(&m_grid);
    connectOutput();
    // The title and subtitle are copied at this moment, so a later setTitle or setCaption changes
    // the strip but not what the bar prints.
    m_bar->Str_BT = m_strip->Str_Label1();
    m_bar->Str_Fbt = captionAsSubtitle ? m_strip->Str_Label3() : QString();
}

void ReportWindow::connectOutput()
{
    // Before attach nothing is touched, so a fill before attach only sets m_filled, and attach
    // applies it through this call.
    if (!m_attached)
        return;
    m_bar->GridPage = m_filled ? &m_grid : nullptr;
    for (const char *key : {"Prt", "Pview", "PExcel", "PWord"})
        m_bar->toolAction(QString::fromLatin1(key))->setEnabled(m_filled);
}

bool ReportWindow::fillGrid(const std::function<void(ReportGrid &)> &fill, const QString &failurePrefix)
{
    QString failure;
    try {
        // m_filled becomes true only after fill returns; on a throw the grid is reset to 0×0 so no
        // partial rows remain.
        fill(m_grid);
        m_filled = true;
    } catch (const std::exception &e) {
        failure = failurePrefix + failureText(e);
        m_grid.reset(0, 0);
        m_filled = false;
    }
    // The view and the bar let go of the rows before the message runs an event loop.
    if (m_attached)
        m_view->refresh();
    connectOutput();
    if (!m_filled)
        showError(failure);
    return m_filled;
}

bool ReportWindow::readRights(CMSec &rights, const QString &function)
{
    try {
        // Either setter may throw; the first failure is reported and the window must not open.
        rights.setUserName(m_app.Str_UserName);
        rights.setUserXtmc(function);
        return true;
    } catch (const std::exception &e) {
        showError(QStringLiteral("读取权限失败：") + failureText(e));
        return false;
    }
}

std::optional<QSize> ReportWindow::gridSizeFor(QSize window, int heightOffset)
{
    // With offset 1350, a 6000×4000 twip window gives a 5950×2650 grid; a 6000×1500 window fails
    // the height test and the view keeps its size.
    if (window.width() <= 200 || window.height() <= 2000)
        return std::nullopt;
    return QSize(window.width() - 50, window.height() - heightOffset);
}

void ReportWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), twips(m_design.barHeight));
    m_strip->setGeometry(0, twips(m_design.barHeight), width(), twips(m_design.stripHeight));
    const QSize window(width() * TwipsPerPixel, height() * TwipsPerPixel);
    if (const std::optional<QSize> size = gridSizeFor(window, m_design.heightOffset))
        m_view->resize(twips(size->width()), twips(std::max(size->height(), 0)));
}

} // namespace jxc
