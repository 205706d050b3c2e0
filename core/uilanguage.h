#pragma once

#include <QString>

namespace jxc {

// The program's caption: the title of every message box that has none of its own.
QString programCaption();

// Makes Chinese (China) the program's locale whatever the system's. Called before the
// application object is made. QLocale's default becomes Chinese, and so does the system locale,
// which Qt reads from the environment once and its own file dialog uses for sizes and dates; the
// environment itself is left as it was, so the C library (the database client's messages) and
// the programs started later keep the system's. Qt's own dialogs are used rather than the
// desktop's, which would speak the system's language.
void useChineseLocale();

// Names the application with the caption (so applicationDisplayName() is the caption too) and
// loads Qt's own Chinese texts (the buttons and dialogs Qt draws: 确定, 取消, the file dialog). Without the translation
// files the program runs on with Qt's English texts. Returns whether the translations were loaded.
bool installChineseUi();

} // namespace jxc
