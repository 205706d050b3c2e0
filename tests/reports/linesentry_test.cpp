#include "core/database.h"
#include "core/schemainstaller.h"
#include "reports/linesentry.h"
#include "reports/reportcriteria.h"
#include "reports/reportquery.h"
#include "reports/salesrankingfilter.h"

#include "support/testsupport.h"

#include <QRegularExpression>

#include <vector>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

using Way = LinesEntry::Way;

const char *wayName(Way way)
{
    switch (way) {
    case Way::DocumentsFirst:
        return "documents first";
    case Way::GoodsLines:
        return "goods lines";
    case Way::GoodsLinesOfPeriod:
        return "goods lines of the period";
    case Way::Joined:
        return "the engine's join";
    }
    return "?";
}

// A book of two years of each family: every month 400 approved documents of five lines, numbered
// on from the month before (September 2004 holds XB08000 … XB08399), over 1,000 goods codes C000 …
// C999, each code on two lines a month. September 2004 holds besides what each way must leave
// out or take alike: a line of C001 spelt in lower case, one without a document number, one
// whose number no document has, one without a code, and a return and an unapproved document of
// C001, numbered between September's last and October's first.
class LinesEntryTest : public ::testing::TestWithParam<const ReportFamily *> {
protected:
    void SetUp() override
    {
        for (const bool purchases : {false, true})
            test::addTwoYearsOfSales(db(), 400, 5, u"'C' || substr(CAST(1000 + (i * 7) % 1000 AS TEXT), 2)"_s,
                                     purchases);
        const ReportFamily &f = family();
        const QString prefix = &f == &ReportFamily::sales() ? u"XB"_s : u"JB"_s;
        const auto document = [&](const QString &number, int status, int kind) {
            db().exec(u"INSERT INTO %1 (%2, %3, %4, KPRQ, %5) VALUES (?, ?, ?, ?, 'K01')"_s.arg(
                          f.headerTable, f.keyColumn, f.statusColumn, f.returnColumn, f.partnerColumn),
                      {number, status, kind, QDate(2004, 9, 20)});
        };
        // The document's number and the code as SQL: a text, or NULL.
        const auto line = [&](const QString &number, const QString &code) {
            db().exec(
                u"INSERT INTO %1 (%2, FLH, SPBH, HWMC, SL, DJ, JE) VALUES (%3, 9, %4, '仓库', 2, 100000, 200000)"_s.arg(
                    f.lineTable, f.keyColumn, number, code));
        };
        const auto text = [](const QString &value) { return u'\'' + value + u'\''; };
        line(text(prefix + u"08005"_s), u"'c001'"_s);
        line(u"NULL"_s, u"'C001'"_s);
        line(text(prefix + u"08005A"_s), u"'C001'"_s);
        line(text(prefix + u"08006"_s), u"NULL"_s);
        document(prefix + u"08399R"_s, 1, 1);
        line(text(prefix + u"08399R"_s), u"'C001'"_s);
        document(prefix + u"08399U"_s, 0, 0);
        line(text(prefix + u"08399U"_s), u"'C001'"_s);
    }

    const ReportFamily &family() const { return *GetParam(); }
    Database &db() { return t.db(); }

    static ReportFilter filter(const ReportFamily &f, const QDate &from, const QDate &to, const QString &goodsCode,
                               int returns = 0)
    {
        ReportCriteria c;
        c.from = from;
        c.to = to;
        c.goodsCode = goodsCode;
        c.returns = returns;
        c.approval = 1;
        return MakeWhereSql(f, c).Str_WhereSql;
    }

    // Each goods code with its signed quantity and number of lines, as the planner's plain join
    // takes them, and as the way chosen takes them, one group a line. A group shows its code as
    // one of its lines spells it, whichever the engine reads first: the code in capitals.
    struct Taken {
        Way way;
        std::string chosen, planned;
    };
    Taken taken(const ReportFilter &filter)
    {
        const ReportFamily &f = family();
        ReportQuery q{.select = {f.line(u"SPBH"_s) + u" AS SPBH"_s, f.signedSum(f.line(u"SL"_s)) + u" AS SL"_s,
                                 u"COUNT(*) AS N"_s},
                      .goods = {},
                      .groupBy = {f.line(u"SPBH"_s)},
                      .orderBy = {u"SPBH"_s}};
        const auto groups = [&] {
            return test::rowTexts(db(), q.statement(f, filter), q.params(f, filter))
                .join(u'\n')
                .toUpper()
                .toStdString();
        };
        const std::string planned = groups();
        q.chooseEntry(db(), f, filter);
        return {q.entry->way, groups(), planned};
    }

