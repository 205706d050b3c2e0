#include "linefixtures.h"

#include "documents/lines/ui/frmfzconcs.h"
#include "documents/lines/ui/frmfzconmx.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"
#include "masterdata/ui/frmlistsp.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace jxc::test;
using namespace jxc::GridCol;

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// Runs `act` on the modal window that opens next.
void onNextModal(std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Records the text of the message box that opens next, and closes it.
void recordMessage(QString &told)
{
    onNextModal([&told](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        told = box->text();
        box->accept();
    });
}

// A sales bill's grid on screen, as the host sets it up, in add mode.
class GridWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        addGoods(app.db(), q("A01"), q("螺丝"), money("100"));
        addGoods(app.db(), q("B02"), q("螺母"), money("2.26"));
    }
    void open()
    {
        grid = std::make_unique<UC_FlexGrid_Xsd>(app.state());
        grid->setC_DB_UC(&app.db());
        grid->setC_Str_DJLX(q("XS"));
        grid->IniFlexGrid();
        grid->setGridRs({});
        grid->GridBank();
        grid->setGridedit(true);
        grid->resize(1100, 400);
        grid->show();
        grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    }
    void clickCell(int row, int col)
    {
        QTableView *view = grid->Msflexgrid();
        const QPoint at = view->visualRect(grid->model()->index(row - 1, col)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    void type(const char *text) { QTest::keyClicks(grid->Text1(), q(text)); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(grid->Text1(), k, mods); }
    QString cell(int row, int col) const { return grid->model()->cell(row, col); }
    int col() const { return grid->model()->currentCol(); }
    int row() const { return grid->model()->currentRow(); }

    TempApp app;
    std::unique_ptr<UC_FlexGrid_Xsd> grid;
};

TEST_F(GridWidget, TypingACodeAndEnterFillsTheLine)
{
    setDefaults(app.db(), q("XS"), 1, 13, true, 85);
    open();
    clickCell(1, SPBH);
    ASSERT_TRUE(grid->Text1()->isVisible());
    ASSERT_TRUE(grid->Text1()->hasFocus());
    type("A01");
    EXPECT_EQ(cell(1, SPBH), q("A01")); // every keystroke reaches the cell
    key(Qt::Key_Return);
    // Price level 1, 13 % included, 85 % of the price.
    EXPECT_EQ(cell(1, Name), q("螺丝"));
    EXPECT_EQ(cell(1, DJ), q("75.2212"));
    EXPECT_EQ(cell(1, HSDJ), q("85.00"));
    EXPECT_EQ(cell(1, List), q("88.4956"));
    EXPECT_EQ(col(), SL);
    const QRect over = grid->Msflexgrid()->visualRect(grid->model()->index(0, SL));
    EXPECT_EQ(grid->Text1()->geometry(), over);

    type("3");
    key(Qt::Key_Return); // to the unit price
    EXPECT_EQ(cell(1, JE), q("225.66"));
    EXPECT_EQ(cell(1, JSHJ), q("255.00"));
    EXPECT_EQ(grid->Text1()->text(), q("75.2212"));
    key(Qt::Key_Return); // to the discount
    key(Qt::Key_Return); // walking through leaves the prices as they were
    EXPECT_EQ(cell(1, DJ), q("75.2212"));
    EXPECT_EQ(cell(1, HSDJ), q("85.00"));
    EXPECT_EQ(cell(1, JSHJ), q("255.00"));
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(col(), SPBH);

    // An unknown code is emptied and the editor stays.
    type("ZZ");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Text1()->text(), QString());
    EXPECT_EQ(cell(2, SPBH), QString());
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(col(), SPBH);

    // Ctrl+Left and Ctrl+Right move over shown columns only; Ctrl+D deletes the line.
    key(Qt::Key_Up);
    EXPECT_EQ(row(), 1);
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(col(), SPBH);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(col(), Name);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(grid->model()->Rows(), 2);
    EXPECT_EQ(cell(1, SPBH), QString());
    EXPECT_TRUE(grid->Text1()->isVisible());
}

