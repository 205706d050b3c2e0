#include "period/ui/unsureperiodstep.h"

#include "controls/ui/msgbox.h"
#include "core/appstate.h"
#include "core/settingscache.h"
#include "period/ui/periodwindowparts.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace jxc {

UnsurePeriodStep::UnsurePeriodStep(QWidget *window, AppState &state, const QString &task, Read read, Done done)
    : m_window(window), m_state(state), m_task(task), m_read(std::move(read)), m_done(std::move(done)),
      // The read runs on a thread of its own: it has its own copy of the window's read, and `this`
      // only for what it returns.
      m_watch([&state]() -> Database & { return state.db(); },
              [this, windowRead = m_read](Database &db) -> ServerAnswerWatch::Found {
                  // Under the watch's writer lock already.
                  const int code = settledOpenPeriod(db, Transaction::LockWait::InTurn);
                  const ServerAnswerWatch::Found shown = windowRead(db, code);
                  return [this, shown, code] { foundOut(shown, code); };
              })
{
}

QString UnsurePeriodStep::doneText(const QString &task)
{
    return u"连接已恢复：%1已完成"_s.arg(task);
}

QString UnsurePeriodStep::notDoneText(const QString &task)
{
    return u"连接已恢复：%1没有完成，可以重新%1"_s.arg(task);
}

QString UnsurePeriodStep::notKnownText(const QString &task)
{
    return u"连接已恢复：会计期间已被其他工作站改变，不能确定%1是否已完成，请核对当前会计期间后再继续"_s.arg(task);
}

void UnsurePeriodStep::find(const PeriodMove &move)
{
    m_move = move;
    m_watch.start();
}

void UnsurePeriodStep::show()
{
    m_move.reset();
    m_watch.start();
}

void UnsurePeriodStep::foundOut(const ServerAnswerWatch::Found &shown, int code)
{
    if (shown)
        shown();
    // Said once: the message waits for the operator, and nothing is in doubt any more.
    const std::optional<PeriodMove> move = std::exchange(m_move, std::nullopt);
    if (!move)
        return;
    if (move->known() && code == move->to) {
        // Done: the settings are read again as after the step.
        PeriodOutcome outcome;
        outcome.done = true;
        reloadAfterCommit(m_state, outcome, Ini_SysXx);
        if (outcome.notRefreshed)
            showMessage(m_window, u"连接已恢复："_s + notRefreshedText(m_task, *outcome.notRefreshed),
                        MessageIcon::Exclamation);
        else
            showMessage(m_window, doneText(m_task), MessageIcon::Information);
        m_done(*move);
        return;
    }
    if (move->known() && code == move->from) {
        showMessage(m_window, notDoneText(m_task), MessageIcon::Information);
        return;
    }
    showMessage(m_window, notKnownText(m_task), MessageIcon::Exclamation);
}

} // namespace jxc