    test::TempDb t;
};

// The entry is what narrows the statement most: the goods' lines where they are fewer than the
// period's documents, whatever the period, or a small share of the lines of a period that is much
// of the book; the goods' lines of the period's numbers where the period is short and the goods
// take a small part of its lines; over a short period the period's documents where the goods take
// much of them or are not named by a code's beginning; over much of the book, there, the engine's
// own join. Every way takes the lines the planner's plain join takes, letter case, lines without a
// document or a code, returns and unapproved documents alike.
// A quarter of the book is much of it on a server, whose own plan reads every line once, and not on
// the file, whose own plan walks them all in the order of the goods.
TEST_P(LinesEntryTest, EntersThroughWhatNarrowsMostAndTakesTheSameLines)
{
    const QDate twoYears(2003, 1, 1), twoYearsEnd(2004, 12, 31);
    const Way halfYear = test::onServerEngine() ? Way::Joined : Way::DocumentsFirst;
    // The file's own plan would look each purchase line's document up from its row: it reads them
    // as over a short period.
    const bool joins = test::onServerEngine() || &family() == &ReportFamily::sales();
    const Way noGoodsLong = joins ? Way::Joined : Way::DocumentsFirst;
    const Way everyCodeLong = joins ? Way::Joined : Way::GoodsLines;
    struct Case {
        const char *what;
        QDate from, to;
        QString code;
        Way way;
        int returns = 0;
    };
    const QDate september(2004, 9, 1), end(2004, 9, 30);
    const Case cases[] = {
        {"no goods named", september, end, {}, Way::DocumentsFirst},
        {"no goods named over two years", twoYears, twoYearsEnd, {}, noGoodsLong},
        {"no goods named over a year and a half", QDate(2003, 7, 1), twoYearsEnd, {}, noGoodsLong},
        {"no goods named over half a year", QDate(2004, 7, 1), twoYearsEnd, {}, halfYear},
        {"a code's beginning after a wildcard", september, end, u"*01"_s, Way::DocumentsFirst},
        {"a code's beginning after a wildcard, over two years", twoYears, twoYearsEnd, u"*01"_s, noGoodsLong},
        {"one code over two years", twoYears, twoYearsEnd, u"C001"_s, Way::GoodsLines},
        {"one code over a month", september, end, u"c001"_s, Way::GoodsLines},
        {"ten codes over two years", twoYears, twoYearsEnd, u"C00*"_s, Way::GoodsLines},
        {"a hundred codes over two years", twoYears, twoYearsEnd, u"C0*"_s, Way::GoodsLines},
        {"ten codes over a month", september, end, u"C00*"_s, Way::GoodsLinesOfPeriod},
        {"ten codes over a month, returns too", september, end, u"c00?"_s, Way::GoodsLinesOfPeriod, 1},
        {"a hundred codes over a month", september, end, u"C0*"_s, Way::GoodsLinesOfPeriod},
        {"every code over a month", september, end, u"C*"_s, Way::DocumentsFirst},
        {"every code over two years", twoYears, twoYearsEnd, u"C*"_s, everyCodeLong},
        {"every code over two years, returns too", twoYears, twoYearsEnd, u"c*"_s, everyCodeLong, 1},
        {"a code nothing has, over a month", september, end, u"D*"_s, Way::GoodsLines},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Taken read = taken(filter(family(), c.from, c.to, c.code, c.returns));
        EXPECT_STREQ(wayName(read.way), wayName(c.way));
        EXPECT_EQ(read.chosen, read.planned);
    }
}

// A document dated in the period but numbered long after it (made later and back-dated) spreads
// the period's numbers over the documents of the months after: the goods' lines of those numbers
// are no longer few, and the way next cheapest is taken (here the goods' lines of every document,
// fewer than the period's documents and lines).
TEST_P(LinesEntryTest, APeriodWhoseNumbersSpreadIsReadThroughItsDocuments)
{
    const ReportFamily &f = family();
    const ReportFilter september = filter(f, QDate(2004, 9, 1), QDate(2004, 9, 30), u"C00*"_s);
    ASSERT_EQ(taken(september).way, Way::GoodsLinesOfPeriod);
    const QString late = (&f == &ReportFamily::sales() ? u"XB"_s : u"JB"_s) + u"99999"_s;
    db().exec(u"INSERT INTO %1 (%2, %3, %4, KPRQ) VALUES (?, 1, 0, ?)"_s.arg(f.headerTable, f.keyColumn, f.statusColumn,
                                                                             f.returnColumn),
              {late, QDate(2004, 9, 25)});
    db().exec(
        u"INSERT INTO %1 (%2, FLH, SPBH, SL, JE) VALUES (?, 1, 'C002', 3, 300000)"_s.arg(f.lineTable, f.keyColumn),
        {late});
    const Taken read = taken(september);
    EXPECT_STREQ(wayName(read.way), wayName(Way::GoodsLines));
    EXPECT_EQ(read.chosen, read.planned);
}

