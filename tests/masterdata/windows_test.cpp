/*
 * Drives the goods record window and the goods catalogue window through real mouse clicks, keys
 * and focus events against a temporary application database, then checks both the stored BOMPM
 * rows and what the widgets show. Each fixture holds its own TempApp, so every test starts from a
 * fresh database. The catalogue fixture seeds its goods and stock ledger rows in its constructor,
 * before any window is created, so the window finds them when it loads. The picture tests either
 * replace the file chooser through choosePicture or catch the next modal dialog before the button
 * is clicked.
 */
#include "masterdata/goodsfile.h"
#include "masterdata/ui/frmjcxxsp.h"
#include "masterdata/ui/frmlistsp.h"

#include "controls/ui/banners.h"
#include "controls/ui/comboxz.h"
#include "controls/ui/recordbarwidget.h"
#include "core/database.h"
#include "core/ui/frmfzphto.h"
#include "output/reportservice.h"

#include "support/filedialogchecks.h"
#include "support/lookupcombochecks.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;
using B = jxc::ASDConFrmB;

namespace {

// Sends a synthetic focus-out straight to the widget, so the window's leave handlers run without
// moving real focus. Those handlers are what trim a name to 30 characters and append the search
// wildcard.
void leave(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Typing; Chinese text arrives as the input method would hand it over.
void typeInto(QLineEdit *box, const QString &text)
{
    // Clears first so a proposed value is replaced, then inserts the whole text in one step
    // instead of key by key, which is how an input method commits Chinese text.
    box->clear();
    box->insert(text);
}

class GoodsWindow : public ::testing::Test {
protected:
    // The column name is spliced into the SQL text, so only column names are passed there; the
    // code itself is bound as a parameter.
    QVariant field(const QString &code, const QString &column)
    {
        return app.db().scalar(u"SELECT "_s + column + u" FROM BOMPM WHERE PartNumber = ?"_s, {code});
    }
    // Clicks the bar's button widget with the mouse, so the press goes through the window's own
    // signal path rather than a direct bar().click.
    void press(FrmJcxxSp &w, int button) { QTest::mouseClick(w.ASDConFrmB1->button(button), Qt::LeftButton); }

    jxc::test::TempApp app;
};

TEST_F(GoodsWindow, AddsAGoodsItemFromWhatIsTyped)
{
    // A new window already shows the proposed code and sits in browse mode, where the boxes are
    // read-only and the unit list is disabled.
    FrmJcxxSp w(app.state());
    EXPECT_EQ(w.windowTitle(), u"产品档案"_s);
    EXPECT_EQ(w.UCGraphview1->Str_Label1(), u"商品管理"_s);
    EXPECT_EQ(w.Text1->text(), u"SP0000001"_s);
    EXPECT_TRUE(w.Text1->isReadOnly());
    EXPECT_FALSE(w.ComBoXz1->Combo1()->isEnabled());
    EXPECT_TRUE(w.Command1[2]->isEnabled()); // 全屏 always

    // In browse mode, AddSave begins an add, which unlocks the boxes.
    press(w, B::AddSave);
    EXPECT_FALSE(w.Text7->isReadOnly());
    EXPECT_TRUE(w.ComBoXz1->Combo1()->isEnabled());
    EXPECT_EQ(w.UCShowPage1->UPageCur(), 1);
    // 32 characters typed; on leaving the box only the first 30 remain.
    typeInto(w.Text7, QString(32, u'钉'));
    leave(w.Text7);
    EXPECT_EQ(w.Text7->text().size(), 30);
    typeInto(w.Text11, u"1,200"_s);
    typeInto(w.Text12, u"8.5"_s);
    w.ComBoXz1->setComBoValue(u"个"_s);
    w.Text10->insertPlainText(u"常用"_s);
    press(w, B::AddSave);

    EXPECT_EQ(w.bar().mode(), B::Mode::Browse);
    EXPECT_EQ(field(u"SP0000001"_s, u"PartName"_s).toString(), QString(30, u'钉'));
    // Prices are stored with four decimal places as integers: 1,200 becomes 1200 × 10000 =
    // 12000000 and 8.5 becomes 85000.
    EXPECT_EQ(field(u"SP0000001"_s, u"JG1"_s).toLongLong(), 12000000);
    EXPECT_EQ(field(u"SP0000001"_s, u"JG2"_s).toLongLong(), 85000);
    EXPECT_EQ(field(u"SP0000001"_s, u"PartUnit"_s).toString(), u"个"_s);
    EXPECT_EQ(field(u"SP0000001"_s, u"PartSM"_s).toString(), u"常用"_s);
    // After the save the stored price is shown back in plain number form, without the thousands
    // comma.
    EXPECT_EQ(w.Text11->text(), u"1200"_s);
    EXPECT_TRUE(w.Text7->isReadOnly());
    EXPECT_EQ(w.UCShowPage1->UPageSum(), 1);
}

TEST_F(GoodsWindow, ATabTypedInTheMemoIsSavedAndShownAgain)
{
    FrmJcxxSp w(app.state());
    press(w, B::AddSave);
    typeInto(w.Text7, u"扳手"_s);
    w.Text10->setFocus();
    w.Text10->insertPlainText(u"规格"_s);
    // Inside the memo a Tab key inserts a tab character instead of moving focus, so the saved text
    // keeps it.
    QTest::keyClick(w.Text10, Qt::Key_Tab); // a tab in a memo is text, not a move to the next box
    w.Text10->insertPlainText(u"12mm\n颜色"_s);
    QTest::keyClick(w.Text10, Qt::Key_Tab);
    w.Text10->insertPlainText(u"黑"_s);
    const QString memo = u"规格\t12mm\n颜色\t黑"_s;
    ASSERT_EQ(w.Text10->toPlainText(), memo);
    press(w, B::AddSave);

    EXPECT_EQ(w.bar().mode(), B::Mode::Browse);
    EXPECT_EQ(field(u"SP0000001"_s, u"PartSM"_s).toString(), memo);
    // A second window reading the same database shows the memo with its tabs and line break
    // intact.
    FrmJcxxSp again(app.state());
    EXPECT_EQ(again.Text1->text(), u"SP0000001"_s);
    EXPECT_EQ(again.Text10->toPlainText(), memo);
}

TEST_F(GoodsWindow, PicturesAreInsertedShownAndCleared)
{
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = QDir(app.dir()).filePath(u"goods.png"_s);
    ASSERT_TRUE(image.save(path));

    FrmJcxxSp w(app.state());
    // The insert-picture button is disabled while browsing and only works during an add or an
    // edit.
    EXPECT_FALSE(w.Command1[0]->isEnabled());
    press(w, B::AddSave);
    QString offered = u"none"_s;
    QString answer = path;
    // Replaces the file chooser: offered records the path the window passes in as the last one,
    // and answer is returned as the choice.
    w.choosePicture = [&](QWidget *, const QString &last) {
        offered = last;
        return answer;
    };
    QTest::mouseClick(w.Command1[0], Qt::LeftButton);
    // No picture has been chosen yet, so the chooser is offered an empty last path.
    EXPECT_EQ(offered, QString());
    EXPECT_EQ(w.file().form.PicPath, path);
    ASSERT_FALSE(w.Picture3->pixmap().isNull());
    // The 600-pixel-wide image is scaled down to fit the picture box.
    EXPECT_LE(w.Picture3->pixmap().width(), w.Picture3->width()); // fitted into the box

    // An empty answer stands for a cancelled dialog. The chooser is then offered the current path,
    // and the picture stays.
    answer.clear(); // cancelled: the picture stays
    QTest::mouseClick(w.Command1[0], Qt::LeftButton);
    EXPECT_EQ(offered, path);
    EXPECT_EQ(w.file().form.PicPath, path);

    press(w, B::AddSave);
    EXPECT_EQ(field(u"SP0000001"_s, u"SPBZ"_s).toString(), path);

    // 全屏 shows the picture in the viewer, a window of its own.
    QTest::mouseClick(w.Command1[2], Qt::LeftButton);
    // The full-screen viewer opens as its own top-level window, so it is found among the visible
    // top-level widgets.
    FrmfzPhto *viewer = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<FrmfzPhto *>(top); v && v->isVisible())
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->Picture1->pixmap().isNull());
    viewer->close();

