// Enabling the books: the period rows and the book name in one step, the cache reloaded.
#include "periodfixtures.h"

#include "core/recordchanged.h"
#include "core/shownrows.h"
#include "core/systemsettings.h"
#include "period/booksenabling.h"
#include "period/monthendclosing.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// These books start from 15 September 2004. With no offset, enabling from this setup opens the
// period on 2004-09-01 as month 9, as the tests below check.
PeriodBoxes september2004()
{
    return PeriodSettings::IniBank(QDate(2004, 9, 15));
}

} // namespace

TEST(BooksEnabling, BookNameStoresItsFirstFiftyCharactersAsTyped)
{
    const QString fifty = QString(50, QChar(u'帐'));
    // The cases cover the following: sixty characters are cut to the first fifty, exactly fifty
    // are kept, surrounding spaces are kept without trimming, and an empty name stays empty.
    const std::pair<QString, QString> cases[] = {
        {fifty + QString(10, QChar(u'x')), fifty},
        {fifty, fifty},
        {q(" 衡川 "), q(" 衡川 ")},
        {QString(), QString()},
    };
    for (const auto &[typed, stored] : cases) {
        // Each case gets a fresh database, so no name from an earlier case can remain.
        TempApp app;
        const PeriodOutcome outcome = BooksEnabling(app.state()).enable(september2004(), typed, ShownRows());
        ASSERT_TRUE(outcome.done);
        // Only the last field carries the name; the other two are expected to read NULL and 2.
        EXPECT_EQ(sysRow(app.db(), q("帐本名称")), q("NULL|2|") + stored);
        EXPECT_EQ(BooksEnabling(app.state()).bookName(), stored);
    }
}

TEST(BooksEnabling, TheCacheHoldsTheNewOpenPeriodAtOnce)
{
    TempApp app;
    AppState &s = app.state();
    // The cache is first set to a different period, so each value checked below must have come
    // from the enabling.
    setPeriods(s, 2026, 12);
    PeriodBoxes b = september2004();
    // With an offset of 5, the period starts on 1 + 5 = 6 September and ends one day before the
    // next start, on 5 October. The offset is also cached in Int_JzRq.
    b.Text3 = q("5");
    ASSERT_TRUE(BooksEnabling(s).enable(b, q("新帐"), ShownRows()).done);
    EXPECT_EQ(s.Date_CurQc, QDate(2004, 9, 6));
    EXPECT_EQ(s.Date_CurQm, QDate(2004, 10, 5));
    EXPECT_EQ(s.Int_CurQj, 9);
    EXPECT_EQ(s.Str_CurQj, q("09"));
    EXPECT_EQ(s.Str_CurNd, q("2004"));
    EXPECT_EQ(s.Int_JzRq, 5);
}

TEST(BooksEnabling, WithoutABookNameRowThePeriodRowsAreStillWritten)
{
    TempApp app;
    AppState &s = app.state();
    app.db().exec(q("DELETE FROM SYSFZXX WHERE SYSID = '帐本名称'"));
    ASSERT_TRUE(BooksEnabling(s).enable(september2004(), q("新帐"), ShownRows()).done);
    // sysRow reports the deleted row as missing, and enabling does not recreate it.
    EXPECT_EQ(sysRow(app.db(), q("帐本名称")), q("missing"));
    EXPECT_EQ(sysRow(app.db(), q("当前会计期")), q("2004-09-01|9|2004"));
    EXPECT_EQ(s.Date_CurQc, QDate(2004, 9, 1));
}

TEST(BooksEnabling, AnInvalidSetupWritesNeitherPeriodsNorName)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2026, 12);
    const QString before = snapshot(app.db(), q("SYSFZXX"));
    PeriodBoxes b = september2004();
    // A 13 in Text2 is refused as an invalid setup before anything is written.
    b.Text2 = q("13");
    const PeriodOutcome outcome = BooksEnabling(s).enable(b, q("新帐"), ShownRows());
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.refusal, PeriodSettings::InvalidSetup);
    EXPECT_EQ(snapshot(app.db(), q("SYSFZXX")), before);
    // The cache keeps the period set above, so nothing was reloaded either.
    EXPECT_EQ(s.Date_CurQc, QDate(2026, 12, 1));
}

