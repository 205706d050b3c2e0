// A window whose save was cut with the connection to the server, the commit on its way: the
// server may have stored the record or not, and the window cannot tell at once. It keeps what it
// sent and finds out, by itself once the server answers, and first of all when the operator saves
// again, closes or opens another list: a record stored is shown and never stored a second time,
// one not stored is saved once, under the number it took. Every window that saves a new record
// under a number it takes: the trade documents, the receipt and the payment, and the files.
#include "mainwindowtest.h"

#include "controls/asdconfrmb.h"
#include "controls/ui/recordbarwidget.h"
#include "documents/lines/ui/tradedocumentwindow.h"
#include "documents/purchase/purchasekind.h"
#include "documents/sales/saleskind.h"
#include "masterdata/stafffile.h"
#include "settlement/ui/frmxs_skd.h"
#include "settlement/ui/voucherwindow.h"
#include "settlement/voucherfile.h"
#include "support/connectioncutter.h"
#include "tradedocs/tradefixture.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace jxc;
using namespace jxc::test;

namespace {

const QString NotKnown = q("与数据库服务器的连接已断开，不能确定数据是否已保存，请检查后再继续");

QString storedBefore(const QString &number)
{
    return q("连接断开前已经保存（编号 %1），不再重复保存").arg(number);
}
const QString NotStored = q("连接已恢复：数据没有保存，可以重新保存");
const QString NotKnownYet = q("仍不能确定数据是否已保存，请在连接恢复后再试：\n与数据库服务器的连接已断开");

// The last number of the bar's numbering stored in the table it writes: another kind that keeps
// its records in the same table numbers them under another prefix.
QString lastNumberOf(Database &db, ASDConFrmB &bar)
{
    const QString prefix = db.scalar(q("SELECT QZMC FROM SysFzBh WHERE QZ = ?"), {bar.UC_BHMC}).toString();
    return db
        .scalar(q("SELECT MAX(%1) FROM %2 WHERE %1 LIKE ?").arg(bar.C_RS().keyColumn(), bar.C_RS().table()),
                {prefix + u'%'})
        .toString();
}

// A window that saves a new record under a number it takes, without its window: its record bar
// on a workstation of its own, whose connection goes through the cutter, and how its operator
// types a new record.
struct Saver {
    virtual ~Saver() = default;
    virtual ASDConFrmB &bar() = 0;
    virtual RecordedBarUi &ui() = 0;
    // The boxes of the new record, once 添加 was pressed.
    virtual void type() = 0;
    // The table it writes.
    QString table() { return bar().C_RS().table(); }
};

struct DocumentSaver : Saver {
    DocumentSaver(const DocumentKind &kind, const QString &database) : f(kind, database) { f.doc.load(); }
    ASDConFrmB &bar() override { return f.bar; }
    RecordedBarUi &ui() override { return f.barUi; }
    void type() override
    {
        f.doc.form.partnerCode = f.doc.kind().isSales() ? q("K01") : q("S01");
        f.doc.form.KPRQ = q("2026/12/05");
        f.typeLine(q("A01"), q("3"));
    }
    TradeFixture f;
};

// A file of the master data or the receipts over a bar on a workstation of its own.
template <typename File> struct FileSaver : Saver {
    template <typename... Args>
    FileSaver(const QString &database, std::function<void(File &)> typer, Args &&...args)
        : app(database), file(app.state(), b, std::forward<Args>(args)...), typing(std::move(typer))
    {
        Ini_SysXx(app.state());
        b.setUi(&barUi);
        file.load();
    }
    ASDConFrmB &bar() override { return b; }
    RecordedBarUi &ui() override { return barUi; }
    void type() override { typing(file); }
    TempApp app;
    ASDConFrmB b{app.state()};
    RecordedBarUi barUi;
    File file;
    std::function<void(File &)> typing;
};

struct SaverKind {
    const char *name;
    std::function<std::unique_ptr<Saver>(const QString &database)> open;
};

const SaverKind Savers[] = {
    {.name = "销货单",
     .open = [](const QString &d) { return std::make_unique<DocumentSaver>(salesKind(SalesKind::Bill), d); }},
    {.name = "销退单",
     .open = [](const QString &d) { return std::make_unique<DocumentSaver>(salesKind(SalesKind::Return), d); }},
    {.name = "进货单",
     .open = [](const QString &d) { return std::make_unique<DocumentSaver>(purchaseKind(PurchaseKind::Receipt), d); }},
    {.name = "进退单",
     .open = [](const QString &d) { return std::make_unique<DocumentSaver>(purchaseKind(PurchaseKind::Return), d); }},
    {.name = "收款单",
     .open =
         [](const QString &d) {
             return std::make_unique<FileSaver<VoucherFile>>(
                 d,
                 [](VoucherFile &v) {
                     v.form.KHBH = q("K01");
                     v.form.Tjsje = q("100");
                 },
                 VoucherKind::Receipt);
         }},
    {.name = "付款单",
     .open =
         [](const QString &d) {
             return std::make_unique<FileSaver<VoucherFile>>(
                 d,
                 [](VoucherFile &v) {
                     v.form.KHBH = q("S01");
                     v.form.Tjsje = q("80");
                 },
                 VoucherKind::Payment);
         }},
    {.name = "职员",
     .open =
         [](const QString &d) {
             // The code box keeps the number offered: the save takes it.
             return std::make_unique<FileSaver<StaffFile>>(d, [](StaffFile &s) { s.form.Text2 = q("王五"); });
         }},
};

// The books every window saves into (customer K01, supplier S01, goods A01 …), and a cutter in
// front of them.
class UnsureSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!onServerEngine())
            GTEST_SKIP() << "only a server connection can be cut";
        base.emplace(salesKind(SalesKind::Bill));
        cutter.emplace();
        database = cutter->settingsFile(db().scalar(q("SELECT current_database()")).toString());
    }
    Database &db() { return base->db(); }
    int count(const QString &table) { return db().scalar(q("SELECT count(*) FROM ") + table).toInt(); }
    int counter(ASDConFrmB &bar) { return test::counter(db(), bar.UC_BHMC); }
    static QStringList texts(const RecordedBarUi &ui)
    {
        QStringList out;
        for (const auto &[text, icon] : ui.messages)
            out << text;
        return out;
    }
    // The one message of a save whose commit was cut: nobody knows, a warning, the server's words
    // after it.
    static void expectNotKnown(const RecordedBarUi &ui)
    {
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].first.startsWith(NotKnown + u'\n')) << ui.messages[0].first.toStdString();
        EXPECT_EQ(ui.messages[0].second, MessageIcon::Exclamation);
    }
    // 添加, the record typed, and 保存 with its commit cut as `cut` says: the window says that it
    // cannot tell whether the record was stored, and stays in 添加 with what was typed.
    void saveCut(Saver &s, Cut cut)
    {
        s.bar().click(ASDConFrmB::AddSave);
        ASSERT_EQ(s.bar().mode(), ASDConFrmB::Mode::Add);
        s.type();
        // The first commit takes the number; the second stores the record.
        cutter->cutAt("COMMIT", cut, 1);
        s.bar().click(ASDConFrmB::AddSave);
        ASSERT_TRUE(cutter->hasCut());
        ASSERT_NO_FATAL_FAILURE(expectNotKnown(s.ui()));
        EXPECT_EQ(s.bar().mode(), ASDConFrmB::Mode::Add);
        EXPECT_TRUE(s.bar().unsure());
    }
    // The window stands on the record last stored, in browse, the set holding it as its last
    // of `inList`: 第 N 张 共计 N 张.
    static void expectShownLast(Saver &s, const QString &number, int inList)
    {
        EXPECT_EQ(s.bar().mode(), ASDConFrmB::Mode::Browse);
        EXPECT_EQ(s.bar().C_RS().key().toString(), number);
        EXPECT_EQ(s.bar().C_RS().RecordCount(), inList);
        EXPECT_EQ(s.bar().UCPageCur(), inList);
        EXPECT_EQ(s.bar().UCPageSum(), inList);
    }
    QString lastNumber(Saver &s) { return lastNumberOf(db(), s.bar()); }

    std::optional<TradeFixture> base;
    std::optional<ConnectionCutter> cutter;
    QString database;
};

