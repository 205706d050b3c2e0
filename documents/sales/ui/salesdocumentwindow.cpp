/*
 * Builds the sales bill and sales return windows on the shared trade document window, with one
 * layout per kind. designOf keeps one static design per kind. The return design starts as a copy
 * of the bill's and changes only its size, banner height, the header boxes' tops and the grid top.
 * The constructor hands the kind's document kind and design to the base. It then names two of the
 * base's widgets by the sales windows' own names.
 */
#include "documents/sales/ui/salesdocumentwindow.h"

#include "masterdata/ui/uc_kh.h"

namespace jxc {

namespace {

const TradeWindowDesign &designOf(SalesKind kind)
{
    static const TradeWindowDesign bill{.width = 11880,
                                        .height = 7935,
                                        .bannerHeight = 480,
                                        .text7Top = 975,
                                        .partnerTop = 975,
                                        .dateTop = 990,
                                        .staffTop = 975,
                                        .nameTop = 1380,
                                        .remarkTop = 1455, // a little lower than the name box
                                        .gridTop = 1815,
                                        .panelHeight = 1320,
                                        .panelFrame = true,
                                        .totalsTop = 105,
                                        .boldTotals = true,
                                        .operators = {QRect(120, 525, 1100, 270), QRect(1220, 525, 2200, 270),
                                                      QRect(3720, 525, 1100, 270), QRect(4820, 525, 2200, 270)},
                                        .counter = QRect(8820, 540, 2685, 270),
                                        .barLeft = 90,
                                        .barTop = 885,
                                        .quantityBoxName = QStringLiteral("Text30")};
    // Copied from bill, so the remark top, panel, totals, operator boxes, counter, bar and
    // quantity box name are the bill's.
    static const TradeWindowDesign ret = [] {
        TradeWindowDesign d = bill;
        d.width = 9930;
        d.height = 8025;
        d.bannerHeight = 510;
        d.text7Top = 1050;
        d.partnerTop = 1035;
        d.dateTop = 1020;
        d.staffTop = 1020;
        d.nameTop = 1485;
        d.gridTop = 1980;
        return d;
    }();
    // Both designs are function-local statics, so the returned reference stays valid for the
    // program's lifetime.
    return kind == SalesKind::Bill ? bill : ret;
}

} // namespace

SalesDocumentWindow::SalesDocumentWindow(AppState &app, SalesKind kind, QWidget *parent)
    : TradeDocumentWindow(app, salesKind(kind), designOf(kind), parent), UC_KH1(static_cast<UC_KH *>(partnerPicker)),
      Text30(quantityTotal)
{
}

} // namespace jxc
