#pragma once

#include "documents/sales/ui/salesdocumentwindow.h"

namespace jxc {

// 销货单: the sales bill window (document code "XS"), opened by the task "销货单".
class frmXs_xsd : public SalesDocumentWindow {
    Q_OBJECT
public:
    explicit frmXs_xsd(AppState &app, QWidget *parent = nullptr) : SalesDocumentWindow(app, SalesKind::Bill, parent)
    {
        setObjectName(QStringLiteral("frmXs_xsd"));
    }
};

} // namespace jxc
