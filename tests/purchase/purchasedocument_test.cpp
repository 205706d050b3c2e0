// The purchase documents without their window: what a save stores in Cg_jhd and Cg_jhdmx, the
// supplier veto, edits, the totals display and the resize rules, and the faults a save must
// not have (another workstation's lines, a failure part-way, an approval meanwhile).
#include "purchasefixtures.h"
#include "support/injectedfault.h"

#include "documents/lines/gridcolumns.h"
#include "documents/lines/tradelayout.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// One stored Cg_jhdmx row in the order storedLines selects its columns; the defaulted == compares
// all ten fields, so an expected line must state every one of them, including the "NULL" text for
// spec and colour.
struct StoredLine {
    QString goods;
    int flh;
    double sl;
    QString spec; // "NULL" for a NULL
    QString colour;
    QString batch;
    QString packing;
    QString order;
    double zk;
    QString location;
    friend bool operator==(const StoredLine &, const StoredLine &) = default;
};

// gtest finds this overload by name and uses it to print a StoredLine when an EXPECT_EQ fails.
// Batch, packing and order are quoted so that a stored single space can be seen.
void PrintTo(const StoredLine &l, std::ostream *os)
{
    *os << l.goods.toStdString() << '#' << l.flh << " x" << l.sl << " spec " << l.spec.toStdString() << " colour "
        << l.colour.toStdString() << " batch '" << l.batch.toStdString() << "' packing '" << l.packing.toStdString()
        << "' order '" << l.order.toStdString() << "' zk " << l.zk << ' ' << l.location.toStdString();
}

// Turns a SQL NULL into the text "NULL" so that a NULL spec or colour compares differently from an
// empty string.
QString orNull(const QVariant &v)
{
    return v.isNull() ? q("NULL") : v.toString();
}

// Reads every line stored under one document number, ordered by FLH, so expected lists are written
// in row-number order whatever order the save inserted them in. A number with no lines gives an
// empty list.
QList<StoredLine> storedLines(Database &db, const QString &number)
{
    QList<StoredLine> out;
    for (const Row &r : db.select(q("SELECT SPBH, FLH, SL, SPGG, SPYS, SPPC, BZFS, ZYDH, ZK, HWMC FROM Cg_jhdmx "
                                    "WHERE JHDH = ? ORDER BY FLH"),
                                  {number}))
        out.append({r.value(0).toString(), r.value(1).toInt(), r.value(2).toDouble(), orNull(r.value(3)),
                    orNull(r.value(4)), r.value(5).toString(), r.value(6).toString(), r.value(7).toString(),
                    r.value(8).toDouble(), r.value(9).toString()});
    return out;
}

// The line that a save stores for goods given only a code and a quantity: spec and colour NULL,
// batch, packing and order a single space, discount 100 and location 仓库. For example, plain("A01",
// 1, 3) is A01 on row 1 with quantity 3.
StoredLine plain(const char *goods, int flh, double sl)
{
    return {q(goods), flh, sl, q("NULL"), q("NULL"), q(" "), q(" "), q(" "), 100, q("仓库")};
}

// The tests read this row by position: 0 CSBH, 1 JHZT, 2 JHLB, 3 HWMC, 4 FPHM, 5 KPRQ, 6 GZBH, 7
// JHRY, 8 HKHJ, 9 SKHJ, 10 JSHJ, 11 CZRY, 12 SHRY and 13 BZ. Reordering the SELECT shifts every
// h.value(n).
Row header(Database &db, const QString &number)
{
    return *db.selectOne(q("SELECT CSBH, JHZT, JHLB, HWMC, FPHM, KPRQ, GZBH, JHRY, HKHJ, SKHJ, JSHJ, CZRY, SHRY, BZ "
                           "FROM Cg_jhd WHERE JHDH = ?"),
                         {number});
}