// Left alone after a save whose commit was cut, the window finds out by itself once the server
// answers: it tries at once and again while the server is out of reach, nothing changing
// meanwhile. A record stored is shown, the set holding it (第 N 张 共计 N 张), and said so; one not
// stored stays in 添加 with what was typed, is said so, and is saved once under the number it
// took. While other workstations save without a pause, each save holding the writer lock a while as
// over a network, the window waits its turn among them and finds out soon all the same, never
// standing still for it.
TEST_F(UnsureSave, AWindowLeftAloneFindsOutOnceTheServerAnswers)
{
    for (const WatchLoad &load : WatchLoads) {
        for (const SaverKind &kind : Savers) {
            // Under load, one window is enough: the watch is the same.
            if (load.busyWriters > 0 && &kind != &Savers[0])
                continue;
            for (const CommitCut &c : CommitCuts) {
                SCOPED_TRACE(std::string(load.name) + ", " + kind.name + ", " + c.name);
                const std::unique_ptr<Saver> s = kind.open(database);
                const QString table = s->table();
                const int before = count(table);
                const int listed = s->bar().C_RS().RecordCount();
                cutter->refuseConnections(true);
                const int refused = cutter->refusedConnections();
                ASSERT_NO_FATAL_FAILURE(saveCut(*s, c.cut));
                const int taken = counter(s->bar());
                EXPECT_EQ(count(table), before + (c.stored ? 1 : 0));

                ASSERT_TRUE(QTest::qWaitFor([&] { return cutter->refusedConnections() >= refused + 2; }, AnswerMs));
                EXPECT_EQ(s->ui().messages.size(), 1);
                EXPECT_TRUE(s->bar().unsure());
                EXPECT_EQ(s->bar().mode(), ASDConFrmB::Mode::Add);
                {
                    std::optional<BusyWriters> others;
                    if (load.busyWriters > 0)
                        others.emplace(db().path(), load.busyWriters, load.hold);
                    const LongestPause pause;
                    cutter->refuseConnections(false);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->bar().unsure(); }, load.foundWithinMs))
                        << "not found out while other workstations saved " << (others ? others->committed() : 0)
                        << " times";
                    EXPECT_LT(pause.ms(), StillAtMostMs);
                    if (others) {
                        EXPECT_GT(others->committed(), 0);
                        EXPECT_EQ(others->errors(), QString()) << others->errors().toStdString();
                    }
                }
                ASSERT_EQ(s->ui().messages.size(), 2);
                EXPECT_EQ(s->ui().messages[1].second, MessageIcon::Information);
                if (c.stored) {
                    const QString number = lastNumber(*s);
                    EXPECT_EQ(s->ui().messages[1].first, storedBefore(number));
                    expectShownLast(*s, number, listed + 1);
                } else {
                    EXPECT_EQ(s->ui().messages[1].first, NotStored);
                    EXPECT_EQ(s->bar().mode(), ASDConFrmB::Mode::Add);
                    EXPECT_EQ(count(table), before);
                    s->bar().click(ASDConFrmB::AddSave);
                    EXPECT_EQ(s->ui().messages.size(), 2) << texts(s->ui()).join(u'\n').toStdString();
                    expectShownLast(*s, lastNumber(*s), listed + 1);
                }
                EXPECT_EQ(count(table), before + 1);
                // No second number was taken.
                EXPECT_EQ(counter(s->bar()), taken);
            }
        }
    }
}

