#pragma once

#include "documents/lines/documentkind.h"

namespace jxc {

enum class SalesKind { Bill, Return };

// The sales bill (销货单, "XS") and the sales return (销退单, "XT") in the document-kind table.
const DocumentKind &salesKind(SalesKind kind);

} // namespace jxc