// Counts the lines filed under no stored header: a NULL number, the literal '修改编号' number, or a
// number with no Cg_jhd row. Zero means every line belongs to a saved document.
int strayLines(Database &db)
{
    return db
        .scalar(q("SELECT count(*) FROM Cg_jhdmx WHERE JHDH IS NULL OR JHDH = '修改编号' OR "
                  "JHDH NOT IN (SELECT JHDH FROM Cg_jhd)"))
        .toInt();
}

} // namespace

TEST(PurchaseSave, NewReceiptStoresHeaderAndLinesUnderItsNumber)
{
    PurchaseFixture f;
    // Loading shows the next number before any document exists; the counter stays at 0 until a
    // save takes it.
    f.doc.load();
    EXPECT_EQ(f.doc.form.DH, q("JH0000001")); // previewed, not taken
    EXPECT_EQ(counter(f.db(), q("JH")), 0);
    // With nothing stored yet, the window still reports page 1 of 1.
    EXPECT_EQ(f.doc.pageCur(), 1);
    EXPECT_EQ(f.doc.pageSum(), 1);

    // The first AddSave only enters Add mode; the second one, after the entries, saves.
    f.click(ASDConFrmB::AddSave);
    f.doc.form.partnerCode = q("S01");
    f.doc.form.KPRQ = q("2026/12/05");
    f.doc.form.FPHM = q("12345678901234567890");
    f.doc.form.GZBH = q("Z01");
    f.doc.form.staffName = q("李四");
    f.doc.form.BZ = q("第一行\t甲\n第二行"); // a memo keeps its tabs
    f.typeLine(q("A01"), q("3"));
    f.typeLine(q("B02"), q("0")); // quantity 0: not stored, its row number stays unused
    // This line is typed by hand: the code, Enter to the quantity, then a move to the discount
    // column.
    f.model.editorChanged(q("C03"));
    f.model.EnterNext();
    f.model.editorChanged(q("2"));
    f.model.moveTo(f.model.currentRow(), GridCol::ZK);
    f.model.editorChanged(q("0")); // a discount of 0 is none
    // The expected stored discount for C03 is 100, the same as an untouched line (see plain).
    f.model.EnterNext();
    f.click(ASDConFrmB::AddSave);
    // If any messages were shown, they are joined with '|' into the failure text.
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    ASSERT_EQ(f.bar.mode(), ASDConFrmB::Mode::Browse);

    const QString number = q("JH0000001");
    EXPECT_EQ(f.doc.form.DH, number);
    // The previewed number is taken only now, so the counter goes from 0 to 1.
    EXPECT_EQ(counter(f.db(), q("JH")), 1);
    const Row h = header(f.db(), number);
    EXPECT_EQ(h.value(0).toString(), q("S01"));
    EXPECT_EQ(h.value(1).toInt(), 0);
    EXPECT_EQ(h.value(2).toInt(), 0);
    EXPECT_EQ(h.value(3).toString(), q("仓库"));
    EXPECT_EQ(h.value(4).toString(), q("123456789012345")); // 20 typed, 15 kept
    // The date typed with slashes is stored with dashes.
    EXPECT_EQ(h.value(5).toString(), q("2026-12-05"));
    EXPECT_EQ(h.value(6).toString(), q("Z01"));
    EXPECT_EQ(h.value(7).toString(), q("李四"));
    // 3 × 100 + 2 × 8, 13 % tax added on top.
    EXPECT_EQ(Currency::fromDb(h.value(8)), money("316"));
    // 316 × 13 % = 41.08.
    EXPECT_EQ(Currency::fromDb(h.value(9)), money("41.08"));
    // 316 + 41.08 = 357.08.
    EXPECT_EQ(Currency::fromDb(h.value(10)), money("357.08"));
    EXPECT_EQ(h.value(11).toString(), q("System"));
    // SHRY stays NULL because the document is not approved.
    EXPECT_TRUE(h.value(12).isNull());
    EXPECT_EQ(h.value(13).toString(), q("第一行\t甲\n第二行"));
    // C03 keeps row number 3, so the stored rows are 1 and 3 with a gap.
    EXPECT_EQ(storedLines(f.db(), number), (QList<StoredLine>{plain("A01", 1, 3), plain("C03", 3, 2)}));
    // On every line, the tax equals the line's total minus its amount.
    EXPECT_EQ(f.db().scalar(q("SELECT count(*) FROM Cg_jhdmx WHERE SE <> JSHJ - JE")).toInt(), 0);
    // Shown again from the table: totals from the lines, the exact quantity total.
    EXPECT_EQ(f.doc.form.JSHJ, q("357.08"));
    // 3 + 2 = 5. B02's zero quantity adds nothing.
    EXPECT_EQ(f.doc.form.SL, q("5"));
    EXPECT_EQ(f.doc.form.FPHM, q("123456789012345"));
    EXPECT_EQ(strayLines(f.db()), 0);
}