// Saved again before the window has found out (the operator's Alt+S), the record is first read:
// one stored is shown and said so, and nothing is saved; one not stored is saved, once, under the
// number it took. While the server does not answer, saving again only says that nobody knows
// yet, and saves nothing.
TEST_F(UnsureSave, SavingAgainFirstReadsWhatBecameOfTheSave)
{
    for (const SaverKind &kind : Savers) {
        for (const CommitCut &c : CommitCuts) {
            for (const bool reachable : {true, false}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + c.name + (reachable ? "" : ", out of reach at first"));
                const std::unique_ptr<Saver> s = kind.open(database);
                const QString table = s->table();
                const int before = count(table);
                const int listed = s->bar().C_RS().RecordCount();
                // Out of reach from the cut on, so that the window has not found out by itself.
                cutter->refuseConnections(true);
                ASSERT_NO_FATAL_FAILURE(saveCut(*s, c.cut));
                const int taken = counter(s->bar());
                s->ui().messages.clear();
                if (!reachable) {
                    s->bar().click(ASDConFrmB::AddSave);
                    ASSERT_EQ(s->ui().messages.size(), 1);
                    EXPECT_TRUE(s->ui().messages[0].first.startsWith(NotKnownYet))
                        << s->ui().messages[0].first.toStdString();
                    EXPECT_FALSE(s->ui().messages[0].first.contains(q("未能保存")));
                    EXPECT_EQ(s->ui().messages[0].second, MessageIcon::Exclamation);
                    EXPECT_EQ(s->bar().mode(), ASDConFrmB::Mode::Add);
                    EXPECT_TRUE(s->bar().unsure());
                    s->ui().messages.clear();
                }
                // Saved again at once: the watch has had no turn.
                cutter->refuseConnections(false);
                s->bar().click(ASDConFrmB::AddSave);
                const QString number = lastNumber(*s);
                if (c.stored)
                    EXPECT_EQ(texts(s->ui()), QStringList{storedBefore(number)});
                else
                    EXPECT_EQ(texts(s->ui()), QStringList());
                expectShownLast(*s, number, listed + 1);
                EXPECT_FALSE(s->bar().unsure());
                EXPECT_EQ(count(table), before + 1);
                EXPECT_EQ(counter(s->bar()), taken);
            }
        }
    }
}

