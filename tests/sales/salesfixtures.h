#pragma once

#include "documents/sales/saleskind.h"
#include "tradedocs/tradefixture.h"

namespace jxc::test {

// The sales bill (or return) without its window; see TradeFixture.
struct SalesFixture : TradeFixture {
    explicit SalesFixture(SalesKind kind = SalesKind::Bill) : TradeFixture(salesKind(kind)) {}
};

} // namespace jxc::test
