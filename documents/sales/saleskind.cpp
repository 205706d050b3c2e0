/*
 * Maps Bill to document kind XS and any other kind to XT.
 */
#include "documents/sales/saleskind.h"

namespace jxc {

const DocumentKind &salesKind(SalesKind kind)
{
    return DocumentKind::of(kind == SalesKind::Bill ? QStringLiteral("XS") : QStringLiteral("XT"));
}

} // namespace jxc
