// Both statements of both sides, filled from one fixed set of generated vouchers, must show
// exactly the grid they showed when these fingerprints were taken: the same texts, sizes,
// colours and alignments in every cell. New values, after a change to what a statement
// computes, come from a run with JXC_PRINT_GRID_FINGERPRINTS=1.
#include "statementfixture.h"

#include "support/gridfingerprint.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

using namespace jxc;
using namespace jxc::test;

namespace {

// Expected fingerprints keyed by grid name, such as "customer/summary", built from the entries in
// the included table.
const std::map<QString, QString> &expected()
{
    // The function-local static is built on the first call and shared by every later check.
    static const std::map<QString, QString> values{
#include "gridfingerprints.inc"
    };
    return values;
}

// Compares the fingerprint of g with the entry stored under name.
void check(const QString &name, const ReportGrid &g)
{
    // When JXC_PRINT_GRID_FINGERPRINTS=1 is set, this is the point where a run supplies new values
    // after a statement's output changes.
    expectGridFingerprint(expected(), name, g);
}

TEST(StatementFingerprint, BothStatementsOfBothSidesShowTheSameGrid)
{
    // Each side gets a fresh StatementData and a generator with the same seed, so both sides draw
    // the same sequence of kinds, amounts, dates and partners.
    for (const StatementSide side : {StatementSide::Customer, StatementSide::Supplier}) {
        const StatementSpec &spec = StatementSpec::of(side);
        const QString sideName = side == StatementSide::Customer ? q("customer") : q("supplier");
        StatementData data;
        // The fingerprints depend on this seed and on the exact order of the bounded() calls
        // below. Changing either one changes every grid.
        QRandomGenerator rnd(39);
        const QStringList codes{q("P01"), q("P02"), q("Q7"), q("R10"), q("R9")};
        for (const QString &code : codes)
            data.db().exec(q("INSERT INTO ") + spec.partnerTable + u'(' + spec.partnerCode + u',' + spec.partnerName +
                               q(") VALUES (?, ?)"),
                           {code, code == q("Q7") ? QString() : q("名") + code});
        // A single transaction covers the 80 inserts. It is committed before the statement reads
        // them.
        Transaction writing(data.db());
        // The empty first entry gives some settlement vouchers no way of settlement.
        const QStringList ways{QString(), side == StatementSide::Customer ? q("销售结算") : q("进货结算"), q("保证金"),
                               q("折让")};
        for (int i = 0; i < 80; ++i) {
            // kind 0, 1 and 2 select the goods, return and settlement types of the side.
            const int kind = rnd.bounded(3);
            const QString type = kind == 0 ? spec.goodsType : kind == 1 ? spec.returnType : spec.settlementType;
            // cents runs from 1 to 999999. One draw in eight multiplies it by 1000 so some amounts
            // are large, e.g. 123456 becomes 123456000.
            const qint64 cents = rnd.bounded(1, 1000000) * (rnd.bounded(8) == 0 ? 1000 : 1);
            data.add(
                {.SYH = QString::asprintf("N%03d", i),
                 .PZLX = type,
                 .RQ = QDate(2026, 10, 1).addDays(rnd.bounded(92)),
                 .KHBH = codes.at(rnd.bounded(int(codes.size()))),
                 .amount = QString::number(cents / 100) + u'.' + QString::number(cents % 100).rightJustified(2, u'0'),
                 .JSFS = kind == 2 ? ways.at(rnd.bounded(4)) : QString(),
                 .SH = rnd.bounded(10) != 0,
                 .PZZY = rnd.bounded(3) == 0 ? q("摘要") + QString::number(i) : QString()});
        }
        writing.commit();
        const AccountStatement statement(data.db(), side);
        ReportGrid summary, detail;
        statement.BrushHz(summary, data.query(side, day(1, 11), day(31)));
        statement.BrushMx(detail, data.query(side, day(1, 11), day(31)));
        // These lower bounds keep a near-empty grid from passing as a match.
        ASSERT_GT(summary.rows(), 3);
        ASSERT_GT(detail.rows(), 10);
        check(sideName + q("/summary"), summary);
        check(sideName + q("/detail"), detail);
    }
}

} // namespace
