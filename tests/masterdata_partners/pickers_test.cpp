/*
 * Tests the customer, supplier and goods pickers inside a real, shown window. PickerHost places a
 * picker beside a second line edit, so that moving focus out of the picker's box is what starts
 * its lookup. The picker's showNotFound and showList hooks are replaced: each message or list it
 * would show is recorded in screens, and a list is answered with pickRow. The fixture seeds
 * customers, a supplier and goods. Tests watch the pickers' signals with QSignalSpy, next to
 * Rs_frm and the code accessors.
 */
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_listsp.h"

#include "controls/lookuplist.h"
#include "core/database.h"
#include "masterdata/ui/uc_button.h"

#include "support/testsupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// A picker in a window of its own with a second box to move the focus to, its screens recorded.
template <class Picker> struct PickerHost {
    // Both widgets are children of window, which deletes them when the host is destroyed.
    explicit PickerHost(AppState &app) : picker(new Picker(app, &window)), other(new QLineEdit(&window))
    {
        picker->setGeometry(10, 10, 160, 24);
        other->setGeometry(10, 50, 160, 24);
        picker->showNotFound = [this](const QString &text) { screens.append(u"message: "_s + text); };
        // Replaces the list window: it records the list's CXMC caption, loads the list, then
        // clicks pickRow or cancels. This lets a test decide the outcome before clicking browse.
        picker->showList = [this](LookupList &list) {
            screens.append(u"list: "_s + list.CXMC);
            list.load();
            if (pickRow > 0)
                list.click(pickRow);
            else
                list.cancel();
        };
    }
    void show()
    {
        window.show();
        window.activateWindow();
        // Focus changes only take effect in an active window, so show waits for activation and
        // fails the test if it never comes. Focus then starts on the other box.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    // Types into the picker's box and moves the focus on.
    void typeAndLeave(const QString &code)
    {
        // Focus enters the picker's box before the text is set and leaves it afterwards; leaving
        // is what triggers the lookup.
        picker->Text1()->setFocus();
        picker->Text1()->setText(code);
        other->setFocus();
    }
    void clickBrowse() { QTest::mouseClick(picker->Uc_button1(), Qt::LeftButton); }

    QWidget window;
    Picker *picker;
    QLineEdit *other;
    QStringList screens;
    // The list row clicked when positive; zero or less cancels the list.
    int pickRow = 0;
};

class PickerTest : public ::testing::Test {
protected:
    PickerTest()
    {
        // Only the customer table is emptied, so KH-A and KH-B are its only rows. The supplier and
        // goods rows are added to whatever those tables hold.
        app.db().exec(u"DELETE FROM JcxxKH"_s);
        app.db().exec(u"INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('KH-A', '甲客户'), ('KH-B', '乙客户')"_s);
        app.db().exec(u"INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('CS-A', '甲供应商')"_s);
        app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName) VALUES ('SP-1', '螺丝'), ('SP-2', '螺母')"_s);
    }
    jxc::test::TempApp app;
};

TEST_F(PickerTest, ATypedCustomerCodeIsFoundInAnyLetterCaseEachTimeTheBoxIsLeft)
{
    PickerHost<UC_KH> host(app.state());
    host.show();
    QSignalSpy picked(host.picker, &UC_KH::SHOWKH);
    host.typeAndLeave(u"kh-b"_s);
    // The lowercase kh-b finds KH-B: the box keeps the text as typed, while Rs_frm carries the
    // stored row.
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(host.picker->UCKH(), u"kh-b"_s);
    EXPECT_EQ(host.picker->Rs_frm().value(u"KHBH"_s).toString(), u"KH-B"_s);
    EXPECT_EQ(host.picker->Rs_frm().value(u"KHMC"_s).toString(), u"乙客户"_s);

    // Entering and leaving again with no change looks the code up again and raises SHOWKH a second
    // time, with no screen shown.
    host.picker->Text1()->setFocus();
    host.other->setFocus();
    EXPECT_EQ(picked.count(), 2);
    EXPECT_TRUE(host.screens.isEmpty());
}

TEST_F(PickerTest, AnUnknownCodeIsRefusedOnceAndRaisesNothing)
{
    // The second code contains quotes and an OR clause. It must be treated as any other unknown
    // code: one not-found message, an empty box and Rs_frm, and no signal.
    for (const char16_t *code : {u"KH-Z", u"x' OR '1'='1"}) {
        PickerHost<UC_KH> host(app.state());
        host.show();
        QSignalSpy picked(host.picker, &UC_KH::SHOWKH);
        host.typeAndLeave(QString::fromUtf16(code));
        EXPECT_EQ(picked.count(), 0);
        EXPECT_TRUE(host.picker->UCKH().isEmpty());
        EXPECT_TRUE(host.picker->Rs_frm().isEmpty());
        EXPECT_EQ(host.screens, QStringList{u"message: 客户编号尚未记录 ,请在客户档案中添加此客户"_s});
        // Leaving the now empty box again does nothing.
        host.picker->Text1()->setFocus();
        host.other->setFocus();
        EXPECT_EQ(host.screens.size(), 1);
    }

    // The supplier picker shows its own not-found message.
    PickerHost<UC_KS> supplier(app.state());
    supplier.show();
    supplier.typeAndLeave(u"CS-Z"_s);
    EXPECT_EQ(supplier.screens, QStringList{u"message: 供应商编号尚未记录 ,请在供应商档案中添加此供应商"_s});
}

