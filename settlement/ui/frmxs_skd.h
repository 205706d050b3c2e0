#pragma once

#include "settlement/ui/voucherwindow.h"

namespace jxc {

// The customer receipt "销售收款单" (task 收款单).
class FrmXs_Skd : public VoucherWindow {
    Q_OBJECT
public:
    explicit FrmXs_Skd(AppState &app, QWidget *parent = nullptr) : VoucherWindow(app, VoucherKind::Receipt, parent) {}
};

} // namespace jxc
