// The settings windows that save their rows without the record bar, on two workstations: a save
// over rows the other stored since the window showed them is refused, nothing is written, and
// the window stays, showing what is stored; saved again from there, it takes the edit.
#include "core/appstate.h"
#include "core/numbering.h"
#include "core/settingscache.h"
#include "core/shownrows.h"
#include "core/ui/frmfz_djbh.h"
#include "core/ui/frmfzgsxx.h"
#include "core/ui/frmfzuser.h"
#include "core/ui/frmfzxtcssz.h"
#include "core/useradmin.h"

#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace jxc;

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

void click(QPushButton *button)
{
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

const QString Clerks = q("营业组");
// A row of the rights grid that is no heading.
constexpr int RightRow = 2;

struct WindowCase {
    const char *window;
    const char *table; // the table its save writes
    std::function<QWidget *(AppState &)> open;
    // Types the edit and presses the save.
    std::function<void(QWidget *)> save;
    // Whether the edit is stored.
    std::function<bool(Database &)> edited;
    // Another workstation stores a change of what the window shows.
    std::function<void(AppState &)> elsewhere;
    // What the window shows of that change, and what the other workstation stored.
    std::function<QString(QWidget *)> shows;
    const char *stored;
};

QTreeWidgetItem *numberingNode(FrmFz_DJBH *w, Database &db, const QString &qz)
{
    const QString name = db.scalar(q("SELECT BHMC FROM SysFzBh WHERE QZ = ?"), {qz}).toString();
    for (int i = 0; i < w->tree->topLevelItemCount(); ++i)
        if (w->tree->topLevelItem(i)->text(0) == name)
            return w->tree->topLevelItem(i);
    return nullptr;
}

const QList<WindowCase> &windowCases()
{
    static const QList<WindowCase> cases{
        {.window = "本公司信息",
         .table = "FZGsXx",
         .open = [](AppState &s) -> QWidget * { return new Frmfzgsxx(s); },
         .save =
             [](QWidget *w) {
                 auto *company = static_cast<Frmfzgsxx *>(w);
                 company->Text1(0)->setText(q("工作站一"));
                 click(company->CommandOK());
             },
         .edited = [](Database &db) { return db.scalar(q("SELECT GSMC FROM FZGsXx")).toString() == q("工作站一"); },
         // The row, which the fixture does not have yet.
         .elsewhere =
             [](AppState &s) {
                 s.db().updateOrInsert(q("UPDATE FZGsXx SET TEL = '0571-2'"), {},
                                       q("INSERT INTO FZGsXx (TEL) VALUES ('0571-2')"), {});
             },
         .shows = [](QWidget *w) { return static_cast<Frmfzgsxx *>(w)->Text1(4)->text(); },
         .stored = "0571-2"},
        {.window = "系统参数设置",
         .table = "SYSFZXX",
         .open = [](AppState &s) -> QWidget * { return new Frmfzxtcssz(s); },
         .save =
             [](QWidget *w) {
                 auto *settings = static_cast<Frmfzxtcssz *>(w);
                 settings->Text1()->setText(q("工作站一的帐本"));
                 click(settings->Command1());
             },
         .edited =
             [](Database &db) {
                 return db.scalar(q("SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = '帐本名称'")).toString() ==
                        q("工作站一的帐本");
             },
         // 舍去尾数
         .elsewhere = [](AppState &s) { s.db().exec(q("UPDATE SYSFZXX SET SYSTEXT = '2' WHERE SYSID = '分销系统'")); },
         .shows =
             [](QWidget *w) {
                 auto *settings = static_cast<Frmfzxtcssz *>(w);
                 for (int i = 0; i < 3; ++i)
                     if (settings->Option1(i)->isChecked())
                         return settings->Option1(i)->text();
                 return QString();
             },
         .stored = "舍去尾数"},
        {.window = "单据编号设定",
         .table = "SysFzBh",
         .open = [](AppState &s) -> QWidget * {
             auto *w = new FrmFz_DJBH(s);
             w->tree->setCurrentItem(numberingNode(w, s.db(), q("XS")));
             return w;
         },
         .save =
             [](QWidget *w) {
                 auto *numbering = static_cast<FrmFz_DJBH *>(w);
                 click(numbering->setButton); // 设置
                 numbering->prefixBox->setText(q("XS-"));
                 click(numbering->setButton); // 保存
             },
         .edited = [](Database &db) { return GetCurBH(db, q("XS")).startsWith(q("XS-")); },
         // A sale numbered meanwhile: the counter shown would give its number out again.
         .elsewhere = [](AppState &s) { GetNewBH(s.db(), q("XS")); },
         .shows = [](QWidget *w) { return static_cast<FrmFz_DJBH *>(w)->currentBox->text(); },
         .stored = "1"},
        {.window = "用户组权限",
         .table = "FzUserQx",
         .open = [](AppState &s) -> QWidget * { return new FrmFzUser(s, false, Clerks); },
         .save =
             [](QWidget *w) {
                 auto *rights = static_cast<FrmFzUser *>(w);
                 // 添加 of the row, 可用 to 禁止.
                 QTableWidgetItem *cell = rights->MSFlexGrid2()->item(RightRow, 2);
                 cell->setText(UserAdmin::QxText(0));
                 click(rights->Command1());
             },
         .edited = [](Database &db) { return UserAdmin(db, q("System")).rightsOf(Clerks)[RightRow].values[1] == 0; },
         .elsewhere =
             [](AppState &s) {
                 UserAdmin admin(s.db(), q("System"));
                 ShownRows shown;
                 QList<RightsRow> grid = admin.rightsOf(Clerks, &shown);
                 grid[RightRow].values[0] = 0; // 查询 of the same row
                 admin.saveGroupRights(Clerks, grid, shown);
             },
         .shows = [](QWidget *w) { return static_cast<FrmFzUser *>(w)->MSFlexGrid2()->item(RightRow, 1)->text(); },
         .stored = "禁止"},
    };
    return cases;
}

} // namespace

TEST(ChangedElsewhereWindows, ASaveOverRowsStoredElsewhereIsRefusedAndTheWindowShowsThem)
{
    for (const WindowCase &c : windowCases()) {
        SCOPED_TRACE(c.window);
        test::TempApp one;
        test::TempApp two(one.path());
        Ini_SysXx(one.state());
        Ini_SysXx(two.state());
        UserAdmin admin(one.db(), q("System"));
        ASSERT_TRUE(admin.addGroup(Clerks, admin.templateRights()).ok());

        const std::unique_ptr<QWidget> w(c.open(one.state()));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        c.elsewhere(two.state());
        const QStringList stored = test::tableRows(one.db(), q(c.table));

        test::SeenMessage said;
        test::recordNextMessage(said, w.get());
        c.save(w.get());
        if (!QTest::qWaitFor([&] { return said.seen; })) {
            ADD_FAILURE() << "nothing said; stored: " << test::tableRows(one.db(), q(c.table)).join(u'/').toStdString();
            continue;
        }
        EXPECT_EQ(said.text, q("记录已被其他工作站修改，未能保存，现显示已保存的内容"));
        EXPECT_EQ(said.icon, QMessageBox::Warning);
        EXPECT_EQ(test::tableRows(one.db(), q(c.table)), stored) << "nothing written";
        EXPECT_TRUE(w->isVisible()) << "the window stays";
        EXPECT_EQ(c.shows(w.get()), q(c.stored));

        // What it shows now is what it saves over: the edit is stored, the other's change kept.
        c.save(w.get());
        EXPECT_TRUE(c.edited(one.db()));
        EXPECT_EQ(c.shows(w.get()), q(c.stored));
    }
}
