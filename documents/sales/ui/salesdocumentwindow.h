#pragma once

#include "documents/lines/ui/tradedocumentwindow.h"
#include "documents/sales/saleskind.h"

namespace jxc {

class UC_KH;

// The sales bill and the sales return: the trade document window with the customer picker, in
// the sales windows' places.
class SalesDocumentWindow : public TradeDocumentWindow {
    Q_OBJECT
public:
    SalesDocumentWindow(AppState &app, SalesKind kind, QWidget *parent = nullptr);

    UC_KH *UC_KH1 = nullptr;     // 客户编号
    QLineEdit *Text30 = nullptr; // 数量合计
};

} // namespace jxc