    // EditCancel in browse mode begins an edit, which re-enables the clear-picture button.
    press(w, B::EditCancel);
    QTest::mouseClick(w.Command1[1], Qt::LeftButton);
    EXPECT_TRUE(w.Picture3->pixmap().isNull());
    EXPECT_EQ(w.PicPath->text(), QString());
}

// The database file or its log as a goods picture, stored by another workstation or chosen
// here, and the picture dialog over the database's folder: no file of the database is opened
// but by the database, so the program keeps its locks on them; chosen, the file is refused.
TEST_F(GoodsWindow, NeverOpensTheDatabaseFilesForAPicture)
{
    // The lock checks only apply when the database is a local file.
    if (jxc::test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    const QStringList names = jxc::test::databaseFileNames(app.path());
    app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName) VALUES ('A1', '甲')"_s);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Each database file name is stored as the picture path, as another workstation could
        // store it. Loading it must leave the picture empty and the locks held.
        app.db().exec(u"UPDATE BOMPM SET SPBZ = ?"_s, {name});
        FrmJcxxSp w(app.state());
        EXPECT_EQ(w.file().form.PicPath, name);
        EXPECT_TRUE(w.Picture3->pixmap().isNull());
        EXPECT_TRUE(jxc::test::holdsDatabaseLocks(app.path()));
    }

    FrmJcxxSp w(app.state());
    press(w, B::AddSave);
    bool listed = false;
    // Makes the next dialog list the database's folder and sets listed once that has happened.
    jxc::test::listFolderInNextDialog(app.dir(), listed);
    QTest::mouseClick(w.Command1[0], Qt::LeftButton);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(jxc::test::holdsDatabaseLocks(app.path()));

    // Choosing a database file directly is refused with a message, and the path is cleared.
    w.choosePicture = [&](QWidget *, const QString &) { return names.constFirst(); };
    jxc::test::SeenMessage seen;
    jxc::test::recordNextMessage(seen);
    QTest::mouseClick(w.Command1[0], Qt::LeftButton);
    EXPECT_EQ(seen.text, u"数据库文件不能作为图片"_s);
    EXPECT_EQ(w.file().form.PicPath, QString());
    EXPECT_TRUE(jxc::test::holdsDatabaseLocks(app.path()));
}