TEST_F(PickerTest, AListPickRaisesTheEventBeforeTheBoxShowsTheCode)
{
    PickerHost<UC_KS> host(app.state());
    host.show();
    host.picker->setUCKS(u"old"_s);
    host.pickRow = 1;
    QString boxDuringEvent;
    QString nameDuringEvent;
    // The handler records the box and the supplier name while ShowKS is raised. At that moment the
    // box still shows old, but Rs_frm already holds the picked row; the box takes CS-A only
    // afterwards.
    QObject::connect(host.picker, &UC_KS::ShowKS, [&] {
        boxDuringEvent = host.picker->UCKS();
        nameDuringEvent = host.picker->Rs_frm().value(u"CSMC"_s).toString();
    });
    host.clickBrowse();
    EXPECT_EQ(host.screens, QStringList{u"list: 厂商信息查询"_s});
    EXPECT_EQ(boxDuringEvent, u"old"_s);
    EXPECT_EQ(nameDuringEvent, u"甲供应商"_s);
    EXPECT_EQ(host.picker->UCKS(), u"CS-A"_s);
}

TEST_F(PickerTest, ACancelledListOrALockedButtonChangesNothing)
{
    PickerHost<UC_KH> host(app.state());
    host.show();
    host.typeAndLeave(u"KH-A"_s);
    QSignalSpy picked(host.picker, &UC_KH::SHOWKH);
    host.clickBrowse(); // cancelled
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(host.picker->UCKH(), u"KH-A"_s);
    EXPECT_EQ(host.picker->Rs_frm().value(u"KHMC"_s).toString(), u"甲客户"_s);

    // With UClook set, browse opens no list, so screens stays at one entry, yet a typed code is
    // still looked up on leaving.
    host.picker->UClook = true;
    host.pickRow = 2;
    host.clickBrowse();
    EXPECT_EQ(host.screens.size(), 1);
    // A typed code is still looked up.
    host.typeAndLeave(u"KH-B"_s);
    EXPECT_EQ(picked.count(), 1);
}

TEST_F(PickerTest, BrowsingWithAnUnknownCodeInTheBoxSaysSoBeforeTheListOpens)
{
    PickerHost<UC_KH> host(app.state());
    host.show();
    host.pickRow = 2;
    QSignalSpy picked(host.picker, &UC_KH::SHOWKH);
    host.picker->Text1()->setFocus();
    // The keys are typed without leaving the box, so no lookup has run before browse is clicked.
    QTest::keyClicks(host.picker->Text1(), u"nobody"_s);
    host.clickBrowse();
    // The unknown code is reported first, then the list opens and its row 2 fills KH-B.
    EXPECT_EQ(host.screens,
              (QStringList{u"message: 客户编号尚未记录 ,请在客户档案中添加此客户"_s, u"list: 客户信息查询"_s}));
    EXPECT_EQ(picked.count(), 1);
    EXPECT_EQ(host.picker->UCKH(), u"KH-B"_s);

    // A known code in the box is looked up once, then the list opens.
    host.pickRow = 0;
    host.picker->Text1()->setFocus();
    host.clickBrowse();
    EXPECT_EQ(picked.count(), 2);
    EXPECT_EQ(host.screens.size(), 3);
}

TEST_F(PickerTest, TheGoodsPickerTakesOnlyListPicks)
{
    PickerHost<UC_ListSP> host(app.state());
    host.show();
    QSignalSpy picked(host.picker, &UC_ListSP::SHOWSP);
    // UC_ListSP ignores typed codes: leaving its box neither raises SHOWSP nor shows a message,
    // whether the code exists or not.
    host.typeAndLeave(u"SP-1"_s);
    host.typeAndLeave(u"unknown"_s);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_TRUE(host.screens.isEmpty());

    host.pickRow = 2;
    host.clickBrowse();
    EXPECT_EQ(picked.count(), 1);
    EXPECT_EQ(host.screens, QStringList{u"list: 商品信息查询"_s});
    EXPECT_EQ(host.picker->Rs_frm().value(u"PartName"_s).toString(), u"螺母"_s);
    EXPECT_EQ(host.picker->UCSP(), u"SP-2"_s);
}

TEST_F(PickerTest, WritingTheCodeLooksNothingUp)
{
    // The window is never shown here. setUCKH writes the code, even an unknown one, without a
    // lookup or a signal.
    PickerHost<UC_KH> host(app.state());
    QSignalSpy picked(host.picker, &UC_KH::SHOWKH);
    host.picker->setUCKH(u"KH-A"_s);
    host.picker->setUCKH(u"nobody"_s);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_TRUE(host.screens.isEmpty());
    host.picker->setUcTextLook(true);
    EXPECT_TRUE(host.picker->Text1()->isReadOnly());
}

} // namespace