// The way is chosen before the statement runs, and another workstation may store a document
// meanwhile: a bill saved in the period between the two (numbered after every one the choice saw)
// and one moved into it by its date (numbered before them) are read like the rest.
TEST_P(LinesEntryTest, ADocumentStoredAfterTheChoiceIsRead)
{
    const ReportFamily &f = family();
    const ReportFilter september = filter(f, QDate(2004, 9, 1), QDate(2004, 9, 30), u"C00*"_s);
    ReportQuery q{
        .select = {f.line(u"SPBH"_s) + u" AS SPBH"_s, f.signedSum(f.line(u"SL"_s)) + u" AS SL"_s, u"COUNT(*) AS N"_s},
        .goods = {},
        .groupBy = {f.line(u"SPBH"_s)},
        .orderBy = {u"SPBH"_s}};
    q.chooseEntry(db(), f, september);
    ASSERT_STREQ(wayName(q.entry->way), wayName(Way::GoodsLinesOfPeriod));
    const QString prefix = &f == &ReportFamily::sales() ? u"XB"_s : u"JB"_s;
    db().exec(u"INSERT INTO %1 (%2, %3, %4, KPRQ) VALUES (?, 1, 0, ?)"_s.arg(f.headerTable, f.keyColumn, f.statusColumn,
                                                                             f.returnColumn),
              {prefix + u"99999"_s, QDate(2004, 9, 25)});
    db().exec(
        u"INSERT INTO %1 (%2, FLH, SPBH, SL, JE) VALUES (?, 1, 'C002', 3, 300000)"_s.arg(f.lineTable, f.keyColumn),
        {prefix + u"99999"_s});
    db().exec(u"UPDATE %1 SET KPRQ = ? WHERE %2 = ?"_s.arg(f.headerTable, f.keyColumn),
              {QDate(2004, 9, 2), prefix + u"00000"_s});
    const auto groups = [&](const ReportQuery &query) {
        return test::rowTexts(db(), query.statement(f, september), query.params(f, september))
            .join(u'\n')
            .toUpper()
            .toStdString();
    };
    ReportQuery planned = q;
    planned.entry.reset();
    const std::string expected = groups(planned);
    EXPECT_EQ(groups(q), expected);
}

// A book whose goods index holds the code alone (made by an earlier version) cannot find a code's
// lines of a range of numbers in it: the period's documents are read instead. Brought up to date,
// the same statement takes that way again, with the same lines.
TEST_P(LinesEntryTest, ABookWithTheCodeAloneInItsGoodsIndexIsReadThroughThePeriod)
{
    const ReportFamily &f = family();
    const QString index = f.lineTable + u"_SPBH"_s;
    db().exec(u"DROP INDEX "_s + index);
    db().exec(u"CREATE INDEX %1 ON %2 (SPBH)"_s.arg(index, f.lineTable));
    const ReportFilter september = filter(f, QDate(2004, 9, 1), QDate(2004, 9, 30), u"C00*"_s);
    const Taken before = taken(september);
    EXPECT_STREQ(wayName(before.way), wayName(Way::DocumentsFirst));
    EXPECT_TRUE(SchemaInstaller::upgradeIndexes(db()));
    const Taken after = taken(september);
    EXPECT_STREQ(wayName(after.way), wayName(Way::GoodsLinesOfPeriod));
    EXPECT_EQ(after.chosen, before.chosen);
    EXPECT_EQ(after.chosen, after.planned);
}

