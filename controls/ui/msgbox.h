#pragma once

#include "controls/asdconfrmb.h"

#include <QString>

class QWidget;

namespace jxc {

// A message's text as a box shows it: its lines may be separated by carriage returns, alone or
// before a line feed, and a box breaks lines at line feeds.
QString shownLines(const QString &text);
// The program's message boxes carry no title of their own; they show the text's lines.
void showMessage(QWidget *parent, const QString &text, MessageIcon icon = MessageIcon::None);
// An OK/Cancel question without icon, its text's lines shown; true for OK.
bool askOkCancel(QWidget *parent, const QString &text);

} // namespace jxc
