// A file read as it stands (a copy in a folder this account cannot write, with no log beside
// it) that another account changes while the program has it open: no read gives what it read
// of a file changing under it, nor calls the change damage. It says the file was changed.
#include "core/database.h"
#include "core/startup.h"

#include "support/testsupport.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;

namespace {

const QString ChangedMessage = QStringLiteral("数据库文件已被其他程序修改，请重新打开程序");

class ChangedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::onServerEngine())
            GTEST_SKIP() << "only a file is read as it stands";
        {
            // Enough rows for many pages, so that a read steps through the file.
            Transaction tx(t.db());
            t.db().exec(QStringLiteral("CREATE TABLE T (K TEXT, SL INTEGER)"));
            for (int i = 0; i < Rows; ++i)
                t.db().exec(QStringLiteral("INSERT INTO T (K, SL) VALUES (?, ?)"),
                            {QStringLiteral("row %1 ").arg(i) + QString(200, QLatin1Char('x')), i});
            tx.commit();
        }
        t.close();
        viewer = test::openAsViewer(t.path());
        ASSERT_TRUE(viewer->readOnly());
    }
    // Another program adds `count` rows, one transaction each, and ends.
    void writeElsewhere(int count = 50)
    {
        EXPECT_EQ(QProcess::execute(QDir(test::binDir()).filePath(QStringLiteral("test_db_writer")),
                                    {t.path(), QStringLiteral("other "), QString::number(count)}),
                  0);
    }
    static void expectChanged(const std::function<void()> &read, const char *what)
    {
        try {
            read();
            ADD_FAILURE() << what << ": read a changed file without a word";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbErrorKind::Changed) << what << ": " << e.what();
            EXPECT_EQ(e.message(), ChangedMessage) << what << ": " << e.what();
        }
    }
    int count() { return viewer->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(); }

    static constexpr int Rows = 2000;
    test::TempDb t;
    std::unique_ptr<Database> viewer;
};

// The reads of a window, one after another, once the file changed between them.
struct LaterRead {
    const char *name;
    std::function<void(Database &)> read;
};

const QList<LaterRead> laterReads{
    {"a count", [](Database &db) { db.scalar(QStringLiteral("SELECT count(*) FROM T")); }},
    {"a list", [](Database &db) { db.select(QStringLiteral("SELECT K, SL FROM T ORDER BY SL")); }},
    {"a row", [](Database &db) { db.selectOne(QStringLiteral("SELECT K FROM T WHERE SL = ?"), {7}); }},
    {"the rows one by one",
     [](Database &db) { db.forEachRow(QStringLiteral("SELECT K FROM T"), {}, [](const QSqlQuery &) {}); }},
    {"the check of the file", [](Database &db) { db.quickCheck(); }},
};

} // namespace

TEST_F(ChangedFile, EveryReadAfterAnotherProgramWroteSaysSo)
{
    // Unchanged, it reads as often as asked.
    EXPECT_EQ(count(), Rows);
    EXPECT_TRUE(viewer->quickCheck());
    EXPECT_EQ(count(), Rows);

    writeElsewhere();
    for (const LaterRead &r : laterReads)
        expectChanged([&] { r.read(*viewer); }, r.name);
    // The check at start-up, on a connection of its own, does not call the file damaged.
    EXPECT_TRUE(FileCheck::fileIsSound(t.path()));
}

// Another workstation's program still has the file open, its changes in the log beside it.
TEST_F(ChangedFile, ALogBesideTheFileIsAChangeToo)
{
    auto writer = Database::open(t.path());
    writer->exec(QStringLiteral("INSERT INTO T (K, SL) VALUES ('other', -1)"));
    expectChanged([&] { count(); }, "a count beside the log");
}

// The file changes while a read steps through its rows: what it read is not given, however
// far it got.
TEST_F(ChangedFile, RowsReadWhileTheFileChangesAreNotGiven)
{
    int seen = 0;
    expectChanged(
        [&] {
            viewer->forEachRow(QStringLiteral("SELECT K, SL FROM T ORDER BY SL"), {}, [&](const QSqlQuery &) {
                if (seen++ == 0)
                    writeElsewhere(200);
            });
        },
        "stepping through the rows");
    EXPECT_GT(seen, 0);
}
