#pragma once

#include "period/ui/unsureperiodstep.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace jxc {

struct AppState;

// 反结帐: takes the last month-end closing back. 确定 runs the reversal and closes the window;
// a refusal or a failure is shown and the window stays open, nothing changed. 取消 closes it.
//
// A reversal that could not tell whether it was done (the connection to the server ended while
// its commit was on its way) leaves 确定 disabled until the window has read which period is open,
// once the server answers, and shows it in Label1; it then says whether the reversal was done
// (UnsurePeriodStep) and, done, closes as after any reversal. From then on 确定 takes back the
// period shown and no other: should another workstation have moved it meanwhile, the reversal is
// refused and the window shows the period as it now is.
class FrmFzglfjz : public QWidget {
    Q_OBJECT
public:
    explicit FrmFzglfjz(AppState &state, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }

    // "当前会计期间：2004年8月" for the code 200408; "当前会计期间无效" for 0.
    static QString periodText(int code);

private:
    // How a reversal ended.
    enum class End {
        Done,
        NotDone,
        Unsure, // may have been done, or the period moved elsewhere: which one is open is read again
    };

    void FjzRun();
    // The reversal; its refusal or failure shown. `mayBeDone` holds the move of one that could
    // not tell.
    End Fjz(std::optional<PeriodMove> &mayBeDone);
    // Reads which period is open, 确定 disabled meanwhile, and says what became of the reversal
    // `mayBeDone` when there is one.
    void findPeriod(const std::optional<PeriodMove> &mayBeDone);
    void showPeriod(int code);

    AppState &m_state;
    QLabel *m_label = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    UnsurePeriodStep m_step{
        this, m_state, QStringLiteral("反结帐"),
        [this](Database &, int code) -> ServerAnswerWatch::Found { return [this, code] { showPeriod(code); }; },
        [this](const PeriodMove &) { close(); }};
    // The code of the open period the window shows; none until a reversal could not tell.
    std::optional<int> m_shown;
};

} // namespace jxc
