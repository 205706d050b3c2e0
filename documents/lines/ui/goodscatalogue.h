#pragma once

#include "documents/lines/cataloguepick.h"

#include <QWidget>

#include <functional>

namespace jxc {

// How the line grid opens the goods catalogue: a modal window that hands back the chosen lines.
// The grid opens the goods catalogue window FrmListSp unless another is set (tests, or a host
// that wants a different picker).
using GoodsCatalogue = std::function<CataloguePick(QWidget *parent)>;

} // namespace jxc