// 插入图片's dialog only chooses a file: over the database's folder nothing in it deletes,
// renames or moves the database's files (the live log among them) or makes a file or a folder,
// and afterwards another program sees what is saved.
TEST_F(GoodsWindow, ThePictureDialogChangesNoListedFile)
{
    if (jxc::test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    // The report folder is created beforehand so the dialog has a subfolder to list beside the
    // database files.
    const QString report = QDir(app.dir()).filePath(u"report"_s);
    ASSERT_TRUE(QDir().mkpath(report));
    FrmJcxxSp w(app.state());
    press(w, B::AddSave);
    // Starts with a sentinel entry, so the test fails if no file dialog ever appeared.
    QStringList found{u"no file dialog"_s};
    jxc::test::onNextModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            found = jxc::test::waysToChangeListedFiles(
                *dialog, {app.path() + u"-wal"_s, app.path() + u"-shm"_s, app.path(), report}, report);
        // Closing the modal lets the button click return.
        modal->close();
    });
    QTest::mouseClick(w.Command1[0], Qt::LeftButton);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    EXPECT_TRUE(jxc::test::holdsDatabaseLocks(app.path()));
    EXPECT_TRUE(jxc::test::anotherProgramSeesWhatIsSaved(app.db(), app.path()));
}

// The picture dialog offers its file kinds in Chinese, as the rest of the dialog speaks.
TEST_F(GoodsWindow, ThePictureDialogNamesItsFileKindsInChinese)
{
    FrmJcxxSp w(app.state());
    press(w, B::AddSave);
    QStringList filters;
    jxc::test::onNextModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            filters = dialog->nameFilters();
        modal->close();
    });
    QTest::mouseClick(w.Command1[0], Qt::LeftButton);
    EXPECT_EQ(filters,
              (QStringList{u"所有文件 (*)"_s, u"图片文件 (*.bmp *.ico *.cur *.wmf *.emf *.gif *.jpg *.jpeg *.png)"_s}));
}