TEST(PurchaseSave, EmptySupplierIsRefusedWithoutIconAndNothingIsTaken)
{
    PurchaseFixture f;
    f.doc.load();
    f.click(ASDConFrmB::AddSave);
    f.doc.form.FPHM = q("F-1");
    f.typeLine(q("A01"), q("1"));
    // The snapshot is taken after typing but before the refused save, so an equal snapshot
    // afterwards shows that the save wrote nothing.
    const QString books = booksSnapshot(f.db());
    f.click(ASDConFrmB::AddSave);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0].first, q("厂商编号不能为空"));
    EXPECT_EQ(f.messages[0].second, MessageIcon::None);
    // The window stays in Add mode, so the operator can fill in the supplier and save again.
    EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Add);
    // The refusal comes before a number is taken.
    EXPECT_EQ(counter(f.db(), q("JH")), 0);
    EXPECT_EQ(booksSnapshot(f.db()), books);
    EXPECT_EQ(f.doc.form.FPHM, q("F-1")); // the entries stay as typed
    EXPECT_EQ(f.model.cell(1, GridCol::SPBH), q("A01"));
}

TEST(PurchaseSave, NoLinesGivesZeroTotals)
{
    PurchaseFixture f;
    f.doc.load();
    const QString number = f.addDocument({});
    const Row h = header(f.db(), number);
    // Columns 8, 9 and 10 are HKHJ, SKHJ and JSHJ.
    for (int column : {8, 9, 10})
        EXPECT_EQ(Currency::fromDb(h.value(column)), Currency()) << column;
    EXPECT_TRUE(storedLines(f.db(), number).isEmpty());
    // A saved empty document shows money as "0.00" and the quantity as a bare "0".
    EXPECT_EQ(f.doc.form.HKHJ, q("0.00"));
    EXPECT_EQ(f.doc.form.SL, q("0"));
}

TEST(PurchaseSave, EditKeepsNumberEnteredByAndTheValuesOfEmptiedBoxes)
{
    PurchaseFixture f;
    f.doc.load();
    f.click(ASDConFrmB::AddSave);
    f.doc.form.partnerCode = q("S01");
    f.doc.form.FPHM = q("INV-7");
    f.doc.form.BZ = q("备注");
    f.typeLine(q("B02"), q("4"));
    // B02 is typed before A01, yet A01 is shown first (next check) and is stored as row 1 after
    // the edit.
    f.typeLine(q("A01"), q("1"));
    f.click(ASDConFrmB::AddSave);
    const QString number = f.doc.form.DH;
    // Shown by goods code, then line number.
    EXPECT_EQ(f.model.cell(1, GridCol::SPBH), q("A01"));
    // The stored entered-by is changed behind the window, and First reloads it, so the edit can be
    // seen to keep the stored value and not take the operator's.
    f.db().exec(q("UPDATE Cg_jhd SET CZRY = '张三' WHERE JHDH = ?"), {number});
    f.click(ASDConFrmB::First);

    // The operator's name changes before the edit; the save must still store 张三.
    f.state().Str_UserName = q("王五");
    f.click(ASDConFrmB::EditCancel);
    EXPECT_EQ(f.doc.form.Kpryname, q("张三")); // the stored entered-by stays on an edit
    // The emptied boxes must not overwrite what is stored: FPHM and BZ keep INV-7 and 备注.
    f.doc.form.FPHM.clear();
    f.doc.form.BZ.clear();
    f.model.moveTo(2, GridCol::SL); // B02 stands second
    f.model.editorChanged(q("6"));
    f.model.EnterNext();
    f.click(ASDConFrmB::AddSave);
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();

    // An edit takes no new number.
    EXPECT_EQ(counter(f.db(), q("JH")), 1);
    const Row h = header(f.db(), number);
    EXPECT_EQ(h.value(4).toString(), q("INV-7"));
    EXPECT_EQ(h.value(13).toString(), q("备注"));
    EXPECT_EQ(h.value(11).toString(), q("张三"));
    EXPECT_EQ(storedLines(f.db(), number), (QList<StoredLine>{plain("A01", 1, 1), plain("B02", 2, 6)}));
    EXPECT_EQ(strayLines(f.db()), 0);
}