// What the catalogue allows is kept for the connection: an index put back into an earlier
// version's shape under it (as no version does) leaves it the way it had, which reads the same
// lines for more. Another connection reads the catalogue as it stands.
TEST_P(LinesEntryTest, AWayTheCatalogueAllowedReadsTheSameLinesOnceTheIndexChanges)
{
    const ReportFamily &f = family();
    const ReportFilter september = filter(f, QDate(2004, 9, 1), QDate(2004, 9, 30), u"C00*"_s);
    ASSERT_STREQ(wayName(taken(september).way), wayName(Way::GoodsLinesOfPeriod));
    const QString index = f.lineTable + u"_SPBH"_s;
    db().exec(u"DROP INDEX "_s + index);
    db().exec(u"CREATE INDEX %1 ON %2 (SPBH)"_s.arg(index, f.lineTable));
    const Taken kept = taken(september);
    EXPECT_STREQ(wayName(kept.way), wayName(Way::GoodsLinesOfPeriod));
    EXPECT_EQ(kept.chosen, kept.planned);
    const std::unique_ptr<Database> another = t.openAnother();
    const LinesEntry entry =
        LinesEntry::choose(*another, f, september.onTable(f.headerTable), september.beginningRange(f.line(u"SPBH"_s)));
    EXPECT_STREQ(wayName(entry.way), wayName(Way::DocumentsFirst));
}

// Telling the way takes few statements, each a round trip on a server: a round of counting for
// each eightfold of the period's documents (September's 400 take two), the last of which reads
// what else the choice weighs, then at most a count of the goods' lines of every document and,
// where the goods' lines had not been counted far enough to tell without it, one of the goods'
// codes and the period's numbers; the catalogue is read once for the connection.
TEST_P(LinesEntryTest, TellingTheWayTakesFewStatements)
{
    struct Case {
        const char *what;
        QDate from, to;
        QString code;
        Way way;
        quint64 statements;
    };
    const QDate september(2004, 9, 1), end(2004, 9, 30), twoYears(2003, 1, 1), twoYearsEnd(2004, 12, 31);
    const Case cases[] = {
        {"one code over two years", twoYears, twoYearsEnd, u"C001"_s, Way::GoodsLines, 1},
        {"ten codes over a month", september, end, u"C00*"_s, Way::GoodsLinesOfPeriod, 2},
        {"a hundred codes over a month", september, end, u"C0*"_s, Way::GoodsLinesOfPeriod, 4},
        {"every code over a month", september, end, u"C*"_s, Way::DocumentsFirst, 3},
        {"no goods named over a month", september, end, {}, Way::DocumentsFirst, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ReportFilter where = filter(family(), c.from, c.to, c.code);
        const auto choose = [&] {
            return LinesEntry::choose(db(), family(), where.onTable(family().headerTable),
                                      where.beginningRange(family().line(u"SPBH"_s)));
        };
        choose();
        const quint64 before = db().requestCount();
        EXPECT_STREQ(wayName(choose().way), wayName(c.way));
        EXPECT_LE(db().requestCount() - before, c.statements);
    }
}

// While an earlier version's indexes are brought up to date, at every step (on a server each stands
// on its own: the goods index built beside the old one under another name, then put in its place)
// every way reads the lines it read before.
TEST_P(LinesEntryTest, EveryStepOfAnUpgradeReadsTheSameLines)
{
    const ReportFamily &f = family();
    const QString index = f.lineTable + u"_SPBH"_s;
    db().exec(u"DROP INDEX "_s + index);
    db().exec(u"CREATE INDEX %1 ON %2 (SPBH)"_s.arg(index, f.lineTable));
    const ReportFilter filters[] = {filter(f, QDate(2004, 9, 1), QDate(2004, 9, 30), u"C00*"_s),
                                    filter(f, QDate(2003, 1, 1), QDate(2004, 12, 31), u"C001"_s),
                                    filter(f, QDate(2004, 9, 1), QDate(2004, 9, 30), u"C*"_s)};
    std::vector<std::string> before;
    for (const ReportFilter &read : filters)
        before.push_back(taken(read).planned);
    int steps = 0;
    EXPECT_TRUE(SchemaInstaller::upgradeIndexes(db(), [&] {
        ++steps;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const Taken read = taken(filters[i]);
            EXPECT_EQ(read.chosen, before[i]) << "filter " << i << " at step " << steps;
            EXPECT_EQ(read.planned, before[i]) << "filter " << i << " at step " << steps;
        }
    }));
    EXPECT_GT(steps, 0);
    EXPECT_STREQ(wayName(taken(filters[0]).way), wayName(Way::GoodsLinesOfPeriod));
}

