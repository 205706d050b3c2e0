#pragma once

#include "masterdata/ui/codepicker.h"

namespace jxc {

// The customer picker: the customer code of the sales documents, the customer receipt and the
// sales criteria. Hosts read KHBH and KHMC from Rs_frm() once SHOWKH has been raised.
class UC_KH : public CodePicker {
    Q_OBJECT
public:
    explicit UC_KH(AppState &app, QWidget *parent = nullptr) : CodePicker(app, PickerKind::Customer, parent) {}

    // The box's text; writing it looks nothing up and raises no event.
    QString UCKH() const { return code(); }
    void setUCKH(const QString &value) { setCode(value); }

signals:
    void SHOWKH();

protected:
    void raisePicked() override { emit SHOWKH(); }
};

} // namespace jxc
