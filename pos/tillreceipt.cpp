/*
 * Holds the till receipt in progress as grid texts and keeps its totals in step with the lines.
 * Every edit goes through change(), which applies it to a copy, runs compute() on that copy and
 * commits lines, totals and labels together only if no CurrencyOverflow was thrown. m_current is a
 * 1-based cursor: add and DelSpRow move it to the last line, while the Grid moves and select step
 * it within 1 to count(). payTexts reads the committed totals to form the payment texts.
 */
#include "pos/tillreceipt.h"

#include "core/valuehelpers.h"
#include "documents/lines/linepricing.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// Numbers the till writes without a format: 2, 1.5, -1234.5.
QString general(double value)
{
    return LinePricing::plainNumber(value);
}

QString money(Currency value)
{
    return FmtMoney4(QVariant::fromValue(value));
}

// The list price as the 单价 column shows it; a missing price shows 0.00.
QString priceText(const QVariant &price)
{
    return FmtMoney(price);
}

} // namespace

QString ReceiptLine::cell(int column) const
{
    switch (column) {
    case 1:
        return SPTM;
    case 2:
        return PartNumber;
    case 3:
        return PartName;
    case 4:
        return PartUnit;
    case 5:
        return SL;
    case 6:
        return DJ;
    case 7:
        return ZK;
    case 8:
        return JE;
    default:
        return QString();
    }
}

QString TillReceipt::Sale()
{
    return u"销售"_s;
}

QString TillReceipt::Returned()
{
    return u"退货"_s;
}

void TillReceipt::clear()
{
    m_lines.clear();
    m_current = 0;
    m_xjje = Currency();
    m_zjje = Currency();
    // The two total labels are formed from the zero totals, while the discount label is left
    // empty.
    m_labelXjje = money(m_xjje);
    m_labelZjje = money(m_zjje);
    m_labelZk.clear();
    m_zdzk = 100;
    m_sl = 1;
    m_return = false;
    m_gzbh.clear();
    m_yyy.clear();
    m_card.clear();
}

Currency TillReceipt::unitPrice(const ReceiptLine &line, const PricingSettings &settings)
{
    // Price and discount are read back from the shown texts, so the price used is the two-decimal
    // figure shown.
    return LinePricing::discountedPrice(ValCur(line.DJ), Val(line.ZK), settings);
}

TillReceipt::Totals TillReceipt::compute(QList<ReceiptLine> &lines) const
{
    Totals t;
    for (ReceiptLine &l : lines) {
        // The price as shown (two decimals); the unit price after discount; the line at that
        // price, to four decimals.
        const Currency price = ValCur(l.DJ);
        // Gross uses the undiscounted price: DJ "10.00", SL "3" and ZK "90" add 30 to the gross,
        // and with a unit price of 9.00 the line shows 27 and adds that to the net.
        t.xjje += price.times(Val(l.SL), Rounding::HalfEven);
        const Currency unit = unitPrice(l, m_pricing);
        const Currency amount = unit.times(ValCur(l.SL).toDouble(), Rounding::HalfEven);
        l.JE = money(amount);
        // The net total adds the line text read back, so it sums exactly what the lines show.
        t.zjje += ValCur(l.JE);
    }
    t.labelXjje = money(t.xjje);
    t.labelZjje = money(t.zjje);
    t.labelZk = money(ValCur(t.labelXjje) - ValCur(t.labelZjje));
    return t;
}

template <typename Edit> ReceiptChange TillReceipt::change(Edit edit)
{
    // The members are assigned only after the edit and compute have both returned, so an overflow
    // thrown by either leaves the receipt untouched.
    QList<ReceiptLine> lines = m_lines;
    try {
        edit(lines);
        Totals t = compute(lines);
        m_lines = std::move(lines);
        m_xjje = t.xjje;
        m_zjje = t.zjje;
        m_labelXjje = t.labelXjje;
        m_labelZjje = t.labelZjje;
        m_labelZk = t.labelZk;
    } catch (const CurrencyOverflow &) {
        return ReceiptChange::AmountOutOfRange;
    }
    return ReceiptChange::Done;
}

void TillReceipt::JsLsdHj()
{
    // A recomputation of lines that were computed before cannot leave the range; should it,
    // the lines and totals stay as they were.
    change([](QList<ReceiptLine> &) {});
}

