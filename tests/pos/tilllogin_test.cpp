/*
 * Tests the cashier side of the till: the 26 help lines and the help window, TillLogin's list of
 * machines, the order of its checks against XSPOS_USER, and the login dialog Frmxs_PosXz. The
 * Cashiers fixture adds machine codes to XSPOS_SZ and writes passwords through PasswordHash::hash,
 * so check() compares against hashes made the same way it makes them. The dialog test drives real
 * widgets with QTest key clicks and one button click.
 */
#include "pos/tilllogin.h"
#include "tillfixtures.h"

#include "core/database.h"
#include "core/passwordhash.h"
#include "pos/ui/frmxs_poshelp.h"
#include "pos/ui/frmxs_posxz.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace jxc::test;

namespace {

TEST(TillKeyHelp, TheTwentySixLinesAsListed)
{
    const QStringList expected{
        q(" F1               系统帮助    "),
        q(" F2               进入此提示窗口"),
        q(" F3               换班结算"),
        q(" F4               提单/作废"),
        q(" -----------------------------------"),
        q(" F5               选择商品"),
        q(" F6               选择贵宾卡"),
        q(" F7               商品项删除"),
        q(" F8               废除当前单据"),
        q(" -----------------------------------"),
        q(" F9               当前商品折扣输入"),
        q(" F10              整单折扣"),
        q(" F11              购货/退货"),
        q(" F12              付款币种选择"),
        q(" -----------------------------------"),
        q(" Esc              退出"),
        q(" ↑↓             上下移动商品"),
        q(" PageUp           "),
        q(" PageDown         "),
        q(" -----------------------------------"),
        q(" 回车             商品条码输入"),
        q(" +                付款金额输入"),
        q(" *                商品数量输入"),
        q(" /                营业员编号输入"),
        q(" -----------------------------------"),
        q(" -                商品编号输入"),
    };
    // The lines are compared as a whole, then each line is checked to be a blank and 35 dashes
    // exactly when its 1-based position is a multiple of five.
    const QStringList lines = TillKeyHelpLines();
    EXPECT_EQ(lines, expected);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i] == q(" ") + QString(35, u'-'), (i + 1) % 5 == 0) << i + 1;

    // The help window shows the same list in List1, with the last of the 26 entries at index 25.
    FrmXs_PosHelp help;
    EXPECT_EQ(help.windowTitle(), q("收款机操作提示"));
    ASSERT_EQ(help.List1->count(), 26);
    EXPECT_EQ(help.List1->item(25)->text(), expected.last());
}

// Cashier rows are written through the program's own hash, as whoever keeps the table would.
class Cashiers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // B2 is inserted before A1 so that the sorted order of machines() can be seen; LS is
        // already in the empty database's XSPOS_SZ.
        db().exec(q("INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('B2', 7)"));
        db().exec(q("INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('A1', 3)"));
    }
    // Without a password the MM column is NULL rather than a hash of an empty string.
    void add(const char *id, const std::optional<QString> &password)
    {
        db().exec(q("INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES (?, ?, ?)"),
                  {q(id), q("收银员"), password ? QVariant(PasswordHash::hash(*password)) : QVariant()});
    }
    Database &db() { return t.db(); }
    TempDb t;
};

