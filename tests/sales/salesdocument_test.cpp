// The sales document without its window: showing, saving, editing and deleting over the record
// bar, the tool bar by list, the totals display and the customer pick.
#include "salesfixtures.h"

#include "core/valuehelpers.h"
#include "documents/lines/tradedocumentstore.h"
#include "support/connectioncutter.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace jxc::test;

namespace {

// One stored sales line as the checks compare it: goods code, line number, quantity and location.
// The defaulted equality compares all four fields, with the quantity compared as an exact double,
// so EXPECT_EQ can compare whole lists of lines.
struct StoredLine {
    QString goods;
    int flh;
    double sl;
    QString location;
    friend bool operator==(const StoredLine &, const StoredLine &) = default;
};

// Google Test finds this printer through argument-dependent lookup and uses it in failure output
// instead of raw bytes. A line prints as, for example, "A01#1 x3 仓库".
void PrintTo(const StoredLine &l, std::ostream *os)
{
    *os << l.goods.toStdString() << '#' << l.flh << " x" << l.sl << ' ' << l.location.toStdString();
}

// Reads every line filed under one document number in line-number order, so a comparison also
// checks the numbering. A number with no lines gives an empty list.
QList<StoredLine> storedLines(Database &db, const QString &number)
{
    QList<StoredLine> out;
    for (const Row &r : db.select(q("SELECT SPBH, FLH, SL, HWMC FROM Xs_xsdmx WHERE XSDH = ? ORDER BY FLH"), {number}))
        out.append({r.value(0).toString(), r.value(1).toInt(), r.value(2).toDouble(), r.value(3).toString()});
    return out;
}

// Lines under no number or under a shared marker: a save must never leave any.
int strayLines(Database &db)
{
    // The NULL case needs its own IS NULL test, because in SQL a comparison with NULL never
    // matches.
    return db.scalar(q("SELECT count(*) FROM Xs_xsdmx WHERE XSDH IS NULL OR XSDH = '修改编号'")).toInt();
}

} // namespace

TEST(SalesSave, NewDocumentTakesItsNumberAndWritesHeaderAndLinesUnderIt)
{
    SalesFixture f;
    f.doc.load();
    // Opening leaves the record bar browsing, even when the list is empty.
    ASSERT_EQ(f.bar.mode(), ASDConFrmB::Mode::Browse);
    // Empty list: a blank document with the next number previewed, nothing taken.
    EXPECT_EQ(f.doc.form.DH, q("XS0000001"));
    EXPECT_EQ(counter(f.db(), q("XS")), 0);

    // AddSave toggles. The first click starts an add, and the second click while adding saves.
    f.click(ASDConFrmB::AddSave);
    EXPECT_TRUE(f.doc.isEditing());
    // A new document starts with the current user as its maker.
    EXPECT_EQ(f.doc.form.Kpryname, q("System"));
    f.doc.form.partnerCode = q("K01");
    f.doc.form.KPRQ = q("2026/12/05");
    // Twenty characters are typed here, and the stored and shown values later keep only the first
    // fifteen.
    f.doc.form.FPHM = q("12345678901234567890");
    f.doc.form.BZ = q("加急");
    f.doc.form.GZBH = q("Z01");
    f.doc.form.staffName = q("张三");
    // Totals follow the typing: goods 310 plus 13 % tax 40.30 gives 350.30, and the quantities 3 +
    // 4 give 7.
    f.typeLine(q("A01"), q("3"));
    f.typeLine(q("B02"), q("4"));
    EXPECT_EQ(f.doc.form.JSHJ, q("350.30"));
    EXPECT_EQ(f.doc.form.SL, q("7"));
    f.click(ASDConFrmB::AddSave);
    // On failure, every message text is streamed so the refusal can be read.
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    ASSERT_TRUE(f.barUi.messages.isEmpty());
    EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Browse);
    EXPECT_FALSE(f.doc.isEditing());

    // The number is only taken at the save, which moves the counter from 0 to 1.
    EXPECT_EQ(counter(f.db(), q("XS")), 1);
    const auto h = f.db().selectOne(q("SELECT * FROM Xs_xsd WHERE XSDH = 'XS0000001'"));
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->value(q("XSZT")).toInt(), 0);
    EXPECT_EQ(h->value(q("XSLB")).toInt(), 0);
    EXPECT_EQ(h->value(q("KHBH")).toString(), q("K01"));
    // A date typed with slashes is stored in dash form.
    EXPECT_EQ(h->value(q("KPRQ")).toString(), q("2026-12-05"));
    EXPECT_EQ(h->value(q("FPHM")).toString(), q("123456789012345"));
    EXPECT_EQ(h->value(q("BZ")).toString(), q("加急"));
    EXPECT_EQ(h->value(q("GZBH")).toString(), q("Z01"));
    EXPECT_EQ(h->value(q("XSRY")).toString(), q("张三"));
    // No location was typed, yet both the header and each line carry 仓库.
    EXPECT_EQ(h->value(q("HWMC")).toString(), q("仓库"));
    EXPECT_EQ(h->value(q("CZRY")).toString(), q("System"));
    EXPECT_EQ(Currency::fromDb(h->value(q("HKHJ"))), money("310"));
    EXPECT_EQ(Currency::fromDb(h->value(q("SKHJ"))), money("40.3"));
    EXPECT_EQ(Currency::fromDb(h->value(q("JSHJ"))), money("350.3"));
    // A new document is unapproved, so it has no approver.
    EXPECT_TRUE(h->value(q("SHRY")).isNull());

    // Lines are numbered 1, 2 in the order they were typed.
    const QList<StoredLine> expected{{q("A01"), 1, 3, q("仓库")}, {q("B02"), 2, 4, q("仓库")}};
    EXPECT_EQ(storedLines(f.db(), q("XS0000001")), expected);
    EXPECT_EQ(strayLines(f.db()), 0);

    // The stored document is shown again, with its totals.
    EXPECT_EQ(f.doc.form.DH, q("XS0000001"));
    EXPECT_EQ(f.doc.form.partnerName, q("华联商厦"));
    EXPECT_EQ(f.doc.form.FPHM, q("123456789012345"));
    EXPECT_EQ(f.doc.form.HKHJ, q("310.00"));
    EXPECT_EQ(f.doc.form.SKHJ, q("40.30"));
    EXPECT_EQ(f.doc.form.JSHJ, q("350.30"));
    EXPECT_EQ(f.doc.form.SL, q("7"));
    EXPECT_EQ(f.doc.pageCur(), 1);
    EXPECT_EQ(f.doc.pageSum(), 1);
}

