#pragma once

#include "masterdata/ui/partnerwindow.h"

namespace jxc {

// The supplier file "供应商管理" over JcxxCS (task 供应商, tool bar key "CS").
class frmJcxxCS : public PartnerWindow {
    Q_OBJECT
public:
    explicit frmJcxxCS(AppState &app, QWidget *parent = nullptr) : PartnerWindow(app, PartnerKind::Supplier, parent) {}
};

} // namespace jxc
