/*
 * Exercises the company and system settings windows' logic without a screen. load returns the
 * values to show and records the rows it read in a ShownRows, and save writes the edited values
 * back against those rows, then reloads AppState's cache. The helpers read SYSFZXX and FZGsXx
 * directly, so assertions compare what was stored, not what was cached. The cases cover blanks,
 * the edit right, greyed boxes, text cut to length, and a reload that fails after the store.
 */
#include "core/appstate.h"
#include "core/companysettings.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "core/shownrows.h"
#include "core/systemsettings.h"
#include "core/useradmin.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace jxc;

namespace {

// Raw SYSVAL of one row; it is an invalid QVariant when the row is absent.
QVariant sysval(Database &db, const QString &id)
{
    return db.scalar(QStringLiteral("SELECT SYSVAL FROM SYSFZXX WHERE SYSID = ?"), {id});
}

QString systext(Database &db, const QString &id)
{
    return db.scalar(QStringLiteral("SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = ?"), {id}).toString();
}

// The first company row's fields, in the order CompanySettings names them. The list is empty when
// the table has no row and holds FieldCount entries otherwise.
QStringList storedCompany(Database &db)
{
    const auto row = db.selectOne(
        QStringLiteral("SELECT %1 FROM FZGsXx").arg(CompanySettings::fieldNames().join(QStringLiteral(", "))));
    QStringList out;
    for (int i = 0; row && i < CompanySettings::FieldCount; ++i)
        out.append(row->value(i).toString());
    return out;
}

} // namespace