// A refused customer must spend no number and write nothing, while leaving the add open for a
// retry.
TEST(SalesSave, EmptyCustomerIsRefusedBeforeAnyNumberIsTaken)
{
    SalesFixture f;
    f.doc.load();
    f.click(ASDConFrmB::AddSave);
    f.doc.form.BZ = q("留着");
    f.typeLine(q("A01"), q("1"));
    // A whitespace-only code is refused just like an empty one.
    for (const char *blank : {"", "   "}) {
        f.messages.clear();
        f.doc.form.partnerCode = q(blank);
        f.click(ASDConFrmB::AddSave);
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_EQ(f.messages[0].first, q("客户编号不能为空"));
        EXPECT_EQ(f.messages[0].second, MessageIcon::Exclamation);
        EXPECT_EQ(counter(f.db(), q("XS")), 0);
        EXPECT_EQ(countRows(f.db(), q("Xs_xsd")), 0);
        EXPECT_EQ(countRows(f.db(), q("Xs_xsdmx")), 0);
        // Still adding, with everything typed.
        EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Add);
        EXPECT_EQ(f.doc.form.BZ, q("留着"));
        EXPECT_EQ(f.model.cell(1, GridCol::SPBH), q("A01"));
    }
    // Once a customer is given, the same add saves and takes the first number, because the
    // refusals spent none.
    f.doc.form.partnerCode = q("K01");
    f.click(ASDConFrmB::AddSave);
    EXPECT_EQ(f.doc.form.DH, q("XS0000001"));
}

TEST(SalesSave, EditReplacesTheLinesUnderTheNumberAndTouchesNothingElse)
{
    SalesFixture f;
    f.doc.load();
    // addDocument adds and saves a document with the given goods and quantities, then returns its
    // number. The last one added stays shown.
    const QString first = f.addDocument({{q("A01"), q("1")}});
    const QString second = f.addDocument({{q("A01"), q("3")}, {q("B02"), q("4")}, {q("C03"), q("5")}});
    ASSERT_EQ(second, q("XS0000002"));
    // A line another workstation is writing without a number yet (as an older program would).
    f.db().exec(q("INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, SL) VALUES (NULL, 1, 'C03', 9)"));

    // Edit the second: the first line deleted, a quantity changed, a line added; 备注 emptied.
    f.click(ASDConFrmB::EditCancel);
    ASSERT_EQ(f.bar.mode(), ASDConFrmB::Mode::Edit);
    f.doc.form.BZ.clear();
    // Deleting row 1 (A01 × 3) moves B02 and C03 up to rows 1 and 2.
    f.model.moveTo(1, GridCol::SL);
    f.model.DelRow();
    // Row 2 is now C03, and its quantity changes from 5 to 6.
    f.model.moveTo(2, GridCol::SL);
    f.model.editorChanged(q("6"));
    // Pressing Enter from the last row's discount column opens a new row for the added line.
    f.model.moveTo(f.model.Rows() - 1, GridCol::ZK);
    f.model.EnterNext();
    f.typeLine(q("A01"), q("2"));
    // The user changes before the save, so the stored maker shows who saved the edit.
    f.state().Str_UserName = q("李四");
    f.doc.form.Kpryname = q("李四");
    f.click(ASDConFrmB::AddSave);
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    ASSERT_TRUE(f.barUi.messages.isEmpty());

    // The saved lines are renumbered 1 to 3 with no gaps.
    const QList<StoredLine> expected{
        {q("B02"), 1, 4, q("仓库")}, {q("C03"), 2, 6, q("仓库")}, {q("A01"), 3, 2, q("仓库")}};
    EXPECT_EQ(storedLines(f.db(), second), expected);
    // The first document's line is left as it was.
    EXPECT_EQ(storedLines(f.db(), first), (QList<StoredLine>{{q("A01"), 1, 1, q("仓库")}}));
    // The other workstation's line is neither stamped nor deleted; no marker rows.
    EXPECT_EQ(f.db().scalar(q("SELECT count(*) FROM Xs_xsdmx WHERE XSDH IS NULL")).toInt(), 1);
    EXPECT_EQ(f.db().scalar(q("SELECT count(*) FROM Xs_xsdmx WHERE XSDH = '修改编号'")).toInt(), 0);
    const auto h = f.db().selectOne(q("SELECT XSZT, CZRY, JSHJ, XSDH FROM Xs_xsd WHERE XSDH = ?"), {second});
    EXPECT_EQ(h->value(0).toInt(), 0);
    EXPECT_EQ(h->value(1).toString(), q("李四"));
    // 4 × 2.50 + 6 × 8.00 + 2 × 100.00 = 258.00, and 13 % on it.
    EXPECT_EQ(Currency::fromDb(h->value(2)), money("291.54"));
    // An edit spends no number.
    EXPECT_EQ(counter(f.db(), q("XS")), 2);
}