// Cancelled, or another list opened, before the window has found out: what the operator drops
// is read first. A record stored is shown, and nothing more is done; one not stored is dropped
// as asked.
TEST_F(UnsureSave, LeavingTheAddFirstReadsWhatBecameOfTheSave)
{
    const std::pair<const char *, std::function<void(DocumentSaver &)>> ways[] = {
        {"取消", [](DocumentSaver &s) { s.bar().click(ASDConFrmB::EditCancel); }},
        {"已核单据", [](DocumentSaver &s) { s.f.doc.switchList(q("YHDJ")); }},
    };
    for (const auto &[way, leave] : ways) {
        for (const CommitCut &c : CommitCuts) {
            SCOPED_TRACE(std::string(way) + ", " + c.name);
            DocumentSaver s(salesKind(SalesKind::Bill), database);
            const int before = count(q("Xs_xsd"));
            const int listed = s.bar().C_RS().RecordCount();
            cutter->refuseConnections(true);
            ASSERT_NO_FATAL_FAILURE(saveCut(s, c.cut));
            s.ui().messages.clear();
            cutter->refuseConnections(false);
            leave(s);
            EXPECT_FALSE(s.bar().unsure());
            if (c.stored) {
                EXPECT_EQ(texts(s.ui()), QStringList{storedBefore(lastNumber(s))});
                expectShownLast(s, lastNumber(s), listed + 1);
                EXPECT_EQ(s.f.doc.list(), DocumentList::Unapproved);
            } else {
                EXPECT_EQ(texts(s.ui()), QStringList());
                EXPECT_EQ(s.bar().mode(), ASDConFrmB::Mode::Browse);
            }
            EXPECT_EQ(count(q("Xs_xsd")), before + (c.stored ? 1 : 0));
        }
    }
}

// An edit whose commit was cut is known again as well: saved again, an edit the server stored is
// shown and said so, not refused as changed by another workstation ("未能保存"); one it did not
// store is saved.
TEST_F(UnsureSave, AnEditSavedAgainIsNotTakenForAnotherWorkstationsChange)
{
    for (const CommitCut &c : CommitCuts) {
        SCOPED_TRACE(c.name);
        DocumentSaver s(salesKind(SalesKind::Bill), database);
        const QString number = s.f.addDocument({{q("A01"), q("3")}});
        s.bar().click(ASDConFrmB::EditCancel);
        ASSERT_EQ(s.bar().mode(), ASDConFrmB::Mode::Edit);
        s.f.doc.form.BZ = q("改过");
        cutter->refuseConnections(true);
        cutter->cutAt("COMMIT", c.cut);
        s.bar().click(ASDConFrmB::AddSave);
        ASSERT_TRUE(cutter->hasCut());
        ASSERT_NO_FATAL_FAILURE(expectNotKnown(s.ui()));
        EXPECT_EQ(s.bar().mode(), ASDConFrmB::Mode::Edit);
        s.ui().messages.clear();
        cutter->refuseConnections(false);
        s.bar().click(ASDConFrmB::AddSave);
        EXPECT_EQ(texts(s.ui()), c.stored ? QStringList{storedBefore(number)} : QStringList())
            << texts(s.ui()).join(u'\n').toStdString();
        EXPECT_EQ(s.bar().mode(), ASDConFrmB::Mode::Browse);
        EXPECT_EQ(s.f.doc.form.BZ, q("改过"));
        EXPECT_EQ(db().scalar(q("SELECT BZ FROM Xs_xsd WHERE XSDH = ?"), {number}).toString(), q("改过"));
        EXPECT_EQ(db().scalar(q("SELECT count(*) FROM Xs_xsdmx WHERE XSDH = ?"), {number}).toInt(), 1);
    }
}

