#pragma once

#include "masterdata/ui/codepicker.h"

namespace jxc {

// The supplier picker: the supplier code of the purchase documents, the supplier payment and
// the purchase criteria. Hosts read CSBH and CSMC from Rs_frm() once ShowKS has been raised.
class UC_KS : public CodePicker {
    Q_OBJECT
public:
    explicit UC_KS(AppState &app, QWidget *parent = nullptr) : CodePicker(app, PickerKind::Supplier, parent) {}

    // The box's text; writing it looks nothing up and raises no event.
    QString UCKS() const { return code(); }
    void setUCKS(const QString &value) { setCode(value); }

signals:
    void ShowKS();

protected:
    void raisePicked() override { emit ShowKS(); }
};

} // namespace jxc
