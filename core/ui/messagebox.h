#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QWidget;

namespace jxc {

// Every message box the program shows. The box lives on the heap and is watched: should its
// parent be deleted while it is shown (a window closed while its message was due: the window's
// deletion is carried out inside the box's own event loop), the box goes with the parent and
// exec() comes back as if nothing was chosen. One on the stack would be freed a second time as
// it went out of scope, and end the program.
//
//     MessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
//     box->addButton(…);   // the box itself, until exec() comes back
//     box.exec();
class MessageBox {
public:
    MessageBox(QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
               QWidget *parent);
    ~MessageBox();
    MessageBox(const MessageBox &) = delete;
    MessageBox &operator=(const MessageBox &) = delete;

    QMessageBox *operator->() const { return m_box; }

    // Shows the box modally: the standard button chosen (Escape gives the box's escape button),
    // NoButton for one of the box's own buttons, or when the box went with its parent meanwhile.
    QMessageBox::StandardButton exec();
    // The button clicked, its own buttons included; null when the box is gone.
    QAbstractButton *clickedButton() const;

private:
    QPointer<QMessageBox> m_box;
};

} // namespace jxc
