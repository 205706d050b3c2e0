/*
 * Wraps a heap QMessageBox held by a QPointer, so each call first checks that the box still
 * exists.
 */
#include "core/ui/messagebox.h"

namespace jxc {

MessageBox::MessageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                       QMessageBox::StandardButtons buttons, QWidget *parent)
    : m_box(new QMessageBox(icon, title, text, buttons, parent))
{
}

MessageBox::~MessageBox()
{
    delete m_box.data();
}

QMessageBox::StandardButton MessageBox::exec()
{
    if (!m_box)
        return QMessageBox::NoButton;
    m_box->exec();
    // Checked again because the box can be deleted with its parent during its own event loop.
    if (!m_box)
        return QMessageBox::NoButton;
    return m_box->standardButton(m_box->clickedButton());
}

QAbstractButton *MessageBox::clickedButton() const
{
    return m_box ? m_box->clickedButton() : nullptr;
}

} // namespace jxc