TEST(SalesSave, EditThatKeepsOptionalBoxesEmptyKeepsTheStoredValues)
{
    SalesFixture f;
    f.doc.load();
    f.click(ASDConFrmB::AddSave);
    f.doc.form.partnerCode = q("K01");
    f.doc.form.FPHM = q("F-1");
    f.doc.form.BZ = q("备注一");
    f.typeLine(q("A01"), q("1"));
    f.click(ASDConFrmB::AddSave);
    const QString number = f.doc.form.DH;

    f.click(ASDConFrmB::EditCancel);
    // Clearing these boxes during an edit does not clear them in the table.
    f.doc.form.FPHM.clear();
    f.doc.form.BZ.clear();
    f.click(ASDConFrmB::AddSave);
    const auto h = f.db().selectOne(q("SELECT FPHM, BZ, GZBH, XSRY FROM Xs_xsd WHERE XSDH = ?"), {number});
    EXPECT_EQ(h->value(0).toString(), q("F-1"));
    EXPECT_EQ(h->value(1).toString(), q("备注一"));
    // Boxes never filled are stored as NULL rather than as empty text.
    EXPECT_TRUE(h->value(2).isNull());
    EXPECT_TRUE(h->value(3).isNull());
}

TEST(SalesSave, NumberStaysSpentWhenTheSaveFails)
{
    SalesFixture f;
    // Another program stored XS0000001 without taking it from the numbering.
    makeSalesBill(f.db(), bill(q("XS0000001"), q("K01")));
    f.doc.load();
    f.click(ASDConFrmB::AddSave);
    f.doc.form.partnerCode = q("K01");
    f.typeLine(q("A01"), q("1"));
    // The save takes XS0000001 from the counter and collides with the stored header.
    f.click(ASDConFrmB::AddSave);
    // The collision is reported on the record bar, and the add stays open.
    ASSERT_EQ(f.barUi.messages.size(), 1);
    EXPECT_EQ(f.barUi.messages[0].first, q("编号重复"));
    EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Add);
    // The taken number stays spent even though nothing was stored under it.
    EXPECT_EQ(counter(f.db(), q("XS")), 1);
    // The failed save left no line under the colliding number, either its own or a marker row.
    EXPECT_EQ(storedLines(f.db(), q("XS0000001")), QList<StoredLine>{});
    EXPECT_EQ(strayLines(f.db()), 0);
    // The next save takes the number after it.
    f.click(ASDConFrmB::AddSave);
    EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(f.doc.form.DH, q("XS0000002"));
    EXPECT_EQ(storedLines(f.db(), q("XS0000002")), (QList<StoredLine>{{q("A01"), 1, 1, q("仓库")}}));
}

TEST(SalesSave, ApprovedMeanwhileRefusesEditAndDelete)
{
    SalesFixture f;
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("1")}});
    // Gives the posting a stock row for A01.
    makeLedgerRow(f.db(), stock(q("A01"), 10));
    // Another workstation approves the document shown here.
    {
        // A second connection to the same database path. The scope closes it before this window
        // acts.
        auto other = jxc::test::openDatabase(f.state().Str_DbPath);
        other->exec(q("UPDATE Xs_xsd SET XSZT = 1, SHRY = '王五' WHERE XSDH = ?"), {number});
        postDocument(*other, q("XS"), true, number);
    }
    // This snapshot lets the checks prove that the refused edit and delete left the books
    // untouched.
    const QString books = booksSnapshot(f.db());

    f.click(ASDConFrmB::EditCancel);
    f.model.moveTo(1, GridCol::SL);
    f.model.editorChanged(q("5"));
    f.click(ASDConFrmB::AddSave);
    // The approval is found at save time, not when 修改 was pressed, and the window stays in Edit.
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0].first, q("单据已审核，不能修改或删除"));
    EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Edit);
    EXPECT_EQ(booksSnapshot(f.db()), books);
    f.click(ASDConFrmB::EditCancel);

    // Delete is refused on the record bar, while the save's refusal above came through the
    // document's messages.
    f.click(ASDConFrmB::Delete);
    // A refusal, worded and marked as the save's refusal above is.
    ASSERT_EQ(f.barUi.messages.size(), 1);
    EXPECT_EQ(f.barUi.messages[0].first, q("单据已审核，不能修改或删除"));
    EXPECT_EQ(f.barUi.messages[0].second, MessageIcon::Information);
    EXPECT_EQ(booksSnapshot(f.db()), books);

    // Inside the transaction the store refuses too, whatever the window saw before.
    TradeDocumentStore store(f.db(), salesKind(SalesKind::Bill));
    Transaction tx(f.db());
    EXPECT_THROW(store.replaceLines(number, {}, {}), DocumentApproved);
    EXPECT_THROW(store.deleteLines(number), DocumentApproved);
}

