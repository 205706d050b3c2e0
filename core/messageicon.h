#pragma once

namespace jxc {

// The icon of a message box. The rules decide it with the text; the windows only show it.
// Refusals carry Information, missing input Exclamation, failures Critical.
enum class MessageIcon { None, Information, Exclamation, Critical };

} // namespace jxc
