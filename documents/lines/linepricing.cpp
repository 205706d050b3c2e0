#include "documents/lines/linepricing.h"

#include "core/valuehelpers.h"
#include "documents/lines/clssh.h"

#include <QLocale>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

namespace jxc {

namespace {

using i128 = __int128;
using namespace GridCol;

// 100 % in ten-thousandths: percentages are carried as exact counts of ten-thousandths, so
// "1 + t/100" is (Hundred + t) / Hundred.
constexpr i128 Hundred = 100 * Currency::Scale;

// x × Π nums ÷ Π dens, rounded once. Throws CurrencyOverflow when the result does not fit or
// the divisor is 0.
Currency mulDiv(Currency x, std::initializer_list<i128> nums, std::initializer_list<i128> dens, Rounding mode)
{
    i128 n = x.raw();
    for (i128 k : nums)
        if (__builtin_mul_overflow(n, k, &n))
            throw CurrencyOverflow();
    i128 d = 1;
    for (i128 k : dens)
        if (__builtin_mul_overflow(d, k, &d))
            throw CurrencyOverflow();
    if (d == 0)
        throw CurrencyOverflow();
    if (d < 0) {
        d = -d;
        n = -n;
    }
    const i128 q = roundedQuotient(n, d, mode);
    if (q > i128(std::numeric_limits<qint64>::max()) || q < -i128(std::numeric_limits<qint64>::max()))
        throw CurrencyOverflow();
    return Currency::fromRaw(qint64(q));
}

// A stored or default percentage (a double) in ten-thousandths, through its decimal text.
qint64 units(double value)
{
    try {
        return Currency::fromDouble(value).raw();
    } catch (const CurrencyOverflow &) {
        return 0;
    }
}

// Prices are shown with two to four decimals, amounts with two; zero shows as "0.00".
QString money4(Currency c)
{
    return FmtMoney4(QVariant::fromValue(c));
}

QString money2(Currency c)
{
    return FmtMoney(QVariant::fromValue(c));
}

// A price computed by `f`, or "0.00" when it cannot be (a tax rate of -100 divides by zero).
template <typename F> QString priceText(F f)
{
    try {
        return money4(f());
    } catch (const CurrencyOverflow &) {
        return QStringLiteral("0.00");
    }
}

// The discount guard of every recalculation: an empty or zero discount means none.
void discountGuard(LineCells &c)
{
    if (LinePricing::percentUnits(c[ZK]) == 0)
        c[ZK] = QStringLiteral("100");
}

} // namespace

Currency LinePricing::moneyCell(const QString &text)
{
    try {
        return ValCur(text);
    } catch (const CurrencyOverflow &) {
        return Currency();
    }
}

qint64 LinePricing::percentUnits(const QString &text)
{
    return moneyCell(text).raw();
}

QString LinePricing::plainNumber(double value)
{
    return PlainNumber(value);
}

Currency LinePricing::lineAmount(Currency price, double quantity)
{
    return price.times(quantity, Rounding::HalfEven).rounded(2, Rounding::HalfAwayFromZero);
}

void LinePricing::SpFillRow(LineCells &c, const GoodsRecord &g, const DocumentDefaults &defaults,
                            const PricingSettings &settings)
{
    c[SPBH] = g.PartNumber;
    c[Name] = g.PartName;
    c[Unit] = g.PartUnit;
    c[SPYS] = g.SPYS;
    c[SPGG] = g.SPGG;

    const double cellDiscount = ValNumber(c[ZK]);
    const double D = cellDiscount != 0 ? cellDiscount : defaults.discount;
    const int L = defaults.priceLevel;
    const bool goodsDiscount = L == 1 && settings.Bo_DYZK;

    if (c[DJ].isEmpty() && c[HSDJ].isEmpty() && L >= 1 && L <= 6) {
        const Currency G = g.JG[L - 1];
        const i128 t = units(defaults.taxRate);
        const i128 d = units(goodsDiscount ? g.PartRate : D);
        if (defaults.pricesIncludeTax) {
            c[DJ] = priceText([&] { return mulDiv(G, {d}, {Hundred + t}, Rounding::HalfAwayFromZero); });
            c[HSDJ] = priceText([&] { return mulDiv(G, {d}, {Hundred}, Rounding::HalfAwayFromZero); });
            c[List] = priceText([&] { return mulDiv(G, {Hundred}, {Hundred + t}, Rounding::HalfAwayFromZero); });
        } else {
            c[DJ] = priceText([&] { return mulDiv(G, {d}, {Hundred}, Rounding::HalfAwayFromZero); });
            c[HSDJ] = priceText([&] {
                return mulDiv(G, {d, Hundred + t}, {Hundred, Hundred}, Rounding::HalfAwayFromZero);
            });
            c[List] = money4(G);
        }
    }
    if (defaults.taxRate != 0)
        c[SAV] = plainNumber(defaults.taxRate);
    if (goodsDiscount)
        c[ZK] = plainNumber(g.PartRate);
    else if (D != 0)
        c[ZK] = plainNumber(D);
}

void LinePricing::KhbjPrice(LineCells &c, const PriceMemoryRow &k, bool pricesIncludeTax)
{
    const i128 zk = units(k.ZK);
    const i128 s = units(k.SAV);
    c[SAV] = plainNumber(k.SAV);
    if (pricesIncludeTax && k.HSDJ) {
        // The price the customer took comes back as it was: recomputing it from the rounded
        // price without tax could lose a cent (3.50 at 13% would come back as 3.4999).
        c[HSDJ] = money4(*k.HSDJ);
        c[DJ] = priceText([&] { return mulDiv(*k.HSDJ, {Hundred}, {Hundred + s}, Rounding::HalfAwayFromZero); });
    } else {
        c[DJ] = priceText([&] { return mulDiv(k.DJ, {zk}, {Hundred}, Rounding::HalfAwayFromZero); });
        c[HSDJ] = priceText([&] {
            return mulDiv(k.DJ, {Hundred + s, zk}, {Hundred, Hundred}, Rounding::HalfAwayFromZero);
        });
    }
    c[ZK] = plainNumber(k.ZK);
    c[List] = money4(k.DJ);
}

void LinePricing::JsFromDj(LineCells &c)
{
    discountGuard(c);
    const Currency dj = moneyCell(c[DJ]);
    const i128 s = percentUnits(c[SAV]);
    const i128 z = percentUnits(c[ZK]);
    c[HSDJ] = priceText([&] { return mulDiv(dj, {Hundred + s}, {Hundred}, Rounding::HalfAwayFromZero); });
    c[List] = priceText([&] { return mulDiv(dj, {Hundred}, {z}, Rounding::HalfAwayFromZero); });
}

void LinePricing::JsFromSav(LineCells &c)
{
    discountGuard(c);
    const Currency dj = moneyCell(c[DJ]);
    const i128 s = percentUnits(c[SAV]);
    c[HSDJ] = priceText([&] { return mulDiv(dj, {Hundred + s}, {Hundred}, Rounding::HalfAwayFromZero); });
}

void LinePricing::JsFromHsdj(LineCells &c)
{
    discountGuard(c);
    const Currency hsdj = moneyCell(c[HSDJ]);
    const i128 s = percentUnits(c[SAV]);
    const i128 z = percentUnits(c[ZK]);
    try {
        const Currency dj = mulDiv(hsdj, {Hundred}, {Hundred + s}, Rounding::HalfAwayFromZero);
        c[DJ] = money4(dj);
        // From the price with tax at once, not from the rounded price without tax.
        c[List] = priceText([&] {
            return mulDiv(hsdj, {Hundred, Hundred}, {Hundred + s, z}, Rounding::HalfAwayFromZero);
        });
    } catch (const CurrencyOverflow &) {
        // A tax rate of -100 leaves no price without tax.
        c[DJ] = QStringLiteral("0.00");
        c[List] = QStringLiteral("0.00");
    }
}

void LinePricing::JsFromZk(LineCells &c, const PricingSettings &settings)
{
    discountGuard(c);
    const Currency list = moneyCell(c[List]);
    const i128 s = percentUnits(c[SAV]);
    const i128 z = percentUnits(c[ZK]);
    try {
        // Each price from the list price at once, rounded once: 12.80 with 13% tax at 95% is
        // 11.3274 × 0.95 × 1.13 = 12.16, where the rounded 10.761 × 1.13 would give 12.1599. Both
        // round a half alike, so that a tax-free line shows one price twice.
        Currency dj = mulDiv(list, {z}, {Hundred}, Rounding::HalfEven);
        Currency hsdj = mulDiv(list, {z, Hundred + s}, {Hundred, Hundred}, Rounding::HalfEven);
        if (settings.Bo_SysFx) {
            dj = QzBySetting(dj, settings.Int_QzFs);
            hsdj = QzBySetting(mulDiv(dj, {Hundred + s}, {Hundred}, Rounding::HalfEven), settings.Int_QzFs);
        }
        c[DJ] = money4(dj);
        c[HSDJ] = money4(hsdj);
    } catch (const CurrencyOverflow &) {
        c[DJ] = QStringLiteral("0.00");
        c[HSDJ] = QStringLiteral("0.00");
    }
}

void LinePricing::JsFromYj(LineCells &c, const PricingSettings &settings)
{
    JsFromZk(c, settings);
}

QString LinePricing::listPriceText(Currency price, double discount)
{
    const i128 z = units(discount);
    if (z == 0)
        return money4(price);
    return priceText([&] { return mulDiv(price, {Hundred}, {z}, Rounding::HalfAwayFromZero); });
}

Currency LinePricing::discountedPrice(Currency list, double discount, const PricingSettings &settings)
{
    // A discount past the money range is refused, never read as 0.
    const i128 z = Currency::fromDouble(discount).raw();
    if (settings.Bo_SysFx)
        return QzBySetting(mulDiv(list, {z}, {Hundred}, Rounding::HalfEven), settings.Int_QzFs);
    // To whole cents in one step: the quotient counts cents, shown again in ten-thousandths.
    const Currency cents = mulDiv(list, {z}, {Hundred, 100}, Rounding::HalfAwayFromZero);
    qint64 raw = 0;
    if (__builtin_mul_overflow(cents.raw(), qint64(100), &raw))
        throw CurrencyOverflow();
    return Currency::fromRaw(raw);
}

bool LinePricing::JsRowJe(LineCells &c)
{
    return computeAmounts(c, true);
}

double LinePricing::quantity(const QString &cell)
{
    return clsSH::postedQuantity(ValNumber(cell));
}

bool LinePricing::JsRowAmounts(LineCells &c)
{
    return computeAmounts(c, false);
}

bool LinePricing::computeAmounts(LineCells &c, bool discountAmount)
{
    const double q = quantity(c[SL]);
    const Currency dj = moneyCell(c[DJ]);
    const Currency hsdj = moneyCell(c[HSDJ]);
    const Currency list = moneyCell(c[List]);
    const Currency cbdj = moneyCell(c[CBDJ]);
    bool ok = true;
    // An amount past the money range still shows its size, so the operator sees what is wrong;
    // such a line cannot be saved.
    auto amount = [&](Currency price, int col) -> std::optional<Currency> {
        try {
            const Currency a = lineAmount(price, q);
            c[col] = money2(a);
            return a;
        } catch (const CurrencyOverflow &) {
            c[col] = FmtMoney(QVariant(price.toDouble() * q));
            ok = false;
            return std::nullopt;
        }
    };
    const auto je = amount(dj, JE);
    const auto jshj = amount(hsdj, JSHJ);
    if (discountAmount) {
        try {
            amount(list - dj, ZRJE);
        } catch (const CurrencyOverflow &) {
            c[ZRJE] = QStringLiteral("0.00");
            ok = false;
        }
    }
    const auto cbje = amount(cbdj, CBJE);
    auto difference = [&](const std::optional<Currency> &a, const std::optional<Currency> &b, int col) {
        try {
            if (a && b) {
                c[col] = money2(*a - *b);
                return;
            }
        } catch (const CurrencyOverflow &) {
        }
        c[col] = QStringLiteral("0.00");
        ok = false;
    };
    // The tax is the difference of the two rounded amounts, as the line is stored.
    difference(jshj, je, SE);
    // The margin is the amount less the cost amount, as a loaded line shows it.
    difference(je, cbje, Margin);
    return ok;
}

} // namespace jxc