// Two workstations show the same unapproved bill and press 修改. The first changes a quantity
// from 1 to 3 and saves; the second, still showing 1, types a 备注 and saves. Its save would put
// the quantity back: it is refused, the first's change stays, and the second shows the bill as
// stored, out of 修改. Saved again from there, the 备注 goes in beside the quantity 3. A line
// changed elsewhere without its header refuses the save as well.
TEST(SalesSave, ASaveOverABillChangedElsewhereKeepsTheOthersChange)
{
    // The same refusal text is expected at both refusals below.
    const QString changed = q("记录已被其他工作站修改，未能保存，现显示已保存的内容");
    SalesFixture f;
    f.doc.load();
    const QString number = f.addDocument({{q("C03"), q("1")}});
    // A second fixture over the same database as f, standing in for the other workstation.
    SalesFixture other(SalesKind::Bill, f);
    other.doc.load();
    // Both windows now show the same bill.
    ASSERT_EQ(other.doc.form.DH, number);
    f.click(ASDConFrmB::EditCancel);
    other.click(ASDConFrmB::EditCancel);

    f.model.moveTo(1, GridCol::SL);
    f.model.editorChanged(q("3"));
    f.click(ASDConFrmB::AddSave);
    ASSERT_TRUE(f.messages.isEmpty() && f.barUi.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    const QList<StoredLine> three{{q("C03"), 1, 3, q("仓库")}};
    ASSERT_EQ(storedLines(f.db(), number), three);
    // Keeps the total after the first save, so the refused save can be shown to leave it alone.
    const QVariant total = f.db().scalar(q("SELECT JSHJ FROM Xs_xsd WHERE XSDH = ?"), {number});

    other.doc.form.BZ = q("B");
    other.click(ASDConFrmB::AddSave);
    ASSERT_EQ(other.barUi.messages.size(), 1);
    EXPECT_EQ(other.barUi.messages[0].first, changed);
    EXPECT_TRUE(other.messages.isEmpty()) << other.texts().join(u'|').toStdString();
    // The refused save wrote nothing: the quantity, the total and the empty 备注 all stay as f
    // stored them.
    EXPECT_EQ(storedLines(f.db(), number), three);
    EXPECT_EQ(f.db().scalar(q("SELECT JSHJ FROM Xs_xsd WHERE XSDH = ?"), {number}), total);
    EXPECT_TRUE(f.db().scalar(q("SELECT BZ FROM Xs_xsd WHERE XSDH = ?"), {number}).toString().isEmpty());
    // The refusal drops the edit and reloads the stored bill, so the typed 备注 is gone and the
    // quantity 3 shows.
    EXPECT_EQ(other.bar.mode(), ASDConFrmB::Mode::Browse);
    EXPECT_FALSE(other.doc.isEditing());
    EXPECT_EQ(other.doc.form.SL, q("3"));
    EXPECT_EQ(other.doc.form.BZ, QString());
    EXPECT_EQ(f.doc.form.SL, q("3"));

    // Edited again from the reloaded bill, the save goes through. The message count stays at 1,
    // which shows no new refusal.
    other.click(ASDConFrmB::EditCancel);
    other.doc.form.BZ = q("B");
    other.click(ASDConFrmB::AddSave);
    EXPECT_EQ(other.barUi.messages.size(), 1);
    EXPECT_EQ(storedLines(f.db(), number), three);
    EXPECT_EQ(f.db().scalar(q("SELECT BZ FROM Xs_xsd WHERE XSDH = ?"), {number}).toString(), q("B"));

    // Only a line changed elsewhere, its header as it was.
    other.click(ASDConFrmB::EditCancel);
    // Only a line changes here; the header is untouched, so the check covers lines as well as
    // headers.
    f.db().exec(q("UPDATE Xs_xsdmx SET SPPC = '批次2' WHERE XSDH = ?"), {number});
    other.doc.form.BZ = q("C");
    other.click(ASDConFrmB::AddSave);
    // The earlier refusal is still in the list, so this refusal is the second entry.
    ASSERT_EQ(other.barUi.messages.size(), 2);
    EXPECT_EQ(other.barUi.messages[1].first, changed);
    EXPECT_EQ(f.db().scalar(q("SELECT BZ FROM Xs_xsd WHERE XSDH = ?"), {number}).toString(), q("B"));
    EXPECT_EQ(f.db().scalar(q("SELECT SPPC FROM Xs_xsdmx WHERE XSDH = ?"), {number}).toString(), q("批次2"));
    EXPECT_EQ(other.bar.mode(), ASDConFrmB::Mode::Browse);
}

TEST(SalesSave, DeleteRemovesHeaderAndLinesAndCountsDown)
{
    SalesFixture f;
    f.doc.load();
    const QString first = f.addDocument({{q("A01"), q("1")}});
    const QString second = f.addDocument({{q("B02"), q("2")}, {q("C03"), q("1")}});
    // The second document is shown as page 2 of 2.
    ASSERT_EQ(f.doc.pageSum(), 2);
    // Delete removes the shown document, header and lines together.
    f.click(ASDConFrmB::Delete);
    EXPECT_EQ(countRows(f.db(), q("Xs_xsd")), 1);
    EXPECT_EQ(storedLines(f.db(), second), QList<StoredLine>{});
    EXPECT_EQ(storedLines(f.db(), first).size(), 1);
    // The bar falls back to the remaining document.
    EXPECT_EQ(f.doc.form.DH, first);
    EXPECT_EQ(f.doc.pageCur(), 1);
    EXPECT_EQ(f.doc.pageSum(), 1);
}

TEST(SalesSave, ReturnStoresItsKindOnAddAndEdit)
{
    SalesFixture f(SalesKind::Return);
    f.doc.load();
    // A return previews numbers with its own XT prefix.
    EXPECT_EQ(f.doc.form.DH, q("XT0000001"));
    const QString number = f.addDocument({{q("A01"), q("2")}});
    EXPECT_EQ(number, q("XT0000001"));
    // XSLB 1 marks a return, and 0 a bill.
    EXPECT_EQ(f.db().scalar(q("SELECT XSLB FROM Xs_xsd WHERE XSDH = ?"), {number}).toInt(), 1);
    // With XSLB set back to 0 the document drops out of the return's list, since the list is
    // filtered by kind.
    f.db().exec(q("UPDATE Xs_xsd SET XSLB = 0 WHERE XSDH = ?"), {number});
    f.doc.load(); // the bill it now is drops out of the return's list
    EXPECT_EQ(f.bar.C_RS().RecordCount(), 0);
    f.db().exec(q("UPDATE Xs_xsd SET XSLB = 1 WHERE XSDH = ?"), {number});
    f.doc.load();
    f.click(ASDConFrmB::EditCancel);
    f.click(ASDConFrmB::AddSave);
    // An edit save writes the return's kind again.
    EXPECT_EQ(f.db().scalar(q("SELECT XSLB FROM Xs_xsd WHERE XSDH = ?"), {number}).toInt(), 1);
    // Returns draw on their own counter, so the XS counter stays at 0.
    EXPECT_EQ(counter(f.db(), q("XS")), 0);
}

TEST(SalesShow, DocumentAndBlankRecordFillTheForm)
{
    SalesFixture f;
    // The header is stored without a date.
    makeSalesBill(f.db(), bill(q("XS0000007"), q("K01"), QVariant()));
    // K99 is not on the customer file.
    makeSalesBill(f.db(), bill(q("XS0000008"), q("K99"), QDate(2026, 12, 9)));
    f.db().exec(q("UPDATE Xs_xsd SET CZRY = '甲', SHRY = '乙', GZBH = 'Z1', XSRY = '张三' WHERE XSDH = 'XS0000007'"));
    f.doc.load();
    // The last document: customer not on file, so no name.
    EXPECT_EQ(f.doc.form.DH, q("XS0000008"));
    EXPECT_EQ(f.doc.form.partnerCode, q("K99"));
    EXPECT_EQ(f.doc.form.partnerName, QString());
    EXPECT_EQ(f.doc.form.KPRQ, q("2026/12/09"));
    // The price memory customer is set before moving, so the check at 372 shows that moving clears
    // it.
    f.model.setStr_Khbh(q("K99"));
    f.click(ASDConFrmB::Previous);
    EXPECT_EQ(f.doc.form.DH, q("XS0000007"));
    EXPECT_EQ(f.model.Str_Khbh(), QString()); // until a customer is picked
    EXPECT_EQ(f.doc.form.partnerName, q("华联商厦"));
    // A document stored with no date shows today's date.
    EXPECT_EQ(f.doc.form.KPRQ, DateText(QDate::currentDate())); // no date shows today
    EXPECT_EQ(f.doc.form.Kpryname, q("甲"));
    EXPECT_EQ(f.doc.form.Shryname, q("乙"));
    EXPECT_EQ(f.doc.form.GZBH, q("Z1"));
    EXPECT_EQ(f.doc.form.staffName, q("张三"));
    EXPECT_EQ(f.doc.pageCur(), 1);
    EXPECT_EQ(f.doc.pageSum(), 2);

    // Set again here, so the check at 392 shows that a blank record clears it too.
    f.model.setStr_Khbh(q("K01"));
    f.click(ASDConFrmB::AddSave);
    EXPECT_EQ(f.doc.form.DH, q("XS0000001")); // previewed, not taken
    EXPECT_EQ(counter(f.db(), q("XS")), 0);
    EXPECT_EQ(f.doc.form.partnerCode, QString());
    EXPECT_EQ(f.doc.form.GZBH, QString());
    EXPECT_EQ(f.doc.form.HKHJ, QString());
    EXPECT_EQ(f.doc.form.SL, QString());
    EXPECT_EQ(f.doc.form.Kpryname, q("System"));
    EXPECT_EQ(f.doc.form.Shryname, QString());
    EXPECT_EQ(f.model.Str_Khbh(), QString());
    EXPECT_EQ(f.doc.pageCur(), 2); // the bar stood on 1 of 2
    EXPECT_EQ(f.doc.pageSum(), 3);
}

// Opening reads the line defaults once for the set-up and its first record; every record shown
// after that reads them again, so a change made elsewhere reaches the next record.
TEST(SalesShow, DefaultsChangedElsewhereReachTheNextRecordShown)
{
    SalesFixture f;
    makeSalesBill(f.db(), bill(q("XS0000007"), q("K01"), QVariant()));
    makeSalesBill(f.db(), bill(q("XS0000008"), q("K01"), QVariant()));
    // The 折扣 row under the XS prefix feeds the line defaults' discount.
    f.db().exec(q("UPDATE SysFzCs SET CsSing = 80 WHERE QZ = 'XS' AND CSMC = '折扣'"));
    f.doc.load();
    EXPECT_EQ(f.model.defaults().discount, 80);
    f.db().exec(q("UPDATE SysFzCs SET CsSing = 70 WHERE QZ = 'XS' AND CSMC = '折扣'"));
    f.click(ASDConFrmB::Previous);
    EXPECT_EQ(f.model.defaults().discount, 70);
    f.db().exec(q("UPDATE SysFzCs SET CsSing = 60 WHERE QZ = 'XS' AND CSMC = '折扣'"));
    f.click(ASDConFrmB::AddSave); // a blank record reads them too
    EXPECT_EQ(f.model.defaults().discount, 60);
}

TEST(SalesShow, CustomerPickSetsThePriceMemoryCustomerAndTheName)
{
    SalesFixture f;
    f.doc.load();
    f.click(ASDConFrmB::AddSave);
    f.doc.partnerPicked(q("K01"), q("华联商厦"));
    EXPECT_EQ(f.model.Str_Khbh(), q("K01"));
    EXPECT_EQ(f.doc.form.partnerName, q("华联商厦"));
    // A pick with a null name leaves the name box empty.
    f.doc.partnerPicked(q("K02"), QVariant());
    EXPECT_EQ(f.model.Str_Khbh(), q("K02"));
    EXPECT_EQ(f.doc.form.partnerName, QString());
    // cutFphm keeps the first fifteen characters, as a save does.
    EXPECT_EQ(TradeDocument::cutFphm(q("1234567890123456")), q("123456789012345"));
}

TEST(SalesShow, TotalsDisplay)
{
    // Money shows thousands separators and two decimals, and -12.345 is rounded to -12.35.
    const std::pair<const char *, const char *> money_[] = {
        {"0", "0.00"}, {"1234567.5", "1,234,567.50"}, {"-12.345", "-12.35"}, {"999", "999.00"}};
    for (const auto &[value, shown] : money_)
        EXPECT_EQ(TradeDocument::moneyText(money(value)), q(shown)) << value;
    // Quantities drop trailing zeros and never use exponent form. 0.1 + 0.2 shows as 0.3, -0.0 as
    // 0, and 16777217 shows as 16777216, the value a single-precision float holds for it.
    const std::pair<double, const char *> quantities[] = {{2.5, "2.5"},
                                                          {3, "3"},
                                                          {0, "0"},
                                                          {0.1 + 0.2, "0.3"},
                                                          {-1.25, "-1.25"},
                                                          {1234567, "1234567"},
                                                          {12345678, "12345678"},
                                                          {16777217, "16777216"},
                                                          {-0.0, "0"},
                                                          {1e-5, "0.00001"}};
    for (const auto &[value, shown] : quantities)
        EXPECT_EQ(TradeDocument::quantityText(value), q(shown)) << value;
}

TEST(SalesToolbar, ListsDecideTheButtons)
{
    // The same checks run with and without the cost right. Only the columns button should differ.
    for (bool seeCosts : {true, false}) {
        SalesFixture f;
        setRights(f.db(), q("销货单"), true, seeCosts);
        f.doc.load();
        // The window opens on the unapproved list.
        EXPECT_EQ(f.doc.list(), DocumentList::Unapproved);
        EXPECT_TRUE(f.doc.approveEnabled());
        EXPECT_FALSE(f.doc.reverseEnabled());
        // The columns button follows the cost right while on the unapproved list.
        EXPECT_EQ(f.doc.columnsEnabled(), seeCosts);
        EXPECT_TRUE(f.doc.defaultsEnabled());
        EXPECT_EQ(f.doc.listCaption(), q("未核"));
        EXPECT_EQ(f.doc.listPicture(), 2);
        EXPECT_EQ(f.doc.title(), q("销售发货（销货单）"));
        EXPECT_FALSE(f.bar.isReadOnly());

        // YHDJ switches to the approved list. The bar there is read-only, approving is off and
        // reversing is on.
        f.doc.switchList(q("YHDJ"));
        EXPECT_EQ(f.doc.list(), DocumentList::Approved);
        EXPECT_FALSE(f.doc.approveEnabled());
        EXPECT_TRUE(f.doc.reverseEnabled());
        EXPECT_FALSE(f.doc.columnsEnabled());
        EXPECT_FALSE(f.doc.defaultsEnabled());
        EXPECT_EQ(f.doc.listCaption(), q("已核"));
        EXPECT_EQ(f.doc.listPicture(), 1);
        EXPECT_TRUE(f.bar.isReadOnly());

        f.doc.switchList(q("whdj")); // keys of the menu are compared exactly
        EXPECT_EQ(f.doc.list(), DocumentList::Approved);
        // Back on the unapproved list, the columns button follows the right again.
        f.doc.switchList(q("WHDJ"));
        EXPECT_EQ(f.doc.list(), DocumentList::Unapproved);
        EXPECT_EQ(f.doc.columnsEnabled(), seeCosts);
    }
}

TEST(SalesToolbar, SwitchingListsDropsAnAddAndShowsTheListAfresh)
{
    SalesFixture f(SalesKind::Return);
    f.doc.load();
    // The return's title is 销退单 on opening and 销退发货单 after a switch. It stays that way after
    // switching back.
    EXPECT_EQ(f.doc.title(), q("销退单"));
    f.click(ASDConFrmB::AddSave);
    f.doc.form.partnerCode = q("K01");
    f.typeLine(q("A01"), q("1"));
    // The add is dropped, not saved, and the buttons go back to their browsing captions.
    f.doc.switchList(q("YHDJ"));
    EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Browse);
    EXPECT_FALSE(f.doc.isEditing());
    EXPECT_EQ(f.bar.buttonCaption(ASDConFrmB::AddSave), q("添加(&A)"));
    EXPECT_EQ(f.bar.buttonCaption(ASDConFrmB::EditCancel), q("修改(&E)"));
    EXPECT_EQ(f.doc.title(), q("销退发货单"));
    f.doc.switchList(q("WHDJ"));
    // Nothing unapproved: a blank document with the next number previewed, nothing stored.
    EXPECT_EQ(f.doc.form.DH, q("XT0000001"));
    EXPECT_EQ(f.doc.form.partnerCode, QString());
    // The dropped add stored nothing.
    EXPECT_EQ(countRows(f.db(), q("Xs_xsd")), 0);
    EXPECT_EQ(f.doc.title(), q("销退发货单"));
}

