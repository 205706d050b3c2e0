/*
 * Tests the receipt and payment voucher form: adding and editing a voucher through the toolbar
 * `bar`, the save's refusals, approval (SHDj) and reversal (TDDj), switching between the
 * unapproved and approved lists, deleting, and the query list. VoucherParts provides the database,
 * the file with its form fields, the bar whose AddSave, EditCancel, Delete and First clicks drive
 * the mode, and the recorded fileMessages and icons. Each TEST_P runs once per voucher kind
 * through INSTANTIATE_TEST_SUITE_P; each TEST_F runs on the fixture's default kind.
 */
#include "voucherfixture.h"

#include "controls/lookuplist.h"
#include "core/currency.h"
#include "documents/lines/voucherstore.h"
#include "support/injectedfault.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace jxc::test;

namespace {

// Dereferences the parse result without checking it, so only valid amount literals may be passed.
Currency money(const char *text)
{
    return *Currency::parse(q(text));
}

struct Fixture : VoucherParts, ::testing::Test {};

// VoucherParts is listed first and so is built before the gtest base. GetParam is still usable in
// this constructor, which builds the parts for the test's kind.
struct KindFixture : VoucherParts, ::testing::TestWithParam<VoucherKind> {
    KindFixture() : VoucherParts(GetParam()) {}
};

// Names each instance by its kind in the test names. Any kind other than Receipt is named Payment.
std::string kindName(const ::testing::TestParamInfo<VoucherKind> &info)
{
    return info.param == VoucherKind::Receipt ? "Receipt" : "Payment";
}

} // namespace

// What a new voucher stores, kind by kind: its type, side and settlement way, the amount on its
// side and 0 on the other, unapproved, and the blank boxes as each kind stores them.
TEST_P(KindFixture, NewVoucherStoresTheKindsValuesAndTheBlankBoxes)
{
    struct Expected {
        const char *number, *type, *side, *way, *amountColumn, *otherColumn, *emptyMemo;
    };
    // A receipt stores the amount in JFHJ and a payment in DFHJ, with 0 in the other column. An
    // empty memo is stored as "" for a receipt and as one blank for a payment.
    const Expected e = GetParam() == VoucherKind::Receipt
                           ? Expected{"SK0000001", "收款单", "应收凭证", "销售结算", "JFHJ", "DFHJ", ""}
                           : Expected{"FK0000001", "付款单", "应付凭证", "进货结算", "DFHJ", "JFHJ", " "};
    file.load();
    const QString number = addVoucher(q("1,500.00"));
    // If the save was refused, the bar is still in add mode and the joined messages say why.
    ASSERT_EQ(bar.mode(), ASDConFrmB::Mode::Browse) << fileMessages.join(u'|').toStdString();
    EXPECT_EQ(number, q(e.number));
    const auto row = voucher(number);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(q("PZLX")).toString(), q(e.type));
    EXPECT_EQ(row->value(q("PZXZ")).toString(), q(e.side));
    EXPECT_EQ(row->value(q("JSFS")).toString(), q(e.way));
    // 1,500.00 is read with its thousands comma and stored as 1500.
    EXPECT_EQ(Currency::fromDb(row->value(q(e.amountColumn))), money("1500"));
    EXPECT_EQ(Currency::fromDb(row->value(q(e.otherColumn))), Currency());
    EXPECT_EQ(row->value(q("SH")).toInt(), 0);
    EXPECT_EQ(row->value(q("QJ")).toInt(), 0);
    EXPECT_EQ(row->value(q("GZ")).toInt(), 0);
    EXPECT_EQ(row->value(q("KHBH")).toString(), q("K01"));
    EXPECT_EQ(row->value(q("RQ")).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(row->value(q("PZZY")).toString(), q(e.emptyMemo));
    EXPECT_EQ(row->value(q("GZBH")).toString(), QString());
    // GZBH is stored as an empty string, not as NULL.
    EXPECT_FALSE(row->value(q("GZBH")).isNull());
    EXPECT_EQ(row->value(q("JBRY")).toString(), QString());
    EXPECT_EQ(row->value(q("YWDH")).toString(), q(" "));
    EXPECT_EQ(row->value(q("JSPH")).toString(), q(" "));
    EXPECT_EQ(row->value(q("SRY")).toString(), q("System"));
    // Shown back as stored: the amount as a plain number.
    EXPECT_EQ(file.form.Tjsje, q("1500"));
    EXPECT_EQ(file.form.lblDH, number);
    // Exactly one number was taken from the counter by this save.
    EXPECT_EQ(counter(), 1);
}