TEST(PurchaseSave, ReturnStoresPositiveQuantitiesUnderKindOneAndItsEnteredByOnlyWhenShown)
{
    PurchaseFixture f(PurchaseKind::Return);
    f.doc.load();
    // A return numbers its documents under JT, not JH.
    EXPECT_EQ(f.doc.form.DH, q("JT0000001"));
    const QString number = f.addDocument({{q("A01"), q("2")}});
    EXPECT_EQ(number, q("JT0000001"));
    Row h = header(f.db(), number);
    // JHLB is 1 for a return and 0 for a receipt. The quantity typed as 2 is stored as a positive
    // 2.
    EXPECT_EQ(h.value(2).toInt(), 1);
    EXPECT_EQ(h.value(11).toString(), q("System"));
    EXPECT_EQ(storedLines(f.db(), number), QList<StoredLine>{plain("A01", 1, 2)});

    // An empty entered-by label leaves the stored one on the return.
    f.click(ASDConFrmB::EditCancel);
    f.doc.form.Kpryname.clear();
    f.click(ASDConFrmB::AddSave);
    EXPECT_EQ(header(f.db(), number).value(11).toString(), q("System"));

    // The receipt writes the label even when it is empty.
    PurchaseFixture r;
    r.doc.load();
    r.click(ASDConFrmB::AddSave);
    r.doc.form.partnerCode = q("S01");
    r.doc.form.Kpryname.clear();
    r.click(ASDConFrmB::AddSave);
    // For a receipt, the empty label is written as an empty CZRY.
    EXPECT_EQ(header(r.db(), q("JH0000001")).value(11).toString(), QString());
}

TEST(PurchaseSave, DeleteRemovesLinesAndHeaderWithoutAQuestion)
{
    PurchaseFixture f;
    f.doc.load();
    const QString first = f.addDocument({{q("A01"), q("1")}});
    const QString second = f.addDocument({{q("B02"), q("2")}, {q("C03"), q("1")}});
    // Delete acts on the shown document, which is the second one just added.
    f.click(ASDConFrmB::Delete);
    // No question is put before deleting.
    EXPECT_TRUE(f.barUi.messages.isEmpty());
    EXPECT_EQ(countRows(f.db(), q("Cg_jhd")), 1);
    EXPECT_TRUE(storedLines(f.db(), second).isEmpty());
    EXPECT_EQ(storedLines(f.db(), first).size(), 1);
    // After the delete, the window shows the remaining document.
    EXPECT_EQ(f.doc.form.DH, first);
}