TEST(SalesToolbar, WithoutAnyRightsTheBarIsReadOnly)
{
    SalesFixture f;
    // Removing every rights row for 销货单 leaves no right at all.
    f.db().exec(q("DELETE FROM FzUserQx WHERE XTMC = '销货单'"));
    f.doc.load();
    EXPECT_TRUE(f.bar.isReadOnly());
    EXPECT_FALSE(f.bar.buttonEnabled(ASDConFrmB::Print));
    EXPECT_FALSE(f.doc.columnsEnabled());
}

// A quantity is kept as posting rounds it, to four decimals: one that rounds to 0 is dropped
// like a 0, and what is stored, shown and posted is the same value.
TEST(SalesSave, QuantityIsStoredAndPostedToFourDecimals)
{
    SalesFixture f;
    f.doc.load();
    makeLedgerRow(f.db(), stock(q("B02"), 10));
    makeLedgerRow(f.db(), stock(q("C03"), 10));
    // 0.00001 rounds to 0 and is dropped, while 0.00005 rounds to 0.0001 and is kept.
    const QString number = f.addDocument({{q("A01"), q("0.00001")}, {q("B02"), q("0.00005")}, {q("C03"), q("2")}});
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    // The dropped line's number 1 is not reused, so the kept lines stay 2 and 3.
    const QList<StoredLine> expected{{q("B02"), 2, 0.0001, q("仓库")}, {q("C03"), 3, 2, q("仓库")}};
    EXPECT_EQ(storedLines(f.db(), number), expected);
    // 0.0001 + 2 = 2.0001.
    EXPECT_EQ(f.doc.form.SL, q("2.0001"));

    // Approves the shown document, posting its lines.
    f.doc.DJ_SH();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    // The dropped line posts nothing. The other ledger rows read exactly the values that were
    // stored.
    EXPECT_FALSE(ledgerRow(f.db(), q("A01")).has_value());
    EXPECT_EQ(ledgerRow(f.db(), q("B02"))->value(q("LCSL")).toDouble(), 0.0001);
    EXPECT_EQ(ledgerRow(f.db(), q("C03"))->value(q("LCSL")).toDouble(), 2);
}

