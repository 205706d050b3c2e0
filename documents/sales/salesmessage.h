#pragma once

#include <QString>

namespace jxc {

// A message of the sales windows as the rules decide it: the exact text and the box's icon.
// The boxes carry no title of their own.
struct SalesMessage {
    enum class Icon { None, Information, Exclamation, Critical };
    QString text;
    Icon icon = Icon::Information;

    friend bool operator==(const SalesMessage &, const SalesMessage &) = default;
};

} // namespace jxc
