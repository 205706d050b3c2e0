#pragma once

#include "core/messageicon.h"

#include <QString>

namespace jxc {

// A message of the trade document windows as the rules decide it: the exact text and the box's icon.
// The boxes carry no title of their own.
struct DocumentMessage {
    QString text;
    MessageIcon icon = MessageIcon::Information;

    friend bool operator==(const DocumentMessage &, const DocumentMessage &) = default;
};

} // namespace jxc