TEST(PurchaseShow, SupplierPickAndTheBlankWindow)
{
    PurchaseFixture f;
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("1")}});
    EXPECT_EQ(f.doc.form.partnerCode, q("S01"));
    EXPECT_EQ(f.doc.form.partnerName, q("申江五金批发部"));
    EXPECT_EQ(f.model.Str_Khbh(), QString()); // showing picks nothing

    // Picking a supplier passes its code to the grid.
    f.doc.partnerPicked(q("S01"), q("申江五金批发部"));
    EXPECT_EQ(f.model.Str_Khbh(), q("S01"));
    // A null name from the pick leaves the name box empty.
    f.doc.partnerPicked(q("S02"), QVariant());
    EXPECT_EQ(f.model.Str_Khbh(), q("S02"));
    EXPECT_EQ(f.doc.form.partnerName, QString());

    // 添加 on record 1 of 1: a blank document, today, the operator, 2 of 2.
    f.click(ASDConFrmB::AddSave);
    // The next number is previewed, one past the stored document.
    EXPECT_EQ(f.doc.form.DH, q("JH0000002"));
    EXPECT_EQ(f.doc.form.KPRQ, QDate::currentDate().toString(q("yyyy/MM/dd")));
    EXPECT_EQ(f.doc.form.Kpryname, q("System"));
    // A blank document shows an empty HKHJ, unlike the "0.00" of a saved document with no lines.
    EXPECT_EQ(f.doc.form.HKHJ, QString());
    EXPECT_EQ(f.doc.pageCur(), 2);
    EXPECT_EQ(f.doc.pageSum(), 2);
    EXPECT_NE(number, f.doc.form.DH);
}

TEST(PurchaseShow, TotalsShowFourDecimalsAtMostAndTheExactQuantity)
{
    struct Money {
        const char *amount;
        const char *shown;
    };
    // moneyText with 4 shows at least two decimals and at most four, with thousands separators.
    // For example, 1234.5 shows "1,234.50", 0.125 keeps three places and -1234567.1234 keeps four.
    for (const Money &c :
         {Money{.amount = "1234.5", .shown = "1,234.50"}, Money{.amount = "0.125", .shown = "0.125"},
          Money{.amount = "0", .shown = "0.00"}, Money{.amount = "-1234567.1234", .shown = "-1,234,567.1234"}})
        EXPECT_EQ(TradeDocument::moneyText(money(c.amount), 4), q(c.shown)) << c.amount;

    struct Quantity {
        double total;
        const char *shown;
    };
    // quantityText shows the exact total with no separators: the double 0.1 + 0.2
    // (0.30000000000000004) shows "0.3", and 1000 shows "1000", not "1,000".
    for (const Quantity &c :
         {Quantity{.total = 12.5, .shown = "12.5"}, Quantity{.total = 12345678, .shown = "12345678"},
          Quantity{.total = 0.1 + 0.2, .shown = "0.3"}, Quantity{.total = 0, .shown = "0"},
          Quantity{.total = -2.25, .shown = "-2.25"}, Quantity{.total = 1000, .shown = "1000"}})
        EXPECT_EQ(TradeDocument::quantityText(c.total, true), q(c.shown)) << c.total;

    // The window's boxes read the grid's totals, not the stored header.
    PurchaseFixture f;
    f.doc.load();
    const QString number = f.addDocument({{q("B02"), q("0.1")}, {q("B02"), q("0.2")}});
    // JSHJ is overwritten with 999 so that the shown 0.85 can only come from the lines.
    f.db().exec(q("UPDATE Cg_jhd SET JSHJ = 999 WHERE JHDH = ?"), {number});
    f.click(ASDConFrmB::First);
    EXPECT_EQ(f.doc.form.SL, q("0.3"));
    // The two B02 lines total 0.3 and come to 0.75 before tax; 0.85 is that amount plus the tax.
    EXPECT_EQ(f.doc.form.HKHJ, q("0.75"));
    EXPECT_EQ(f.doc.form.JSHJ, q("0.85"));
}

