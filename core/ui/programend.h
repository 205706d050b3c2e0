#pragma once

class QWidget;

namespace jxc {

// The end of the program (退出, the main window's close box) first asks the windows that may hold
// what must not go unseen: a till whose paid receipt may or may not have been stored, a record bar
// whose save may or may not have been. Each is asked as its close box asks it, by a close event,
// but stays open; one that refuses (ignores the event) has said why, and keeps the program and the
// main window open. Every other window goes without being asked.
namespace ProgramEnd {

// `window` (a window of its own, or a part of one that answers for it) is asked while it shows.
void askFirst(QWidget *window);
// Asks every such window that shows; false as soon as one refuses.
bool mayEnd();

} // namespace ProgramEnd

} // namespace jxc