// A date the field cannot read is refused, not stored as some other day; everything typed stays.
TEST(SalesSave, UnreadableDateRefusesTheSaveAndKeepsTheBoxes)
{
    SalesFixture f;
    f.doc.load();
    f.click(ASDConFrmB::AddSave);
    f.doc.form.partnerCode = q("K01");
    f.doc.form.BZ = q("留着");
    f.typeLine(q("A01"), q("1"));
    // An impossible month and day, plain text, 30 February and an empty box are each refused.
    for (const char *date : {"2026/13/45", "abc", "2026/02/30", ""}) {
        SCOPED_TRACE(date);
        f.messages.clear();
        f.doc.form.KPRQ = q(date);
        // Copies the whole form, so the check after the click proves the refusal changed nothing
        // typed.
        const TradeForm before = f.doc.form;
        f.click(ASDConFrmB::AddSave);
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_EQ(f.messages[0].first, q("日期不正确"));
        EXPECT_EQ(f.messages[0].second, MessageIcon::Exclamation);
        EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Add);
        EXPECT_EQ(f.doc.form, before);
        EXPECT_EQ(f.model.cell(1, GridCol::SPBH), q("A01"));
        EXPECT_EQ(counter(f.db(), q("XS")), 0);
        EXPECT_EQ(countRows(f.db(), q("Xs_xsd")), 0);
    }
    f.doc.form.KPRQ = q("2026/12/05");
    f.click(ASDConFrmB::AddSave);
    // After the refusals, a good date saves and is stored in dash form.
    EXPECT_EQ(f.db().scalar(q("SELECT KPRQ FROM Xs_xsd")).toString(), q("2026-12-05"));
}

