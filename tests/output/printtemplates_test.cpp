/*
 * Tests the repository that keeps print templates per document type in SysFzDjPrint: listing,
 * making a default, adding, removing, and reading document types from SysFzBh. Each test runs on a
 * temporary app, seeds rows through insert and reads results back through listed, which renders
 * each row as description:XH in list order. makeDefault is handed the list as shown beforehand,
 * taken with shown, so the repository can tell whether another connection changed that type's rows
 * in the meantime. ReportFileName is checked to resolve a type's default template to a file in the
 * report directory.
 */
#include "output/printtemplaterepository.h"

#include "core/numbering.h"
#include "core/recordchanged.h"

#include "support/testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

struct PrintTemplates : ::testing::Test {
    test::TempApp app;
    PrintTemplateRepository repo{app.db()};

    // Empties the table so each test starts from only the rows it inserts.
    void SetUp() override { app.db().exec(QStringLiteral("DELETE FROM SysFzDjPrint")); }

    void insert(const QString &qz, int xh, const QString &sm, const QString &name)
    {
        // XH is stored exactly as given, so tests can set up gaps, duplicates and out-of-order
        // numbers.
        app.db().exec(QStringLiteral("INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES (?, ?, ?, ?)"),
                      {qz, xh, sm, name});
    }
    // The type's list as the window shows it before each step.
    ShownRows shown(const QString &qz)
    {
        ShownRows rows;
        // The two-argument overload fills rows with the snapshot that makeDefault later receives
        // as the list the window showed.
        repo.templates(qz, &rows);
        return rows;
    }
    // "description:XH" of the type's rows in list order.
    QStringList listed(const QString &qz)
    {
        QStringList out;
        for (const PrintTemplateRow &r : repo.templates(qz))
            out.append(QStringLiteral("%1:%2").arg(r.PrintSM).arg(r.XH));
        return out;
    }
};

} // namespace

TEST_F(PrintTemplates, MakingADefaultPutsItFirstAndRenumbersTheOthersByPosition)
{
    insert(QStringLiteral("XS"), 0, QStringLiteral("A"), QStringLiteral("a.rpt"));
    insert(QStringLiteral("XS"), 1, QStringLiteral("B"), QStringLiteral("b.rpt"));
    insert(QStringLiteral("XS"), 2, QStringLiteral("C"), QStringLiteral("c.rpt"));
    // c.rpt has the highest XH, 2. As the default it takes 0, and A and B follow as 1 and 2 in
    // their earlier order.
    ASSERT_TRUE(repo.makeDefault(QStringLiteral("XS"), QStringLiteral("c.rpt"), QStringLiteral("C"),
                                 shown(QStringLiteral("XS"))));
    EXPECT_EQ(listed(QStringLiteral("XS")),
              (QStringList{QStringLiteral("C:0"), QStringLiteral("A:1"), QStringLiteral("B:2")}));
    // The default is the row listed first, resolved to a path inside the report directory.
    EXPECT_EQ(ReportFileName(app.state(), QStringLiteral("XS")),
              QDir(app.state().reportDir()).filePath(QStringLiteral("c.rpt")));

    // The description is stored exactly as the name box holds it: the same text again keeps it
    // unchanged (no blank added), an edited one replaces it.
    ASSERT_TRUE(repo.makeDefault(QStringLiteral("XS"), QStringLiteral("c.rpt"), QStringLiteral("C"),
                                 shown(QStringLiteral("XS"))));
    EXPECT_EQ(repo.templates(QStringLiteral("XS")).constFirst().PrintSM, QStringLiteral("C"));
    // B moves to the front with its description replaced. C and A shift to 1 and 2, so list
    // position decides the new numbers.
    ASSERT_TRUE(repo.makeDefault(QStringLiteral("XS"), QStringLiteral("b.rpt"), QStringLiteral("销货单（二联）"),
                                 shown(QStringLiteral("XS"))));
    EXPECT_EQ(listed(QStringLiteral("XS")),
              (QStringList{QStringLiteral("销货单（二联）:0"), QStringLiteral("C:1"), QStringLiteral("A:2")}));

    // A template deleted meanwhile elsewhere: nothing changes.
    EXPECT_FALSE(repo.makeDefault(QStringLiteral("XS"), QStringLiteral("gone.rpt"), QStringLiteral("X"),
                                  shown(QStringLiteral("XS"))));
    // An unknown file makes makeDefault return false without throwing, and the numbers stay as
    // they were.
    EXPECT_EQ(listed(QStringLiteral("XS")),
              (QStringList{QStringLiteral("销货单（二联）:0"), QStringLiteral("C:1"), QStringLiteral("A:2")}));
}

