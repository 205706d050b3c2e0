#pragma once

#include "masterdata/ui/partnerwindow.h"

namespace jxc {

// The customer file "客户管理" over JcxxKH (task 客户, tool bar key "KH").
class frmJcxxKS : public PartnerWindow {
    Q_OBJECT
public:
    explicit frmJcxxKS(AppState &app, QWidget *parent = nullptr) : PartnerWindow(app, PartnerKind::Customer, parent) {}
};

} // namespace jxc