TEST_P(KindFixture, TypedTextsAreStoredAndAMemoIsKeptAsTypedOrThroughNzStr)
{
    file.load();
    // The lambda fills the form's boxes before addVoucher saves the voucher.
    const QString number = addVoucher(q("88"), [](VoucherForm &f) {
        f.Text2 = q("HT-07");
        f.Text7 = q("XS0000003");
        f.Text4 = q(" 预付 ");
        f.GZBH = q("Z01");
        f.JBRY = q("张三");
        f.RQ = QDate(2026, 11, 30);
    });
    const auto row = voucher(number);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(q("YWDH")).toString(), q("HT-07"));
    EXPECT_EQ(row->value(q("JSPH")).toString(), q("XS0000003"));
    EXPECT_EQ(row->value(q("PZZY")).toString(), q(" 预付 "));
    EXPECT_EQ(row->value(q("GZBH")).toString(), q("Z01"));
    EXPECT_EQ(row->value(q("JBRY")).toString(), q("张三"));
    EXPECT_EQ(row->value(q("RQ")).toString(), q("2026-11-30"));
    // A memo of blanks: the receipt keeps it, the payment stores one blank.
    bar.click(ASDConFrmB::EditCancel);
    file.form.Text4 = q("   ");
    bar.click(ASDConFrmB::AddSave);
    EXPECT_EQ(voucher(number)->value(q("PZZY")).toString(), GetParam() == VoucherKind::Receipt ? q("   ") : q(" "));
}

// Control characters typed or pasted into the boxes (a NUL among them, which one engine cannot
// store) are dropped before the save: the voucher is stored the same on both engines and the
// number taken is the one stored.
TEST_P(KindFixture, ControlCharactersInTheBoxesAreDroppedSoTheSaveSucceeds)
{
    // Tests NUL, ESC, tab and BEL. All of them are removed, while the surrounding text is kept in
    // order.
    const QChar nul(0);
    file.load();
    const QString number = addVoucher(q("88"), [&](VoucherForm &f) {
        f.Text2 = q("HT") + nul + q("-07");
        f.Text7 = q("XS") + QChar(0x1b) + q("0003\t");
        f.Text4 = q("预") + nul + q("付") + QChar(0x7) + q("款");
    });
    ASSERT_EQ(bar.mode(), ASDConFrmB::Mode::Browse) << fileMessages.join(u'|').toStdString();
    EXPECT_TRUE(fileMessages.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
    const auto row = voucher(number);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(q("YWDH")).toString(), q("HT-07"));
    EXPECT_EQ(row->value(q("JSPH")).toString(), q("XS0003"));
    EXPECT_EQ(row->value(q("PZZY")).toString(), q("预付款"));
    // One number taken and one row stored, so a failed first attempt did not use up a number.
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(rowCount(q("FzCw_Pzk")), 1);
}

