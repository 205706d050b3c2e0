#pragma once

#include "documents/purchase/ui/purchasedocumentwindow.h"

namespace jxc {

// 进货单: the purchase receipt window (document code "JH"), opened by the task "进货单".
class Frmcg_jhd : public PurchaseDocumentWindow {
    Q_OBJECT
public:
    explicit Frmcg_jhd(AppState &app, QWidget *parent = nullptr)
        : PurchaseDocumentWindow(app, PurchaseKind::Receipt, parent)
    {
        setObjectName(QStringLiteral("Frmcg_jhd"));
    }
};

} // namespace jxc
