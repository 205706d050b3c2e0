// Two workstations on one database file: approval against an edit, a second approval, a delete
// against an approval, and two processes saving receipts at once.
#include "voucherfixture.h"

#include "core/appstate.h"
#include "documents/lines/voucherstore.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Another workstation: its own connection, record bar and receipt window over the same file.
struct Workstation {
    explicit Workstation(const QString &path)
    {
        state.Str_DbPath = path;
        state.Db_Jxc = jxc::test::openDatabase(path);
        state.Str_UserName = q("System");
        state.Str_UserGroup = q("系统管理员组");
        barPtr = std::make_unique<ASDConFrmB>(state);
        barPtr->setUi(&ui);
        filePtr = std::make_unique<VoucherFile>(state, *barPtr, VoucherKind::Receipt);
        QObject::connect(filePtr.get(), &RecordFile::message, [this](const QString &text) { messages.append(text); });
    }
    // The bar and the file take the connection when they are made: after it is open.
    AppState state;
    MessageLog ui;
    std::unique_ptr<ASDConFrmB> barPtr;
    std::unique_ptr<VoucherFile> filePtr;
    ASDConFrmB &bar() { return *barPtr; }
    VoucherFile &file() { return *filePtr; }
    QStringList messages;
};

struct TwoWorkstations : VoucherParts, ::testing::Test {
    TwoWorkstations()
    {
        storeVoucher(q("S1"));
        db().exec(q("INSERT INTO FzCw_Pzkmx (SYH, ZZKM) VALUES ('S1', '1122')"));
        file.load();
        other.file().load();
    }
    Currency amount() { return Currency::fromDb(voucher(q("S1"))->value(q("JFHJ"))); }
    int approved() { return voucher(q("S1"))->value(q("SH")).toInt(); }

    Workstation other{app.state().Str_DbPath};
};

} // namespace

TEST_F(TwoWorkstations, AnEditOfAVoucherApprovedMeanwhileIsRefused)
{
    other.file().SHDj();
    bar.click(ASDConFrmB::EditCancel);
    file.form.Tjsje = q("999");
    bar.click(ASDConFrmB::AddSave);
    EXPECT_EQ(fileMessages, QStringList{q("单据已审核，不能修改或删除")});
    EXPECT_EQ(bar.mode(), ASDConFrmB::Mode::Edit);
    EXPECT_EQ(amount(), Currency::fromUnits(1));
    EXPECT_EQ(approved(), 1);
}

TEST_F(TwoWorkstations, AnApprovalBetweenTheCheckAndTheWriteRollsTheEditBack)
{
    bar.click(ASDConFrmB::EditCancel);
    file.form.Tjsje = q("999");
    // The other workstation approves after this one's checks, before its transaction.
    QObject::connect(&bar, &ASDConFrmB::UpdateEdit,
                     [this] { VoucherStore(*other.state.Db_Jxc).setApproved(q("S1"), true); });
    bar.click(ASDConFrmB::AddSave);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(q("单据已审核，不能修改或删除"))) << ui.messages[0].toStdString();
    EXPECT_EQ(bar.mode(), ASDConFrmB::Mode::Edit);
    EXPECT_EQ(amount(), Currency::fromUnits(1));
    EXPECT_EQ(approved(), 1);
}

// The other workstation's list was read before this one stored an edit: its 审核 would approve
// an amount it never showed. It is refused and shows the voucher as stored; 审核 pressed again
// over that approves it, the edit kept.
TEST_F(TwoWorkstations, AnApprovalFromAStaleListIsRefusedAndNeverUndoesAnEdit)
{
    bar.click(ASDConFrmB::EditCancel);
    file.form.Tjsje = q("300");
    file.form.Text4 = q("改过");
    bar.click(ASDConFrmB::AddSave);
    ASSERT_EQ(bar.mode(), ASDConFrmB::Mode::Browse);
    other.file().SHDj();
    EXPECT_EQ(other.messages, QStringList{q("记录已被其他工作站修改，未能审核，现显示已保存的内容")});
    EXPECT_EQ(approved(), 0);
    EXPECT_EQ(other.file().form.Tjsje, q("300"));
    EXPECT_EQ(other.file().form.Text4, q("改过"));

    other.messages.clear();
    other.file().SHDj();
    EXPECT_TRUE(other.messages.isEmpty()) << other.messages.join(u'|').toStdString();
    EXPECT_EQ(amount(), Currency::fromUnits(300));
    EXPECT_EQ(voucher(q("S1"))->value(q("PZZY")).toString(), q("改过"));
    EXPECT_EQ(approved(), 1);
}

