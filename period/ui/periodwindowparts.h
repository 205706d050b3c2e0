#pragma once

#include "period/booksenabling.h"

#include <QString>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace jxc {

// The locked light-yellow text box down the left of the period windows.
QPlainTextEdit *makeNotesBox(QWidget *parent, const QString &text);
// A push button of the period windows, with its name.
QPushButton *makeButton(QWidget *parent, const QString &caption, const char *name);
// A Yes/No question without icon; `yesDefault` picks the default button. True for Yes.
bool askYesNo(QWidget *parent, const QString &text, bool yesDefault);
// Runs the period function `task` (such as "月结"): its outcome when done; nullopt after showing
// its refusal, or a database failure after "<task>失败：". A step done whose settings could not
// be read again afterwards is done: notRefreshedText says so. A step that may have been done
// (its commit cut, OutcomeUnknown) is no failure: its own message is shown, as a warning, and
// `mayBeDone`, when given, holds the move it may have made (PeriodMoveUnknown; one not known when
// the failure does not say); it is empty after any other end.
std::optional<PeriodOutcome> runShown(QWidget *parent, const QString &task,
                                      const std::function<PeriodOutcome()> &action,
                                      std::optional<PeriodMove> *mayBeDone = nullptr);
// Says that `task` was done but what the program shows could not be refreshed, when so; true
// when it said it.
bool sayNotRefreshed(QWidget *parent, const QString &task, const PeriodOutcome &outcome);
// "<task>已完成，但系统设置未能重新读取，请重新登录。" and the detail.
QString notRefreshedText(const QString &task, const QString &detail);

} // namespace jxc
