/*
 * Puts an ASDConFrmB record bar on screen as a row of push buttons and serves as its RecordBarUi.
 * Each button's click sends its index to the bar, and the bar's buttonsChanged makes refresh copy
 * every caption and enabled state back. Closing is asked of the bar through mayClose, both for
 * this widget's own close and, through an event filter, for the host window's close.
 */
#include "controls/ui/recordbarwidget.h"

#include "controls/lookuplist.h"
#include "controls/ui/frmlistcxdj.h"
#include "controls/ui/hostwindow.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/ui/programend.h"

#include <QCloseEvent>
#include <QPushButton>

namespace jxc {

namespace {
constexpr int ButtonWidth = 920;
constexpr int ButtonHeight = 380;
constexpr int ButtonTop = 15;
} // namespace

RecordBarWidget::RecordBarWidget(AppState &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_bar(new ASDConFrmB(app, this))
{
    // The bar calls back through this for messages, the lookup window and closing its host.
    m_bar->setUi(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    for (int i = 0; i < ASDConFrmB::ButtonCount; ++i) {
        auto *b = new QPushButton(this);
        b->setFont(f);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, m_bar, [this, i] { m_bar->click(i); });
        m_buttons[i] = b;
    }
    connect(m_bar, &ASDConFrmB::buttonsChanged, this, &RecordBarWidget::refresh);
    refresh();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(sizeHint());
    ProgramEnd::askFirst(this);
}

void RecordBarWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window is put in the work area after it is made: its host is known once it shows.
    QWidget *host = hostWindow(this);
    if (host == m_host)
        return;
    // A host found earlier is unwatched before the new one is watched, so a moved bar answers only
    // for its current window.
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    m_host->installEventFilter(this);
}

void RecordBarWidget::closeEvent(QCloseEvent *event)
{
    if (m_bar->mayClose())
        event->accept();
    else
        event->ignore();
}

bool RecordBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Close && !m_bar->mayClose()) {
        event->ignore();
        // Returning true stops the close from reaching the host.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QSize RecordBarWidget::sizeHint() const
{
    return QSize(twips(10155), twips(420));
}

void RecordBarWidget::refresh()
{
    for (int i = 0; i < ASDConFrmB::ButtonCount; ++i) {
        m_buttons[i]->setText(m_bar->buttonCaption(i));
        m_buttons[i]->setEnabled(m_bar->buttonEnabled(i));
    }
}

void RecordBarWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Wider than 3000 twips, the ten buttons share the width; narrower, they keep their places.
    const bool share = width() > twips(3000);
    // For a shared width, a widget 700 wide gives w = (10500 − 50) / 10 = 1045, and button 3 spans
    // twips(3135) to twips(4180). Each edge comes from the running total, so rounding never opens
    // a gap between neighbouring buttons.
    const double w = share ? (width() * 15.0 - 50) / 10 : ButtonWidth;
    for (int i = 0; i < ASDConFrmB::ButtonCount; ++i) {
        const int left = twips(int(i * w));
        const int right = twips(int((i + 1) * w));
        m_buttons[i]->setGeometry(left, twips(ButtonTop), right - left, twips(ButtonHeight));
    }
}

void RecordBarWidget::message(const QString &text, MessageIcon icon)
{
    showMessage(this, text, icon);
}

void RecordBarWidget::showLookup(LookupList &list)
{
    FrmListCxDJ window(list, this);
    window.exec();
}

void RecordBarWidget::closeHost()
{
    closeHostWindow(this);
}

} // namespace jxc
