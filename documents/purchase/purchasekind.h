#pragma once

#include "documents/lines/documentkind.h"

namespace jxc {

enum class PurchaseKind { Receipt, Return };

// The purchase receipt (进货单, "JH") and the purchase return (进退单, "JT") in the
// document-kind table. Both are rows of Cg_jhd with their lines in Cg_jhdmx.
const DocumentKind &purchaseKind(PurchaseKind kind);

} // namespace jxc
