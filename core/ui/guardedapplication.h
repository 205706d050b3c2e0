#pragma once

#include <QApplication>

namespace jxc {

// The program's one guard: Qt's event loop cannot carry an exception, so one that escapes a
// window's slot or event handler ends here. The operator reads it by its kind (failureText) over
// the active window, the event counts as not handled, and the program goes on with every window
// as it was. Windows still catch what they can word better themselves.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace jxc
