#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace jxc {

// After a save refused because another workstation stored the rows since the window showed them
// (RecordChanged): `showStored` fills the window with the rows as stored, then `refusal` is said
// over it. Should they fail to show, the window keeps what was typed, and the refusal is said all
// the same: nothing was stored.
void showChangedElsewhere(QWidget *window, const QString &refusal, const std::function<void()> &showStored);

} // namespace jxc