ReceiptChange TillReceipt::add(const TillGoods &goods, bool byBarCode)
{
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        // The first line whose goods code matches, ignoring letter case, is the one that grows.
        if (m_lines.at(i).PartNumber.compare(goods.PartNumber, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    const ReceiptChange result = change([&](QList<ReceiptLine> &lines) {
        if (found >= 0) {
            ReceiptLine &l = lines[found];
            // Example: SL "2" with a step of 1 becomes "3".
            const double quantity = Val(l.SL) + m_sl;
            if (byBarCode) {
                // A repeated scan keeps price and discount; the sum is cut to four decimals.
                l.SL = general(NzSng(quantity));
            } else {
                l.SL = general(quantity);
                l.DJ = priceText(goods.JG1);
                l.ZK = u"100"_s;
            }
            return;
        }
        ReceiptLine l;
        l.SPTM = byBarCode ? goods.SPTM : goods.SPTM + u' ';
        l.PartNumber = goods.PartNumber;
        l.PartName = goods.PartName;
        l.PartUnit = goods.PartUnit + u' ';
        l.SL = general(m_sl);
        l.DJ = priceText(goods.JG1);
        // By code the discount is always 100; by bar code it is the goods' PartRate, so 85 gives
        // "85", or 100 when the rate is null.
        l.ZK = !byBarCode ? u"100"_s : goods.PartRate.isNull() ? u"100"_s : general(goods.PartRate.toDouble());
        lines.append(l);
    });
    if (result == ReceiptChange::Done)
        m_current = count();
    return result;
}

ReceiptChange TillReceipt::addByBarCode(const TillGoods &goods)
{
    return add(goods, true);
}

ReceiptChange TillReceipt::addByCode(const TillGoods &goods)
{
    return add(goods, false);
}

ReceiptChange TillReceipt::SetRowSl(double quantity)
{
    if (m_current == 0)
        return ReceiptChange::Ignored;
    const int row = m_current - 1;
    return change([&](QList<ReceiptLine> &lines) {
        // The typed number times the step: 2 with a step of 1.5 gives "3"; a typed 0 gives "1".
        lines[row].SL = quantity == 0 || m_sl == 0 ? u"1"_s : general(quantity * m_sl);
    });
}

ReceiptChange TillReceipt::SetRowZk(double typed)
{
    if (m_current == 0)
        return ReceiptChange::Ignored;
    // Made whole with halves to even (85.5 is 86, 84.5 is 84), within the discount's range.
    const double d = std::nearbyint(typed);
    // The negated test also refuses NaN; nothing changes then.
    if (!(d >= -32768 && d <= 32767))
        return ReceiptChange::NumberOutOfRange;
    const int row = m_current - 1;
    return change([&](QList<ReceiptLine> &lines) { lines[row].ZK = QString::number(int(d)); });
}

ReceiptChange TillReceipt::SetZdZk(double discount)
{
    const ReceiptChange result = change([&](QList<ReceiptLine> &lines) {
        const QString text = general(discount);
        for (ReceiptLine &l : lines)
            l.ZK = text;
    });
    // On an empty receipt the loop does nothing, but the receipt discount is still recorded.
    if (result == ReceiptChange::Done)
        m_zdzk = discount;
    return result;
}

ReceiptChange TillReceipt::DelSpRow()
{
    const int row = m_current - 1;
    const ReceiptChange result = change([&](QList<ReceiptLine> &lines) {
        // With one or no lines the receipt is emptied; with several the current line goes, and the
        // cursor then moves to the new last line (0 once empty).
        if (lines.size() <= 1)
            lines.clear();
        else if (row >= 0)
            lines.removeAt(row);
    });
    if (result == ReceiptChange::Done)
        m_current = count();
    return result;
}

bool TillReceipt::GridDown()
{
    if (m_current <= 0 || m_current >= count())
        return false;
    ++m_current;
    return true;
}

bool TillReceipt::GridFirst()
{
    if (m_current <= 0)
        return false;
    m_current = 1;
    return true;
}

bool TillReceipt::GridUp()
{
    if (m_current <= 1)
        return false;
    --m_current;
    return true;
}

bool TillReceipt::GridLast()
{
    if (m_current <= 0)
        return false;
    m_current = count();
    return true;
}

bool TillReceipt::select(int row)
{
    if (row <= 0 || row > count())
        return false;
    m_current = row;
    return true;
}

void TillReceipt::setSalesperson(const QString &number, const QString &name)
{
    m_gzbh = number;
    m_yyy = name;
}

std::optional<TillPayTexts> TillReceipt::payTexts(const QString &typed, ReceiptChange *refusal) const
{
    if (refusal)
        *refusal = ReceiptChange::Done;
    // No lines: no texts, and the refusal stays Done.
    if (m_lines.isEmpty())
        return std::nullopt;
    const double paid = Val(typed);
    try {
        TillPayTexts t;
        if (!m_return) {
            const Currency p = Currency::fromDouble(paid, Rounding::HalfAwayFromZero);
            t.due = m_labelZjje;
            t.paid = money(p);
            // Change is paid minus the net total: due 27.00 and "30" typed give 3.00.
            t.change = money(p - m_zjje);
        } else {
            // The negated texts read the shown amounts back, thousands separators included.
            t.due = (-ValCur(m_labelZjje)).toString();
            t.paid = (-ValCur(money(Currency::fromDouble(paid, Rounding::HalfAwayFromZero)))).toString();
            // For a return the change is the net total minus the paid amount.
            t.change = money(m_zjje - Currency::fromDouble(paid, Rounding::HalfEven));
        }
        return t;
    } catch (const CurrencyOverflow &) {
        if (refusal)
            *refusal = ReceiptChange::AmountOutOfRange;
        return std::nullopt;
    }
}

} // namespace jxc