TEST_F(GoodsWindow, KeepValuesTickCopiesTheShownRecord)
{
    app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, SPTM, PartUnit) VALUES ('A1', '甲', '690', '箱')"_s);
    FrmJcxxSp w(app.state());
    EXPECT_EQ(w.Text7->text(), u"甲"_s);
    // With the keep-values tick set, the add copies the shown record's boxes but still proposes a
    // new code. The stored code A1 is not SP-numbered, so the proposal is SP0000001.
    w.ChkOld->setChecked(true);
    press(w, B::AddSave);
    EXPECT_EQ(w.Text1->text(), u"SP0000001"_s);
    EXPECT_EQ(w.Text7->text(), u"甲"_s);
    EXPECT_EQ(w.Text2->text(), u"690"_s);
    EXPECT_EQ(w.ComBoXz1->ComBoValue(), u"箱"_s);
    // The record being added counts as a page after the one stored record: page 2 of 2.
    EXPECT_EQ(w.UCShowPage1->UPageCur(), 2);
    EXPECT_EQ(w.UCShowPage1->UPageSum(), 2);
}

// A unit that is not listed, then the list opened by key or by its arrow: the question comes
// once, the list opens after it, and 取消 of the record asks nothing more.
TEST_F(GoodsWindow, AnUnlistedUnitIsOfferedOnceAndTheListOpensAfterIt)
{
    app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit) VALUES ('A1', '甲', '个')"_s);
    const auto units = [this] {
        QStringList out;
        for (const Row &r : app.db().select(u"SELECT JLDW FROM FZJLDW"_s))
            out.append(r.value(0).toString());
        return out;
    };
    // Each case gives a value, the way the list is opened, and whether the question is answered
    // yes.
    for (const auto &c : jxc::test::newValueCases(u"捆"_s, u"卷"_s, u"袋"_s)) {
        SCOPED_TRACE(c.name());
        FrmJcxxSp w(app.state());
        w.show();
        w.activateWindow();
        // The window must be active so that a key press or arrow click reaches the combo box.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        press(w, B::AddSave);
        const auto run =
            jxc::test::openListOverTypedValue(*w.ComBoXz1, c.value, c.how, c.ok, [&] { press(w, B::EditCancel); });
        // The add-new question comes exactly once, whatever the answer. The unit is stored in
        // FZJLDW only when it is accepted.
        EXPECT_EQ(run.asked, QStringList{u"是否添加新记录"_s});
        EXPECT_TRUE(run.listOpened);
        EXPECT_EQ(run.listed.contains(c.value), c.ok);
        EXPECT_EQ(units().contains(c.value), c.ok);
        EXPECT_EQ(w.bar().mode(), B::Mode::Browse);
    }
}

