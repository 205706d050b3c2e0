#pragma once

#include <QString>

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

} // namespace jxc
