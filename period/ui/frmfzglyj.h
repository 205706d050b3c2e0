#pragma once

#include "period/periodsettings.h"
#include "period/ui/unsureperiodstep.h"

#include <QWidget>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace jxc {

struct AppState;
class UC_DateKJQ;

// 月结: the warning, the stored period set-up (read-only) and 确认/取消. 确认 closes the open
// period the window shows, then offers the tidy dialog and closes; 取消 writes nothing.
//
// A closing that could not tell whether it was done (the connection to the server ended while
// its commit was on its way) leaves 确认 disabled until the window has read the stored period
// set-up again, once the server answers, and shows it; it then says whether the closing was done
// (UnsurePeriodStep) and, done, ends as after any closing. Otherwise 确认 then closes the period
// shown.
class Frmfzglyj : public QWidget {
    Q_OBJECT
public:
    // The warning text, three pieces joined without line breaks.
    static const QString WarningText;

    explicit Frmfzglyj(AppState &state, QWidget *parent = nullptr);

    QPlainTextEdit *Text1() const { return m_warning; }
    QFrame *Frame1() const { return m_frame; }
    UC_DateKJQ *UC_DateKJQ1() const { return m_periods; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }

private:
    void Command1_Click();
    // After a closing of the period `closed`, which opened `next`: the tidy dialog, and the
    // window closes.
    void finish(int closed, int next);
    // The tidy dialog, modal over this window.
    void ShowClearZb();
    // Shows the period set-up read once the server has answered, and enables 确认 again.
    void showPeriods(const PeriodBoxes &stored);

    AppState &m_state;
    QPlainTextEdit *m_warning = nullptr;
    QFrame *m_frame = nullptr;
    UC_DateKJQ *m_periods = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    // The stored period set-up is read on the watch's thread, then shown here.
    UnsurePeriodStep m_step{this, m_state, QStringLiteral("月结"),
                            [this](Database &db, int) -> ServerAnswerWatch::Found {
                                const PeriodBoxes stored = PeriodSettings(db).Brush();
                                return [this, stored] { showPeriods(stored); };
                            },
                            [this](const PeriodMove &move) { finish(move.from, move.to); }};
};

} // namespace jxc