// The current record printed through the "SP" template: its code selects it, quotes included.
TEST_F(GoodsWindow, ThePrintSelectsTheCurrentRecordThroughTheGoodsTemplate)
{
    // The code contains a quote, doubled in the SQL literal, to prove the print selection carries
    // the code as it is stored.
    app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, JG1) VALUES ('A''1', '老虎钳', 123450)"_s);
    app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName) VALUES ('B1', '扳手')"_s);
    ASDConFrmB bar(app.state());
    GoodsFile file(app.state(), bar);
    file.load();
    bar.click(B::First);
    const RecordSelection sel = file.printSelection();
    EXPECT_EQ(sel.value.toString(), u"A'1"_s);
    const QString tpl = QDir(jxc::test::binDir()).filePath(u"report/sp.rpt"_s);
    ASSERT_TRUE(QFileInfo::exists(tpl)) << tpl.toStdString();
    const ReportDocument doc = ReportService(app.state()).prepare(tpl, sel);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.pageTexts(0);
    EXPECT_TRUE(texts.contains(u"A'1"_s));
    EXPECT_TRUE(texts.contains(u"老虎钳"_s));
    // Raw 123450 prints as 12.345, its four decimal places with trailing zeros dropped.
    EXPECT_TRUE(texts.contains(u"12.345"_s));
    EXPECT_FALSE(texts.contains(u"扳手"_s));
}

// A double click as the mouse gives it: a click, then the second press.
void doubleClick(QTableView *grid, const QPoint &at)
{
    // The single click before the double click matches the event order a real mouse produces.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

class CatalogueWindow : public ::testing::Test {
protected:
    CatalogueWindow()
    {
        // JG1 is a raw four-decimal price, so 125000 is 12.50 and 20000000 is 2,000.00.
        auto goods = [this](const char16_t *code, const char16_t *name, qint64 jg1) {
            app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1) VALUES (?, ?, '个', ?)"_s,
                          {QString::fromUtf16(code), QString::fromUtf16(name), jg1});
        };
        goods(u"A1", u"螺丝刀", 125000);
        goods(u"A2", u"扳手", 20000000);
        goods(u"B1", u"矿泉水", 15000);
        auto stock = [this](const char16_t *code, const char16_t *location, double in) {
            app.db().exec(u"INSERT INTO Kc_kczz (QJ, SPBH, HWMC, LRSL) VALUES (0, ?, ?, ?)"_s,
                          {QString::fromUtf16(code), QString::fromUtf16(location), in});
        };
        // A1 has 7 units in one location and 1.5 in another, so the catalogue shows a total of
        // 8.5. B1 has no ledger rows and shows 0.
        stock(u"A1", u"仓库", 7);
        stock(u"A1", u"门店", 1.5);
    }
    QString goodsCell(FrmListSp &w, int row, int column)
    {
        return w.MSFlexGrid1->model()->index(row, column).data().toString();
    }
    QPoint centre(QTableView *grid, int row, int column)
    {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

    jxc::test::TempApp app;
};

