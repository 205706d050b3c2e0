#pragma once

#include <functional>

class QAbstractItemView;
class QModelIndex;

namespace jxc {

// Calls `click` with the item each time the Click of a list or tree happens: once for every
// change of its current item, whether made with the mouse, the keyboard or by the program, and
// once for a mouse click on the item that is current already (which changes nothing, yet shows
// the item again). A click on another item calls it once, for the change. Lasts as long as the
// view; its model must be set.
void onListClick(QAbstractItemView *view, const std::function<void(const QModelIndex &)> &click);

} // namespace jxc
