#pragma once

#include "masterdata/ui/codepicker.h"

namespace jxc {

// The goods picker of the report criteria. A typed code is never looked up; only a pick from
// the list raises SHOWSP. Hosts read PartName from Rs_frm() once SHOWSP has been raised.
class UC_ListSP : public CodePicker {
    Q_OBJECT
public:
    explicit UC_ListSP(AppState &app, QWidget *parent = nullptr) : CodePicker(app, PickerKind::Goods, parent) {}

    // The box's text; writing it looks nothing up and raises no event.
    QString UCSP() const { return code(); }
    void setUCSP(const QString &value) { setCode(value); }

signals:
    void SHOWSP();

protected:
    void raisePicked() override { emit SHOWSP(); }
};

} // namespace jxc
