// The settings stores a window saves its rows through without the record bar: a save over rows
// another workstation stored since the window read them is refused and writes nothing; a save
// over rows nobody changed, or beside a change of rows it does not write, is stored as before.
#include "core/appstate.h"
#include "core/companysettings.h"
#include "core/numbering.h"
#include "core/numberingsettings.h"
#include "core/recordchanged.h"
#include "core/settingscache.h"
#include "core/shownrows.h"
#include "core/systemsettings.h"
#include "core/useradmin.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace jxc;

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

QVariant sysText(Database &db, const char *id)
{
    return db.scalar(q("SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = ?"), {q(id)});
}

const QString Clerks = q("营业组");
const QString Buyers = q("采购组");

// The 查询 right of the rights row SXH 3 of `group`, flipped.
void flipRight(Database &db, const QString &group, ShownRows &shown, QList<RightsRow> &grid)
{
    grid = UserAdmin(db, q("System")).rightsOf(group, &shown);
    for (RightsRow &row : grid)
        if (row.SXH == 3)
            row.values[0] = row.values[0] == 1 ? 0 : 1;
}

int storedRight(Database &db, const QString &group)
{
    return db.scalar(q("SELECT SecCX FROM FzUserQx WHERE GroupName = ? AND SXH = 3"), {group}).toInt();
}

using Save = std::function<void()>;

struct StoreCase {
    const char *store;
    const char *table; // the table the save writes
    // Workstation 1 reads what its window shows and returns its save of an edit.
    std::function<Save(AppState &)> show;
    // Whether the edit of workstation 1 is stored.
    std::function<bool(Database &)> edited;
    // Another workstation stores a change of what workstation 1 shows.
    std::function<void(AppState &)> elsewhere;
    // Another workstation stores a change beside it, of rows the save does not write.
    std::function<void(AppState &)> beside;
};

const QList<StoreCase> &storeCases()
{
    static const QList<StoreCase> cases{
        {.store = "公司设置",
         .table = "FZGsXx",
         .show =
             [](AppState &s) {
                 auto shown = std::make_shared<ShownRows>();
                 QStringList texts = CompanySettings(s).load(shown.get());
                 texts[0] = q("工作站一");
                 return Save([&s, shown, texts] { CompanySettings(s).save(texts, *shown); });
             },
         .edited = [](Database &db) { return db.scalar(q("SELECT GSMC FROM FZGsXx")).toString() == q("工作站一"); },
         .elsewhere =
             [](AppState &s) {
                 ShownRows shown;
                 QStringList texts = CompanySettings(s).load(&shown);
                 texts[4] = q("0571-2");
                 CompanySettings(s).save(texts, shown);
             },
         .beside = nullptr},
        {.store = "系统参数",
         .table = "SYSFZXX",
         .show =
             [](AppState &s) {
                 auto shown = std::make_shared<ShownRows>();
                 SystemSettingsValues v = SystemSettings(s).load(shown.get());
                 v.bookName = q("工作站一的帐本");
                 return Save([&s, shown, v] { SystemSettings(s).save(v, *shown); });
             },
         .edited = [](Database &db) { return sysText(db, "帐本名称").toString() == q("工作站一的帐本"); },
         .elsewhere =
             [](AppState &s) {
                 ShownRows shown;
                 SystemSettingsValues v = SystemSettings(s).load(&shown);
                 v.sysFkc = v.sysFkc == 1 ? 0 : 1;
                 SystemSettings(s).save(v, shown);
             },
         // The numbering window's system prefix is a settings row of its own.
         .beside = [](AppState &s) { NumberingSettingsService(s).applySystemValues(q("Q"), q("0")); }},
        {.store = "单据编号设定",
         .table = "SysFzBh",
         .show =
             [](AppState &s) {
                 auto shown = std::make_shared<ShownRows>();
                 NumberingSettingsService(s).row(q("XS"), shown.get());
                 return Save(
                     [&s, shown] { NumberingSettingsService(s).saveRow(q("XS"), q("XS-"), q("1"), q("41"), *shown); });
             },
         .edited = [](Database &db) { return GetCurBH(db, q("XS")) == q("XS-0000042"); },
         // A sale numbered meanwhile: the counter shown would hand its number out again.
         .elsewhere = [](AppState &s) { GetNewBH(s.db(), q("XS")); },
         .beside = [](AppState &s) { GetNewBH(s.db(), q("JH")); }},
        {.store = "用户组权限",
         .table = "FzUserQx",
         .show =
             [](AppState &s) {
                 auto shown = std::make_shared<ShownRows>();
                 QList<RightsRow> grid;
                 flipRight(s.db(), Clerks, *shown, grid);
                 return Save([&s, shown, grid] {
                     if (!UserAdmin(s.db(), q("System")).saveGroupRights(Clerks, grid, *shown).ok())
                         throw std::runtime_error("refused");
                 });
             },
         .edited = [](Database &db) { return storedRight(db, Clerks) == 0; },
         .elsewhere =
             [](AppState &s) {
                 ShownRows shown;
                 UserAdmin admin(s.db(), q("System"));
                 QList<RightsRow> grid = admin.rightsOf(Clerks, &shown);
                 for (RightsRow &row : grid)
                     if (row.SXH == 4)
                         row.values[1] = 0; // 添加 of another row
                 admin.saveGroupRights(Clerks, grid, shown);
             },
         .beside =
             [](AppState &s) {
                 ShownRows shown;
                 QList<RightsRow> grid;
                 flipRight(s.db(), Buyers, shown, grid);
                 UserAdmin(s.db(), q("System")).saveGroupRights(Buyers, grid, shown);
             }},
    };
    return cases;
}

