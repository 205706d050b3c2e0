/*
 * Tests the document-number counter kept in SysFzBh. GetCurBH previews the next code without
 * changing or locking the counter. GetNewBH raises the counter and returns the code with an
 * overflow flag. The counter and setCounter helpers read and write BHZ directly, so each test can
 * choose a start and then check what a take stored. The cases cover a take committing at once or
 * joining a caller's transaction, connections cut during the commit, the seven-digit limit,
 * unknown prefixes, report template lookup and two processes taking numbers at once.
 */
#include "core/appstate.h"
#include "core/numbering.h"

#include "support/connectioncutter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// Reads the stored counter for prefix qz; toLongLong turns a missing row into 0.
qint64 counter(Database &db, const QString &qz)
{
    return db.scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = ?"), {qz}).toLongLong();
}

// Writes BHZ without going through numbering, so a test starts from a known counter; a prefix with
// no row is left unchanged.
void setCounter(Database &db, const QString &qz, qint64 bhz)
{
    db.exec(QStringLiteral("UPDATE SysFzBh SET BHZ = ? WHERE QZ = ?"), {bhz, qz});
}

const QString XS = QStringLiteral("XS");

} // namespace

TEST(Numbering, PreviewLeavesTheCounterAndTakeRaisesIt)
{
    test::TempDb t;
    // The preview is the counter plus one: with 41 stored, the code is XS followed by 42 padded to
    // seven digits.
    setCounter(t.db(), XS, 41);
    EXPECT_EQ(GetCurBH(t.db(), XS), QStringLiteral("XS0000042"));
    EXPECT_EQ(counter(t.db(), XS), 41);

    const NewBH first = GetNewBH(t.db(), XS);
    EXPECT_EQ(first.code, QStringLiteral("XS0000042"));
    EXPECT_FALSE(first.overflowed);
    // The take stores the number it handed out, so BHZ always holds the last code issued, not the
    // next one.
    EXPECT_EQ(counter(t.db(), XS), 42);
    EXPECT_EQ(GetNewBH(t.db(), XS).code, QStringLiteral("XS0000043"));

    // The take is committed at once: another workstation sees it.
    EXPECT_EQ(counter(*t.openAnother(), XS), 43);
}

// A take on its own is the first part of a save (a document, a sale, a record), which stores
// nothing before it. When the connection ends while the take's commit is on its way, the number
// may be spent or not, but nothing of the save was stored: it says that nothing was saved, not
// that nobody can tell. The next take connects again and takes the number after any spent.
TEST(Numbering, ATakeWhoseCommitWasCutSaysNothingWasSaved)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    test::TempDb t;
    test::ConnectionCutter cutter;
    // The second connection is opened through the cutter to the same database, found with
    // current_database, so only its traffic is cut while t.db() still reads the counter.
    const auto db =
        Database::openServer(cutter.settings(t.db().scalar(QStringLiteral("SELECT current_database()")).toString()));
    struct Case {
        const char *name;
        test::Cut cut;
        // This is 0 when the COMMIT never reached the server, and 1 once the server may have run
        // it.
        int spent; // numbers the cut take left spent
    };
    const Case cases[] = {
        {.name = "before the server had it", .cut = test::Cut::BeforeServer, .spent = 0},
        {.name = "as soon as the server had it", .cut = test::Cut::BeforeAnswer, .spent = 1},
        {.name = "after the server did it", .cut = test::Cut::AfterAnswer, .spent = 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = counter(t.db(), XS);
        // Arms the cutter to drop the connection at the next COMMIT, at the point this case names.
        cutter.cutAt("COMMIT", c.cut);
        try {
            GetNewBH(*db, XS);
            ADD_FAILURE() << "taken through a cut connection";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbErrorKind::ConnectionLost) << e.what();
            EXPECT_EQ(e.message(), QStringLiteral("与数据库服务器的连接已断开，数据未能保存")) << e.what();
        }
        // Confirms the cut happened. For example, with before = 5 and a cut after the answer,
        // number 6 is spent and the next take must give XS0000007.
        EXPECT_TRUE(cutter.hasCut());
        // The next take waits for the cut one's transaction to end.
        EXPECT_EQ(GetNewBH(*db, XS).code, XS + FormatBH(before + c.spent + 1));
    }
}

TEST(Numbering, OverflowStoresTheRaisedCounterAndSaysSo)
{
    test::TempDb t;
    // 9999998 leaves room for exactly one more seven-digit code; the take after that reaches
    // 10000000.
    setCounter(t.db(), XS, 9999998);
    EXPECT_EQ(GetNewBH(t.db(), XS).code, QStringLiteral("XS9999999"));
    const NewBH over = GetNewBH(t.db(), XS);
    EXPECT_TRUE(over.overflowed);
    EXPECT_EQ(over.code, QStringLiteral("XS溢出编号"));
    // The raised counter is stored even on overflow, so it stays past the limit and every later
    // preview and take overflows.
    EXPECT_EQ(counter(t.db(), XS), 10000000);
    EXPECT_EQ(GetCurBH(t.db(), XS), QStringLiteral("XS溢出编号"));
    EXPECT_TRUE(GetNewBH(t.db(), XS).overflowed) << "every later take overflows too";
    EXPECT_EQ(NumberOverflowMessage(), QStringLiteral("编号溢出"));
}

