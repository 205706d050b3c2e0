#pragma once

#include <QObject>

class QLineEdit;

namespace jxc {

// Keeps control characters (a NUL among them) out of the program's one-line boxes: typed or
// pasted, they are dropped as they arrive, so a box never holds what one engine cannot store and
// the other would cut a criterion at. Installed once on the application, it fits each line edit
// the first time the box takes the focus; a box with a validator of its own is left to it.
//
//     app.installEventFilter(new TextBoxGuard(&app));
class TextBoxGuard : public QObject {
public:
    using QObject::QObject;

    // Fits one box now (nothing when it has a validator already).
    static void guard(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace jxc