// Two workstations show the same type's list. The other changes it; this one, making a template
// the default over the list it showed, would undo that change unseen: it is refused with nothing
// written. Over the list as stored it goes in. A template of another type changed meanwhile does
// not count.
TEST_F(PrintTemplates, MakingADefaultOverAListStoredElsewhereSinceItWasShownIsRefused)
{
    // Each case is a statement run over a second connection, paired with whether it must make the
    // stale list be refused.
    const struct {
        const char *elsewhere;
        bool refused;
    } cases[] = {
        {"UPDATE SysFzDjPrint SET PrintSM = '销货单（新）' WHERE QZ = 'XS' AND PrintName = 'a.rpt'", true},
        {"DELETE FROM SysFzDjPrint WHERE QZ = 'XS' AND PrintName = 'b.rpt'", true},
        {"INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('XS', 5, 'C', 'c.rpt')", true},
        {"UPDATE SysFzDjPrint SET PrintSM = '进货单（新）' WHERE QZ = 'JH'", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.elsewhere);
        app.db().exec(QStringLiteral("DELETE FROM SysFzDjPrint"));
        insert(QStringLiteral("XS"), 0, QStringLiteral("A"), QStringLiteral("a.rpt"));
        insert(QStringLiteral("XS"), 1, QStringLiteral("B"), QStringLiteral("b.rpt"));
        // The JH row lets the last case change another type's rows without touching XS.
        insert(QStringLiteral("JH"), 0, QStringLiteral("进货单"), QStringLiteral("jhd.rpt"));
        const ShownRows list = shown(QStringLiteral("XS"));
        // A second app opened on the same database path plays the other workstation.
        test::TempApp other(app.path());
        other.db().exec(QString::fromUtf8(c.elsewhere));
        // This is captured after the outside change, so the refusal check compares against what is
        // now stored.
        const QStringList stored = listed(QStringLiteral("XS"));
        if (c.refused) {
            EXPECT_THROW(repo.makeDefault(QStringLiteral("XS"), QStringLiteral("a.rpt"), QStringLiteral("A"), list),
                         RecordChanged);
            EXPECT_EQ(listed(QStringLiteral("XS")), stored);
            // Retried over a freshly shown list, the same request is accepted.
            EXPECT_TRUE(repo.makeDefault(QStringLiteral("XS"), QStringLiteral("a.rpt"), QStringLiteral("A"),
                                         shown(QStringLiteral("XS"))));
        } else {
            EXPECT_TRUE(repo.makeDefault(QStringLiteral("XS"), QStringLiteral("a.rpt"), QStringLiteral("A"), list));
        }
        // In every case a.rpt ends up first with XH 0, whether through the retry or through the
        // stale list.
        EXPECT_EQ(listed(QStringLiteral("XS")).constFirst(), QStringLiteral("A:0"));
    }
}

TEST_F(PrintTemplates, AddedTemplateGoesLastWithAnOrderNumberNoOtherRowHas)
{
    const struct {
        QList<int> existing;
        int added;
    } cases[] = {
        {{}, 1},     {{0, 1, 2}, 4}, {{1, 2, 0}, 4}, // the numbers after making the third one the default
        {{1, 5}, 6},                                 // entries + 1 would give 3, below the highest
        {{7, 7}, 8},
    };
    // The expected numbers match the larger of count+1 and highest+1. For example, {0,1,2} gives 4
    // rather than 3, {1,5} gives 6 rather than 3, {7,7} gives 8, and an empty list gives 1.
    for (const auto &c : cases) {
        app.db().exec(QStringLiteral("DELETE FROM SysFzDjPrint"));
        // Rows go in in case order, so the existing XH values may be duplicated, gapped or
        // unsorted.
        for (int i = 0; i < c.existing.size(); ++i)
            insert(QStringLiteral("JH"), c.existing[i], QStringLiteral("T%1").arg(i), QStringLiteral("t%1.rpt").arg(i));
        ASSERT_EQ(repo.add(QStringLiteral("JH"), QStringLiteral("新报表"), QStringLiteral("new.rpt")),
                  PrintTemplateRepository::AddResult::Added);
        const auto rows = repo.templates(QStringLiteral("JH"));
        EXPECT_EQ(rows.constLast().PrintName, QStringLiteral("new.rpt"));
        EXPECT_EQ(rows.constLast().XH, c.added);
    }
}

