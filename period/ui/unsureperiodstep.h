#pragma once

#include "core/serveranswerwatch.h"
#include "period/booksenabling.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace jxc {

struct AppState;

// What a period window (月结, 反结帐) does after its step could not tell whether it was done (its
// commit cut with the connection to the server): once the server answers (ServerAnswerWatch) it
// reads the open period as the server keeps it, shows it, and says what became of the step, as
// the till says what became of its sale. At the period the step opened it was done: the settings
// are read again as after the step, the window says so and ends as after the step. At the period
// it left it was not done, and may be done again. Anywhere else another workstation moved the
// period meanwhile and nobody can tell: the window says what to look at.
//
// Host protocol: find(move) once the step has said that nobody knows; show() to read the period
// again when no step is in doubt (a press refused because the period moved). `read` reads
// through the connection it is given, in the watch's read (so a failure is tried again, and it
// runs on the watch's thread: it touches nothing of the window), what the window shows of the
// period whose code it is given, and returns how to show it (the window's button enabled again);
// `done` ends the window after a step found done, the move the step made in hand.
class UnsurePeriodStep {
public:
    using Read = std::function<ServerAnswerWatch::Found(Database &db, int code)>;
    using Done = std::function<void(const PeriodMove &move)>;

    // `task` names the step ("月结"); messages go over `window`.
    UnsurePeriodStep(QWidget *window, AppState &state, const QString &task, Read read, Done done);

    void find(const PeriodMove &move);
    void show();

    // "连接已恢复：月结已完成"
    static QString doneText(const QString &task);
    // "连接已恢复：月结没有完成，可以重新月结"
    static QString notDoneText(const QString &task);
    // "连接已恢复：会计期间已被其他工作站改变，不能确定月结是否已完成，请核对当前会计期间后再继续"
    static QString notKnownText(const QString &task);

private:
    void foundOut(const ServerAnswerWatch::Found &shown, int code);

    QWidget *m_window;
    AppState &m_state;
    QString m_task;
    Read m_read;
    Done m_done;
    // The move of the step in doubt; none when the period is only read again.
    std::optional<PeriodMove> m_move;
    ServerAnswerWatch m_watch;
};

} // namespace jxc