TEST_F(Cashiers, TheChecksInTheirOrder)
{
    EXPECT_EQ(TillLogin(db()).machines(), (QStringList{q("A1"), q("B2"), q("LS")}));
    // No cashier at all.
    TillLoginResult r = TillLogin(db()).check(q("LS"), q("01"), q("x"));
    EXPECT_EQ(r.message, q(" 系统没有设置收银人员"));
    EXPECT_EQ(r.icon, MessageIcon::Information);
    EXPECT_EQ(r.JQBH, q("LS"));

    add("01", q("secret"));
    add("01", q("other")); // the same number again: never compared
    add("Ab", q(""));      // an empty password is hashed like any other
    add("07", std::nullopt);
    const TillLogin login(db());
    struct Case {
        const char *what;
        QString machine;
        const char *number;
        const char *password;
        bool ok;
        const char *message;
    };
    // The cases follow the order of the checks: a machine must be chosen first, then the number
    // must match exactly (a trailing blank or different letter case fails), and only then is the
    // password compared with that of the first row.
    const QList<Case> cases{
        {"no machine chosen", QString(), "01", "secret", false, "请先选择机器代码"},
        {"the right password", q("A1"), "01", "secret", true, ""},
        {"a wrong password", q("A1"), "01", "secre", false, "密码错误,请重新输入"},
        {"the second row's password", q("A1"), "01", "other", false, "密码错误,请重新输入"},
        {"a trailing blank", q("A1"), "01 ", "secret", false, "系统无此收银人员的编号"},
        {"letter case counts", q("A1"), "AB", "", false, "系统无此收银人员的编号"},
        {"an empty password", q("B2"), "Ab", "", true, ""},
        {"a NULL password never matches", q("B2"), "07", "", false, "密码错误,请重新输入"},
    };
    for (const Case &c : cases) {
        r = login.check(c.machine, q(c.number), q(c.password));
        EXPECT_EQ(r.Bo_Cx, c.ok) << c.what;
        EXPECT_EQ(r.message, q(c.message)) << c.what;
        EXPECT_EQ(r.JQBH, c.machine) << c.what; // set whether or not the cashier passes
        // The icon is None when the login passes or when no machine was chosen, and Information
        // for every other refusal.
        EXPECT_EQ(r.icon, c.ok || c.machine.isNull() ? MessageIcon::None : MessageIcon::Information) << c.what;
    }
}

// Of two rows with one number the first entered is compared, also after its password changed,
// on either engine.
TEST_F(Cashiers, TheFirstEnteredOfTwoRowsWithOneNumberIsCompared)
{
    add("01", q("secret"));
    add("01", q("other"));
    add("00", q("x"));
    // MIN(rowid) over the whole table is the first row entered, the '01' row with "secret", so
    // only that row's password changes.
    db().exec(q("UPDATE XSPOS_USER SET MM = ? WHERE ID = '01' AND rowid = (SELECT MIN(rowid) FROM XSPOS_USER)"),
              {PasswordHash::hash(q("changed"))});
    const TillLogin login(db());
    // "changed" passes and "other", the second row's password, fails, so only the first row
    // entered is compared.
    EXPECT_TRUE(login.check(q("A1"), q("01"), q("changed")).Bo_Cx);
    EXPECT_FALSE(login.check(q("A1"), q("01"), q("other")).Bo_Cx);
}

TEST_F(Cashiers, TheDialogListsMachinesChoosesNoneAndLetsNoKeyPressAButton)
{
    add("01", q("secret"));
    Frmxs_PosXz dialog(db());
    EXPECT_EQ(dialog.windowTitle(), q("收银员登录"));
    // The combo box lists the three machines of the fixture with none chosen, so the user has to
    // pick one.
    ASSERT_EQ(dialog.Combo1->count(), 3);
    EXPECT_EQ(dialog.Combo1->currentIndex(), -1);
    EXPECT_EQ(dialog.Text2->echoMode(), QLineEdit::Password);
    dialog.show();
    dialog.Combo1->setCurrentIndex(1);
    dialog.Text1->setText(q("01"));
    dialog.Text2->setText(q("secret"));
    // Return, Enter and Escape go to both the password field and the dialog; none of them may
    // accept, reject or close it.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(dialog.Text2, k);
        QTest::keyClick(&dialog, k);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Bo_Cx);
    // Only Command1 runs the check; index 1 of the sorted list A1, B2, LS is B2, which is what
    // JQBH reports.
    dialog.Command1->click();
    EXPECT_TRUE(dialog.Bo_Cx);
    EXPECT_EQ(dialog.JQBH, q("B2"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
