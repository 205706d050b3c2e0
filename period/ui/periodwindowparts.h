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
// Runs a period function: its outcome when done; nullopt after showing its refusal, or a
// database failure after `failure` (such as "月结失败：").
std::optional<PeriodOutcome> runShown(QWidget *parent, const QString &failure,
                                      const std::function<PeriodOutcome()> &action);

} // namespace jxc