TEST_F(GridWidget, ScanningTheSameCodeTwiceGivesQuantityTwo)
{
    // Enter stops on the goods code only, as for a scanner.
    app.db().exec(q("UPDATE SysFzLM SET ENTR = CASE WHEN LM = 1 THEN 1 ELSE 0 END WHERE LX = 'XS'"));
    app.state().Bo_JGBJ = true;
    open();
    clickCell(1, SPBH);
    type("A01");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, SL), q("1"));
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(col(), SPBH);
    type("A01");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, SL), q("2"));
    EXPECT_EQ(cell(1, JSHJ), q("200.00"));
    EXPECT_EQ(cell(2, SPBH), QString());
    EXPECT_EQ(grid->Text1()->text(), QString());
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(grid->C_JsJs(), money("200"));
}

TEST_F(GridWidget, EnterStopsFollowTheColumnSetUp)
{
    open();
    clickCell(1, SPBH);
    type("B02");
    QList<int> walk;
    for (int k = 0; k < 4; ++k) {
        key(Qt::Key_Return);
        walk << col();
    }
    EXPECT_EQ(walk, (QList<int>{SL, DJ, ZK, SPBH}));

    // In the column set-up: 回车 on 含税单价 (also shows it), off on 单价; 显示 off on 颜色.
    onNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<FrmfzConMx *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->MSFlexGrid1->cellClicked(HSDJ - 1, 3);
        dialog->MSFlexGrid1->cellClicked(DJ - 1, 3);
        dialog->MSFlexGrid1->cellClicked(SPYS - 1, 2);
        dialog->MSFlexGrid1->cellClicked(0, 3); // the first listed column never changes
        dialog->Command1->click();
    });
    grid->LM();
    EXPECT_EQ(grid->Msflexgrid()->isColumnHidden(SPYS), true);
    EXPECT_EQ(app.db().scalar(q("SELECT ENTR FROM SysFzLM WHERE LX = 'XS' AND LM = 9")).toInt(), 1);
    EXPECT_EQ(app.db().scalar(q("SELECT ENTR FROM SysFzLM WHERE LX = 'XS' AND LM = 1")).toInt(), 1);

    clickCell(2, SPBH);
    type("B02");
    walk.clear();
    for (int k = 0; k < 3; ++k) {
        key(Qt::Key_Return);
        walk << col();
    }
    EXPECT_EQ(walk, (QList<int>{SL, HSDJ, ZK}));
}

TEST_F(GridWidget, TotalsChangedFiresAsStated)
{
    open();
    QSignalSpy totals(grid.get(), &UC_FlexGrid_Xsd::TotalsChanged);
    // Showing a document: GridBrsh raises nothing, the host's JSRowHJ once.
    DocumentLine line;
    line.SPBH = q("A01");
    line.SL = 2;
    line.DJ = money("10");
    line.HSDJ = money("11.30");
    line.JE = money("20");
    line.SE = money("2.60");
    line.JSHJ = money("22.60");
    grid->setGridRs({line});
    grid->GridBrsh();
    EXPECT_EQ(totals.count(), 0);
    grid->JSRowHJ();
    EXPECT_EQ(totals.count(), 1);
    EXPECT_EQ(grid->C_JsJs(), money("22.60"));

    // Editing: leaving the quantity recomputes the line and the totals once.
    clickCell(1, SL);
    type("20"); // replaces the selected 2
    totals.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(totals.count(), 1);
    EXPECT_EQ(grid->C_JsSL(), 20);
    EXPECT_EQ(grid->C_JsJs(), money("226.00"));

    // Saving: the record bar's button takes the focus, which completes the cell; then the
    // header's recomputation raises it once and the lines handed over raise nothing.
    grid->Msflexgrid()->setFocus();
    EXPECT_FALSE(grid->Text1()->isVisible());
    totals.clear();
    grid->JsAllRowJe();
    EXPECT_EQ(totals.count(), 1);
    const QList<DocumentLine> saved = grid->SaveGridRec();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].JSHJ, grid->C_JsJs());
    grid->GridBank();
    EXPECT_EQ(totals.count(), 1);
}

