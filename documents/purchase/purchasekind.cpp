/*
 * Maps a purchase kind to its document-kind entry by code.
 */
#include "documents/purchase/purchasekind.h"

namespace jxc {

const DocumentKind &purchaseKind(PurchaseKind kind)
{
    return DocumentKind::of(kind == PurchaseKind::Receipt ? QStringLiteral("JH") : QStringLiteral("JT"));
}

} // namespace jxc