// The ranking enters its bills and lines as the statistics do: its conditions on the bills and the
// goods' range give the same entry.
TEST_P(LinesEntryTest, TheRankingWeighsItsCriteriaAlike)
{
    if (&family() != &ReportFamily::sales())
        GTEST_SKIP() << "the ranking reads the sales";
    struct Case {
        QDate from, to;
        QString code;
    };
    for (const Case &c :
         {Case{QDate(2004, 9, 1), QDate(2004, 9, 30), u"C00*"_s},
          Case{QDate(2003, 1, 1), QDate(2004, 12, 31), u"C001"_s}, Case{QDate(2004, 9, 1), QDate(2004, 9, 30), u"C*"_s},
          Case{QDate(2003, 1, 1), QDate(2004, 12, 31), u"C*"_s},
          Case{QDate(2003, 1, 1), QDate(2004, 12, 31), QString()}}) {
        SalesRankingCriteria criteria{.from = c.from, .to = c.to, .OpSh = 1};
        criteria.goodsCode = c.code;
        const RankingCondition ranking = SalesRankingFilter::Get_WhereSql(criteria);
        const LinesEntry entry = LinesEntry::choose(db(), family(), ranking.bills, ranking.goods);
        EXPECT_STREQ(wayName(entry.way), wayName(taken(filter(family(), c.from, c.to, c.code)).way))
            << c.code.toStdString();
    }
}

// Each way reads what it is meant to: the period's documents through the date index, the goods'
// lines through the goods index by the range of codes, or code by code with the range of the
// period's numbers (found from the period's documents); never every line of the book. Asked of the file's planner
// (without statistics, as the program's own files are) and of a server's (with the statistics it gathers).
TEST_P(LinesEntryTest, EachWayReadsThroughItsIndex)
{
    const ReportFamily &f = family();
    const bool server = db().engine() == DbEngine::PostgreSQL;
    struct Case {
        QDate from, to;
        QString code;
        Way way;
        QString read; // a step of the plan
    };
    const QString lines = f.lineTable, documents = f.headerTable;
    const Case cases[] = {
        {QDate(2004, 9, 1), QDate(2004, 9, 30), u"C*"_s, Way::DocumentsFirst,
         server ? u"^(Index (Only )?Scan using|Bitmap Index Scan on) %1_report\\b"_s.arg(documents.toLower())
                : u"^SEARCH %1 USING (COVERING )?INDEX \\w+ \\(KPRQ>\\? AND KPRQ<\\?\\)"_s.arg(documents)},
        {QDate(2003, 1, 1), QDate(2004, 12, 31), u"C001"_s, Way::GoodsLines,
         server ? u"^(Index (Only )?Scan|Bitmap Index Scan) (using|on) %1_spbh\\b"_s.arg(lines.toLower())
                : u"^SEARCH %1 USING (COVERING )?INDEX %1_SPBH \\(SPBH>\\? AND SPBH<\\?\\)"_s.arg(lines)},
        {QDate(2004, 9, 1), QDate(2004, 9, 30), u"C00*"_s, Way::GoodsLinesOfPeriod,
         server ? u"^Index (Only )?Scan using %1_spbh on %1\\b"_s.arg(lines.toLower())
                : u"^SEARCH %1 USING (COVERING )?INDEX %1_SPBH \\(SPBH=\\? AND %2>\\? AND %2<\\?\\)"_s.arg(
                      lines, f.keyColumn)},
    };
    const QRegularExpression everyLine(server ? u"Seq Scan on %1\\b"_s.arg(lines.toLower())
                                              : u"^SCAN %1\\b"_s.arg(lines));
    // A server takes MAX(number) of the period's documents from the numbers' index, walked from its
    // end until one of them turns up, unless told otherwise: over a recent period, most of the book.
    const QRegularExpression numbersFromTheEnd(
        u"Index (Only )?Scan Backward using %1_pkey\\b"_s.arg(documents.toLower()));
    for (const Case &c : cases) {
        const ReportFilter where = filter(f, c.from, c.to, c.code);
        ReportQuery q{.select = {f.line(u"SPBH"_s) + u" AS SPBH"_s, u"SUM("_s + f.line(u"SL"_s) + u") AS SL"_s},
                      .goods = {},
                      .groupBy = {f.line(u"SPBH"_s)},
                      .orderBy = {u"SPBH"_s}};
        q.chooseEntry(db(), f, where);
        const QStringList steps = test::queryPlan(db(), q.statement(f, where), q.params(f, where));
        SCOPED_TRACE(std::string(wayName(c.way)) + ":\n" + steps.join(u'\n').toStdString());
        ASSERT_STREQ(wayName(q.entry->way), wayName(c.way));
        EXPECT_FALSE(steps.filter(QRegularExpression(c.read)).isEmpty());
        EXPECT_TRUE(steps.filter(everyLine).isEmpty());
        EXPECT_TRUE(steps.filter(numbersFromTheEnd).isEmpty());
    }
}