TEST_F(GridWidget, CatalogueLinesArePutOnTheGrid)
{
    open();
    // By default a double-click on a goods code opens the goods catalogue window; closed
    // without a choice it changes nothing.
    bool opened = false;
    onNextModal([&opened](QWidget *w) {
        opened = qobject_cast<FrmListSp *>(w) != nullptr;
        w->close();
    });
    clickCell(1, SPBH);
    QTest::mouseDClick(grid->Text1(), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_EQ(grid->model()->Rows(), 2);
    EXPECT_EQ(cell(1, SPBH), QString());

    grid->setGoodsCatalogue([](QWidget *) {
        CataloguePick pick;
        pick.Bo_OK = true;
        pick.lines = {{q("A01"), q("螺丝"), q("门店"), QString()}, {q("B02"), q("螺母"), QString(), QString()}};
        return pick;
    });
    clickCell(1, SPBH);
    QTest::mouseDClick(grid->Text1(), Qt::LeftButton);
    EXPECT_EQ(cell(1, SPBH), q("A01"));
    EXPECT_EQ(cell(1, HWMC), q("门店"));
    EXPECT_EQ(cell(2, SPBH), q("B02"));
    EXPECT_EQ(row(), 1); // the line current before the pick
    EXPECT_TRUE(grid->Text1()->isVisible());
}

TEST_F(GridWidget, DefaultsDialogSaysWhenItsRowsAreMissing)
{
    app.db().exec(q("DELETE FROM SysFzCs WHERE QZ = 'XS' AND CSMC = '折扣'"));
    open();
    QString told;
    onNextModal([&told](QWidget *w) {
        auto *dialog = qobject_cast<FrmFzConCs *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Combo1->currentText(), q("(无缺省)"));
        EXPECT_EQ(dialog->Combo2->currentText(), q("价格1"));
        EXPECT_EQ(dialog->Text2->text(), q("100"));
        EXPECT_TRUE(dialog->Option1->isChecked());
        dialog->Combo2->setEditText(q("价格2"));
        dialog->Text1->setText(q("16.5"));
        recordMessage(told);
        dialog->Command1->click();
    });
    grid->CS();
    EXPECT_EQ(told, q("单据缺省记录不全，未能全部保存"));
    // The row that exists was stored and is in force.
    EXPECT_EQ(grid->model()->defaults().priceLevel, 2);
    EXPECT_EQ(grid->model()->defaults().taxRate, 16.5);
    EXPECT_EQ(app.db().scalar(q("SELECT CsInt FROM SysFzCs WHERE QZ = 'XS' AND CSMC = '单价'")).toInt(), 2);
}

TEST_F(GridWidget, DefaultsDialogListsTheLocationsAsTheyAreWhenItOpensCentredOnTheScreen)
{
    open();
    // Added by another window after the grid was set up.
    app.db().exec(q("INSERT INTO kc_hwmc (HWMC) VALUES ('新仓库')"));
    QStringList listed;
    QPoint centre, screenCentre;
    onNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<FrmFzConCs *>(w);
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->Combo1->count(); ++i)
            listed.append(dialog->Combo1->itemText(i));
        centre = dialog->geometry().center();
        screenCentre = dialog->screen()->availableGeometry().center();
        dialog->Command2->click();
    });
    grid->CS();
    EXPECT_EQ(listed.first(), q("(无缺省)"));
    EXPECT_TRUE(listed.contains(q("新仓库"))) << listed.join(u',').toStdString();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 40);
}