TEST(PurchaseLayout, ResizeRules)
{
    // H 5000 keeps the grid's height; H 6000 under a grid at 2100 gives 2150.
    EXPECT_FALSE(TradeLayout::compute(11595, 5000, 2100).gridHeight.has_value());
    EXPECT_EQ(TradeLayout::compute(11595, 6000, 2100).gridHeight, 2150);
    // W 3000 moves nothing across; W 3300 gives twelfths a = 250 and b = 258.33.
    EXPECT_FALSE(TradeLayout::compute(3000, 6000, 2100).widths);
    const TradeLayout l = TradeLayout::compute(3300, 6000, 2100);
    ASSERT_TRUE(l.widths);
    // 3300 − 100 = 3200 for the grid and 3300 − 200 = 3100 for the bar.
    EXPECT_EQ(l.gridWidth, 3200);
    EXPECT_EQ(l.barWidth, 3100);
    // Each totals pair spans three a: a label a = 250 wide, then a box 2a = 500 wide. Labels start
    // at 0, 3a, 6a and 9a, and boxes at a, 4a, 7a and 10a.
    const int labels[] = {0, 750, 1500, 2250};
    const int boxes[] = {250, 1000, 1750, 2500};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.totals[2 * i].left, labels[i]);
        EXPECT_EQ(l.totals[2 * i].width, 250);
        EXPECT_EQ(l.totals[2 * i + 1].left, boxes[i]);
        EXPECT_EQ(l.totals[2 * i + 1].width, 500);
    }
    EXPECT_EQ(l.headerRow1[1].left, 258);   // Text7 at b
    EXPECT_EQ(l.headerRow1[1].width, 516);  // 2b
    EXPECT_EQ(l.headerRow2[3].left, 1808);  // Text21 at 7b
    // 5b is 1291.67 and is expected as 1291, so the fractions are cut off, not rounded; 2b =
    // 516.67 gives 516 in the same way.
    EXPECT_EQ(l.headerRow2[3].width, 1291); // 5b
}

TEST(PurchaseFaults, TwoWorkstationsSavingAtOnceEachKeepExactlyTheirOwnLines)
{
    PurchaseFixture a;
    // The second fixture opens the same database file as the first, as another workstation would.
    PurchaseFixture b(PurchaseKind::Receipt, a);
    a.doc.load();
    b.doc.load();
    // Both enter at the same time; each save runs between the other's steps.
    a.click(ASDConFrmB::AddSave);
    b.click(ASDConFrmB::AddSave);
    a.doc.form.partnerCode = q("S01");
    b.doc.form.partnerCode = q("S01");
    a.typeLine(q("A01"), q("1"));
    b.typeLine(q("B02"), q("2"));
    b.typeLine(q("C03"), q("3"));
    // A line another program left without a number is nobody's: no save takes it.
    a.db().exec(q("INSERT INTO Cg_jhdmx (JHDH, FLH, SPBH, SL) VALUES (NULL, 1, 'X', 1)"));
    a.click(ASDConFrmB::AddSave);
    // The saves run in turn, each after the other has typed its lines, so each save's statements
    // meet the other's unsaved lines.
    b.click(ASDConFrmB::AddSave);
    const QString na = a.doc.form.DH;
    const QString nb = b.doc.form.DH;
    // Each save takes its own number from the shared counter.
    EXPECT_NE(na, nb);
    EXPECT_EQ(storedLines(a.db(), na), QList<StoredLine>{plain("A01", 1, 1)});
    // b's lines are numbered from 1 under b's own number, with none of a's.
    EXPECT_EQ(storedLines(a.db(), nb), (QList<StoredLine>{plain("B02", 1, 2), plain("C03", 2, 3)}));

    // Both edit their own document at once.
    a.click(ASDConFrmB::EditCancel);
    b.click(ASDConFrmB::EditCancel);
    // Enter from the last row's discount cell moves on, so the typed C03 becomes a second line
    // (FLH 2) and does not overwrite A01.
    a.model.moveTo(a.model.Rows() - 1, GridCol::ZK);
    a.model.EnterNext();
    a.typeLine(q("C03"), q("5"));
    a.click(ASDConFrmB::AddSave);
    // b saves its edit unchanged after a has rewritten its lines; b's lines must stay exactly as
    // they were.
    b.click(ASDConFrmB::AddSave);
    EXPECT_EQ(storedLines(a.db(), na), (QList<StoredLine>{plain("A01", 1, 1), plain("C03", 2, 5)}));
    EXPECT_EQ(storedLines(a.db(), nb), (QList<StoredLine>{plain("B02", 1, 2), plain("C03", 2, 3)}));
    // The line with a NULL number is still there, taken by neither save.
    EXPECT_EQ(a.db().scalar(q("SELECT count(*) FROM Cg_jhdmx WHERE JHDH IS NULL")).toInt(), 1);
}