TEST(Numbering, UnknownCodeGivesEmptyAndChangesNothing)
{
    test::TempDb t;
    const auto before = t.db().select(QStringLiteral("SELECT QZ, QZMC, BHZ FROM SysFzBh ORDER BY QZ"));
    // Lower-case xs and the empty key are included because prefix matching is exact and neither
    // has a row.
    for (const QString &key : {QStringLiteral("ZZ"), QStringLiteral("xs"), QString()}) {
        EXPECT_TRUE(GetCurBH(t.db(), key).isEmpty());
        const NewBH r = GetNewBH(t.db(), key);
        EXPECT_TRUE(r.code.isEmpty());
        EXPECT_FALSE(r.overflowed);
    }
    const auto after = t.db().select(QStringLiteral("SELECT QZ, QZMC, BHZ FROM SysFzBh ORDER BY QZ"));
    ASSERT_EQ(before.size(), after.size());
    // Compares BHZ (column 2) row by row; ORDER BY QZ pairs the same prefixes in both lists.
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].value(2), after[i].value(2));
}

TEST(Numbering, FormatBHFillsToSevenDigits)
{
    const std::pair<qint64, const char *> cases[] = {
        {1234567, "1234567"}, {42, "0000042"}, {0, "0000000"}, {9999999, "9999999"}, {12345678, "溢出编号"}};
    for (const auto &[n, text] : cases)
        EXPECT_EQ(FormatBH(n), QString::fromUtf8(text)) << n;
}

TEST(Numbering, TakeInsideACallersTransactionGoesWithIt)
{
    test::TempDb t;
    {
        // A Transaction that leaves its block without commit rolls back the take, so the counter
        // returns to 0 and the next take hands out 1 again.
        Transaction tx(t.db());
        EXPECT_EQ(GetNewBH(t.db(), XS).code, QStringLiteral("XS0000001"));
        // not committed: the document that was to carry the number is not saved either
    }
    EXPECT_EQ(counter(t.db(), XS), 0);
    {
        Transaction tx(t.db());
        EXPECT_EQ(GetNewBH(t.db(), XS).code, QStringLiteral("XS0000001"));
        tx.commit();
    }
    EXPECT_EQ(counter(t.db(), XS), 1);
}

TEST(Numbering, PreviewHoldsNoLock)
{
    test::TempDb t;
    EXPECT_FALSE(GetCurBH(t.db(), XS).isEmpty());
    auto other = t.openAnother();
    // Opening a transaction and updating the row on another connection would block if the preview
    // were still holding a lock.
    Transaction tx(*other); // would wait and fail if the preview had kept the table
    setCounter(*other, XS, 7);
    tx.commit();
    // The other connection's committed 7 is visible here, so the preview is 8.
    EXPECT_EQ(GetCurBH(t.db(), XS), QStringLiteral("XS0000008"));
}

TEST(Numbering, ReportFileNameTakesTheLowestXH)
{
    test::TempApp app;
    const QString dir = app.state().reportDir();
    // With no SysFzDjPrint row for XS, the name falls back to xsd.rpt in the report folder.
    EXPECT_EQ(ReportFileName(app.state(), XS), QDir(dir).filePath(QStringLiteral("xsd.rpt")));
    // A row with XH 0 sorts first among the XS templates, so its file is the one chosen.
    app.db().exec(QStringLiteral("INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES (?, 0, ?, ?)"),
                  {XS, QStringLiteral("简式"), QStringLiteral("xsd2.rpt")});
    EXPECT_EQ(ReportFileName(app.state(), XS), QDir(dir).filePath(QStringLiteral("xsd2.rpt")));
    // SK gets a null string because no file name is found for it.
    EXPECT_TRUE(ReportFileName(app.state(), QStringLiteral("SK")).isNull());
}

TEST(Numbering, TwoProcessesTakeDistinctNumbers)
{
    test::TempDb t;
    const QString path = t.path();
    // Starting at 100, two takers of 500 each must fill 101 to 1100 between them with no repeats.
    setCounter(t.db(), XS, 100);
    // Closes the test's own connection, so it holds nothing while the child processes work on the
    // file.
    t.close();

    const QString program = QDir(test::binDir()).filePath(QStringLiteral("test_bh_taker"));
    QProcess a, b;
    const QStringList args{jxc::test::databaseArgument(path), XS, QStringLiteral("500")};
    a.start(program, args);
    b.start(program, args);
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();

    QSet<QString> codes;
    for (QProcess *p : {&a, &b}) {
        const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 500);
        for (const QString &code : lines) {
            // mid(2) drops the two-letter prefix, leaving the seven-digit number.
            const int n = code.mid(2).toInt();
            EXPECT_TRUE(code.startsWith(XS) && code.size() == 9 && n > 100 && n <= 1100) << code.toStdString();
            codes.insert(code);
        }
    }
    // 1000 distinct codes from 1000 lines shows that no number was handed out twice.
    EXPECT_EQ(codes.size(), 1000);
    EXPECT_EQ(counter(*jxc::test::openDatabase(path), XS), 1100);
}
