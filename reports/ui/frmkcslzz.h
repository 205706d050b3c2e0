#pragma once

#include "reports/stockledgerquery.h"

#include "output/ui/reportwindow.h"

namespace jxc {

// 库存台帐汇总: the stock ledger summary that its criteria dialog has read. It runs no query:
// the opener sets Rs_ZZ and Str_Hw, then Load() fills the grid once. The cost columns follow the
// see-costs right of 库存汇总表; an empty summary, or one whose totals run past the range (said,
// no report left), leaves the grid hidden.
class Frmkcslzz : public ReportWindow {
    Q_OBJECT
public:
    explicit Frmkcslzz(AppState &app, QWidget *parent = nullptr);

    QList<StockLedgerRow> Rs_ZZ;
    QString Str_Hw;

    // Form.Load: the rights, the title on the banner and the bar, the header and the rows. False
    // when the rights cannot be read (said): the window does not open.
    bool Load();
    // Fills the grid, its header and its rows, from Rs_ZZ (only Load calls it).
    void Brush();

    bool seeCosts() const { return m_seeCosts; }

private:
    AppState &m_app;
    bool m_seeCosts = false;
};

} // namespace jxc
