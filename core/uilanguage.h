#pragma once

#include <QString>

namespace jxc {

// The program's caption: the title of every message box that has none of its own.
QString programCaption();

// Names the application with the caption (so applicationDisplayName() is the caption too) and
// loads Qt's own Chinese texts (the buttons and dialogs Qt draws: 确定, 取消, the file dialog). Without the translation
// files the program runs on with Qt's English texts. Returns whether the translations were loaded.
bool installChineseUi();

} // namespace jxc