// The save's checks in their order; a refusal keeps the input in add mode and takes no number.
TEST_P(KindFixture, RefusedSavesSayWhyKeepTheInputAndTakeNoNumber)
{
    // The partner is checked before the amount, so a missing partner is reported even when the
    // amount is 0. An empty amount, text with no leading digits ("abc") and an amount too small to
    // count (0.00001) are all treated as zero. Then come the range check and the thousands-comma
    // rule. Each refusal shows one message with the Information icon.
    struct Case {
        const char *partner, *amount, *message;
        MessageIcon icon;
    } cases[] = {
        {"", "100", "请先输入客户编号", MessageIcon::Information},
        {"", "0", "请先输入客户编号", MessageIcon::Information},
        {"K01", "0", "结算金额为零", MessageIcon::Information},
        {"K01", "", "结算金额为零", MessageIcon::Information},
        {"K01", "abc", "结算金额为零", MessageIcon::Information},
        {"K01", "0.00001", "结算金额为零", MessageIcon::Information},
        {"K01", "1000000000000000", "金额超出范围", MessageIcon::Information},
        // A comma that separates no thousands is no number, not the digits before it.
        {"K01", "1,5", "金额必须是数字", MessageIcon::Information},
        {"K01", "1,2,3", "金额必须是数字", MessageIcon::Information},
    };
    file.load();
    for (const Case &c : cases) {
        fileMessages.clear();
        icons.clear();
        // 取消 on an empty list starts 添加 again.
        if (bar.mode() == ASDConFrmB::Mode::Browse)
            bar.click(ASDConFrmB::AddSave);
        // Each case sets its own partner and amount, and the memo shows that other input also
        // survives the refusal.
        file.form.KHBH = q(c.partner);
        file.form.Tjsje = q(c.amount);
        file.form.Text4 = q("备注");
        bar.click(ASDConFrmB::AddSave);
        ASSERT_EQ(fileMessages, QStringList{q(c.message)}) << c.amount;
        EXPECT_EQ(icons, QList<MessageIcon>{c.icon}) << c.amount;
        EXPECT_EQ(bar.mode(), ASDConFrmB::Mode::Add) << c.amount;
        EXPECT_EQ(file.form.Text4, q("备注")) << c.amount;
        EXPECT_EQ(file.form.Tjsje, q(c.amount)) << c.amount;
        EXPECT_EQ(counter(), 0) << c.amount;
        EXPECT_EQ(rowCount(q("FzCw_Pzk")), 0) << c.amount;
        // Leaves add mode so that the next case starts again from browse.
        bar.click(ASDConFrmB::EditCancel);
    }
}

// An amount is read from its leading number: "99.5元" stores 99.5, and a thousands comma is
// dropped. Up to four decimals are kept exactly, e.g. 922337203685.4775.
TEST_P(KindFixture, AmountsAreReadAsTheyBeginAndStoredExactly)
{
    struct Case {
        const char *typed, *stored, *shown;
    } cases[] = {
        {"-20", "-20", "-20"},
        {"1,500.00", "1500", "1500"},
        {"12.3456", "12.3456", "12.3456"},
        {"99.5元", "99.5", "99.5"},
        {"922337203685.4775", "922337203685.4775", "922337203685.4775"},
    };
    file.load();
    for (const Case &c : cases) {
        const QString number = addVoucher(q(c.typed));
        ASSERT_EQ(bar.mode(), ASDConFrmB::Mode::Browse) << c.typed;
        EXPECT_EQ(Currency::fromDb(voucher(number)->value(spec().amountField)), money(c.stored)) << c.typed;
        EXPECT_EQ(file.form.Tjsje, q(c.shown)) << c.typed;
    }
}

TEST_P(KindFixture, AnEditStoresTheCurrentOperatorAndLeavesNumberApprovalPostingAndPeriod)
{
    // Stored under the operator 张三, as the browse view shows. GZ and QJ are then set directly so
    // the test can show the edit leaves them alone.
    storeVoucher(q("X1"));
    db().exec(q("UPDATE FzCw_Pzk SET GZ = 1, QJ = 3 WHERE SYH = 'X1'"));
    file.load();
    EXPECT_EQ(file.form.Kpryname, q("张三"));
    bar.click(ASDConFrmB::EditCancel);
    // Entering edit replaces the shown operator with the current one, System, and that operator is
    // stored.
    EXPECT_EQ(file.form.Kpryname, q("System"));
    file.form.Tjsje = q("250");
    file.form.Text4 = q("改过");
    bar.click(ASDConFrmB::AddSave);
    ASSERT_EQ(bar.mode(), ASDConFrmB::Mode::Browse) << fileMessages.join(u'|').toStdString();
    const auto row = voucher(q("X1"));
    EXPECT_EQ(row->value(q("SRY")).toString(), q("System"));
    EXPECT_EQ(Currency::fromDb(row->value(spec().amountField)), money("250"));
    EXPECT_EQ(rowCount(q("FzCw_Pzk")), 1);
    EXPECT_EQ(row->value(q("SYH")).toString(), q("X1"));
    EXPECT_EQ(row->value(q("SH")).toInt(), 0);
    EXPECT_EQ(row->value(q("PZZY")).toString(), q("改过"));
    EXPECT_EQ(row->value(q("GZ")).toInt(), 1);
    EXPECT_EQ(row->value(q("QJ")).toInt(), 3);
}