// Another workstation stored other defaults while this one's dialog showed them: 确定 is refused
// with nothing written, and the dialog stays, showing what is stored; 确定 from there stores.
TEST_F(GridWidget, DefaultsStoredElsewhereWhileTheDialogShowedThemAreShownAndKept)
{
    open();
    TempApp other(app.path());
    QString told;
    QString shownLevel;
    bool stillOpen = false;
    onNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<FrmFzConCs *>(w);
        ASSERT_NE(dialog, nullptr);
        setDefaults(other.db(), q("XS"), 3, 13, true, 95);
        dialog->Text1->setText(q("16.5"));
        recordMessage(told);
        dialog->Command1->click();
        stillOpen = dialog->isVisible();
        shownLevel = dialog->Combo2->currentText() + u'|' + dialog->Text1->text() + u'|' + dialog->Text2->text();
        dialog->Text1->setText(q("16.5"));
        dialog->Command1->click();
    });
    grid->CS();
    EXPECT_EQ(told, q("记录已被其他工作站修改，未能保存，现显示已保存的内容"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shownLevel, q("价格3|13|95"));
    EXPECT_EQ(app.db().scalar(q("SELECT CsSing FROM SysFzCs WHERE QZ = 'XS' AND CSMC = '单价'")).toDouble(), 16.5);
    EXPECT_EQ(app.db().scalar(q("SELECT CsInt FROM SysFzCs WHERE QZ = 'XS' AND CSMC = '单价'")).toInt(), 3);
    EXPECT_EQ(grid->model()->defaults().discount, 95);
}

// Another workstation hid a column after this grid was set up: the set-up's save is refused with
// nothing written, and the grid shows the columns as stored.
TEST_F(GridWidget, ColumnsStoredElsewhereSinceTheSetUpAreShownAndKept)
{
    open();
    ASSERT_FALSE(grid->Msflexgrid()->isColumnHidden(SPYS));
    TempApp other(app.path());
    other.db().exec(q("UPDATE SysFzLM SET SHOW = 0 WHERE LX = 'XS' AND LM = ?"), {SPYS});
    QString told;
    onNextModal([&told](QWidget *w) {
        auto *dialog = qobject_cast<FrmfzConMx *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->MSFlexGrid1->cellClicked(HSDJ - 1, 3);
        recordMessage(told);
        dialog->Command1->click();
    });
    grid->LM();
    EXPECT_EQ(told, q("记录已被其他工作站修改，未能保存，现显示已保存的内容"));
    EXPECT_TRUE(grid->Msflexgrid()->isColumnHidden(SPYS));
    EXPECT_EQ(app.db().scalar(q("SELECT SHOW FROM SysFzLM WHERE LX = 'XS' AND LM = ?"), {SPYS}).toInt(), 0);
    EXPECT_EQ(app.db().scalar(q("SELECT ENTR FROM SysFzLM WHERE LX = 'XS' AND LM = ?"), {HSDJ}).toInt(), 0);
}

TEST_F(GridWidget, ListColumnsChooseFromTheirList)
{
    app.db().exec(q("UPDATE SysFzLM SET SHOW = 1 WHERE LX = 'XS' AND LM IN (17, 19)"));
    open();
    clickCell(1, BZFS);
    QComboBox *packing = grid->Combo3();
    ASSERT_TRUE(packing->isVisible());
    EXPECT_FALSE(grid->Text1()->isVisible());
    EXPECT_EQ(packing->currentIndex(), 0); // blank cell: the blank item
    QTest::keyClick(packing, Qt::Key_Down);
    EXPECT_EQ(cell(1, BZFS), QString());                          // reaches the cell when it is left
    QTest::keyClick(packing, Qt::Key_Right, Qt::ControlModifier); // 18 is hidden: to 19
    EXPECT_EQ(cell(1, BZFS), packing->itemText(1));
    EXPECT_EQ(col(), HWMC);
    EXPECT_TRUE(grid->Combo1()->isVisible());
    EXPECT_FALSE(packing->isVisible());
    QTest::keyClick(grid->Combo1(), Qt::Key_Return); // past the last stop: the next line
    EXPECT_EQ(cell(1, HWMC), q(" "));
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(col(), SPBH);
    EXPECT_TRUE(grid->Text1()->isVisible());
    EXPECT_FALSE(grid->Combo1()->isVisible());
}

} // namespace
