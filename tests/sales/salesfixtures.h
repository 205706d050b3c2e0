#pragma once

#include "documents/sales/saleskind.h"
#include "tradedocs/tradefixture.h"

namespace jxc::test {

// The sales bill (or return) without its window; see TradeFixture.
struct SalesFixture : TradeFixture {
    explicit SalesFixture(SalesKind kind = SalesKind::Bill) : TradeFixture(salesKind(kind)) {}
    // Another workstation with the same window on this fixture's database.
    SalesFixture(SalesKind kind, const TradeFixture &other) : TradeFixture(salesKind(kind), other) {}
};

} // namespace jxc::test
