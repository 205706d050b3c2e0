#pragma once

#include "core/currency.h"
#include "reports/reportkind.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <span>
#include <variant>

namespace jxc {

class ReportGrid;

// The one forward pass of a grouped report kind: each record's detail row, a "小计" row
// (light cyan) whenever the group key changes while subtotals are on, a last "小计" after the
// last record, and the "合计" row (light yellow). Detail rows are DataRowHeight high; the sum
// rows keep the grid's DefaultRowHeight. No record: no subtotal and no total row.
//
//     GroupedPass pass(grid, context, {{5, Quantity}, {9, Money}, {10, Money, true}});
//     for each record:
//         const int row = pass.record(key, {qty, listAmount, cost});
//         grid.setText(row, 1, …);     // setMoney, setQuantity … for the figures
//     pass.finish();
//
// Quantities are summed as doubles and money exactly; sum cells hold them typed, quantities
// shown as quantityText and money with two to four decimals (Money) or two (Money2). Cost sums stay empty while the
// family hides cost cells from an operator without the see-costs right.
class GroupedPass {
public:
    enum SumKind { Quantity, Money, Money2 };
    struct Sum {
        int column = 0;
        SumKind kind = Money;
        bool cost = false;
    };
    using Value = std::variant<double, Currency>;

    GroupedPass(ReportGrid &grid, const ReportContext &context, QList<Sum> sums, int labelColumn = 1);

    // Closes the previous group when `key` differs from its key, adds the record's values (one
    // per sum) and appends the record's detail row (DataRowHeight high), whose index it returns
    // for the caller to write.
    int record(const QString &key, std::initializer_list<Value> values)
    {
        return record(key, std::span<const Value>(values.begin(), values.size()));
    }
    int record(const QString &key, std::span<const Value> values);
    void finish();

    // Whether a cost cell is written for this operator.
    bool showsCost() const { return m_showCost; }

private:
    void writeSums(const QString &label, const QList<Value> &sums, const QColor &color);
    static void addTo(QList<Value> &sums, std::span<const Value> values);
    QList<Value> zeros() const;

    ReportGrid &m_grid;
    QList<Sum> m_sums;
    int m_label;
    bool m_subtotals;
    bool m_showCost;
    bool m_any = false;
    QString m_key;
    QList<Value> m_group;
    QList<Value> m_total;
};

// A quantity as a report shows it: rounded to four decimals, the shortest plain text, no
// thousands separators (12345678.5 is "12345678.5", 0.1 + 0.2 − 0.3 is "0").
QString quantityText(double quantity);
// The same quantity as a number: what the report shows, and what an average divides by.
double shownQuantity(double quantity);
// FmtMoney4 of an exact amount: "0.00" for zero, else grouped with two to four decimals.
QString money4(Currency amount);
// FmtMoney of an exact amount: grouped, exactly two decimals, a half away from zero.
QString money2(Currency amount);

// Report cells read from a statement's row.
// A text as the summaries show it: the value and one blank (NULL gives " ").
QString textAndBlank(const QVariant &value);
// A value read as FmtMoney4 reads it (a text, a number of any type), set as money; a value that
// is no amount shows FmtMoney4's text.
void setStoredMoney(ReportGrid &grid, int row, int col, const QVariant &value);
// A stored money value; NULL gives 0.
Currency storedMoney(const QVariant &value);
// A database sum or average of stored money (ten-thousandths, possibly fractional) rounded
// once; NULL gives 0.
Currency roundedMoney(const QVariant &value);

} // namespace jxc