TEST(SalesFaults, AnAddWhoseNumberCannotBeReadIsSaidAndBeginsNothing)
{
    SalesFixture f;
    f.doc.load();
    const QString first = f.addDocument({{q("A01"), q("1")}});
    // With the numbering table renamed away, the number for a new add cannot be read.
    f.db().exec(q("ALTER TABLE SysFzBh RENAME TO SysFzBh_gone"));
    // The failure must come back as a message, not as an escaping exception.
    ASSERT_NO_THROW(f.click(ASDConFrmB::AddSave));
    ASSERT_EQ(f.barUi.messages.size(), 1);
    EXPECT_TRUE(f.barUi.messages[0].first.startsWith(q("添加未完成："))) << f.barUi.messages[0].first.toStdString();
    EXPECT_EQ(f.barUi.messages[0].second, MessageIcon::Critical);
    // The add never began, so the bar stays browsing.
    EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Browse);
    EXPECT_FALSE(f.doc.isEditing());

    // With the table back, adding works again and takes a different number.
    f.db().exec(q("ALTER TABLE SysFzBh_gone RENAME TO SysFzBh"));
    const QString second = f.addDocument({{q("B02"), q("2")}});
    EXPECT_NE(second, first);
    EXPECT_EQ(f.db().scalar(q("SELECT count(*) FROM Xs_xsd")).toInt(), 2);
}