TEST_F(PrintTemplates, SameFileIsListedOncePerTypeAndADescriptionIsNeeded)
{
    using R = PrintTemplateRepository::AddResult;
    EXPECT_EQ(repo.add(QStringLiteral("XS"), QStringLiteral("销货单"), QStringLiteral("xsd.rpt")), R::Added);
    EXPECT_EQ(repo.add(QStringLiteral("XS"), QStringLiteral("另一个说明"), QStringLiteral("xsd.rpt")),
              R::AlreadyListed);
    // The file-name match ignores case, so XSD.rpt counts as the xsd.rpt already listed under XS.
    EXPECT_EQ(repo.add(QStringLiteral("XS"), QStringLiteral("另一个说明"), QStringLiteral("XSD.rpt")),
              R::AlreadyListed);
    // Uniqueness is per type, so the same file is accepted under XT.
    EXPECT_EQ(repo.add(QStringLiteral("XT"), QStringLiteral("销货单"), QStringLiteral("xsd.rpt")), R::Added);
    // An empty description is rejected and nothing is added, as the XT listing below confirms.
    EXPECT_EQ(repo.add(QStringLiteral("XT"), QString(), QStringLiteral("other.rpt")), R::NoDescription);
    // The first template added to an empty type gets XH 1.
    EXPECT_EQ(listed(QStringLiteral("XS")), QStringList{QStringLiteral("销货单:1")});
    EXPECT_EQ(listed(QStringLiteral("XT")), QStringList{QStringLiteral("销货单:1")});
}

TEST_F(PrintTemplates, DeletingTheDefaultMakesTheNextOneTheDefault)
{
    // Rows are inserted out of order, yet the default is the lowest XH (a.rpt with 1), not the
    // first row inserted.
    insert(QStringLiteral("KH"), 2, QStringLiteral("B"), QStringLiteral("b.rpt"));
    insert(QStringLiteral("KH"), 1, QStringLiteral("A"), QStringLiteral("a.rpt"));
    insert(QStringLiteral("KH"), 3, QStringLiteral("C"), QStringLiteral("c.rpt"));
    const QDir reports(app.state().reportDir());
    EXPECT_EQ(ReportFileName(app.state(), QStringLiteral("KH")), reports.filePath(QStringLiteral("a.rpt")));
    EXPECT_TRUE(repo.remove(QStringLiteral("KH"), QStringLiteral("a.rpt")));
    // A second removal finds no row and returns false.
    EXPECT_FALSE(repo.remove(QStringLiteral("KH"), QStringLiteral("a.rpt")));
    // With a.rpt gone, b.rpt (XH 2) is now lowest and becomes the default without any renumbering
    // step.
    EXPECT_EQ(ReportFileName(app.state(), QStringLiteral("KH")), reports.filePath(QStringLiteral("b.rpt")));
    EXPECT_EQ(repo.templates(QStringLiteral("KH")).constFirst().PrintName, QStringLiteral("b.rpt"));
    // A type with no templates resolves to an empty file name.
    EXPECT_TRUE(ReportFileName(app.state(), QStringLiteral("SK")).isEmpty());
}

// On a database kept for viewing, 删除报表 is refused by the program, in its own words, before
// anything is sent.
TEST_F(PrintTemplates, ADeletionWhileViewingIsRefusedBeforeItIsSent)
{
    insert(QStringLiteral("XS"), 1, QStringLiteral("A"), QStringLiteral("a.rpt"));
    const QString refusal = QStringLiteral("数据库尚未由其数据表的所有者升级，不能保存");
    // From here on the database refuses writes with exactly this text.
    app.db().keepForViewing(refusal);
    // The request count taken before the call shows that the refusal happens without any request
    // being sent.
    const quint64 sent = app.db().requestCount();
    try {
        repo.remove(QStringLiteral("XS"), QStringLiteral("a.rpt"));
        ADD_FAILURE() << "deleted";
    } catch (const DbError &e) {
        // The thrown error carries the refusal text unchanged.
        EXPECT_EQ(e.text().toStdString(), refusal.toStdString());
    }
    EXPECT_EQ(app.db().requestCount(), sent);
    // The row is still stored with its original number.
    EXPECT_EQ(listed(QStringLiteral("XS")), QStringList{QStringLiteral("A:1")});
}

TEST_F(PrintTemplates, OnlyNumberingRowsWithACategoryAreDocumentTypes)
{
    QStringList codes;
    for (const DocumentTypeRow &t : repo.documentTypes())
        codes.append(t.QZ);
    // The shipped numbering rows: the goods and customer lists (category 1), then the four trade
    // documents (category 2), each category by name.
    EXPECT_EQ(codes.join(u' '), QStringLiteral("SP KH JH JT XS XT"));
    // Setting LB to 0 takes away XT's category, so it must drop out of the document types.
    app.db().exec(QStringLiteral("UPDATE SysFzBh SET LB = 0 WHERE QZ = 'XT'"));
    const QList<DocumentTypeRow> types = repo.documentTypes();
    EXPECT_FALSE(std::any_of(types.cbegin(), types.cend(),
                             [](const DocumentTypeRow &t) { return t.QZ == QLatin1String("XT"); }));
}