TEST_P(KindFixture, AnEditedVoucherStoredWithoutANumberIsRefusedWithoutIcon)
{
    // A voucher with an empty number. An edit of it is refused with a message, no icon, and the
    // bar stays in edit mode.
    storeVoucher(QString());
    file.load();
    bar.click(ASDConFrmB::EditCancel);
    file.form.Tjsje = q("5");
    bar.click(ASDConFrmB::AddSave);
    EXPECT_EQ(fileMessages, QStringList{q("结算单号不能空白")});
    EXPECT_EQ(icons, QList<MessageIcon>{MessageIcon::None});
    EXPECT_EQ(bar.mode(), ASDConFrmB::Mode::Edit);
    // The stored amount is still the 1 that storeVoucher wrote, so nothing was saved.
    EXPECT_EQ(Currency::fromDb(voucher(QString())->value(spec().amountField)), money("1"));
}

TEST_P(KindFixture, ShowingAVoucherAndABlankOne)
{
    file.load();
    // An empty list: the next number previewed (none taken), today, 1 of 1.
    EXPECT_EQ(file.form.lblDH, spec().numberingKey + q("0000001"));
    EXPECT_EQ(file.form.RQ, QDate::currentDate());
    EXPECT_EQ(file.pageCur(), 1);
    EXPECT_EQ(file.pageSum(), 1);
    EXPECT_EQ(counter(), 0);

    // A partner that is not on file shows a single blank for its name.
    db().exec(q("INSERT INTO FzCw_Pzk (SYH, PZLX, RQ, KHBH, GZBH, JBRY, YWDH, JSPH, PZZY, JFHJ, DFHJ, SRY) VALUES "
                "(?, ?, '2026-12-02', 'GONE', 'Z01', '张三', '', 'XS1', '摘要', 15000000, 15000000, '李四')"),
              {q("A1"), spec().PZLX});
    file.load();
    const VoucherForm &f = file.form;
    EXPECT_EQ(f.lblDH, q("A1"));
    EXPECT_EQ(f.KHBH, q("GONE"));
    EXPECT_EQ(f.Lkhmc, q(" "));
    EXPECT_EQ(f.Text2, q(" "));
    EXPECT_EQ(f.Text7, q("XS1"));
    EXPECT_EQ(f.Text4, q("摘要"));
    EXPECT_EQ(f.GZBH, q("Z01"));
    EXPECT_EQ(f.JBRY, q("张三"));
    EXPECT_EQ(f.RQ, QDate(2026, 12, 2));
    EXPECT_EQ(f.Tjsje, q("1500"));
    EXPECT_EQ(f.Kpryname, q("李四"));
    EXPECT_EQ(file.pageCur(), 1);

    // 添加: a blank voucher counted after the last.
    bar.click(ASDConFrmB::AddSave);
    // The blank voucher previews the same first number because none has been taken yet. It is
    // counted as page 2 of 2.
    EXPECT_EQ(f.lblDH, spec().numberingKey + q("0000001"));
    EXPECT_EQ(f.KHBH, QString());
    EXPECT_EQ(f.Tjsje, QString());
    EXPECT_EQ(f.Kpryname, q("System"));
    EXPECT_EQ(file.pageCur(), 2);
    EXPECT_EQ(file.pageSum(), 2);
}