// The windows on screen: one that cannot tell whether its save was stored does not close, nor
// does the program end, before it has found out. Out of reach, the close only says so; stored,
// the record is said stored and the window goes; not stored, the window says so and stays, with
// what was typed, and goes when closed again.
class UnsureSaveWindows : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (!onServerEngine())
            GTEST_SKIP() << "only a server connection can be cut";
        MainWindowTest::SetUp();
        db().exec(q("INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K01', '华联商厦')"));
        cutter.emplace();
        own = connectThrough(*cutter, app.state());
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        if (own)
            app.state().Db_Jxc = std::move(own); // the cut connection goes while the cutter is there
    }
    int count(const QString &table) { return own->scalar(q("SELECT count(*) FROM ") + table).toInt(); }

    std::optional<ConnectionCutter> cutter;
    std::unique_ptr<Database> own;
};

TEST_F(UnsureSaveWindows, AWindowThatCannotTellDoesNotClose)
{
    // The window on screen and the frame the operator closes: a document in the main window's work
    // area, the receipt in a window of its own (the program opens it modally, so that the program
    // cannot end while it shows).
    struct Window {
        const char *name;
        const char *table;
        std::function<QWidget *()> open;
        std::function<void(QWidget *)> type;
    };
    const Window windows[] = {
        {.name = "销货单",
         .table = "Xs_xsd",
         .open = [this]() -> QWidget * { return open(q("销货单")); },
         .type =
             [](QWidget *frame) {
                 auto *sub = qobject_cast<QMdiSubWindow *>(frame);
                 qobject_cast<TradeDocumentWindow *>(sub->widget())->document().form.partnerCode = q("K01");
             }},
        {.name = "收款单",
         .table = "FzCw_Pzk",
         .open = [this]() -> QWidget * {
             auto *w = new FrmXs_Skd(app.state());
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             return w;
         },
         .type =
             [](QWidget *frame) {
                 VoucherFile &v = qobject_cast<VoucherWindow *>(frame)->file();
                 v.form.KHBH = q("K01");
                 v.form.Tjsje = q("100");
             }},
    };
    struct Closing {
        const char *name;
        bool programEnd;
    };
    const Closing closings[] = {{"the close box", false}, {"the end of the program", true}};
    for (const Window &w : windows) {
        for (const Closing &closing : closings) {
            if (closing.programEnd && std::string(w.name) != "销货单")
                continue;
            for (const CommitCut &c : CommitCuts) {
                SCOPED_TRACE(std::string(w.name) + ", " + closing.name + ", " + c.name);
                QPointer<QWidget> frame = w.open();
                ASSERT_NE(frame, nullptr);
                const auto close = [&] {
                    if (closing.programEnd)
                        main->close();
                    else
                        frame->close();
                };
                ASDConFrmB &bar = *frame->findChild<RecordBarWidget *>()->bar();
                const int before = count(q(w.table));
                bar.click(ASDConFrmB::AddSave);
                w.type(frame);
                cutter->refuseConnections(true);
                cutter->cutAt("COMMIT", c.cut, 1);
                EXPECT_TRUE(messageOf([&] { bar.click(ASDConFrmB::AddSave); }).text.startsWith(NotKnown + u'\n'));
                ASSERT_TRUE(bar.unsure());
                // What the server holds now; the window may go with its bar.
                const QString number = lastNumberOf(*own, bar);

                const Box outOfReach = messageOf(close);
                EXPECT_TRUE(outOfReach.text.startsWith(NotKnownYet)) << outOfReach.text.toStdString();
                ASSERT_TRUE(frame);
                EXPECT_TRUE(frame->isVisible());
                EXPECT_TRUE(main->isVisible());
                EXPECT_EQ(bar.mode(), ASDConFrmB::Mode::Add);

                cutter->refuseConnections(false);
                const Box found = messageOf(close);
                if (c.stored) {
                    EXPECT_EQ(found.text, storedBefore(number));
                } else {
                    EXPECT_EQ(found.text, NotStored);
                    ASSERT_TRUE(frame);
                    EXPECT_TRUE(frame->isVisible());
                    EXPECT_EQ(bar.mode(), ASDConFrmB::Mode::Add);
                    // Closed again, it goes with what was typed, as any window does.
                    EXPECT_FALSE(messageOf(close).shown);
                }
                ASSERT_TRUE(QTest::qWaitFor([&] { return !frame || !frame->isVisible(); }, AnswerMs));
                EXPECT_EQ(count(q(w.table)), before + (c.stored ? 1 : 0));
                if (!main->isVisible()) {
                    // The program ended: the next case starts it again.
                    main = std::make_unique<Mfrmqkjxc>(app.state(), registry);
                    main->show();
                    main->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
                }
            }
        }
    }
}

} // namespace
