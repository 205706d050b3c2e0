#pragma once

#include "core/currency.h"
#include "documents/lines/documentdefaults.h"
#include "documents/lines/gridcolumns.h"

#include <QString>

#include <array>
#include <optional>

namespace jxc {

// The goods fields the grid copies into a line and prices it from.
struct GoodsRecord {
    QString PartNumber;
    QString PartName;
    QString PartUnit;
    QString SPYS;
    QString SPGG;
    std::array<Currency, 6> JG; // price levels 1 to 6
    double PartRate = 100;      // the goods' own discount %
};

// One row of the customer price memory Xs_Khbj.
struct PriceMemoryRow {
    Currency DJ;                  // price before discount
    std::optional<Currency> HSDJ; // the price with tax the line was stored with
    double SAV = 0;
    double ZK = 100;
};

// The program settings the pricing reads at the moment of use.
struct PricingSettings {
    bool Bo_SysFx = false; // make discounted prices whole
    int Int_QzFs = 0;      // how: 0 half away from zero, 1 up, 2 down
    bool Bo_DYZK = false;  // price level 1 takes the goods' own discount
};

// The pricing and line-amount rules of a grid line. Every routine works on the cell texts of one
// line, as the grid shows them, and computes with exact decimals: prices are rounded once to
// four decimals, amounts to two.
class LinePricing {
public:
    // Puts the goods on the line: texts always, prices by the defaults when both price cells are
    // empty, then the tax-rate and discount cells. Computes no amounts.
    static void SpFillRow(LineCells &cells, const GoodsRecord &goods, const DocumentDefaults &defaults,
                          const PricingSettings &settings);
    // Replaces the prices, tax rate and discount with a remembered price. Where the type's prices
    // include tax the price with tax is the one remembered, and the price without tax follows
    // from it; otherwise both follow from the remembered price before discount.
    static void KhbjPrice(LineCells &cells, const PriceMemoryRow &memory, bool pricesIncludeTax);

    // The recalculations after one price cell was changed. Each first sets an empty or zero
    // discount to 100.
    static void JsFromDj(LineCells &cells);
    static void JsFromSav(LineCells &cells);
    static void JsFromHsdj(LineCells &cells);
    static void JsFromZk(LineCells &cells, const PricingSettings &settings);
    static void JsFromYj(LineCells &cells, const PricingSettings &settings);

    // Columns 12 to 15, 22 and 23 from the quantity and the prices. False when an amount does
    // not fit the money range; its cell then shows the number approximately.
    static bool JsRowJe(LineCells &cells);
    // The same without column 15, whose discount amount may have been typed: the amounts a line
    // is stored with (12 to 14) and those that follow from them (22, 23).
    static bool JsRowAmounts(LineCells &cells);

    // The list price of a unit price and discount: price × 100 ÷ discount, or the price itself
    // when the discount is 0; "0.00" when it does not fit.
    static QString listPriceText(Currency price, double discount);

    // A unit price sold off the shelf at a discount (the till): list price × discount. With
    // 分销系统 on it is made whole by Int_QzFs exactly as JsFromZk makes a line's price whole;
    // otherwise it is rounded once to the cent (halves away from zero). Throws CurrencyOverflow.
    static Currency discountedPrice(Currency list, double discount, const PricingSettings &settings);

    // A line amount: price × quantity, exact, to four decimals and then to two (halves away from
    // zero), the rule by which lines are stored. Throws CurrencyOverflow.
    static Currency lineAmount(Currency price, double quantity);

    // A number without grouping and without trailing zeros: 5, 2.5, 0.125.
    static QString plainNumber(double value);
    // A line's quantity as the grid's cell gives it, rounded to four decimals as posting rounds
    // it, so the stored, checked, totalled and posted quantity is one value ("0.00001" is 0).
    static double quantity(const QString &cell);
    // The leading number of a cell as a percentage in ten-thousandths (16.5 is 165000); a value
    // past the money range reads as 0.
    static qint64 percentUnits(const QString &text);
    // A money cell read with ValCur; a value past the money range reads as 0.
    static Currency moneyCell(const QString &text);

private:
    static bool computeAmounts(LineCells &cells, bool discountAmount);
};

} // namespace jxc
