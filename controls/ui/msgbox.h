#pragma once

#include "controls/asdconfrmb.h"

#include <QString>

class QWidget;

namespace jxc {

// The program's message boxes carry no title of their own.
void showMessage(QWidget *parent, const QString &text, MessageIcon icon = MessageIcon::None);
// An OK/Cancel question without icon; true for OK.
bool askOkCancel(QWidget *parent, const QString &text);

} // namespace jxc
