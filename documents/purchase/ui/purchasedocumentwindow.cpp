/*
 * Holds the two purchase windows' layouts and builds the shared trade document window from them.
 * designOf keeps one static design per kind, with the return's copied from the receipt's and given
 * its own positions. The constructor passes the chosen design, together with the kind's document
 * entry, to TradeDocumentWindow. It then exposes two of the base's widgets under the purchase
 * windows' names.
 */
#include "documents/purchase/ui/purchasedocumentwindow.h"

#include "masterdata/ui/uc_ks.h"

namespace jxc {

namespace {

const TradeWindowDesign &designOf(PurchaseKind kind)
{
    // Built once on the first call; designOf hands out references to it for the rest of the
    // program.
    static const TradeWindowDesign receipt{.width = 11595,
                                           .height = 6705,
                                           .bannerHeight = 540,
                                           .text7Top = 1080,
                                           .partnerTop = 1080,
                                           .dateTop = 1080,
                                           .staffTop = 1020,
                                           .nameTop = 1515,
                                           .remarkTop = 1515,
                                           .gridTop = 2100,
                                           .panelHeight = 1290,
                                           .totalsTop = 60,
                                           .totalsBack = Qt::white,
                                           // Each name reaches to the next caption, the
                                           // approver's to the record counter's side.
                                           .operators = {QRect(210, 480, 1050, 270), QRect(1200, 480, 1365, 270),
                                                         QRect(2565, 495, 1050, 270), QRect(3585, 495, 2200, 270)},
                                           .counter = QRect(7470, 465, 2670, 270),
                                           .barLeft = 120,
                                           .barTop = 825,
                                           .quantityBoxName = QStringLiteral("Text3"),
                                           .quantityUnlocks = true};
    // Starts from a copy of the receipt, so every field not overridden below is shared with it.
    // These include bannerHeight, totalsBack, the quantity box name Text3 and quantityUnlocks.
    static const TradeWindowDesign ret = [] {
        TradeWindowDesign d = receipt;
        d.width = 10050;
        d.height = 6360;
        d.text7Top = 1005;
        d.partnerTop = 990;
        d.dateTop = 1005;
        d.staffTop = 975;
        d.nameTop = 1440;
        d.remarkTop = 1485;
        d.gridTop = 1890;
        d.panelHeight = 1320;
        d.totalsTop = 150;
        // The four operator name rects are replaced together, in the same order as the receipt's.
        d.operators = {QRect(135, 570, 1050, 270), QRect(1125, 570, 1140, 270), QRect(2265, 600, 1050, 270),
                       QRect(3210, 600, 2200, 270)};
        d.counter = QRect(6960, 510, 2205, 270);
        d.barLeft = 75;
        d.barTop = 885;
        return d;
    }();
    // Returns a reference to a function-local static, so the design outlives the window that uses
    // it.
    return kind == PurchaseKind::Receipt ? receipt : ret;
}

} // namespace

// The base class is constructed before these members, so partnerPicker and quantityTotal are
// already set when read. UC_KS1 is partnerPicker seen through a static_cast with no run-time
// check. Text3 aliases the base's quantity total box.
PurchaseDocumentWindow::PurchaseDocumentWindow(AppState &app, PurchaseKind kind, QWidget *parent)
    : TradeDocumentWindow(app, purchaseKind(kind), designOf(kind), parent), UC_KS1(static_cast<UC_KS *>(partnerPicker)),
      Text3(quantityTotal)
{
}

} // namespace jxc
