/*
 * Holds a staff pick: a read-only box with a browse button laid over its right end. The button
 * opens FrmlistZY through showList and stores the picked row's code, name and department; the
 * event filter then swaps the box text, the code while the box has the focus and the name once box
 * or button lose it. UClook turns browsing off.
 */
#include "masterdata/ui/uc_zy.h"

#include "controls/ui/twips.h"
#include "masterdata/ui/frmlistzy.h"
#include "masterdata/ui/uc_button.h"

#include <QEvent>
#include <QLineEdit>

namespace jxc {

UC_ZY::UC_ZY(AppState &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_box(new QLineEdit(this)), m_button(new Uc_button(this))
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    m_box->setFont(f);
    // Only a pick from the list fills it.
    m_box->setReadOnly(true);
    m_box->installEventFilter(this);
    m_button->installEventFilter(this);
    m_button->raise(); // over the box's right end, not a child of it
    setFocusProxy(m_box);
    connect(m_button, &Uc_button::clicked, this, &UC_ZY::browse);
    // The default list is modal; tests put in their own.
    showList = [](FrmlistZY &list) { list.exec(); };
    setUClook(false);
}

QSize UC_ZY::sizeHint() const
{
    return QSize(twips(1800), m_box->sizeHint().height());
}

void UC_ZY::setUCMC(const QString &name)
{
    m_name = name;
    m_box->setText(name);
}

void UC_ZY::setUClook(bool look)
{
    m_look = look;
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Base, look ? QColor(0xFF, 0xFF, 0xE1) : QColor(Qt::white));
    m_box->setPalette(pal);
}

void UC_ZY::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_box->setGeometry(rect());
    const int w = twips(275);
    // The button starts 280 twips in from the box's right end and is 30 twips shorter than the
    // picker, at least 1 pixel; the right text margin keeps text from running under it.
    m_button->setGeometry(m_box->x() + m_box->width() - twips(280), twips(10), w, std::max(1, height() - twips(30)));
    m_box->setTextMargins(0, 0, w, 0);
}

bool UC_ZY::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::FocusIn)
        m_box->setText(m_code);
    else if ((watched == m_box || watched == m_button) && event->type() == QEvent::FocusOut)
        m_box->setText(m_name);
    return QWidget::eventFilter(watched, event);
}

void UC_ZY::browse()
{
    if (m_look)
        return;
    // Taking the focus off the box first lets its focus-out show the name before the list opens.
    m_button->setFocus(Qt::MouseFocusReason);
    FrmlistZY list(m_app, this);
    showList(list);
    // Closed without a click on a row: the picker keeps its values and raises nothing.
    if (!list.picked())
        return;
    m_code = list.picked()->GZBH;
    m_name = list.picked()->ZYXM;
    m_department = list.picked()->BMMC;
    // The focus is still on the button; the name shows once it leaves.
    m_box->setText(m_code);
    emit Show();
}

} // namespace jxc
