#include "period/ui/openperiodwatch.h"

#include "core/appstate.h"
#include "period/booksenabling.h"

#include <exception>

namespace jxc {

OpenPeriodWatch::OpenPeriodWatch(AppState &state, QObject *parent) : QObject(parent), m_state(state)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &OpenPeriodWatch::tryRead);
}

void OpenPeriodWatch::start()
{
    // From the event loop, so that the step's message and the window are painted first.
    m_retry.start(0);
}

void OpenPeriodWatch::tryRead()
{
    int code = 0;
    try {
        code = settledOpenPeriod(m_state.db());
    } catch (const std::exception &) {
        // Still out of reach, or still carrying the step out: the next try says.
        m_retry.start(RetryMs);
        return;
    }
    emit known(code);
}

} // namespace jxc