TEST(CompanySettingsTest, SavingAgainStoresTheSameValues)
{
    test::TempApp app;
    CompanySettings company(app.state());
    ASSERT_TRUE(company.canEdit());
    ShownRows shown;
    // Records the company row read, so the save below is checked against it.
    QStringList texts = company.load(&shown);
    ASSERT_EQ(texts.size(), CompanySettings::FieldCount);
    texts[0] = QStringLiteral("衡川商贸有限公司");
    texts[1] = QStringLiteral(" Hengchuan Trading ");
    texts[4] = QStringLiteral("0571-8888 8888");
    texts[8] = QStringLiteral("   "); // blanks alone count as empty

    ASSERT_TRUE(company.save(texts, shown));
    const QStringList first = storedCompany(app.db());
    EXPECT_EQ(first[0], QStringLiteral("衡川商贸有限公司"));
    EXPECT_EQ(first[1], QStringLiteral(" Hengchuan Trading "));
    // Field 2 was left empty and is stored as a single space, like the blanks-only field 8. Field
    // 1's outer spaces are kept because it has other text.
    EXPECT_EQ(first[2], QStringLiteral(" "));
    EXPECT_EQ(first[8], QStringLiteral(" "));
    EXPECT_EQ(app.state().Rs_GsXx.GSMC, QStringLiteral("衡川商贸有限公司"));

    // What the window shows is what it stores again, however often it is saved.
    for (int save = 2; save <= 3; ++save) {
        const QStringList again = company.load(&shown);
        // The stored single space reads back as an empty text, which the next save turns into one
        // space again, so repeated saves store the same row.
        EXPECT_EQ(again[2], QString());
        ASSERT_TRUE(company.save(again, shown));
        EXPECT_EQ(storedCompany(app.db()), first) << "save " << save;
    }
    // Saves update the one company row and never insert another.
    EXPECT_EQ(app.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FZGsXx")).toInt(), 1);
}

TEST(CompanySettingsTest, WithoutTheEditRightNothingIsStored)
{
    test::TempApp app;
    UserAdmin admin(app.db(), QStringLiteral("System"));
    QList<RightsRow> grid = admin.templateRights();
    for (RightsRow &row : grid)
        if (row.XTMC == CompanySettings::rightsName())
            row.values[2] = 0; // 修改
    ASSERT_TRUE(admin.addGroup(QStringLiteral("查看组"), grid).ok());
    ASSERT_TRUE(admin.addUser(QStringLiteral("viewer"), QString(), QString(), QStringLiteral("查看组")).ok());
    CompanySettings company(app.state());
    // The first save is made by the app's starting user, who holds the right, so the stored "old"
    // values are a known baseline.
    ASSERT_TRUE(company.save(QStringList(CompanySettings::FieldCount, QStringLiteral("old")), ShownRows()));

    // Only the user name changes; canEdit and save must look up the new user's rights themselves.
    app.state().Str_UserName = QStringLiteral("viewer");
    EXPECT_FALSE(company.canEdit());
    EXPECT_FALSE(company.save(QStringList(CompanySettings::FieldCount, QStringLiteral("new")), ShownRows()));
    EXPECT_EQ(storedCompany(app.db()), QStringList(CompanySettings::FieldCount, QStringLiteral("old")));
    // load works without a ShownRows and still reads the stored values.
    EXPECT_EQ(company.load().first(), QStringLiteral("old"));
}

TEST(SystemSettingsTest, StoresTheSwitchesAndReloadsTheCache)
{
    test::TempApp app;
    Database &db = app.db();
    AppState &state = app.state();
    db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSTEXT = '1', SYSVAL = 1 WHERE SYSID = '分销系统'"));
    db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSVAL = 0 WHERE SYSID = '代销系统'"));
    Ini_SysXx(state);
    ASSERT_EQ(state.Int_QzFs, 1);
    ASSERT_FALSE(state.Bo_SysDx);

    SystemSettings settings(state);
    ShownRows shown;
    SystemSettingsValues v = settings.load(&shown);
    EXPECT_EQ(v.roundingMode, 1); // 尾数进一
    EXPECT_EQ(v.sysFx, 1);
    v.roundingMode = 2; // 舍去尾数
    v.sysDx = 1;
    // Sixty characters go in; the stored name is cut to fifty.
    v.bookName = QString(60, QChar(u'帐'));
    // save reloads the cache, so Int_QzFs and Bo_SysDx follow without a separate Ini_SysXx.
    settings.save(v, shown);

    EXPECT_EQ(systext(db, QStringLiteral("分销系统")), QStringLiteral("2"));
    EXPECT_EQ(state.Int_QzFs, 2);
    EXPECT_TRUE(state.Bo_SysDx);
    EXPECT_TRUE(state.Bo_SysFx);
    EXPECT_EQ(systext(db, QStringLiteral("帐本名称")), QString(50, QChar(u'帐')));
}

TEST(SystemSettingsTest, GreyedBoxesAndAnUnchosenModeAreKept)
{
    test::TempApp app;
    Database &db = app.db();
    db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSVAL = 2 WHERE SYSID IN ('允许负库存', '打印状态板', '价格报警')"));
    // '7' is no valid mode, so load reports -1, and the save writes the text back untouched.
    db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSTEXT = '7' WHERE SYSID = '分销系统'"));
    // With its row gone, ticking jljg below must not create the row.
    db.exec(QStringLiteral("DELETE FROM SYSFZXX WHERE SYSID = '记录交易价格'"));
    const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSFZXX")).toInt();

    SystemSettings settings(app.state());
    ShownRows shown;
    SystemSettingsValues v = settings.load(&shown);
    EXPECT_EQ(v.sysFkc, 2);
    EXPECT_EQ(v.prtXz, 2);
    EXPECT_EQ(v.roundingMode, -1);
    v.jljg = 1;
    settings.save(v, shown);

    // A box that stores its own value keeps 2; the "ticked or clear" boxes store 1.
    EXPECT_EQ(sysval(db, QStringLiteral("允许负库存")).toInt(), 2);
    EXPECT_EQ(sysval(db, QStringLiteral("打印状态板")).toInt(), 1);
    EXPECT_EQ(sysval(db, QStringLiteral("价格报警")).toInt(), 1);
    EXPECT_EQ(systext(db, QStringLiteral("分销系统")), QStringLiteral("7"));
    // Rows are edited, never added.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYSFZXX")).toInt(), rows);
    EXPECT_FALSE(app.state().Bo_SysFkc); // 2 is not "allowed"
    EXPECT_TRUE(app.state().Bo_PrtXz);
}

TEST(SystemSettingsTest, AReloadThatFailsAfterTheStoreKeepsTheSaveAndSaysWhy)
{
    test::TempApp app;
    Database &db = app.db();
    Ini_SysXx(app.state());
    SystemSettings settings(app.state());
    ShownRows shown;
    SystemSettingsValues v = settings.load(&shown);
    // Flipped either way, so the save always carries a change to check.
    v.sysDx = v.sysDx != 0 ? 0 : 1;
    v.bookName = QStringLiteral("新帐本");
    // The rights are read last; the store does not read them.
    db.exec(QStringLiteral("ALTER TABLE FzUserQx RENAME TO FzUserQx_gone"));
    std::optional<QString> notRefreshed;
    // save returns a non-empty message when the reload failed, and nullopt when all went through.
    ASSERT_NO_THROW(notRefreshed = settings.save(v, shown));
    // Restored before the checks, since they read through the same database.
    db.exec(QStringLiteral("ALTER TABLE FzUserQx_gone RENAME TO FzUserQx"));
    ASSERT_TRUE(notRefreshed.has_value());
    EXPECT_FALSE(notRefreshed->isEmpty());
    EXPECT_EQ(systext(db, QStringLiteral("帐本名称")), QStringLiteral("新帐本"));
    EXPECT_EQ(sysval(db, QStringLiteral("代销系统")).toInt(), v.sysDx);
    EXPECT_EQ(app.state().Bo_SysDx, v.sysDx == 1); // read before the rights

    // A store that fails is no save: it throws and leaves the rows as they were.
    settings.load(&shown);
    // Renaming the settings table makes the store itself fail.
    db.exec(QStringLiteral("ALTER TABLE SYSFZXX RENAME TO SYSFZXX_gone"));
    v.bookName = QStringLiteral("又一个帐本");
    EXPECT_THROW(settings.save(v, shown), DbError);
    db.exec(QStringLiteral("ALTER TABLE SYSFZXX_gone RENAME TO SYSFZXX"));
    // The failed store left the first save's name in place.
    EXPECT_EQ(systext(db, QStringLiteral("帐本名称")), QStringLiteral("新帐本"));

    // Read again as it should be: nothing to say.
    EXPECT_EQ(settings.save(v, shown), std::nullopt);
}
