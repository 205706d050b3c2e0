#pragma once

#include "documents/purchase/ui/purchasedocumentwindow.h"

namespace jxc {

// 进退单: the purchase return window (document code "JT"), opened by the task "进退单".
class FrmCg_Thd : public PurchaseDocumentWindow {
    Q_OBJECT
public:
    explicit FrmCg_Thd(AppState &app, QWidget *parent = nullptr)
        : PurchaseDocumentWindow(app, PurchaseKind::Return, parent)
    {
        setObjectName(QStringLiteral("FrmCg_Thd"));
    }
};

} // namespace jxc
