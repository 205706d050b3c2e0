#pragma once

#include <QObject>
#include <QTimer>

namespace jxc {

struct AppState;

// After a period step that could not tell whether it was done (its commit cut with the
// connection to the server), finds out which period is open as soon as the server answers: it
// reads at once, and again every second until a read goes through, each under the writer lock
// (settledOpenPeriod), so that a commit the server was still carrying out has ended first.
// Nothing waits in between: the window stays in the operator's hands.
//
// Host protocol: start() once the step has said that nobody knows; known(code) follows once,
// with the open period's code (200408; 0 when the rows hold no valid period), and the host shows
// it. start() again reads again. A watch goes with its parent window.
class OpenPeriodWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int RetryMs = 1000;

    OpenPeriodWatch(AppState &state, QObject *parent);

    void start();
    bool watching() const { return m_retry.isActive(); }

signals:
    void known(int code);

private:
    void tryRead();

    AppState &m_state;
    QTimer m_retry;
};

} // namespace jxc