// Over a period that is much of the book, with no goods named or goods that take much of its
// lines, the documents are joined to their lines as the engine plans the join, with no look-up
// per document forced on it: a server reads every line once and joins them to the documents by
// hash (told that the goods take much of the lines, where it would take a LIKE on a code for a
// few and look each one's document up). The file walks the lines of a statement grouped by their
// code in the order of the goods index, each one's document looked up by its number, and sorts
// none of them into their groups (its planner, left to itself, reads the period's documents first
// where no condition reads the lines' own columns, and sorts every line); a statement grouped
// otherwise is the plain join's own plan. The file's plan would read each purchase line's document
// from its row, and the purchases are looked up instead.
TEST_P(LinesEntryTest, OverMuchOfTheBookTheEnginePlansTheJoin)
{
    const ReportFamily &f = family();
    const bool server = db().engine() == DbEngine::PostgreSQL;
    struct Case {
        const char *what;
        QDate from, to;
        QString code;
    };
    const Case cases[] = {
        {"no goods named, two years", QDate(2003, 1, 1), QDate(2004, 12, 31), {}},
        {"every code, two years", QDate(2003, 1, 1), QDate(2004, 12, 31), u"C*"_s},
        {"every code, the last year and a half of two", QDate(2003, 7, 1), QDate(2004, 12, 31), u"C*"_s},
    };
    const QRegularExpression everyLine(u"^(Parallel )?Seq Scan on %1\\b"_s.arg(f.lineTable.toLower()));
    const QRegularExpression byHash(u"^(Parallel )?Hash (Right |Left )?Join\\b"_s);
    const QRegularExpression lookUp(u"^Nested Loop\\b"_s);
    const QRegularExpression goodsOrder(u"^(SCAN|SEARCH) %1 USING COVERING INDEX %1_SPBH\\b"_s.arg(f.lineTable));
    const QRegularExpression sorted(u"^USE TEMP B-TREE FOR GROUP BY\\b"_s);
    // Grouped by the code, and on the file by the document's partner too.
    const QStringList groups =
        server ? QStringList{f.line(u"SPBH"_s)} : QStringList{f.line(u"SPBH"_s), f.header(f.partnerColumn)};
    for (const Case &c : cases) {
        for (const QString &group : groups) {
            const ReportFilter where = filter(f, c.from, c.to, c.code);
            ReportQuery q{.select = {group + u" AS G"_s, u"SUM("_s + f.line(u"SL"_s) + u") AS SL"_s},
                          .goods = {},
                          .groupBy = {group},
                          .orderBy = {u"G"_s}};
            const QStringList planned = test::queryPlan(db(), q.statement(f, where), q.params(f, where));
            q.chooseEntry(db(), f, where);
            const QStringList chosen = test::queryPlan(db(), q.statement(f, where), q.params(f, where));
            SCOPED_TRACE(std::string(c.what) + ", grouped by " + group.toStdString() + ":\n" +
                         chosen.join(u'\n').toStdString());
            if (!server && &f == &ReportFamily::purchase()) {
                EXPECT_STRNE(wayName(q.entry->way), wayName(Way::Joined));
                continue;
            }
            EXPECT_STREQ(wayName(q.entry->way), wayName(Way::Joined));
            if (server) {
                EXPECT_FALSE(chosen.filter(everyLine).isEmpty());
                EXPECT_FALSE(chosen.filter(byHash).isEmpty());
                EXPECT_TRUE(chosen.filter(lookUp).isEmpty());
            } else if (group == f.line(u"SPBH"_s)) {
                EXPECT_FALSE(chosen.filter(goodsOrder).isEmpty());
                EXPECT_TRUE(chosen.filter(sorted).isEmpty());
            } else {
                EXPECT_EQ(chosen.join(u'\n').toStdString(), planned.join(u'\n').toStdString());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, LinesEntryTest, ::testing::Values(&ReportFamily::sales(), &ReportFamily::purchase()),
                         [](const auto &p) { return p.param == &ReportFamily::sales() ? "Sales" : "Purchase"; });

} // namespace
