#pragma once

#include "documents/purchase/purchasekind.h"
#include "tradedocs/tradefixture.h"

namespace jxc::test {

// The purchase receipt (or return) without its window; see TradeFixture. Supplier S01.
struct PurchaseFixture : TradeFixture {
    explicit PurchaseFixture(PurchaseKind kind = PurchaseKind::Receipt) : TradeFixture(purchaseKind(kind)) {}
    // Another workstation with the same window on this fixture's database file.
    PurchaseFixture(PurchaseKind kind, const TradeFixture &other) : TradeFixture(purchaseKind(kind), other) {}
};

} // namespace jxc::test