TEST(PurchaseFaults, FailureMidSaveLeavesTheStoredDocumentAsItWas)
{
    PurchaseFixture f;
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("1")}, {q("B02"), q("2")}});
    const QString before = booksSnapshot(f.db());
    // The second line of the new set fails to store.
    InjectedFault injected(f.db(), {Write::Insert, q("Cg_jhdmx"), q("NEW.SPBH = 'C03'")});
    // The edit changes the header and adds C03, so the failing insert comes after other writes of
    // the same save.
    f.click(ASDConFrmB::EditCancel);
    f.doc.form.FPHM = q("changed");
    f.typeLine(q("C03"), q("1"));
    f.click(ASDConFrmB::AddSave);
    // The failure is reported on the record bar.
    EXPECT_FALSE(f.barUi.messages.isEmpty());
    // Nothing of the failed save is kept, not even the changed FPHM.
    EXPECT_EQ(booksSnapshot(f.db()), before);
    EXPECT_EQ(storedLines(f.db(), number).size(), 2);

    // A new document that fails stores nothing; its number stays spent.
    f.click(ASDConFrmB::EditCancel); // back to browsing
    // The counter before the second failing save, whose C03 insert is still made to fail.
    const int spent = counter(f.db(), q("JH"));
    f.addDocument({{q("C03"), q("1")}});
    // Only the first document's header is stored.
    EXPECT_EQ(countRows(f.db(), q("Cg_jhd")), 1);
    // The failed new document still spent one number.
    EXPECT_EQ(counter(f.db(), q("JH")), spent + 1);
    EXPECT_EQ(strayLines(f.db()), 0);
}

TEST(PurchaseFaults, EditOrDeleteOverADocumentApprovedMeanwhileIsRefused)
{
    PurchaseFixture f;
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("1")}});
    // This window is in edit mode before the approval below happens.
    f.click(ASDConFrmB::EditCancel);
    // Another window approves it meanwhile.
    PurchaseFixture other(PurchaseKind::Receipt, f);
    other.doc.load();
    // The other window loads the single stored document and approves it.
    other.doc.DJ_SH();
    ASSERT_TRUE(other.messages.isEmpty()) << other.texts().join(u'|').toStdString();
    const QString books = booksSnapshot(f.db());

    f.typeLine(q("B02"), q("1"));
    f.click(ASDConFrmB::AddSave);
    ASSERT_EQ(f.messages.size(), 1);
    // The save checks the stored state and refuses, though the window entered edit mode before the
    // approval.
    EXPECT_EQ(f.messages[0].first, q("单据已审核，不能修改或删除"));
    EXPECT_EQ(booksSnapshot(f.db()), books);
    // Leaves edit mode before trying the delete.
    f.click(ASDConFrmB::EditCancel);
    f.click(ASDConFrmB::Delete);
    // A refusal, worded and marked as the save's refusal above is.
    ASSERT_EQ(f.barUi.messages.size(), 1);
    EXPECT_EQ(f.barUi.messages[0].first, q("单据已审核，不能修改或删除"));
    EXPECT_EQ(f.barUi.messages[0].second, MessageIcon::Information);
    EXPECT_EQ(booksSnapshot(f.db()), books);
    // JHZT is now 1 (it was 0 when saved) and stays so after both refusals.
    EXPECT_EQ(header(f.db(), number).value(1).toInt(), 1);
}
