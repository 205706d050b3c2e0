#pragma once

#include "documents/lines/ui/tradedocumentwindow.h"
#include "documents/purchase/purchasekind.h"

namespace jxc {

class UC_KS;

// The purchase receipt and the purchase return: the trade document window with the supplier
// picker, in the purchase windows' places; the quantity total box unlocks with the others.
class PurchaseDocumentWindow : public TradeDocumentWindow {
    Q_OBJECT
public:
    PurchaseDocumentWindow(AppState &app, PurchaseKind kind, QWidget *parent = nullptr);

    UC_KS *UC_KS1 = nullptr;    // 供应商号
    QLineEdit *Text3 = nullptr; // 数量合计
};

} // namespace jxc