// A new document's number is taken in a commit of its own just before the save's transaction.
// When only that commit is cut, nothing of the document was stored, whether or not the number
// is spent: the save says it was not saved, the input stays, and saving again stores it once.
TEST(SalesFaults, ASaveWhoseNumbersCommitWasCutSaysItWasNotSaved)
{
    // The engine in use must be a server that the cutter can cut.
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    SalesFixture f;
    ConnectionCutter cutter;
    // w connects through the cutter's settings, so its connection can be cut. f.db() stays direct
    // and is used to see what was really stored.
    TradeFixture w(f.doc.kind(), cutter.settingsFile(f.db().scalar(q("SELECT current_database()")).toString()));
    w.doc.load();
    w.click(ASDConFrmB::AddSave);
    w.doc.form.partnerCode = q("K01");
    w.typeLine(q("A01"), q("3"));
    // The connection is cut at three points around the number's COMMIT: before the server receives
    // it, once it has it, and after it has answered.
    const std::pair<const char *, Cut> cuts[] = {{"before the server had it", Cut::BeforeServer},
                                                 {"as soon as the server had it", Cut::BeforeAnswer},
                                                 {"after the server did it", Cut::AfterAnswer}};
    for (const auto &[name, cut] : cuts) {
        SCOPED_TRACE(name);
        w.barUi.messages.clear();
        // Arms a cut at the next COMMIT sent over w's connection.
        cutter.cutAt("COMMIT", cut);
        w.click(ASDConFrmB::AddSave);
        EXPECT_TRUE(cutter.hasCut());
        ASSERT_EQ(w.barUi.messages.size(), 1);
        EXPECT_TRUE(w.barUi.messages[0].first.startsWith(q("保存未完成：与数据库服务器的连接已断开，数据未能保存\n")))
            << w.barUi.messages[0].first.toStdString();
        EXPECT_EQ(w.barUi.messages[0].second, MessageIcon::Critical);
        // At each cut point the window stays adding with its input.
        EXPECT_EQ(w.bar.mode(), ASDConFrmB::Mode::Add);
        // Nothing is stored, whichever way the cut fell.
        EXPECT_EQ(f.db().scalar(q("SELECT count(*) FROM Xs_xsd")).toInt(), 0);
    }
    w.barUi.messages.clear();
    // Saving again once the connection is whole stores the document exactly once, with its one
    // line.
    w.click(ASDConFrmB::AddSave);
    EXPECT_TRUE(w.barUi.messages.isEmpty()) << w.barUi.messages.value(0).first.toStdString();
    EXPECT_EQ(w.bar.mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(f.db().scalar(q("SELECT count(*) FROM Xs_xsd")).toInt(), 1);
    EXPECT_EQ(storedLines(f.db(), w.doc.form.DH), (QList<StoredLine>{{q("A01"), 1, 3, q("仓库")}}));
}

TEST(SalesFaults, AWindowOpenedWhileTheDocumentsCouldNotBeReadReadsAgainWhenUsed)
{
    SalesFixture f;
    f.db().exec(q("ALTER TABLE Xs_xsd RENAME TO Xs_xsd_gone"));
    // Loading fails with DbError while the documents table is missing.
    EXPECT_THROW(f.doc.load(), DbError); // the window says so as it opens
    f.db().exec(q("ALTER TABLE Xs_xsd_gone RENAME TO Xs_xsd"));

    // Used again after the table returns, the window reads the list afresh and saves without
    // another load.
    const QString number = f.addDocument({{q("A01"), q("3")}});
    EXPECT_TRUE(f.barUi.messages.isEmpty());
    EXPECT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    EXPECT_EQ(f.db().scalar(q("SELECT KHBH FROM Xs_xsd WHERE XSDH = ?"), {number}).toString(), q("K01"));
    EXPECT_EQ(f.bar.UCPageSum(), 1);
}

TEST(SalesFaults, AnApprovalOrReversalWhoseWindowCannotBeRefreshedSaysItWasDone)
{
    SalesFixture f;
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("1")}});
    makeLedgerRow(f.db(), stock(q("A01"), 10));
    // Reads the stored approval status, 1 after an approval and 0 after a reversal.
    const auto status = [&] { return f.db().scalar(q("SELECT XSZT FROM Xs_xsd WHERE XSDH = ?"), {number}).toInt(); };
    struct Step {
        const char *name;
        std::function<void()> run;
        int status;
        const char *said;
    };
    const Step steps[] = {
        {"approval", [&] { f.doc.DJ_SH(); }, 1, "审核已完成，但窗口未能刷新，请关闭窗口后重新打开。\n"},
        {"reversal",
         [&] {
             // A reversal works on the approved list, so that list is shown first.
             f.doc.switchList(q("YHDJ"));
             f.doc.DJ_TD();
         },
         0, "退单已完成，但窗口未能刷新，请关闭窗口后重新打开。\n"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        f.messages.clear();
        // The reload reads the rights, which the step itself does not read.
        f.db().exec(q("ALTER TABLE FzUserQx RENAME TO FzUserQx_gone"));
        s.run();
        f.db().exec(q("ALTER TABLE FzUserQx_gone RENAME TO FzUserQx"));
        // The step itself is done, as the stored status shows, even though the window could not
        // refresh.
        EXPECT_EQ(status(), s.status);
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_TRUE(f.messages[0].first.startsWith(q(s.said))) << f.messages[0].first.toStdString();
        EXPECT_EQ(f.messages[0].second, MessageIcon::Exclamation);
        // Reloads with the rights table back, so the next step starts from a working window.
        f.doc.load();
    }
}
