/*
 * Builds a grouped report in one forward pass: record() appends each detail row and adds its
 * values into a group sum list and a report-wide one, writing a "小计" row and restarting the group
 * sums when the key changes while subtotals are on; finish() writes the last subtotal and the "合计"
 * row. Each sum slot holds a double for a Quantity sum and a Currency otherwise, as zeros() fixes.
 * Free helpers format quantities and money and read money from statement rows.
 */
#include "reports/groupedpass.h"

#include "core/valuehelpers.h"
#include "output/reportgrid.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace jxc {

GroupedPass::GroupedPass(ReportGrid &grid, const ReportContext &context, QList<Sum> sums, int labelColumn)
    : m_grid(grid), m_sums(std::move(sums)), m_label(labelColumn), m_subtotals(context.subtotals),
      m_showCost(context.SecCB || !context.family.costCellsNeedRight)
{
    m_group = zeros();
    m_total = zeros();
}

QList<GroupedPass::Value> GroupedPass::zeros() const
{
    QList<Value> out;
    out.reserve(m_sums.size());
    for (const Sum &s : m_sums)
        out.append(s.kind == Quantity ? Value(0.0) : Value(Currency()));
    return out;
}

void GroupedPass::addTo(QList<Value> &sums, std::span<const Value> values)
{
    auto v = values.begin();
    // Sums and values pair by position, stopping at the shorter list; each value must hold the
    // same alternative as its slot, or std::get throws std::bad_variant_access.
    for (qsizetype i = 0; i < sums.size() && v != values.end(); ++i, ++v) {
        if (auto *q = std::get_if<double>(&sums[i]))
            *q += std::get<double>(*v);
        else
            std::get<Currency>(sums[i]) += std::get<Currency>(*v);
    }
}

int GroupedPass::record(const QString &key, std::span<const Value> values)
{
    // The first record's key becomes the group's key, so no subtotal comes before it.
    if (!m_any) {
        m_any = true;
        m_key = key;
    }
    // Keys A, A, B: the third call writes A's subtotal before B's detail row is added, so the
    // subtotal sits above B.
    if (m_subtotals && key != m_key) {
        writeSums(u"小计"_s, m_group, ReportGrid::SubtotalColor);
        m_group = zeros();
    }
    m_key = key;
    if (m_subtotals)
        addTo(m_group, values);
    addTo(m_total, values);
    return m_grid.addRow(); // DataRowHeight high
}

void GroupedPass::finish()
{
    if (!m_any)
        return;
    if (m_subtotals)
        writeSums(u"小计"_s, m_group, ReportGrid::SubtotalColor);
    writeSums(u"合计"_s, m_total, ReportGrid::TotalColor);
}

void GroupedPass::writeSums(const QString &label, const QList<Value> &sums, const QColor &color)
{
    const int row = m_grid.addRow();
    m_grid.setRowHeight(row, ReportGrid::DefaultRowHeight);
    m_grid.setText(row, m_label, label);
    for (int i = 0; i < m_sums.size(); ++i) {
        const Sum &s = m_sums[i];
        // A hidden cost sum leaves its cell empty.
        if (s.cost && !m_showCost)
            continue;
        if (s.kind == Quantity)
            m_grid.setQuantity(row, s.column, std::get<double>(sums[i]));
        else
            m_grid.setMoney(row, s.column, std::get<Currency>(sums[i]), s.kind == Money ? 4 : 2);
    }
    m_grid.tintRow(row, color);
}

double shownQuantity(double quantity)
{
    return ReportGrid::shownQuantity(quantity);
}

QString quantityText(double quantity)
{
    return ReportGrid::quantityText(quantity);
}

QString money4(Currency amount)
{
    return ReportGrid::moneyText(amount, 4);
}

QString money2(Currency amount)
{
    return ReportGrid::moneyText(amount, 2);
}

QString textAndBlank(const QVariant &value)
{
    return value.toString() + u' ';
}

void setStoredMoney(ReportGrid &grid, int row, int col, const QVariant &value)
{
    // A value readNumber cannot read as an amount is shown as FmtMoney4's text.
    if (const auto amount = readNumber(value, Rounding::HalfAwayFromZero))
        grid.setMoney(row, col, *amount);
    else
        grid.setText(row, col, FmtMoney4(value));
}

Currency storedMoney(const QVariant &value)
{
    // A server's sum of many rows comes as an exact decimal that may not fit: it says so.
    return Currency::fromDb(value);
}

Currency roundedMoney(const QVariant &value)
{
    if (value.isNull())
        return Currency();
    const double raw = value.toDouble();
    // Keeps llround within the range of a 64-bit integer.
    if (std::abs(raw) >= 9.2e18)
        throw CurrencyOverflow();
    return Currency::fromRaw(std::llround(raw));
}

} // namespace jxc