TEST_P(KindFixture, AnApprovalOrReversalWhoseListCannotBeReadAgainSaysItWasDone)
{
    storeVoucher(q("S1"));
    file.load();
    // The list is read with the partner's name, which the approval itself does not read.
    const QString partners = GetParam() == VoucherKind::Receipt ? q("JcxxKH") : q("JcxxCS");
    struct Step {
        const char *name;
        std::function<void()> before;
        std::function<void()> run;
        int SH;
        const char *said;
    };
    const Step steps[] = {
        {.name = "approval",
         .before = [] {},
         .run = [&] { file.SHDj(); },
         .SH = 1,
         .said = "审核已完成，但窗口未能刷新，请关闭窗口后重新打开。\n"},
        {.name = "reversal",
         .before = [&] { file.switchList(q("YHDJ")); },
         .run = [&] { file.TDDj(); },
         .SH = 0,
         .said = "退单已完成，但窗口未能刷新，请关闭窗口后重新打开。\n"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.before();
        fileMessages.clear();
        icons.clear();
        // The table is renamed only around the step, so voucher() and file.load() below read
        // normally again.
        db().exec(q("ALTER TABLE %1 RENAME TO gone").arg(partners));
        ASSERT_NO_THROW(s.run());
        db().exec(q("ALTER TABLE gone RENAME TO %1").arg(partners));
        // The flag was changed even though the refresh failed. The message starts with the
        // done-but-not-refreshed text, adds the reason after it, and uses the Exclamation icon.
        EXPECT_EQ(voucher(q("S1"))->value(q("SH")).toInt(), s.SH);
        ASSERT_EQ(fileMessages.size(), 1);
        EXPECT_TRUE(fileMessages[0].startsWith(q(s.said))) << fileMessages[0].toStdString();
        EXPECT_GT(fileMessages[0].size(), QString(q(s.said)).size()); // and why, below
        EXPECT_EQ(icons, QList<MessageIcon>{MessageIcon::Exclamation});
        // The window works again once the list can be read.
        file.load();
        EXPECT_EQ(file.list(), VoucherList::Unapproved);
    }
}

// A failure before the commit says the step was not done, and nothing is written.
TEST_F(Fixture, AnApprovalThatCannotBeStoredSaysItWasNotDone)
{
    storeVoucher(q("S1"));
    file.load();
    // The update of FzCw_Pzk is refused before the commit. The flag stays 0, and the message says
    // the approval was not done, with the Critical icon.
    InjectedFault refused(db(), {Write::Update, q("FzCw_Pzk")});
    ASSERT_NO_THROW(file.SHDj());
    EXPECT_EQ(voucher(q("S1"))->value(q("SH")).toInt(), 0);
    ASSERT_EQ(fileMessages.size(), 1);
    EXPECT_TRUE(fileMessages[0].startsWith(q("审核未完成："))) << fileMessages[0].toStdString();
    EXPECT_EQ(icons, QList<MessageIcon>{MessageIcon::Critical});
}

INSTANTIATE_TEST_SUITE_P(BothKinds, KindFixture, ::testing::Values(VoucherKind::Receipt, VoucherKind::Payment),
                         kindName);

// The right is checked before the list: without it the message is the same whether the list is
// empty or not. Each case builds its own VoucherParts p, apart from the fixture's own parts.
TEST_F(Fixture, ApprovalAsksForTheRightBeforeTheEmptyListAndChangesOnlyTheFlag)
{
    struct Case {
        bool right, empty, approve;
        const char *message;
        MessageIcon icon;
    } cases[] = {
        {false, true, true, "当前操作员无此权限", MessageIcon::Information},
        {false, false, false, "当前操作员无此权限", MessageIcon::Information},
        {true, true, true, "未核记录已空", MessageIcon::Exclamation},
        {true, true, false, "已核记录已空", MessageIcon::Exclamation},
    };
    for (const Case &c : cases) {
        VoucherParts p;
        // Sets the SecSH right on the 收款单 row of FzUserQx for this case.
        p.db().exec(q("UPDATE FzUserQx SET SecSH = ? WHERE XTMC = '收款单'"), {c.right ? 1 : 0});
        if (!c.empty)
            p.storeVoucher(q("S1"), !c.approve);
        p.file.load();
        if (!c.approve)
            p.file.switchList(q("YHDJ"));
        c.approve ? p.file.SHDj() : p.file.TDDj();
        EXPECT_EQ(p.fileMessages, QStringList{q(c.message)}) << c.message;
        EXPECT_EQ(p.icons, QList<MessageIcon>{c.icon}) << c.message;
        if (!c.empty) {
            EXPECT_EQ(p.voucher(q("S1"))->value(q("SH")).toBool(), !c.approve);
        }
    }

    storeVoucher(q("S1"));
    storeVoucher(q("S2"));
    file.load();
    bar.click(ASDConFrmB::First);
    // The row text before approving is compared with the text after it, with SH handled
    // separately, to show that approval changes only that flag.
    const QString before = rowText(q("S1"), {q("SH")});
    file.SHDj();
    EXPECT_TRUE(fileMessages.isEmpty()) << fileMessages.join(u'|').toStdString();
    EXPECT_EQ(voucher(q("S1"))->value(q("SH")).toInt(), 1);
    EXPECT_EQ(voucher(q("S2"))->value(q("SH")).toInt(), 0);
    EXPECT_EQ(rowText(q("S1"), {q("SH")}), before);
    // The start-up again: the unapproved list on its last voucher.
    EXPECT_EQ(file.list(), VoucherList::Unapproved);
    // After approving S1, only S2 is left unapproved, so it is shown as page 1 of 1.
    EXPECT_EQ(file.form.lblDH, q("S2"));
    EXPECT_EQ(file.pageSum(), 1);
}

TEST_F(Fixture, ReversalEndsOnTheUnapprovedListHoldingTheVoucherLast)
{
    storeVoucher(q("S1"));
    storeVoucher(q("S3"));
    storeVoucher(q("S2"), true);
    file.load();
    // The list key is matched case-insensitively: "yhdj" opens the approved list, which is
    // read-only and has AddSave disabled.
    file.switchList(q("yhdj"));
    EXPECT_EQ(file.list(), VoucherList::Approved);
    EXPECT_TRUE(bar.isReadOnly());
    EXPECT_FALSE(bar.buttonEnabled(ASDConFrmB::AddSave));
    EXPECT_EQ(file.listCaption(), q("已核"));
    EXPECT_EQ(file.form.lblDH, q("S2"));
    file.TDDj();
    EXPECT_EQ(file.list(), VoucherList::Unapproved);
    EXPECT_FALSE(bar.isReadOnly());
    EXPECT_EQ(file.listCaption(), q("未核"));
    // After the reversal, all three vouchers are on the unapproved list, which shows its last
    // page, S3, page 3 of 3.
    EXPECT_EQ(file.form.lblDH, q("S3"));
    EXPECT_EQ(file.pageCur(), 3);
    EXPECT_EQ(file.pageSum(), 3);
    EXPECT_EQ(voucher(q("S2"))->value(q("SH")).toInt(), 0);
}

TEST_F(Fixture, ApprovingDuringAddApprovesTheVoucherShownBeforeAndDropsTheInput)
{
    storeVoucher(q("S1"));
    file.load();
    // AddSave starts a new voucher. Approving in the middle of that approves S1, the voucher shown
    // before, drops the typed input, takes no number and adds no row.
    bar.click(ASDConFrmB::AddSave);
    file.form.KHBH = q("K01");
    file.form.Tjsje = q("70");
    file.SHDj();
    EXPECT_EQ(voucher(q("S1"))->value(q("SH")).toInt(), 1);
    EXPECT_EQ(bar.mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(rowCount(q("FzCw_Pzk")), 1);
    EXPECT_EQ(counter(), 0);
    // The unapproved list is empty now: a blank voucher.
    EXPECT_EQ(file.form.Tjsje, QString());
}

TEST_F(Fixture, SwitchingListsDropsAQueryFilterAndOtherKeysDoNothing)
{
    storeVoucher(q("S1"));
    storeVoucher(q("S2"));
    file.load();
    const SqlFilter base = bar.baseWhere();
    // narrowedBy adds a condition and its parameter to the base filter, and C_IniConFrm re-reads
    // the rows with it, leaving one row.
    bar.Str_CurWhere = base.narrowedBy(q("FzCw_Pzk.SYH = ?"), {q("S1")});
    bar.C_IniConFrm();
    EXPECT_EQ(bar.C_RS().RecordCount(), 1);
    // An unknown key keeps the current filter. Switching to a real list puts the base filter back.
    file.switchList(q("LM"));
    EXPECT_EQ(bar.C_RS().RecordCount(), 1);
    file.switchList(q("WHDJ"));
    EXPECT_EQ(bar.Str_CurWhere, base);
    EXPECT_EQ(bar.C_RS().RecordCount(), 2);
    // The payment's list shows none of the receipts.
    VoucherParts payment(VoucherKind::Payment);
    // A receipt row stored directly. The payment's base filter leaves it out by its type, so the
    // payment list has 0 rows.
    payment.db().exec(q("INSERT INTO FzCw_Pzk (SYH, PZLX, KHBH, JFHJ) VALUES ('S9', '收款单', 'K01', 10000)"));
    payment.file.load();
    EXPECT_EQ(payment.bar.C_RS().RecordCount(), 0);
}

TEST_F(Fixture, DeleteTakesTheVoucherWithItsLinesAlsoForANumberWithAQuote)
{
    // A number with a quote in it is deleted together with its lines, while the other voucher's
    // two lines remain.
    for (const QString &number : {q("S'1"), q("S2")}) {
        storeVoucher(number);
        db().exec(q("INSERT INTO FzCw_Pzkmx (SYH, ZZKM) VALUES (?, '1122'), (?, '2202')"), {number, number});
    }
    file.load();
    bar.click(ASDConFrmB::First);
    ASSERT_EQ(file.form.lblDH, q("S'1"));
    bar.click(ASDConFrmB::Delete);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
    EXPECT_FALSE(voucher(q("S'1")));
    EXPECT_EQ(db().scalar(q("SELECT count(*) FROM FzCw_Pzkmx WHERE SYH = ?"), {q("S'1")}).toInt(), 0);
    EXPECT_EQ(db().scalar(q("SELECT count(*) FROM FzCw_Pzkmx WHERE SYH = 'S2'")).toInt(), 2);
    // After the delete, the remaining voucher is shown and the list holds one page.
    EXPECT_EQ(file.form.lblDH, q("S2"));
    EXPECT_EQ(file.pageSum(), 1);
}

// The lines go first and the voucher after them: a failure at the voucher keeps both.
TEST_F(Fixture, ADeleteThatFailsAtTheVoucherKeepsItAndItsLines)
{
    storeVoucher(q("S1"));
    db().exec(q("INSERT INTO FzCw_Pzkmx (SYH, ZZKM) VALUES ('S1', '1122'), ('S1', '2202')"));
    file.load();
    bar.click(ASDConFrmB::First);
    const QString before = rowText(q("S1"));
    InjectedFault injected(db(), {Write::Delete, q("FzCw_Pzk")});
    bar.click(ASDConFrmB::Delete);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(rowText(q("S1")), before);
    EXPECT_EQ(db().scalar(q("SELECT count(*) FROM FzCw_Pzkmx WHERE SYH = 'S1'")).toInt(), 2);
    EXPECT_EQ(file.form.lblDH, q("S1"));

    // Once the fault is removed, the same click deletes both the voucher and its lines.
    injected.remove();
    bar.click(ASDConFrmB::Delete);
    EXPECT_FALSE(voucher(q("S1")));
    EXPECT_EQ(db().scalar(q("SELECT count(*) FROM FzCw_Pzkmx WHERE SYH = 'S1'")).toInt(), 0);
}

// 查询 lists the bar's rows in the bar's order, and a pick there is the voucher shown.
TEST_P(KindFixture, TheQueryListHoldsTheListsRowsAndAPickIsShown)
{
    storeVoucher(q("S2"));
    storeVoucher(q("S1"));
    storeVoucher(q("S3"), true);
    file.load();
    // The list is set up with the bar's current and base filters, order and key, so it holds what
    // the bar holds.
    LookupList list(app.state());
    list.CXMC = spec().lookupName;
    list.Cur_WHERE = bar.Str_CurWhere;
    list.Old_Where = bar.baseWhere();
    list.F_Order = bar.Str_Order;
    list.Str_Key = bar.Str_Key;
    list.Int_MSelect = 4;
    ASSERT_EQ(list.load(), QString());
    // Only the two unapproved vouchers are listed (S3 is approved). They are in number order, S1
    // before S2, even though S2 was stored first, and rows and columns count from 1.
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.cellText(1, 1), q("S1"));
    EXPECT_EQ(list.cellText(2, 1), q("S2"));
    QStringList captions;
    for (const auto &c : list.RS_Cx().columns)
        captions << c.CfieldName;
    EXPECT_TRUE(captions.contains(q("经办人"))) << captions.join(u',').toStdString();
    list.setCurrentRow(1);
    // Choosing row 1 picks S1, the key the form would then show.
    EXPECT_EQ(list.pickedKey().toString(), q("S1"));
}