// Both workstations press 修改 on the same receipt; the first stores another amount. The
// second's save of its memo would put the amount back: it is refused, and it shows the receipt
// as stored, out of 修改.
TEST_F(TwoWorkstations, AnEditOverAVoucherChangedElsewhereIsRefusedAndShowsTheStoredVoucher)
{
    bar.click(ASDConFrmB::EditCancel);
    other.bar().click(ASDConFrmB::EditCancel);
    file.form.Tjsje = q("300");
    bar.click(ASDConFrmB::AddSave);
    ASSERT_EQ(bar.mode(), ASDConFrmB::Mode::Browse);

    other.file().form.Text4 = q("别处");
    other.bar().click(ASDConFrmB::AddSave);
    EXPECT_EQ(other.ui.messages, QStringList{q("记录已被其他工作站修改，未能保存，现显示已保存的内容")});
    EXPECT_EQ(other.bar().mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(other.file().form.Tjsje, q("300"));
    EXPECT_EQ(amount(), Currency::fromUnits(300));
    EXPECT_EQ(voucher(q("S1"))->value(q("PZZY")).toString(), q("旧摘要"));
}

TEST_F(TwoWorkstations, ApprovingTwiceLeavesItApprovedWithoutError)
{
    file.SHDj();
    other.file().SHDj();
    EXPECT_TRUE(fileMessages.isEmpty());
    EXPECT_TRUE(other.messages.isEmpty());
    EXPECT_EQ(approved(), 1);
}

TEST_F(TwoWorkstations, ApprovingAVoucherDeletedMeanwhileSaysSoAndReopensTheList)
{
    other.bar().click(ASDConFrmB::Delete);
    ASSERT_FALSE(voucher(q("S1")));
    file.SHDj();
    EXPECT_EQ(fileMessages, QStringList{q("记录已被删除")});
    EXPECT_EQ(bar.C_RS().RecordCount(), 0);
    EXPECT_EQ(rowCount(q("FzCw_Pzk")), 0);
}

TEST_F(TwoWorkstations, DeletingOrEditingAVoucherApprovedOrDeletedMeanwhileIsRefused)
{
    other.file().SHDj();
    bar.click(ASDConFrmB::Delete);
    // A refusal, worded and marked as a save's refusal is: no failure prefix, no failure icon.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], q("单据已审核，不能修改或删除"));
    EXPECT_EQ(ui.icons[0], MessageIcon::Information);
    EXPECT_TRUE(voucher(q("S1")));
    EXPECT_EQ(rowCount(q("FzCw_Pzkmx")), 1);

    // Deleted at the other workstation: an edit says so and writes nothing back.
    VoucherStore(*other.state.Db_Jxc).remove(q("S1"));
    bar.click(ASDConFrmB::EditCancel);
    file.form.Tjsje = q("5");
    bar.click(ASDConFrmB::AddSave);
    EXPECT_EQ(fileMessages, QStringList{q("记录已被删除")});
    EXPECT_EQ(rowCount(q("FzCw_Pzk")), 0);
    // And a delete says so rather than reporting success.
    bar.click(ASDConFrmB::EditCancel);
    bar.click(ASDConFrmB::Delete);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1], q("记录已被删除"));
    EXPECT_EQ(ui.icons[1], MessageIcon::Information);
}

TEST(TwoProcesses, SavingReceiptsAtOnceGivesEveryReceiptItsOwnNumber)
{
    VoucherParts p;
    const QString program = QDir(binDir()).filePath(q("test_voucher_saver"));
    const QStringList args{jxc::test::databaseArgument(p.app.state().Str_DbPath), q("200")};
    QProcess a, b;
    a.start(program, args);
    b.start(program, args);
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    QSet<QString> numbers;
    for (QProcess *process : {&a, &b}) {
        const QStringList lines = QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 200);
        for (const QString &line : lines)
            numbers.insert(line);
    }
    EXPECT_EQ(numbers.size(), 400);
    EXPECT_EQ(p.rowCount(q("FzCw_Pzk")), 400);
    EXPECT_EQ(p.db().scalar(q("SELECT count(DISTINCT SYH) FROM FzCw_Pzk WHERE SYH LIKE 'SK%'")).toInt(), 400);
    EXPECT_EQ(p.counter(), 400);
}