// Two workstations on one database, with two groups of full rights besides the administrators.
struct TwoWorkstations {
    TwoWorkstations()
    {
        Ini_SysXx(one.state());
        Ini_SysXx(two.state());
        UserAdmin admin(one.db(), q("System"));
        for (const QString &group : {Clerks, Buyers})
            if (!admin.addGroup(group, admin.templateRights()).ok())
                throw std::runtime_error("no group");
    }
    test::TempApp one;
    test::TempApp two{one.path()};
};

} // namespace

TEST(ChangedElsewhere, ASaveOverRowsStoredElsewhereSinceTheyWereShownIsRefusedWithNothingWritten)
{
    for (const StoreCase &c : storeCases()) {
        SCOPED_TRACE(c.store);
        TwoWorkstations w;
        const Save save = c.show(w.one.state());
        c.elsewhere(w.two.state());
        const QStringList stored = test::tableRows(w.one.db(), q(c.table));
        try {
            save();
            ADD_FAILURE() << "saved over the other workstation's change";
        } catch (const RecordChanged &e) {
            EXPECT_EQ(e.text(), q("记录已被其他工作站修改，未能保存，现显示已保存的内容"));
        }
        EXPECT_EQ(test::tableRows(w.one.db(), q(c.table)), stored) << "the other's change is kept";
        EXPECT_FALSE(c.edited(w.one.db()));

        // Shown again, as the window then shows them, the rows take the edit.
        const Save again = c.show(w.one.state());
        ASSERT_NO_THROW(again());
        EXPECT_TRUE(c.edited(w.one.db()));
    }
}

TEST(ChangedElsewhere, ASaveOverRowsNobodyChangedIsStoredAsBefore)
{
    for (const StoreCase &c : storeCases()) {
        for (const bool besides : {false, true}) {
            if (besides && !c.beside)
                continue;
            SCOPED_TRACE(std::string(c.store) + (besides ? " beside a change elsewhere" : ""));
            TwoWorkstations w;
            const Save save = c.show(w.one.state());
            if (besides)
                c.beside(w.two.state());
            ASSERT_NO_THROW(save());
            EXPECT_TRUE(c.edited(w.one.db()));
        }
    }
}
