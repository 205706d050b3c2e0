#pragma once

namespace jxc {

// Who a partner file or a trade document is about: customers (JcxxKH) or suppliers (JcxxCS).
enum class PartnerKind { Customer, Supplier };

} // namespace jxc