TEST(BooksEnabling, BooksWithClosedPeriodsAreEnabledAgainOnlyWhenAgreed)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 10);
    // A row archived under 200409 makes the books count as having closed periods.
    makePeriodLedgerRow(app.db(), 200409, q("A01"), 1, 0, 0);
    const QString before = snapshot(app.db(), q("SYSFZXX"));
    const PeriodOutcome asked = BooksEnabling(s).enable(september2004(), q("新帐"), ShownRows());
    EXPECT_FALSE(asked.done);
    EXPECT_TRUE(asked.askReenable);
    EXPECT_FALSE(asked.refusal);
    EXPECT_EQ(snapshot(app.db(), q("SYSFZXX")), before);

    // The extra true agrees to re-enable the books, and the same setup then goes through.
    const PeriodOutcome agreed = BooksEnabling(s).enable(september2004(), q("新帐"), ShownRows(), true);
    EXPECT_TRUE(agreed.done);
    EXPECT_EQ(sysRow(app.db(), q("当前会计期")), q("2004-09-01|9|2004"));
    // The reopened September is archived already: it cannot be closed a second time.
    EXPECT_EQ(MonthEndClosing(s).close(PeriodSettings(app.db()).Brush()).refusal, MonthEndClosing::AlreadyClosed);
}

TEST(BooksEnabling, ClosedPeriodsAreThoseWithArchivedLedgerRows)
{
    TempApp app;
    EXPECT_FALSE(BooksEnabling(app.state()).hasClosedPeriods());
    // An open-period row with QJ 0 does not count as a closed period; only an archived period code
    // does.
    makePeriodLedgerRow(app.db(), 0, q("A01"), 1, 0, 0);
    EXPECT_FALSE(BooksEnabling(app.state()).hasClosedPeriods());
    makePeriodLedgerRow(app.db(), 200409, q("A01"), 1, 0, 0);
    EXPECT_TRUE(BooksEnabling(app.state()).hasClosedPeriods());
}

// The window shows the stored book name; another workstation renames the book before this one
// enables the books. Enabling would put the old name back: it is refused with nothing written,
// not even the periods. With the name read again it goes through.
TEST(BooksEnabling, ANameStoredElsewhereSinceItWasShownRefusesTheEnabling)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2026, 12);
    ShownRows shown;
    // This records the name row as it was read, so that enabling can later tell whether the row
    // changed since then.
    ASSERT_EQ(BooksEnabling(s).bookName(&shown), q("衡川进销存"));
    // A second app on the same file stands for the other workstation.
    TempApp other(app.path());
    ShownRows theirs;
    SystemSettingsValues v = SystemSettings(other.state()).load(&theirs);
    v.bookName = q("二〇二六年帐");
    SystemSettings(other.state()).save(v, theirs);
    const QString before = snapshot(app.db(), q("SYSFZXX"));

    EXPECT_THROW(BooksEnabling(s).enable(september2004(), q("衡川进销存"), shown), RecordChanged);
    EXPECT_EQ(snapshot(app.db(), q("SYSFZXX")), before);
    EXPECT_EQ(s.Date_CurQc, QDate(2026, 12, 1));

    // Reading the name again refreshes what was shown, so the next enabling no longer conflicts.
    ASSERT_EQ(BooksEnabling(s).bookName(&shown), q("二〇二六年帐"));
    EXPECT_TRUE(BooksEnabling(s).enable(september2004(), q("二〇二六年帐"), shown).done);
    EXPECT_EQ(sysRow(app.db(), q("当前会计期")), q("2004-09-01|9|2004"));
}
