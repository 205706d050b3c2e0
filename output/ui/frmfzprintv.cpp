/*
 * Builds the preview window by hand: a page picture that can be dragged or scrolled, grey strips
 * at the top, right and bottom laid over it, a tool bar and a three-panel status bar. The page
 * position is held in twips in m_pos. It becomes pixels only in movePicture, through which the
 * scroll bars, dragging and load all pass. Turning a page updates m_page and which of the four
 * page keys are enabled, then asks the owner for the page through BrushView. The last page is
 * bounded by m_total, which the owner's setPageCs and setPageRs calls set.
 */
#include "frmfzprintv.h"

#include "pagepicture.h"
#include "toolglyphs.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

namespace jxc {

namespace {

// A fixed 15 twips per pixel, whatever the screen's resolution.
constexpr int TwipsPerPixel = 15;
// The left and top of the picture's home position; 1000 twips are about 67 pixels.
constexpr int HomeTwips = 1000;

// Rounds to the nearest pixel; 255 twips give 17 pixels.
int px(int twips)
{
    return int(std::lround(twips / double(TwipsPerPixel)));
}

int twips(double pixels)
{
    return int(std::lround(pixels * TwipsPerPixel));
}

// A plain widget filled with one colour, used for the frames around the page.
QWidget *strip(QWidget *parent, const QColor &colour)
{
    auto *w = new QWidget(parent);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    return w;
}

} // namespace

FrmfzPrintV::FrmfzPrintV(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    setAutoFillBackground(true);

    m_picture = new PagePicture(this);
    // The filter hands the picture's mouse events to this dialog, which uses them for dragging.
    m_picture->installEventFilter(this);

    const QColor lightGrey(192, 192, 192);
    m_topStrip = strip(this, lightGrey);
    Combo1 = new QComboBox(m_topStrip);
    Combo1->setGeometry(px(255), px(60), px(1380), Combo1->sizeHint().height());
    m_toolbar = new QToolBar(m_topStrip);
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(20, 20));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Each action carries its key as data and as object name and is kept in m_actions, where
    // toolbarKey and toolAction find it. Triggering it calls toolbarKey.
    auto add = [&](const QString &key) {
        QAction *a = m_toolbar->addAction(toolGlyph(key), QString());
        a->setData(key);
        a->setObjectName(key);
        m_actions.insert(key, a);
        connect(a, &QAction::triggered, this, [this, key] { toolbarKey(key); });
        return a;
    };
    add(QStringLiteral("Prt"))->setToolTip(QStringLiteral("打印"));
    add(QStringLiteral("Pdf"))->setToolTip(QStringLiteral("输出为 PDF 文件"));
    m_toolbar->addSeparator();
    for (const char *key : {"P1", "P2", "P3", "P4"})
        add(QString::fromLatin1(key));
    m_toolbar->addSeparator();
    add(QStringLiteral("Exit"));
    m_toolbar->move(px(4185), 0);
    m_toolbar->resize(m_toolbar->sizeHint());

    m_rightStrip = strip(this, palette().color(QPalette::Window).lighter(150));
    VScrolPic = new QScrollBar(Qt::Vertical, m_rightStrip);
    VScrolPic->setGeometry(0, 0, px(330), px(3045));
    m_bottomStrip = strip(this, lightGrey);
    HScrolPic = new QScrollBar(Qt::Horizontal, m_bottomStrip);
    HScrolPic->setGeometry(0, 0, px(4800), px(300));
    for (QScrollBar *bar : {HScrolPic, VScrolPic}) {
        // The value is subtracted from home, so 0 puts the picture at home and 15000 puts its edge
        // at −14000 twips, about 933 pixels outside the window.
        bar->setRange(0, 15000);
        bar->setSingleStep(1000);
        bar->setPageStep(5000);
        bar->setValue(0);
    }
    // Each bar moves only its own axis and keeps the other coordinate of m_pos.
    connect(HScrolPic, &QScrollBar::valueChanged, this, [this](int v) { movePicture({HomeTwips - v, m_pos.y()}); });
    connect(VScrolPic, &QScrollBar::valueChanged, this, [this](int v) { movePicture({m_pos.x(), HomeTwips - v}); });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setPalette(m_bottomStrip->palette());
    m_statusBar->setAutoFillBackground(true);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(m_statusBar);
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The first panel stays narrow and does not stretch; the other two share the remaining
        // width.
        m_panels[i]->setMinimumWidth(i == 0 ? 120 : 160);
        m_statusBar->addWidget(m_panels[i], i == 0 ? 0 : 1);
    }

    movePicture(m_home);
    resize(800, 600);
}

void FrmfzPrintV::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    // In pixels: 30 for the top strip, 23 on the right, 24 at the bottom and 21 for the status
    // bar.
    const int top = px(450), right = px(345), bottom = px(360), status = px(315);
    m_topStrip->setGeometry(0, 0, w, top);
    m_statusBar->setGeometry(0, h - status, w, status);
    m_bottomStrip->setGeometry(0, h - status - bottom, w, bottom);
    // The right strip spans only the height between the top strip and the bottom strip.
    m_rightStrip->setGeometry(w - right, top, right, h - top - bottom - status);
    // The strips lie over the page when it is moved under them.
    m_topStrip->raise();
    m_rightStrip->raise();
    m_bottomStrip->raise();
    m_statusBar->raise();
}

void FrmfzPrintV::load()
{
    Combo1->clear();
    Combo1->addItems({QStringLiteral("全部页数"), QStringLiteral("奇数页"), QStringLiteral("偶数页")});
    Combo1->setCurrentIndex(0);
    // The counts go back to one page each, but m_total changes only when setPageCs or setPageRs
    // writes the status.
    m_pagesAcross = 1;
    m_pagesDown = 1;
    m_home = QPoint(HomeTwips, HomeTwips);
    movePicture(m_home);
    m_page = 1;
    // The owner draws page 1 in answer to this signal.
    emit BrushView(m_page);
}

