#pragma once

#include "settlement/ui/voucherwindow.h"

namespace jxc {

// The supplier payment "付款单" (task 付款单).
class FrmCg_Fkd : public VoucherWindow {
    Q_OBJECT
public:
    explicit FrmCg_Fkd(AppState &app, QWidget *parent = nullptr) : VoucherWindow(app, VoucherKind::Payment, parent) {}
};

} // namespace jxc
