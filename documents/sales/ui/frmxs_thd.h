#pragma once

#include "documents/sales/ui/salesdocumentwindow.h"

namespace jxc {

// 销退单: the sales return window (document code "XT"), opened by the task "销退单".
class FrmXs_Thd : public SalesDocumentWindow {
    Q_OBJECT
public:
    explicit FrmXs_Thd(AppState &app, QWidget *parent = nullptr) : SalesDocumentWindow(app, SalesKind::Return, parent)
    {
        setObjectName(QStringLiteral("FrmXs_Thd"));
    }
};

} // namespace jxc
