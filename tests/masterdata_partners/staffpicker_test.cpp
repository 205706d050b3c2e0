/*
 * Tests the staff picker control inside a window that also holds a plain line edit, which lets
 * focus leave the picker. The fixture replaces the picker's showList hook. The hook records each
 * row of the list grid as "code|name|department", then clicks the row in pickRow, or returns
 * without a pick when pickRow is -1. Each test clicks the picker's button, which opens the list
 * through that hook. It then checks how often Show was raised, the picked code, name and
 * department, and what the box shows.
 */
#include "masterdata/ui/uc_zy.h"

#include "core/database.h"
#include "masterdata/ui/frmlistzy.h"
#include "masterdata/ui/uc_button.h"

#include "support/testsupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

class StaffPickerTest : public ::testing::Test {
protected:
    StaffPickerTest()
    {
        // Both widgets get fixed, separate places, so the button click and the focus changes reach
        // the intended widget.
        picker->setGeometry(10, 10, 160, 24);
        other->setGeometry(10, 50, 160, 24);
        // -1 closes the list without a pick; otherwise the row (from 0) is clicked.
        picker->showList = [this](FrmlistZY &list) {
            shownRows.clear();
            // Reads the first three columns of every grid row, so an empty cell leaves an empty
            // field between the bars: "Z2|李四|".
            for (int r = 0; r < list.MSFlexGrid1->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < 3; ++c)
                    cells.append(list.MSFlexGrid1->item(r, c)->text());
                shownRows.append(cells.join(u'|'));
            }
            // Clicks the centre of column 1 of the chosen row; the first test shows this click is
            // what fills code, name and department.
            if (pickRow >= 0)
                QTest::mouseClick(list.MSFlexGrid1->viewport(), Qt::LeftButton, {},
                                  list.MSFlexGrid1->visualRect(list.MSFlexGrid1->model()->index(pickRow, 1)).center());
        };
    }
    void staff()
    {
        // Z2 is inserted before Z1, so the order Z1, Z2 seen in the list does not come from
        // insertion order.
        app.db().exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, BMMC) VALUES ('Z2', '李四', NULL), ('Z1', '张三', '销售部')"_s);
    }
    void click() { QTest::mouseClick(picker->Uc_button1(), Qt::LeftButton); }

    jxc::test::TempApp app;
    QWidget window;
    // Owned by window through its parent, and built after app because it needs app.state().
    UC_ZY *picker = new UC_ZY(app.state(), &window);
    QLineEdit *other = new QLineEdit(&window);
    QStringList shownRows;
    int pickRow = -1;
};

TEST_F(StaffPickerTest, APickTakesCodeNameAndDepartmentOfTheRowClicked)
{
    staff();
    QSignalSpy shown(picker, &UC_ZY::Show);
    pickRow = 0;
    click();
    EXPECT_EQ(shownRows, (QStringList{u"Z1|张三|销售部"_s, u"Z2|李四|"_s}));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(picker->UCBH(), u"Z1"_s);
    EXPECT_EQ(picker->UCMC(), u"张三"_s);
    EXPECT_EQ(picker->UCBM(), u"销售部"_s);
    EXPECT_EQ(picker->Text1()->text(), u"Z1"_s);

    // A member without a department gives an empty one.
    pickRow = 1;
    click();
    EXPECT_EQ(picker->UCBM(), QString());
    EXPECT_EQ(shown.count(), 2);
}

TEST_F(StaffPickerTest, ClosingTheListKeepsEverythingAndRaisesNothing)
{
    staff();
    picker->setUCBH(u"Z9"_s);
    picker->setUCMC(u"旧人"_s);
    QSignalSpy shown(picker, &UC_ZY::Show);
    click();
    // The list still opens and lists both staff, yet closing it changes none of the preset values.
    EXPECT_EQ(shownRows.size(), 2);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(picker->UCBH(), u"Z9"_s);
    EXPECT_EQ(picker->UCMC(), u"旧人"_s);
    // The box shows the name here because it does not hold focus.
    EXPECT_EQ(picker->Text1()->text(), u"旧人"_s);

    // Locked, the button does nothing at all.
    picker->setUClook(true);
    shownRows.clear();
    pickRow = 0;
    click();
    EXPECT_TRUE(shownRows.isEmpty());
    EXPECT_EQ(picker->UCBH(), u"Z9"_s);
}

TEST_F(StaffPickerTest, AnEmptyStaffTableListsOneEmptyRow)
{
    QSignalSpy shown(picker, &UC_ZY::Show);
    pickRow = 0;
    click();
    // With no staff, the grid still has one row of three empty cells; picking it raises Show and
    // leaves the code empty.
    EXPECT_EQ(shownRows, QStringList{u"||"_s});
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(picker->UCBH().isEmpty());
}

TEST_F(StaffPickerTest, TheBoxShowsTheCodeWhileFocusedAndTheNameOtherwise)
{
    // Focus moves only inside an active window, so the test waits for activation first.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    picker->setUCMC(u"张三"_s);
    picker->setUCBH(u"Z1"_s);
    EXPECT_EQ(picker->Text1()->text(), u"张三"_s); // writing the code alone shows nothing new
    EXPECT_TRUE(picker->Text1()->isReadOnly());
    picker->Text1()->setFocus();
    EXPECT_EQ(picker->Text1()->text(), u"Z1"_s);
    other->setFocus();
    EXPECT_EQ(picker->Text1()->text(), u"张三"_s);
}

} // namespace