TEST_F(CatalogueWindow, OpensOnEveryGoodsItemWithItsStockAndCollectsLines)
{
    FrmListSp w(app.state());
    w.show();
    EXPECT_EQ(w.windowTitle(), u"货品目录"_s);
    EXPECT_FALSE(w.Bo_OK);
    EXPECT_EQ(w.Combo1->currentText(), u"(全部)"_s);
    ASSERT_EQ(w.MSFlexGrid1->model()->rowCount(), 3);
    EXPECT_EQ(goodsCell(w, 0, 3), u"12.50"_s);
    EXPECT_EQ(goodsCell(w, 1, 3), u"2,000.00"_s);
    EXPECT_EQ(goodsCell(w, 0, 4), u"8.5"_s);
    EXPECT_EQ(goodsCell(w, 2, 4), u"0"_s);
    // After filling, the current row is left on the last goods row.
    EXPECT_EQ(w.MSFlexGrid1->currentIndex().row(), 2); // the last row filled

    // A click shows the goods item's locations; a double click on one chooses it there.
    QTest::mouseClick(w.MSFlexGrid1->viewport(), Qt::LeftButton, {}, centre(w.MSFlexGrid1, 0, 1));
    // A click on A1 fills the location grid with A1's two ledger rows, in the order they were
    // inserted.
    ASSERT_EQ(w.MSFlexGrid2->rowCount(), 2);
    EXPECT_EQ(w.MSFlexGrid2->item(0, 0)->text(), u"仓库"_s);
    EXPECT_EQ(w.MSFlexGrid2->item(1, 1)->text(), u"1.5"_s);
    // Double-clicking the second location adds a chosen line for A1 at 门店.
    doubleClick(w.MSFlexGrid2, centre(w.MSFlexGrid2, 1, 0));
    ASSERT_EQ(w.MSFlexGrid3->rowCount(), 1);
    EXPECT_EQ(w.MSFlexGrid3->item(0, 0)->text(), u"A1"_s);
    EXPECT_EQ(w.MSFlexGrid3->item(0, 2)->text(), u"门店"_s);

    // Space takes the current goods row and moves on.
    w.MSFlexGrid1->setFocus();
    // Space adds the current goods row with no location and moves to the next row, A2. A2 has no
    // stock, so the location grid empties.
    QTest::keyClick(w.MSFlexGrid1, Qt::Key_Space);
    ASSERT_EQ(w.MSFlexGrid3->rowCount(), 2);
    EXPECT_EQ(w.MSFlexGrid3->item(1, 2)->text(), QString());
    EXPECT_EQ(w.MSFlexGrid1->currentIndex().row(), 1);
    EXPECT_EQ(w.MSFlexGrid2->rowCount(), 0); // A2 has no ledger rows

    // The quantity cell opens its editor; every change is written back as a number.
    QTest::mouseClick(w.MSFlexGrid3->viewport(), Qt::LeftButton, {}, centre(w.MSFlexGrid3, 1, 3));
    ASSERT_TRUE(w.Text3->isVisible());
    EXPECT_EQ(w.MSFlexGrid3->item(1, 3)->text(), u"0"_s);
    // The quantity editor writes each change back to the cell keeping only the number, so 3件
    // becomes 3.
    w.Text3->insert(u"3件"_s);
    EXPECT_EQ(w.MSFlexGrid3->item(1, 3)->text(), u"3"_s);

    // The OK button hides the window, and pick() then reports Bo_OK with both lines in the order
    // they were chosen.
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    const CataloguePick pick = w.pick();
    EXPECT_TRUE(pick.Bo_OK);
    ASSERT_EQ(pick.lines.size(), 2);
    EXPECT_EQ(pick.lines[0].location, u"门店"_s);
    EXPECT_EQ(pick.lines[1].code, u"A1"_s);
    EXPECT_EQ(pick.lines[1].quantity, u"3"_s);
}

TEST_F(CatalogueWindow, SearchBoxesTakeAWildcardAndTheCloseBoxCancels)
{
    FrmListSp w(app.state());
    w.show();
    // Enter in the search box neither searches nor closes the window.
    QTest::keyClicks(w.Text1, u"A"_s);
    QTest::keyClick(w.Text1, Qt::Key_Return); // Enter neither searches nor closes
    EXPECT_TRUE(w.isVisible());
    leave(w.Text1);
    // On leaving the search box, a wildcard is appended to the typed text.
    EXPECT_EQ(w.Text1->text(), u"A*"_s);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // The search A* matches A1 and A2 but not B1.
    EXPECT_EQ(w.MSFlexGrid1->model()->rowCount(), 2);

    doubleClick(w.MSFlexGrid1, centre(w.MSFlexGrid1, 0, 0));
    EXPECT_EQ(w.MSFlexGrid3->rowCount(), 1);
    // A double click on a chosen line removes it.
    doubleClick(w.MSFlexGrid3, centre(w.MSFlexGrid3, 0, 0));
    EXPECT_EQ(w.MSFlexGrid3->rowCount(), 0);
    // A line is chosen again so the close below is shown to discard it.
    doubleClick(w.MSFlexGrid1, centre(w.MSFlexGrid1, 0, 0));

    // Closing through the close box counts as a cancel, so the pick holds no lines and Bo_OK stays
    // false.
    w.close();
    EXPECT_FALSE(w.Bo_OK);
    EXPECT_TRUE(w.pick().lines.isEmpty());
}

} // namespace
