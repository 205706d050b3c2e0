/*
 * Builds the partner account statement for one StatementSide; the StatementSpec chosen by that
 * side names the partner table, fields, voucher types and labels. BrushHz draws one row per
 * partner plus a total row; BrushMx draws each partner's vouchers in date order between an opening
 * row and a closing row, with a running balance. Both queries share fromWhere, which takes
 * approved vouchers (SH = 1) of the spec's PZXZ that carry a partner code, then adds the caller's
 * filter. Every SQL text uses ? placeholders, and each builder appends its parameters in exactly
 * the order its placeholders appear. headedRows writes the caption row before running the query.
 */
#include "settlement/accountstatement.h"

#include "core/database.h"
#include "core/sqldialect.h"
#include "core/valuehelpers.h"
#include "output/reportgrid.h"

#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// These two settlement methods are summed separately: deposits into BZJ, allowances into XSZR.
const QString Deposit = u"保证金"_s;
const QString Allowance = u"折让"_s;

// The statement has 11 columns. Column 0 is hidden, and columns 1 to 10 carry the captions.
constexpr int Columns = 11;
constexpr int VoucherRowHeight = 300;
constexpr std::array<int, Columns> SummaryWidths{0, 1200, 2200, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
constexpr std::array<int, Columns> DetailWidths{0, 900, 1200, 1000, 1000, 1100, 1500, 1500, 1100, 1100, 1100};

// Opening, closing and total rows are tinted over every column, the hidden one included.
void tintWholeRow(ReportGrid &grid, int row, const QColor &color)
{
    for (int col = 0; col < grid.cols(); ++col)
        grid.setBackColor(row, col, color);
}

// The comparison the database orders and joins partner codes by: ASCII letters without case.
bool sameCode(const QString &a, const QString &b)
{
    // Only A to Z are folded to lower case. For example, "k01" and "K01" match, while other
    // characters must be equal, and strings of different lengths never match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

AccountStatement::AccountStatement(const Database &db, StatementSide side) : m_db(db), m_spec(StatementSpec::of(side))
{
}

QString AccountStatement::fromWhere(const StatementQuery &query, QVariantList &params, bool withoutDeposits) const
{
    QString sql = u" FROM FzCw_Pzk INNER JOIN "_s + m_spec.partnerTable + u" ON FzCw_Pzk.KHBH = "_s +
                  m_spec.partnerTable + u'.' + m_spec.partnerCode +
                  u" WHERE FzCw_Pzk.SH = 1 AND FzCw_Pzk.PZXZ = ? AND FzCw_Pzk.KHBH IS NOT NULL"_s;
    params << m_spec.PZXZ;
    // Only the detail query drops deposit vouchers. The summary needs them for its BZJ column.
    if (withoutDeposits) {
        sql += u" AND FzCw_Pzk.JSFS <> ?"_s;
        params << Deposit;
    }
    const QString condition = query.where.condition();
    // The caller's condition is wrapped in parentheses, so an OR inside it cannot escape the ANDs
    // before it. Its parameters follow the ones added above.
    if (!condition.isEmpty()) {
        sql += u" AND ("_s + condition + u')';
        params += query.where.params;
    }
    return sql;
}

QString AccountStatement::summarySql(const StatementQuery &query, QVariantList &params) const
{
    // The sums are built in SELECT order, and each one's parameters are pushed right after it. For
    // QSSJE, "PZLX = ? AND JSFS <> ? AND RQ < ?" gets settlementType, Deposit and s, in that
    // order.
    const QString charge = u"FzCw_Pzk."_s + m_spec.chargeField;
    const QString settled = u"FzCw_Pzk."_s + m_spec.settledField;
    const QDate s = query.Date_Qc;
    const QDate e = query.Date_Qm;
    const auto sum = [](const QString &when, const QString &amount, const QString &as) {
        return u", SUM(CASE WHEN "_s + when + u" THEN "_s + amount + u" ELSE 0 END) AS "_s + as;
    };
    const QString before = u" AND FzCw_Pzk.RQ < ?"_s;
    const QString within = u" AND FzCw_Pzk.RQ >= ? AND FzCw_Pzk.RQ <= ?"_s;
    const QString type = u"FzCw_Pzk.PZLX = ?"_s;

    // Rows are grouped by FzCw_Pzk.KHBH, so MIN picks the one joined partner code and name of each
    // group.
    QString sql = u"SELECT MIN("_s + m_spec.partnerTable + u'.' + m_spec.partnerCode + u") AS KHBH, MIN("_s +
                  m_spec.partnerTable + u'.' + m_spec.partnerName + u") AS KHMC"_s;
    // Deposits are summed over all dates, since this sum carries no date condition.
    sql += sum(type + u" AND FzCw_Pzk.JSFS = ?"_s, settled, u"BZJ"_s);
    params << m_spec.settlementType << Deposit;
    // QXHJE, QXTJE and QSSJE cover only vouchers dated before Date_Qc and give the opening
    // balance. The "within" sums cover Date_Qc to Date_Qm inclusive.
    sql += sum(type + before, charge, u"QXHJE"_s);
    params << m_spec.goodsType << s;
    sql += sum(type + before, charge, u"QXTJE"_s);
    params << m_spec.returnType << s;
    sql += sum(type + u" AND FzCw_Pzk.JSFS <> ?"_s + before, settled, u"QSSJE"_s);
    params << m_spec.settlementType << Deposit << s;
    sql += sum(type + within, charge, u"XHJE"_s);
    params << m_spec.goodsType << s << e;
    sql += sum(type + within, charge, u"XTJE"_s);
    params << m_spec.returnType << s << e;
    sql += sum(type + u" AND FzCw_Pzk.JSFS = ?"_s + within, settled, u"XSZR"_s);
    params << m_spec.settlementType << Allowance << s << e;
    // SSJE counts the settlements that are neither deposits nor allowances within the range.
    // Allowances are counted in XSZR instead.
    sql += sum(type + u" AND FzCw_Pzk.JSFS <> ? AND FzCw_Pzk.JSFS <> ?"_s + within, settled, u"SSJE"_s);
    params << m_spec.settlementType << Deposit << Allowance << s << e;
    // FROM and WHERE come after the SELECT list, so their parameters are appended after all the
    // sums' parameters.
    sql += fromWhere(query, params, false);
    sql += u" GROUP BY FzCw_Pzk.KHBH ORDER BY FzCw_Pzk.KHBH"_s;
    return sql;
}

QString AccountStatement::detailSql(const StatementQuery &query, QVariantList &params) const
{
    QString sql = u"SELECT FzCw_Pzk.KHBH, "_s + m_spec.partnerTable + u'.' + m_spec.partnerName +
                  u" AS KHMC, FzCw_Pzk.RQ, FzCw_Pzk.SYH, FzCw_Pzk.PZLX, FzCw_Pzk.JSFS, FzCw_Pzk.PZZY, FzCw_Pzk."_s +
                  m_spec.chargeField + u" AS DFHJ, FzCw_Pzk."_s + m_spec.settledField + u" AS JFHJ"_s;
    // The detail query reads every date. BrushMx folds the vouchers before Date_Qc into the
    // opening balance instead of showing them.
    sql += fromWhere(query, params, true);
    // Ordering by partner, then date, then SYH keeps each partner's vouchers together and in
    // order, which BrushMx's change-of-partner test relies on.
    sql += u" ORDER BY FzCw_Pzk.KHBH, "_s + SqlDialect::orderTerm(u"FzCw_Pzk.RQ"_s) + u", FzCw_Pzk.SYH"_s;
    return sql;
}

// The caption row first, so that a query the database refuses leaves it alone; then each row
// as the query reads it.
void AccountStatement::headedRows(ReportGrid &grid, const QStringList &captions, const std::array<int, 11> &widths,
                                  const QString &sql, const QVariantList &params,
                                  const std::function<void(const QSqlQuery &)> &onRow) const
{
    // The single remaining row is the caption row. The captions list must hold an entry for each
    // of columns 1 to 10.
    grid.reset(1, Columns);
    grid.setColWidth(0, ReportGrid::HiddenColumnWidth);
    for (int col = 1; col < Columns; ++col)
        grid.setCaption(col, captions.at(col - 1), widths[col]);
    m_db.forEachRow(sql, params, onRow);
}

int AccountStatement::BrushHz(ReportGrid &grid, const StatementQuery &query) const
{
    QVariantList params;
    const QString sql = summarySql(query, params);
    enum { KHBH, KHMC, BZJ, QXHJE, QXTJE, QSSJE, XHJE, XTJE, XSZR, SSJE };
    // Totals are indexed by grid column. Only columns 3 to 10 are used.
    std::array<Currency, Columns> totals{};
    int partners = 0;
    headedRows(grid, m_spec.summaryCaptions, SummaryWidths, sql, params, [&](const QSqlQuery &row) {
        ++partners;
        const auto amount = [&row](int field) { return Currency::fromDb(row.value(field)); };
        // For example, 1000 sold, 200 returned and 300 settled before the range give an opening of
        // 500. Adding 400 sold, 0 returned, 50 allowance and 100 settled within the range gives a
        // closing of 750.
        const Currency opening = amount(QXHJE) - amount(QXTJE) - amount(QSSJE);
        const Currency closing = opening + amount(XHJE) - amount(XTJE) - amount(XSZR) - amount(SSJE);
        // Columns 3 to 10 hold: deposits, opening, goods, returns, net goods (goods minus
        // returns), allowance, settled, and closing.
        const std::array<Currency, Columns> cells{Currency(),   Currency(),   Currency(),   amount(BZJ),
                                                  opening,      amount(XHJE), amount(XTJE), amount(XHJE) - amount(XTJE),
                                                  amount(XSZR), amount(SSJE), closing};
        const int r = grid.addRow();
        grid.setText(r, 1, row.value(KHBH).toString());
        grid.setText(r, 2, NzStr(row.value(KHMC)));
        for (int col = 3; col < Columns; ++col) {
            grid.setMoney(r, col, cells[col]);
            totals[col] += cells[col];
        }
    });
    // With no partners, the grid keeps only its caption row and gets no total row.
    if (partners == 0)
        return 0;
    const int total = grid.addRow();
    grid.setText(total, 1, u"合计"_s);
    for (int col = 3; col < Columns; ++col)
        grid.setMoney(total, col, totals[col]);
    tintWholeRow(grid, total, ReportGrid::TotalColor);
    return partners;
}

void AccountStatement::BrushMx(ReportGrid &grid, const StatementQuery &query) const
{
    QVariantList params;
    const QString sql = detailSql(query, params);
    enum { KHBH, KHMC, RQ, SYH, PZLX, JSFS, PZZY, DFHJ, JFHJ };
    QString current;
    // Row 0 is the caption row, so openingRow = 0 means no partner has started yet.
    int openingRow = 0;
    Currency charged, settled, balance;

    // Each partner's opening row resets the three accumulators. Its column 10 shows a balance only
    // when that partner has vouchers dated before the range.
    const auto start = [&](const QSqlQuery &row) {
        current = NzStr(row.value(KHBH));
        charged = settled = balance = Currency();
        openingRow = grid.addRow();
        grid.setText(openingRow, 1, current);
        grid.setText(openingRow, 2, NzStr(row.value(KHMC)));
        grid.setDate(openingRow, 3, query.Date_Qc);
        grid.setText(openingRow, 7, m_spec.openingLabel);
        tintWholeRow(grid, openingRow, ReportGrid::SubtotalColor);
    };
    // The closing row shows what was charged and settled within the range, and the balance after
    // every voucher.
    const auto close = [&] {
        const int r = grid.addRow();
        grid.setDate(r, 3, query.Date_Qm);
        grid.setText(r, 7, m_spec.closingLabel);
        grid.setMoney(r, 8, charged);
        grid.setMoney(r, 9, settled);
        grid.setMoney(r, 10, balance);
        tintWholeRow(grid, r, ReportGrid::TotalColor);
    };

    headedRows(grid, m_spec.detailCaptions, DetailWidths, sql, params, [&](const QSqlQuery &row) {
        if (openingRow == 0) {
            start(row);
        } else if (!sameCode(NzStr(row.value(KHBH)), current)) {
            close();
            start(row);
        }
        const Currency charge = Currency::fromDb(row.value(DFHJ));
        const Currency settlement = Currency::fromDb(row.value(JFHJ));
        const QString type = row.value(PZLX).toString();
        // A voucher of the return type counts its charge negatively. For example, a return of 100
        // with no settlement changes the balance by -100.
        const bool isReturn = type.trimmed() == m_spec.returnType;
        const Currency effect = (isReturn ? -charge : charge) - settlement;
        const QDate date = storedDate(row.value(RQ));
        // Vouchers before the range only move the balance shown on the opening row. They add no
        // row and stay out of the charged and settled figures.
        if (date < query.Date_Qc) {
            balance += effect;
            grid.setMoney(openingRow, 10, balance);
            return;
        }
        charged += isReturn ? -charge : charge;
        settled += settlement;
        balance += effect;
        const int r = grid.addRow();
        grid.setRowHeight(r, VoucherRowHeight);
        grid.setDate(r, 3, date);
        grid.setText(r, 4, row.value(SYH).toString());
        grid.setText(r, 5, type);
        grid.setText(r, 6, row.value(JSFS).toString());
        grid.setText(r, 7, row.value(PZZY).toString());
        grid.setMoney(r, 8, isReturn ? -charge : charge);
        grid.setMoney(r, 9, settlement);
        grid.setMoney(r, 10, balance);
    });
    // The last partner still needs its closing row. With no rows at all, only the caption row
    // remains.
    if (openingRow != 0)
        close();
}

} // namespace jxc