void FrmfzPrintV::showModal()
{
    // The whole work area also where no window manager maximises windows.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks until the preview closes.
    exec();
}

void FrmfzPrintV::setPageCs(int pages)
{
    m_pagesAcross = pages;
    writeStatus();
}

void FrmfzPrintV::setPageRs(int pages)
{
    m_pagesDown = pages;
    writeStatus();
}

void FrmfzPrintV::writeStatus()
{
    // The total is pages down times pages across. For example, 3 row pages by 2 column strips give
    // 6, shown as "共计 ：3* 2=6页".
    m_total = m_pagesAcross * m_pagesDown;
    m_panels[1]->setText(QStringLiteral("共计 ：%1* %2=%3页").arg(m_pagesDown).arg(m_pagesAcross).arg(m_total));
    m_panels[2]->setText(QStringLiteral("当前页数：%1").arg(m_page));
}

QString FrmfzPrintV::statusPanel(int panel) const
{
    // Callers number the panels from 1; any number outside 1 to 3 gives an empty string.
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1]->text() : QString();
}

void FrmfzPrintV::toolbarKey(const QString &key)
{
    QAction *first = m_actions.value(QStringLiteral("P1"));
    QAction *previous = m_actions.value(QStringLiteral("P2"));
    QAction *next = m_actions.value(QStringLiteral("P3"));
    QAction *last = m_actions.value(QStringLiteral("P4"));
    // A drawer that never gave its counts leaves the total at 0; the page never goes below 1.
    const int lastPage = std::max(m_total, 1);
    if (key == QLatin1String("P1")) {
        m_page = 1;
        first->setEnabled(false);
        previous->setEnabled(false);
        next->setEnabled(true);
        last->setEnabled(true);
    } else if (key == QLatin1String("P2")) {
        // First and previous are disabled only when the decrement fell below 1 and was pulled
        // back; next and last are enabled in every case.
        m_page -= 1;
        if (m_page < 1) {
            m_page = 1;
            first->setEnabled(false);
            previous->setEnabled(false);
        }
        next->setEnabled(true);
        last->setEnabled(true);
    } else if (key == QLatin1String("P3")) {
        m_page += 1;
        // The same at the other end, bounded by lastPage.
        if (m_page > lastPage) {
            m_page = lastPage;
            next->setEnabled(false);
            last->setEnabled(false);
        }
        first->setEnabled(true);
        previous->setEnabled(true);
    } else if (key == QLatin1String("P4")) {
        m_page = lastPage;
        first->setEnabled(true);
        previous->setEnabled(true);
        next->setEnabled(false);
        last->setEnabled(false);
    } else if (key == QLatin1String("Prt")) {
        // Printing is left to the owner, and the preview closes at once without redrawing the
        // page.
        emit BrushPrint();
        close();
        return;
    } else if (key == QLatin1String("Pdf")) {
        // Returns before showPage, leaving the preview open.
        emit BrushPdf();
        return;
    } else if (key == QLatin1String("Exit")) {
        close();
        return;
    } else {
        // Any key not listed returns before showPage, so no BrushView is sent.
        return;
    }
    showPage();
}

void FrmfzPrintV::showPage()
{
    // Every page shown is asked for afresh from the owner.
    emit BrushView(m_page);
    m_panels[2]->setText(QStringLiteral("当前页数：%1").arg(m_page));
}

void FrmfzPrintV::movePicture(QPoint position)
{
    m_pos = position;
    // m_pos keeps the exact twips, so rounding to pixels never builds up over repeated moves.
    m_picture->move(px(position.x()), px(position.y()));
}

void FrmfzPrintV::dragTo(QPoint pointer)
{
    // Sizes are taken in twips so that the limits below compare like with like.
    const QSize window(twips(frameGeometry().width()), twips(frameGeometry().height()));
    const QSize picture(twips(m_picture->width()), twips(m_picture->height()));
    QPoint pos = m_pos;
    // The new left is the old one plus the pointer's travel since the press, both in twips
    // relative to the picture.
    const int left = m_pos.x() + pointer.x() - m_dragStart.x();
    // Beyond home the edge stops at home. A left below window width minus picture width minus 1000
    // is ignored and the old x is kept. Example: a 12000-twip window and a 13500-twip picture
    // accept lefts down to −2500.
    if (left > HomeTwips)
        pos.setX(HomeTwips);
    else if (left >= window.width() - picture.width() - 1000)
        pos.setX(left);
    const int top = m_pos.y() + pointer.y() - m_dragStart.y();
    // The same vertically, with a margin of 4000 twips in place of 1000.
    if (top > HomeTwips)
        pos.setY(HomeTwips);
    else if (top >= window.height() - picture.height() - 4000)
        pos.setY(top);
    movePicture(pos);
}

bool FrmfzPrintV::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            // Every press, move and release on the picture is consumed. Only the left button
            // records a drag start, in twips.
            if (e->button() == Qt::LeftButton) {
                m_dragStart = QPoint(twips(e->position().x()), twips(e->position().y()));
                setCursor(Qt::SizeAllCursor);
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->buttons() & Qt::LeftButton)
                dragTo(QPoint(twips(e->position().x()), twips(e->position().y())));
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Puts back the cursor that the press replaced.
            unsetCursor();
            return true;
        default:
            break;
        }
    }
    // All other events, and all events for other objects, go to the default handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace jxc
