// Alt+letter keys in the windows of the main window, opened as the program opens them: the
// record bar's keys act on its window even where the menu bar carries the same letter
// (导航界面(&D), 退出(&Q)); a minimised window takes no key at all, and a window minimised or
// closed hands the keyboard to the topmost window still shown; a letter only greyed-out buttons
// carry does nothing; Alt+Q never ends the program while such a window is active; a lone Alt or
// a menu closed with Escape leaves the keyboard with the window; a key pressed with Alt that
// nothing takes types nothing, in the windows and in their dialogs; dialogs and windows of their
// own keep the keys they carry, and the till types its letters; the chord that closes the
// picture viewer or 关于, a key held down on it or the double-click that closes it acts on nothing
// behind it. A report with nothing to show comes to the front like any other window.
#include "mainwindowtest.h"
#include "posting/fixtures.h"

#include "controls/asdconfrmb.h"
#include "controls/lookupdefinition.h"
#include "controls/ui/frmlistcxxz.h"
#include "controls/ui/recordbarwidget.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/childwindowkeys.h"
#include "core/ui/frmfzphto.h"
#include "core/ui/frmfzsplash.h"
#include "core/ui/frmfzuser.h"
#include "core/ui/frmfzxtcssz.h"
#include "core/ui/frmjm_sc.h"
#include "core/ui/mfrmqkjxc.h"
#include "core/ui/navhotspot.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/ui/tradedocumentwindow.h"
#include "masterdata/ui/codepicker.h"
#include "masterdata/ui/frmjcxxks.h"
#include "masterdata/ui/frmjcxxsp.h"
#include "output/ui/frmfzprtsx.h"
#include "pos/ui/frmxs_pos.h"
#include "reports/ui/reportcriteriadialog.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRubberBand>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleHints>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;
using namespace jxc;
using namespace jxc::test;

namespace {

// A window of the main window and the table its record bar deletes from, with two records
// added so that a delete leaves one behind and asks nothing.
struct KeyCase {
    const char *name;
    QString task;
    QString table;
    std::function<void(Database &)> seedTwo;
};

void twoDocuments(Database &db, const QString &code)
{
    makePartner(db, code, u"P01"_s, u"华联商厦"_s);
    for (const QString &number : {code + u"0000001"_s, code + u"0000002"_s}) {
        DocSpec doc;
        doc.number = number;
        makeDocument(db, code, doc);
    }
}

const KeyCase keyCases[] = {
    {.name = "Goods",
     .task = u"产成品"_s,
     .table = u"BOMPM"_s,
     .seedTwo =
         [](Database &db) {
             makeGoods(db, u"A01"_s, u"螺丝"_s);
             makeGoods(db, u"B02"_s, u"螺母"_s);
         }},
    {.name = "Customers",
     .task = u"客户"_s,
     .table = u"JcxxKH"_s,
     .seedTwo =
         [](Database &db) {
             makeCustomer(db, u"K01"_s, u"华联商厦"_s);
             makeCustomer(db, u"K02"_s, u"第一百货"_s);
         }},
    {.name = "Suppliers",
     .task = u"供应商"_s,
     .table = u"JcxxCS"_s,
     .seedTwo =
         [](Database &db) {
             makeSupplier(db, u"S01"_s, u"申江五金批发部"_s);
             makeSupplier(db, u"S02"_s, u"浦东五金"_s);
         }},
    {.name = "Staff",
     .task = u"职员"_s,
     .table = u"JcxxZy"_s,
     .seedTwo =
         [](Database &db) {
             db.exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, BMMC) VALUES ('Z01', '张三', '销售部'), "
                     "('Z02', '李四', '销售部')"_s);
         }},
    {.name = "SalesBill",
     .task = u"销货单"_s,
     .table = u"Xs_xsd"_s,
     .seedTwo = [](Database &db) { twoDocuments(db, u"XS"_s); }},
    {.name = "PurchaseReceipt",
     .task = u"进货单"_s,
     .table = u"Cg_jhd"_s,
     .seedTwo = [](Database &db) { twoDocuments(db, u"JH"_s); }},
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class MainWindowKeys : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        main->quitProgram = [this] { ++quits; };
    }

    // A key as it arrives from the keyboard: at the widget that has the focus, with the text it
    // brings (a capital with Shift).
    static void keyAtFocus(QKeyCombination key)
    {
        // With nothing holding the focus, the active window itself gets the key.
        QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(to, nullptr);
        QString text;
        if (const char ascii = QTest::keyToAscii(key.key()))
            text = QString(QLatin1Char(ascii));
        if (key.keyboardModifiers() & Qt::ShiftModifier)
            text = text.toUpper();
        QTest::sendKeyEvent(QTest::Click, to, key.key(), text, key.keyboardModifiers());
    }

    // The key pressed with Alt, and with whatever else it names.
    static void altKey(QKeyCombination key)
    {
        keyAtFocus(QKeyCombination(key.keyboardModifiers() | Qt::AltModifier, key.key()));
    }

    // 系统管理 dropped down with its letter and closed with Escape.
    void openSystemMenuAndEscape()
    {
        altKey(Qt::Key_X); // 系统管理(&X)
        auto *menu = main->findChild<QMenu *>(u"mnuXtgl"_s);
        ASSERT_TRUE(waitFor([menu] { return QApplication::activePopupWidget() == menu; }));
        // The platform's word that the menu is open is taken while it is, not once it has closed.
        QCoreApplication::processEvents();
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_FALSE(menu->isVisible());
        ASSERT_EQ(QApplication::activeWindow(), main.get());
    }

    // A key's click comes a moment after the key (the button shows pressed meanwhile).
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 5000); }

    static ASDConFrmB &bar(QMdiSubWindow *sub) { return *sub->widget()->findChild<RecordBarWidget *>()->bar(); }

    // 修改 pressed in a record file, and a box of it filled in further without saving.
    static QLineEdit *editUnsaved(QMdiSubWindow *sub, QLineEdit *box)
    {
        QTest::mouseClick(sub->widget()->findChild<RecordBarWidget *>()->button(ASDConFrmB::EditCancel),
                          Qt::LeftButton);
        EXPECT_EQ(bar(sub).mode(), ASDConFrmB::Mode::Edit);
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, u"M8"_s);
        return box;
    }

    // A report as the navigation page opens it, its criteria dialog confirmed with Alt+O.
    QMdiSubWindow *openReport(const QString &task, const QString &kind)
    {
        bool confirmed = false;
        onNextModal([&confirmed](QWidget *dialog) {
            // qWaitForWindowActive would be content with the main window, the dialog's parent.
            waitFor([dialog] { return dialog->isActiveWindow(); });
            if (QWidget *to = QApplication::focusWidget(); to && dialog->isAncestorOf(to))
                QTest::keyClick(to, Qt::Key_O, Qt::AltModifier);
            confirmed = waitFor([dialog] { return !dialog->isVisible(); });
            if (!confirmed)
                dialog->close();
        });
        main->dispatcher().OpenTask(task, kind);
        EXPECT_TRUE(confirmed) << task.toStdString();
        // The main window takes the keyboard back once the dialog has gone, as the desktop gives
        // it back; the offscreen platform leaves that to the program.
        main->activateWindow();
        EXPECT_TRUE(waitFor([this] { return main->isActiveWindow() && QApplication::focusWidget(); }));
        QMdiSubWindow *sub = area()->activeSubWindow();
        return confirmed && sub && sub != main->navigationWindow() ? sub : nullptr;
    }

    // Alt pressed and let go alone: the menu bar takes the keyboard, with nothing opened.
    static void pressAltAlone()
    {
        QWidget *to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QTest::keyPress(to, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(to, Qt::Key_Alt);
    }

    // The letters of the window's buttons that only greyed-out ones carry, read from the buttons.
    static std::set<Qt::Key> greyedOutLetters(QMdiSubWindow *sub)
    {
        std::set<Qt::Key> greyed;
        std::set<Qt::Key> live;
        for (QAbstractButton *b : sub->widget()->findChildren<QAbstractButton *>()) {
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            if (!key.isEmpty() && b->isVisibleTo(sub->widget()))
                (b->isEnabled() ? live : greyed).insert(key[0].key());
        }
        std::erase_if(greyed, [&live](Qt::Key k) { return live.contains(k); });
        return greyed;
    }

    // A button of the window shown pressed: a key has set off its click, which comes a moment later.
    static bool aButtonPressed(const QMdiSubWindow *sub)
    {
        const QList<QAbstractButton *> buttons = sub->widget()->findChildren<QAbstractButton *>();
        return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton *b) { return b->isDown(); });
    }

    // Every row of the table with every value, to tell whether anything was written.
    QString tableText(const QString &table)
    {
        QString out;
        for (const QSqlRecord &row : db().select(u"SELECT * FROM %1 ORDER BY 1"_s.arg(table))) {
            for (int i = 0; i < row.count(); ++i)
                out += row.value(i).toString() + u'|';
            out += u'\n';
        }
        return out;
    }

    int quits = 0;
};

class RecordBarKeys : public MainWindowKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RecordBarKeys, AltDDeletesAndAltQClosesTheWindowNotTheProgram)
{
    const KeyCase &c = GetParam();
    c.seedTwo(db());
    QPointer<QMdiSubWindow> other = open(u"销退单"_s);
    ASSERT_NE(other, nullptr);
    QPointer<QMdiSubWindow> sub = open(c.task);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isAncestorOf(QApplication::focusWidget())) << "the opened window has the keyboard";
    const int before = countRows(db(), c.table);
    ASSERT_EQ(bar(sub).UCPageSum(), before);

    altKey(Qt::Key_D);
    EXPECT_TRUE(waitFor([&] { return countRows(db(), c.table) == before - 1; }));
    EXPECT_EQ(bar(sub).UCPageSum(), before - 1);
    EXPECT_EQ(area()->activeSubWindow(), sub) << "the navigation page is not brought forward";
    EXPECT_EQ(quits, 0);

    altKey(Qt::Key_Q);
    EXPECT_TRUE(waitFor([&] { return sub.isNull(); }));
    EXPECT_EQ(quits, 0) << "the program goes on";
    EXPECT_TRUE(main->isVisible());
    ASSERT_FALSE(other.isNull());
    EXPECT_TRUE(area()->subWindowList().contains(other.data()));
}

INSTANTIATE_TEST_SUITE_P(FilesAndDocuments, RecordBarKeys, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase> &row) { return std::string(row.param.name); });

// While adding, 删除 is greyed out and (&C) is carried by both 取消 (enabled) and 查询 (not).
TEST_F(MainWindowKeys, AGreyedOutKeyDoesNothingAndAnEnabledOneOfTheSameLetterActs)
{
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    QMdiSubWindow *sub = open(u"产成品"_s);
    ASSERT_NE(sub, nullptr);
    auto *barWidget = sub->widget()->findChild<RecordBarWidget *>();
    QTest::mouseClick(barWidget->button(ASDConFrmB::AddSave), Qt::LeftButton);
    ASSERT_EQ(bar(sub).mode(), ASDConFrmB::Mode::Add);
    ASSERT_FALSE(barWidget->button(ASDConFrmB::Delete)->isEnabled());
    QPointer<QMdiSubWindow> nav = main->navigationWindow();
    main->toggleNavigation(); // hidden: 导航界面 would show it again

    altKey(Qt::Key_D);
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(area()->activeSubWindow(), sub);

    // 取消 ends the addition; whatever Alt+D might have set going has come by then.
    altKey(Qt::Key_C);
    EXPECT_TRUE(waitFor([&] { return bar(sub).mode() == ASDConFrmB::Mode::Browse; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "查询 stays shut";
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(area()->activeSubWindow(), sub);
    EXPECT_EQ(countRows(db(), u"BOMPM"_s), 1);
    EXPECT_EQ(quits, 0);
}

// The lookup list that 查询 opens is a dialog of its own: its (&C) is its own 取消.
TEST_F(MainWindowKeys, ADialogOfAChildWindowKeepsItsOwnKeys)
{
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    QPointer<QMdiSubWindow> sub = open(u"产成品"_s);
    ASSERT_NE(sub, nullptr);
    QString seen;
    bool closedByKey = false;
    onNextModal([&](QWidget *dialog) {
        seen = dialog->windowTitle();
        // qWaitForWindowActive would be content with the main window, the dialog's parent.
        waitFor([dialog] { return dialog->isActiveWindow(); });
        QWidget *to = QApplication::focusWidget();
        if (to && dialog->isAncestorOf(to))
            QTest::keyClick(to, Qt::Key_C, Qt::AltModifier);
        closedByKey = waitFor([dialog] { return !dialog->isVisible(); });
        if (!closedByKey)
            dialog->close();
    });
    altKey(Qt::Key_C);
    EXPECT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_TRUE(closedByKey) << seen.toStdString();
    EXPECT_FALSE(sub.isNull());
    EXPECT_EQ(quits, 0);
}

// 系统设置 is a window of its own beside the main window: its keys are its own, and the main
// window's menu bar takes none of them meanwhile.
TEST_F(MainWindowKeys, AWindowOfItsOwnKeepsItsKeys)
{
    QPointer<QMdiSubWindow> goods = open(u"产成品"_s);
    ASSERT_NE(goods, nullptr);
    main->dispatcher().OpenTask(u"系统设置"_s);
    QPointer<QWidget> settings;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Frmfzxtcssz *>(w) && w->isVisible())
            settings = w;
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));

    altKey(Qt::Key_Q); // no key of its own; the menu bar's 退出 is not its key
    EXPECT_EQ(quits, 0);
    ASSERT_FALSE(settings.isNull());
    EXPECT_TRUE(settings->isVisible());

    altKey(Qt::Key_C); // its 取消
    EXPECT_TRUE(waitFor([&] { return settings.isNull() || !settings->isVisible(); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the goods file's 查询 stays shut";
    EXPECT_FALSE(goods.isNull());
    EXPECT_EQ(quits, 0);
}

// A minimised window the operator made active again with a click on its bar shows nothing, and
// takes no key: its letters do nothing, and Alt+Q neither closes it nor ends the program. The
// menu bar's other letters still act (导航界面(&D) shows the navigation page), and the 窗口 menu
// brings the window back, with its keys. The navigation page, once active, leaves Alt+Q to 退出.
TEST_F(MainWindowKeys, AMinimisedActiveWindowTakesNoKeys)
{
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    twoDocuments(db(), u"XS"_s);
    QPointer<QMdiSubWindow> goods = open(u"产成品"_s);
    ASSERT_NE(goods, nullptr);
    QPointer<QMdiSubWindow> sales = open(u"销货单"_s);
    ASSERT_NE(sales, nullptr);
    QPointer<QMdiSubWindow> nav = main->navigationWindow();
    main->toggleNavigation(); // hidden: 导航界面 would show it again
    sales->showMinimized();
    area()->setActiveSubWindow(sales); // as a click on its bar does
    ASSERT_TRUE(sales->isMinimized());
    ASSERT_EQ(area()->activeSubWindow(), sales);
    ASSERT_EQ(bar(sales).UCPageCur(), 2);
    const QString stored = tableText(u"Xs_xsd"_s);

    altKey(Qt::Key_T); // 首页: a letter the menu bar does not carry
    ASSERT_FALSE(aButtonPressed(sales));
    altKey(Qt::Key_Q);
    ASSERT_FALSE(aButtonPressed(sales));
    EXPECT_EQ(quits, 0) << "the program goes on";
    ASSERT_FALSE(sales.isNull());
    EXPECT_EQ(area()->activeSubWindow(), sales);

    altKey(Qt::Key_D); // 导航界面
    ASSERT_FALSE(aButtonPressed(sales));
    EXPECT_TRUE(nav->isVisible());
    EXPECT_EQ(area()->activeSubWindow(), nav);
    EXPECT_EQ(tableText(u"Xs_xsd"_s), stored);
    EXPECT_EQ(bar(sales).UCPageCur(), 2);

    // Back through the 窗口 menu, the window shows and its letters act again.
    choose(sales);
    EXPECT_FALSE(sales->isMinimized());
    ASSERT_EQ(area()->activeSubWindow(), sales);
    sales->widget()->setFocus();
    altKey(Qt::Key_T);
    EXPECT_TRUE(waitFor([&] { return bar(sales).UCPageCur() == 1; }));
    EXPECT_EQ(quits, 0);

    main->showNavigation();
    ASSERT_EQ(area()->activeSubWindow(), nav);
    altKey(Qt::Key_Q);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(goods.isNull());
}

// A document window minimised with the menu bar's button, as it was left: browsing, or in 修改
// with a number typed and not saved.
struct MinimisedCase {
    const char *name;
    QString task;
    QString code; // the documents' code
    bool editing;
};

const MinimisedCase minimisedCases[] = {
    {.name = "SalesBill", .task = u"销货单"_s, .code = u"XS"_s, .editing = false},
    {.name = "SalesBillBeingEdited", .task = u"销货单"_s, .code = u"XS"_s, .editing = true},
    {.name = "PurchaseReceiptBeingEdited", .task = u"进货单"_s, .code = u"JH"_s, .editing = true},
};

void PrintTo(const MinimisedCase &c, std::ostream *os)
{
    *os << c.name;
}

class MinimisedWindowKeys : public MainWindowKeys, public ::testing::WithParamInterface<MinimisedCase> {};

// Minimised, the window gives way to the navigation page, the topmost window still shown. Made
// active again with a click on its bar, it takes no key: no letter of its own, no F-key, neither
// Enter nor Escape, no Ctrl key saves, deletes or closes anything in it, and nothing is written.
TEST_P(MinimisedWindowKeys, TakeNoKey)
{
    const MinimisedCase &c = GetParam();
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    makePartner(db(), c.code, u"P01"_s, u"华联商厦"_s);
    for (const QString &number : {c.code + u"0000001"_s, c.code + u"0000002"_s}) {
        DocSpec doc;
        doc.number = number;
        doc.lines = {line(u"A01"_s, 2, Currency::fromUnits(10))};
        makeDocument(db(), c.code, doc);
    }
    QPointer<QMdiSubWindow> sub = open(c.task);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isMaximized());
    if (c.editing) {
        auto *w = qobject_cast<TradeDocumentWindow *>(sub->widget());
        altKey(Qt::Key_E);
        ASSERT_TRUE(waitFor([&] { return bar(sub).mode() == ASDConFrmB::Mode::Edit; }));
        w->Text7->setFocus();
        QTest::keyClicks(w->Text7, u"M8"_s);
    }
    const ASDConFrmB::Mode mode = bar(sub).mode();
    const int page = bar(sub).UCPageCur();
    const DocumentKind &kind = DocumentKind::of(c.code);
    const QString stored = tableText(kind.headerTable) + tableText(kind.lineTable);
    QPointer<QMdiSubWindow> nav = main->navigationWindow();

    ASSERT_TRUE(pressMenuBarButton(main.get(), QStyle::SC_MdiMinButton));
    ASSERT_TRUE(sub->isMinimized());
    EXPECT_TRUE(waitFor([&] { return area()->activeSubWindow() == nav; })) << "the window still shown comes forward";

    const QKeyCombination keys[] = {
        Qt::AltModifier | Qt::Key_D,
        Qt::AltModifier | Qt::Key_S,
        Qt::AltModifier | Qt::Key_E,
        Qt::AltModifier | Qt::Key_A,
        Qt::AltModifier | Qt::Key_C,
        Qt::AltModifier | Qt::Key_T,
        Qt::AltModifier | Qt::Key_N,
        Qt::AltModifier | Qt::Key_P,
        Qt::AltModifier | Qt::Key_Q,
        Qt::Key_F1,
        Qt::Key_F2,
        Qt::Key_F3,
        Qt::Key_F4,
        Qt::Key_F5,
        Qt::Key_F6,
        Qt::Key_F7,
        Qt::Key_F8,
        Qt::Key_F9,
        Qt::Key_F10,
        Qt::Key_F11,
        Qt::Key_F12,
        Qt::Key_Return,
        Qt::KeypadModifier | Qt::Key_Enter,
        Qt::Key_Escape,
        Qt::Key_Delete,
        Qt::Key_Space,
        Qt::ControlModifier | Qt::Key_W,
        Qt::ControlModifier | Qt::Key_F4,
        Qt::ControlModifier | Qt::Key_S,
        Qt::ControlModifier | Qt::Key_D,
        Qt::ControlModifier | Qt::Key_Return,
    };
    for (QKeyCombination k : keys) {
        const std::string pressed = QKeySequence(k).toString().toStdString();
        SCOPED_TRACE(pressed);
        area()->setActiveSubWindow(sub); // as a click on its bar does
        ASSERT_EQ(area()->activeSubWindow(), sub);
        bool asked = false; // a question or a dialog the key would open, closed at once
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&asked] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                asked = true;
                modal->close();
            }
        });
        guard.start(10);
        keyAtFocus(k);
        ASSERT_FALSE(aButtonPressed(sub));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(sub.isNull());
        EXPECT_TRUE(sub->isVisible());
        EXPECT_TRUE(sub->isMinimized());
        EXPECT_FALSE(asked);
        EXPECT_EQ(bar(sub).mode(), mode);
        EXPECT_EQ(bar(sub).UCPageCur(), page);
        EXPECT_EQ(tableText(kind.headerTable) + tableText(kind.lineTable), stored);
        EXPECT_EQ(quits, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, MinimisedWindowKeys, ::testing::ValuesIn(minimisedCases),
                         [](const ::testing::TestParamInfo<MinimisedCase> &row) {
                             return std::string(row.param.name);
                         });

// Ways a window leaves the screen: minimised with the menu bar's button, or closed with its own
// 退出 or with Ctrl+W.
class WindowsLeaving;
struct LeavingCase {
    const char *name;
    void (*leave)(WindowsLeaving &);
};

class WindowsLeaving : public MainWindowKeys, public ::testing::WithParamInterface<LeavingCase> {
public:
    static void minimiseByButton(WindowsLeaving &f)
    {
        EXPECT_TRUE(pressMenuBarButton(f.main.get(), QStyle::SC_MdiMinButton));
    }
    static void closeWithAltQ(WindowsLeaving &) { altKey(Qt::Key_Q); }
    static void closeWithCtrlW(WindowsLeaving &) { keyAtFocus(Qt::ControlModifier | Qt::Key_W); }
};

const LeavingCase leavingCases[] = {
    {.name = "MinimisedByTheMenuBarButton", .leave = &WindowsLeaving::minimiseByButton},
    {.name = "ClosedWithAltQ", .leave = &WindowsLeaving::closeWithAltQ},
    {.name = "ClosedWithCtrlW", .leave = &WindowsLeaving::closeWithCtrlW},
};

void PrintTo(const LeavingCase &c, std::ostream *os)
{
    *os << c.name;
}

// The sales bill minimised with the menu bar's button gives way to the navigation page, its bar
// left in view above it. Then a window that leaves the screen hands the keyboard to the topmost
// window still shown, never to the minimised bill: first the purchase receipt, then the
// navigation page. Alt+D there deletes nothing.
TEST_P(WindowsLeaving, TheTopmostWindowShownBecomesActive)
{
    const LeavingCase &c = GetParam();
    twoDocuments(db(), u"XS"_s);
    QPointer<QMdiSubWindow> sales = open(u"销货单"_s);
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(pressMenuBarButton(main.get(), QStyle::SC_MdiMinButton));
    ASSERT_TRUE(sales->isMinimized());
    QPointer<QMdiSubWindow> nav = main->navigationWindow();
    ASSERT_TRUE(waitFor([&] { return area()->activeSubWindow() == nav; }));
    const QString stored = tableText(u"Xs_xsd"_s);
    const QList<QMdiSubWindow *> stack = area()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_GT(stack.indexOf(sales), stack.indexOf(nav)) << "its bar stays in view, for a click to bring it back";

    QPointer<QMdiSubWindow> receipt = open(u"进货单"_s);
    ASSERT_NE(receipt, nullptr);
    QPointer<QMdiSubWindow> returns = open(u"销退单"_s);
    ASSERT_NE(returns, nullptr);
    c.leave(*this);
    EXPECT_TRUE(waitFor([&] { return area()->activeSubWindow() == receipt; }));
    EXPECT_TRUE(waitFor([&] { return receipt->isAncestorOf(QApplication::focusWidget()); })) << "it takes the keyboard";

    c.leave(*this);
    EXPECT_TRUE(waitFor([&] { return area()->activeSubWindow() == nav; }));
    ASSERT_FALSE(sales.isNull());
    EXPECT_TRUE(sales->isMinimized());

    altKey(Qt::Key_D);
    ASSERT_FALSE(aButtonPressed(sales));
    EXPECT_EQ(area()->activeSubWindow(), nav);
    EXPECT_EQ(tableText(u"Xs_xsd"_s), stored);
    EXPECT_EQ(quits, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowsLeaving, ::testing::ValuesIn(leavingCases),
                         [](const ::testing::TestParamInfo<LeavingCase> &row) { return std::string(row.param.name); });

// Ctrl+Tab and Ctrl+Shift+Tab go from window to window, from a minimised one too. Ctrl held, the
// area outlines one window after another at each Tab, every window in turn, and the one outlined
// becomes the active one as Ctrl is let go; pressed quickly, each goes back to the window used
// before, and the next press goes on again.
TEST_F(MainWindowKeys, CtrlTabGoesOnPastAMinimisedWindow)
{
    QPointer<QMdiSubWindow> sales = open(u"销货单"_s);
    QPointer<QMdiSubWindow> receipt = open(u"进货单"_s);
    QPointer<QMdiSubWindow> returns = open(u"销退单"_s);
    ASSERT_TRUE(sales && receipt && returns);
    main->cascade(); // each at a place of its own, the navigation page hidden
    const QList<QMdiSubWindow *> windows{sales, receipt, returns};
    // The window the area outlines, told by its place.
    auto outlined = [&]() -> const QMdiSubWindow * {
        const auto *outline = area()->findChild<QRubberBand *>();
        for (const QMdiSubWindow *w : windows)
            if (outline && outline->isVisible() && outline->geometry() == w->geometry())
                return w;
        return nullptr;
    };
    auto focus = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    };

    const struct {
        const char *keys;
        Qt::Key key;
        Qt::KeyboardModifiers held;
    } ways[] = {
        {.keys = "Ctrl+Tab", .key = Qt::Key_Tab, .held = Qt::ControlModifier},
        {.keys = "Ctrl+Shift+Tab", .key = Qt::Key_Backtab, .held = Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.keys);
        receipt->showMinimized();
        area()->setActiveSubWindow(receipt); // as a click on its bar does
        ASSERT_TRUE(receipt->isMinimized());

        QWidget *to = focus();
        ASSERT_NE(to, nullptr);
        QTest::keyPress(to, Qt::Key_Control);
        QList<const QMdiSubWindow *> inTurn;
        for (int tab = 1; tab <= 4; ++tab) {
            QTest::simulateEvent(to, true, w.key, w.held, QString(), false);
            QTest::simulateEvent(to, false, w.key, w.held, QString(), false);
            // The outline comes once Ctrl has been held a moment, and then moves with each Tab.
            ASSERT_TRUE(waitFor([&] { return outlined() != nullptr; })) << tab;
            inTurn.append(outlined());
        }
        QTest::keyRelease(to, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_EQ(std::set<const QMdiSubWindow *>(inTurn.begin(), inTurn.begin() + 3).size(), 3u) << "every window";
        EXPECT_EQ(inTurn.at(3), inTurn.at(0)) << "and round again";
        EXPECT_EQ(area()->activeSubWindow(), inTurn.last());

        area()->setActiveSubWindow(receipt);
        for (int press = 1; press <= 4; ++press) {
            SCOPED_TRACE(press);
            const QMdiSubWindow *before = area()->activeSubWindow();
            QTest::keyClick(focus(), w.key, w.held);
            EXPECT_NE(area()->activeSubWindow(), before) << "each press moves on";
        }
        EXPECT_TRUE(receipt->isMinimized()) << "going through the windows restores none";
    }
    EXPECT_EQ(quits, 0);
}

// The system menu of a minimised window, opened with a click on the icon of its bar, takes its
// keys: 恢复 with its letter or with Down and Enter brings the window back as it was, and Escape
// closes the menu and leaves the keyboard free, the window still minimised and taking none of
// its own keys.
TEST_F(MainWindowKeys, TheSystemMenuOfAMinimisedWindowTakesItsKeys)
{
    twoDocuments(db(), u"XS"_s);
    QPointer<QMdiSubWindow> sales = open(u"销货单"_s);
    ASSERT_NE(sales, nullptr);
    QPointer<QMdiSubWindow> nav = main->navigationWindow();
    const QString stored = tableText(u"Xs_xsd"_s);

    // The menu dropped down from the icon of the minimised window's bar, the window active.
    auto openMenu = [&]() -> QMenu * {
        sales->showMinimized();
        EXPECT_TRUE(waitFor([&] { return area()->activeSubWindow() == nav; }));
        const QPoint icon = pointerOver(sales, QStyle::SC_TitleBarSysMenu);
        QTest::mouseClick(sales, Qt::LeftButton, Qt::NoModifier, icon);
        EXPECT_TRUE(waitFor([&] { return QApplication::activePopupWidget() == sales->systemMenu(); }));
        EXPECT_EQ(area()->activeSubWindow(), sales);
        EXPECT_TRUE(sales->isMinimized());
        // The platform's word that the menu is open is taken while it is, not once it has closed.
        QCoreApplication::processEvents();
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    };
    auto keysAtMenu = [](QMenu *menu, std::initializer_list<Qt::Key> keys) {
        for (Qt::Key k : keys)
            QTest::keyClick(menu, k);
    };

    const struct {
        const char *keys;
        std::initializer_list<Qt::Key> pressed;
    } restores[] = {
        {.keys = "R", .pressed = {Qt::Key_R}},
        {.keys = "Down, Enter", .pressed = {Qt::Key_Down, Qt::Key_Return}},
    };
    for (const auto &r : restores) {
        SCOPED_TRACE(r.keys);
        QMenu *menu = openMenu();
        ASSERT_NE(menu, nullptr);
        keysAtMenu(menu, r.pressed);
        EXPECT_TRUE(waitFor([&] { return !sales->isMinimized(); })) << "恢复";
        EXPECT_TRUE(sales->isMaximized()) << "back as it was before it was minimised";
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(area()->activeSubWindow(), sales);
    }

    QMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    keysAtMenu(menu, {Qt::Key_Escape});
    EXPECT_TRUE(waitFor([&] { return !menu->isVisible(); }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(sales->isMinimized());
    altKey(Qt::Key_T); // 首页 of the minimised window: nothing
    EXPECT_FALSE(aButtonPressed(sales));
    altKey(Qt::Key_D); // 导航界面: the keyboard acts again
    EXPECT_EQ(area()->activeSubWindow(), nav);
    EXPECT_TRUE(sales->isMinimized());
    EXPECT_EQ(tableText(u"Xs_xsd"_s), stored);
    EXPECT_EQ(quits, 0);
}

// The sales bill opened maximised and being edited, a number typed and not saved, with the
// navigation page shown in front of it.
class NavigationInFront : public MainWindowKeys {
protected:
    void SetUp() override
    {
        MainWindowKeys::SetUp();
        makeGoods(db(), u"A01"_s, u"螺丝"_s);
        makePartner(db(), u"XS"_s, u"P01"_s, u"华联商厦"_s);
        DocSpec doc;
        doc.number = u"XS0000001"_s;
        doc.lines = {line(u"A01"_s, 2, Currency::fromUnits(10))};
        makeDocument(db(), u"XS"_s, doc);
        sales = open(u"销货单"_s);
        ASSERT_NE(sales, nullptr);
        ASSERT_TRUE(sales->isMaximized());
        bill = qobject_cast<TradeDocumentWindow *>(sales->widget());
        ASSERT_NE(bill, nullptr);
        altKey(Qt::Key_E);
        ASSERT_TRUE(waitFor([&] { return bar(sales).mode() == ASDConFrmB::Mode::Edit; }));
        bill->Text7->setFocus();
        QTest::keyClicks(bill->Text7, u"M8"_s);
        typed = bill->Text7->text();
        stored = tableText(u"Xs_xsd"_s);
        bookName = main->windowTitle().section(u" - ["_s, 0, 0);
        ASSERT_TRUE(main->windowTitle().contains(sales->windowTitle())) << "the caption names the bill in view";

        clickNavigationKey();
        nav = main->navigationWindow();
        ASSERT_TRUE(waitFor([&] { return area()->activeSubWindow() == nav; }));
    }

    // 导航 on the tool bar.
    void clickNavigationKey()
    {
        QAction *navKey = main->toolBar()->findChild<QAction *>(u"DH"_s);
        ASSERT_NE(navKey, nullptr);
        QTest::mouseClick(main->toolBar()->widgetForAction(navKey), Qt::LeftButton);
    }

    // The bill as it was left: still open and shown, with what was typed.
    void expectBillUntouched()
    {
        ASSERT_FALSE(sales.isNull());
        EXPECT_TRUE(sales->isVisible());
        EXPECT_FALSE(sales->isMinimized());
        EXPECT_EQ(bar(sales).mode(), ASDConFrmB::Mode::Edit);
        EXPECT_EQ(bill->Text7->text(), typed);
        EXPECT_EQ(tableText(u"Xs_xsd"_s), stored);
    }

    QPointer<QMdiSubWindow> sales;
    QPointer<QMdiSubWindow> nav;
    TradeDocumentWindow *bill = nullptr;
    QString typed;
    QString stored;
    QString bookName;
};

// The 窗口 menu's items that hide the navigation page.
struct HidingWay {
    const char *name;
    QString item; // its object name
};

const HidingWay hidingWays[] = {
    {.name = "HideNavigation", .item = u"mnuShowNav"_s}, // 隐藏导航
    {.name = "TileSideBySide", .item = u"mnuTileH"_s},   {.name = "TileStacked", .item = u"mnuTileV"_s},
    {.name = "Cascade", .item = u"mnuCascade"_s},        {.name = "ArrangeIcons", .item = u"mnuIcons"_s},
};

void PrintTo(const HidingWay &w, std::ostream *os)
{
    *os << w.name;
}

class NavigationHidden : public NavigationInFront, public ::testing::WithParamInterface<HidingWay> {};

// Hidden again from the 窗口 menu, the page gives the keys to the bill, which shows: the 窗口
// list has it checked, Alt+S saves what was typed, and Alt+Q is the bill's own 退出, which
// closes it and leaves the program running.
TEST_P(NavigationHidden, TheWindowInViewTakesTheKeys)
{
    QAction *item = main->findChild<QAction *>(GetParam().item);
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_FALSE(nav->isVisible());

    EXPECT_TRUE(waitFor([&] { return area()->activeSubWindow() == sales; }));
    EXPECT_TRUE(waitFor([&] { return sales->isAncestorOf(QApplication::focusWidget()); })) << "it takes the keyboard";
    QMenu *windows = main->findChild<QMenu *>(u"mnuWindow"_s);
    emit windows->aboutToShow();
    const QList<QAction *> items = windows->actions();
    const auto entry = std::find_if(items.begin(), items.end(),
                                    [&](const QAction *a) { return a->text().endsWith(u' ' + sales->windowTitle()); });
    ASSERT_NE(entry, items.end());
    EXPECT_TRUE((*entry)->isChecked());

    altKey(Qt::Key_S);
    EXPECT_TRUE(waitFor([&] { return bar(sales).mode() == ASDConFrmB::Mode::Browse; })) << "保存";
    EXPECT_TRUE(tableText(u"Xs_xsd"_s).contains(typed));
    EXPECT_EQ(area()->activeSubWindow(), sales);

    altKey(Qt::Key_Q); // the bill's own 退出
    EXPECT_TRUE(waitFor([&] { return sales.isNull(); }));
    EXPECT_EQ(quits, 0) << "the program goes on";
    EXPECT_TRUE(main->isVisible());
}

INSTANTIATE_TEST_SUITE_P(WindowMenu, NavigationHidden, ::testing::ValuesIn(hidingWays),
                         [](const ::testing::TestParamInfo<HidingWay> &row) { return std::string(row.param.name); });

// The bill behind the page is out of view: the menu bar carries no button that would close,
// minimise or restore it, and the caption is the book's alone, as with the page in view at
// start-up. Back in view, the bill has its buttons and its name in the caption again. So with the
// page brought in front by the tool bar's 导航, by 导航界面 and from the 窗口 list.
TEST_F(NavigationInFront, TheMenuBarButtonsLeaveTheWindowBehindAlone)
{
    const struct {
        const char *way;
        std::function<void()> bringForward;
    } ways[] = {
        {.way = "导航", .bringForward = [] {}}, // as the fixture did
        {.way = "导航界面", .bringForward = [this] { main->findChild<QAction *>(u"mnuNav"_s)->trigger(); }},
        {.way = "窗口 list", .bringForward = [this] { choose(nav); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        w.bringForward();
        ASSERT_EQ(area()->activeSubWindow(), nav);
        EXPECT_EQ(main->windowTitle(), bookName);
        for (QStyle::SubControl button :
             {QStyle::SC_MdiCloseButton, QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton}) {
            SCOPED_TRACE(button);
            EXPECT_FALSE(pressMenuBarButton(main.get(), button)) << "no button shows";
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            expectBillUntouched();
            EXPECT_TRUE(sales->isMaximized());
            EXPECT_TRUE(nav->isVisible());
            EXPECT_EQ(area()->activeSubWindow(), nav);
        }
        EXPECT_EQ(quits, 0);

        choose(sales);
        ASSERT_EQ(area()->activeSubWindow(), sales);
        EXPECT_EQ(main->windowTitle(), bookName + u" - ["_s + sales->windowTitle() + u']');
        ASSERT_TRUE(pressMenuBarButton(main.get(), QStyle::SC_MdiMinButton))
            << "the bill in view has its buttons again";
        EXPECT_TRUE(sales->isMinimized());
        choose(sales);
        ASSERT_TRUE(sales->isMaximized());
        expectBillUntouched();
    }
}

// Ways the page comes, or stays, in front of maximised windows: the bill being edited behind it,
// and for most a purchase receipt as well, opened maximised over the bill or from the page.
class NavigationOverWindows;
struct FrontPath {
    const char *name;
    void (*run)(NavigationOverWindows &);
};

class NavigationOverWindows : public NavigationInFront, public ::testing::WithParamInterface<FrontPath> {
public:
    // 进货单 opened over the bill in view, as from 历史任务, then 导航.
    static void openedOverTheBill(NavigationOverWindows &f)
    {
        f.choose(f.sales);
        f.openReceipt();
        f.clickNavigationKey();
    }
    // 进货单 opened from the page, then 导航.
    static void openedFromThePage(NavigationOverWindows &f)
    {
        f.openReceipt();
        f.clickNavigationKey();
    }
    static void mainWindowMinimisedAndRestored(NavigationOverWindows &f)
    {
        openedFromThePage(f);
        f.main->showMinimized();
        f.main->showMaximized();
    }
    static void restoredOverTheBillOpenedOverIt(NavigationOverWindows &f)
    {
        openedOverTheBill(f);
        f.main->showMinimized();
        f.main->showMaximized();
    }
    // 隐藏导航, then 显示导航.
    static void hiddenAndShownAgain(NavigationOverWindows &f)
    {
        QAction *item = f.main->findChild<QAction *>(u"mnuShowNav"_s);
        item->trigger();
        item->trigger();
    }
    // From the bill back to the page with Ctrl+Tab.
    static void ctrlTabToThePage(NavigationOverWindows &f)
    {
        f.choose(f.sales);
        keyAtFocus(Qt::ControlModifier | Qt::Key_Tab);
    }
    // 产品档案, a window of fixed size, opened over the page, then the main window minimised and
    // restored.
    static void fileWindowOverThePageRestored(NavigationOverWindows &f)
    {
        openedFromThePage(f);
        f.goods = f.open(u"产成品"_s);
        ASSERT_NE(f.goods, nullptr);
        ASSERT_FALSE(f.goods->isMaximized());
        f.main->showMinimized();
        f.main->showMaximized();
    }
    // The receipt opened over the bill closes while the page is in front.
    static void windowClosedBehind(NavigationOverWindows &f)
    {
        openedOverTheBill(f);
        f.receipt->close();
    }

    void openReceipt()
    {
        receipt = open(u"进货单"_s);
        ASSERT_NE(receipt, nullptr);
        ASSERT_TRUE(receipt->isMaximized());
    }

    QPointer<QMdiSubWindow> receipt;
    QPointer<QMdiSubWindow> goods;
};

const FrontPath frontPaths[] = {
    {.name = "OpenedOverTheBill", .run = &NavigationOverWindows::openedOverTheBill},
    {.name = "OpenedFromThePage", .run = &NavigationOverWindows::openedFromThePage},
    {.name = "MainWindowMinimisedAndRestored", .run = &NavigationOverWindows::mainWindowMinimisedAndRestored},
    {.name = "RestoredOverAWindowOpenedOverAnother", .run = &NavigationOverWindows::restoredOverTheBillOpenedOverIt},
    {.name = "HiddenAndShownAgain", .run = &NavigationOverWindows::hiddenAndShownAgain},
    {.name = "CtrlTabToThePage", .run = &NavigationOverWindows::ctrlTabToThePage},
    {.name = "WindowClosedBehind", .run = &NavigationOverWindows::windowClosedBehind},
    {.name = "FileWindowOverThePageRestored", .run = &NavigationOverWindows::fileWindowOverThePageRestored},
};

void PrintTo(const FrontPath &p, std::ostream *os)
{
    *os << p.name;
}

// With the page in front of every maximised window, neither corner of the menu bar shows anything
// of them and the caption is the book's alone, however the page came there: no ✕ closes a window
// out of view. Hidden again, the page leaves the menu bar and the caption to the window now in
// view, or to the bill brought in front when that one is a window of fixed size.
TEST_P(NavigationOverWindows, NothingBehindThePageShowsInTheMenuBar)
{
    GetParam().run(*this);
    QCoreApplication::processEvents(); // what the way set going, as the next click would find it
    ASSERT_TRUE(nav->isVisible());
    const QList<QMdiSubWindow *> stack = area()->subWindowList(QMdiArea::StackingOrder);
    for (const QMdiSubWindow *w : stack)
        ASSERT_TRUE(!w->isMaximized() || stack.indexOf(w) <= stack.indexOf(nav)) << "the page covers it";
    ASSERT_EQ(area()->activeSubWindow(), goods ? goods.data() : nav.data());
    const QList<QMdiSubWindow *> open = area()->subWindowList();
    for (Qt::Corner c : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        const QWidget *corner = main->menuBar()->cornerWidget(c);
        EXPECT_TRUE(!corner || !corner->isVisible()) << c;
    }
    EXPECT_EQ(main->windowTitle(), bookName);
    EXPECT_FALSE(pressMenuBarButton(main.get(), QStyle::SC_MdiCloseButton)) << "no ✕ shows";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area()->subWindowList(), open);
    expectBillUntouched();
    EXPECT_EQ(quits, 0);

    main->findChild<QAction *>(u"mnuShowNav"_s)->trigger(); // 隐藏导航
    QMdiSubWindow *inView = area()->activeSubWindow();
    ASSERT_NE(inView, nullptr);
    ASSERT_NE(inView, nav);
    if (!inView->isMaximized()) {
        choose(sales);
        inView = sales;
    }
    EXPECT_TRUE(waitFor([&] {
        const QWidget *buttons = main->menuBar()->cornerWidget(Qt::TopRightCorner);
        return buttons && buttons == inView->maximizedButtonsWidget() && buttons->isVisible();
    }));
    EXPECT_EQ(main->windowTitle(), bookName + u" - ["_s + inView->windowTitle() + u']');
}

INSTANTIATE_TEST_SUITE_P(Paths, NavigationOverWindows, ::testing::ValuesIn(frontPaths),
                         [](const ::testing::TestParamInfo<FrontPath> &row) { return std::string(row.param.name); });

// With every window minimised and the navigation page hidden, the last one minimised stays the
// active window: Alt+Q neither closes it nor ends the program. With no window open, Alt+Q ends it.
TEST_F(MainWindowKeys, AltQWithEveryWindowMinimised)
{
    twoDocuments(db(), u"XS"_s);
    main->toggleNavigation(); // hidden
    QPointer<QMdiSubWindow> receipt = open(u"进货单"_s);
    ASSERT_NE(receipt, nullptr);
    QPointer<QMdiSubWindow> sales = open(u"销货单"_s);
    ASSERT_NE(sales, nullptr);
    receipt->showMinimized();
    sales->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_NE(area()->activeSubWindow(), nullptr);

    altKey(Qt::Key_Q);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(sales.isNull());
    EXPECT_FALSE(receipt.isNull());
    EXPECT_EQ(countRows(db(), u"Xs_xsd"_s), 2);

    sales->close();
    receipt->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(area()->subWindowList().size() <= 1) << "the hidden navigation page alone";
    altKey(Qt::Key_Q);
    EXPECT_EQ(quits, 1);
}

// A report window, which carries no Q of its own, as the navigation page and the history open it.
struct ReportCase {
    const char *name;
    QString task;
    QString kind;
    QString title;
};

const ReportCase reportCases[] = {
    {.name = "SalesDaily", .task = u"销货报表"_s, .kind = u"销售日报表"_s, .title = u"销货报表"_s},
    {.name = "StockLedger", .task = u"库存总帐"_s, .kind = QString(), .title = u"库存台帐汇总"_s},
    {.name = "SalesRanking", .task = u"销售排行表"_s, .kind = QString(), .title = u"销售排行分析"_s},
    {.name = "CustomerStatement", .task = u"应收帐款表"_s, .kind = QString(), .title = u"客户交易表"_s},
};

void PrintTo(const ReportCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReportKeys : public MainWindowKeys, public ::testing::WithParamInterface<ReportCase> {};

// Alt+Q in the report, in view, after Alt alone, and minimised: the program goes on, the report
// stays, and the goods record being edited behind it keeps what was typed. The navigation page,
// once active, leaves Alt+Q to 退出 again.
TEST_P(ReportKeys, AltQNeverEndsTheProgram)
{
    const ReportCase &c = GetParam();
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    LedgerSeed stock; // a row for the stock ledger to show
    stock.goods = u"A01"_s;
    stock.qcsl = 10;
    makeLedgerRow(db(), stock);
    QPointer<QMdiSubWindow> goods = open(u"产成品"_s);
    ASSERT_NE(goods, nullptr);
    QLineEdit *name = editUnsaved(goods, qobject_cast<FrmJcxxSp *>(goods->widget())->Text7);
    ASSERT_EQ(name->text(), u"螺丝M8"_s);
    QPointer<QMdiSubWindow> report = openReport(c.task, c.kind);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report, goods);
    EXPECT_EQ(report->windowTitle(), c.title);
    const QKeySequence altQ(QKeyCombination(Qt::AltModifier, Qt::Key_Q));
    ASSERT_TRUE(ChildWindowKeys::carriers(report, altQ).isEmpty()) << "no Q of its own";
    ASSERT_TRUE(report->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");

    const struct {
        const char *state;
        std::function<void()> enter;
    } states[] = {
        {.state = "in view", .enter = [] {}},
        {.state = "after Alt alone",
         .enter =
             [this] {
                 pressAltAlone();
                 EXPECT_FALSE(main->menuBar()->hasFocus());
             }},
        {.state = "minimised",
         .enter =
             [&] {
                 report->showMinimized();
                 area()->setActiveSubWindow(report); // as a click on its icon does
                 EXPECT_TRUE(report->isMinimized());
             }},
    };
    for (const auto &s : states) {
        SCOPED_TRACE(s.state);
        s.enter();
        ASSERT_EQ(area()->activeSubWindow(), report);
        altKey(Qt::Key_Q);
        EXPECT_EQ(quits, 0) << "the program goes on";
        ASSERT_FALSE(report.isNull());
        EXPECT_EQ(area()->activeSubWindow(), report);
        ASSERT_FALSE(goods.isNull());
        EXPECT_EQ(name->text(), u"螺丝M8"_s);
        EXPECT_EQ(bar(goods).mode(), ASDConFrmB::Mode::Edit);
    }

    main->showNavigation();
    altKey(Qt::Key_Q);
    EXPECT_EQ(quits, 1);
}

// A report whose criteria match nothing may show no grid, and then holds nothing that takes the
// focus. Opened from the navigation page, it still comes to the front as the active window, and
// Alt+Q there leaves the program and the goods record being edited behind it alone.
TEST_P(ReportKeys, OneWithNothingToShowComesToTheFront)
{
    const ReportCase &c = GetParam();
    makeGoods(db(), u"A01"_s, u"螺丝"_s); // no ledger row, no document: every report is empty
    QPointer<QMdiSubWindow> goods = open(u"产成品"_s);
    ASSERT_NE(goods, nullptr);
    QLineEdit *name = editUnsaved(goods, qobject_cast<FrmJcxxSp *>(goods->widget())->Text7);
    main->showNavigation();
    ASSERT_EQ(area()->activeSubWindow(), main->navigationWindow());

    openReport(c.task, c.kind);
    QPointer<QMdiSubWindow> report;
    for (QMdiSubWindow *sub : area()->subWindowList())
        if (sub->windowTitle() == c.title)
            report = sub;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(area()->activeSubWindow(), report);
    EXPECT_EQ(area()->subWindowList(QMdiArea::StackingOrder).last(), report) << "in front";
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == report || report->isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "none");

    altKey(Qt::Key_Q);
    EXPECT_EQ(quits, 0) << "the program goes on";
    ASSERT_FALSE(goods.isNull());
    EXPECT_EQ(name->text(), u"螺丝M8"_s);
    EXPECT_EQ(bar(goods).mode(), ASDConFrmB::Mode::Edit);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportKeys, ::testing::ValuesIn(reportCases),
                         [](const ::testing::TestParamInfo<ReportCase> &row) { return std::string(row.param.name); });

// Ways the menu bar could come to hold the keyboard without showing it: a lone Alt, and a menu
// closed with Escape. Either way the keyboard stays with the window that had it.
class MenuBarKeys;
struct MenuBarCase {
    const char *name;
    void (*enter)(MenuBarKeys &);
};

class MenuBarKeys : public MainWindowKeys, public ::testing::WithParamInterface<MenuBarCase> {
public:
    static void altAlone(MenuBarKeys &) { pressAltAlone(); }
    static void menuClosedWithEscape(MenuBarKeys &f) { f.openSystemMenuAndEscape(); }

    // The way under test, taken from the control with the focus, which keeps it.
    void enterTheWay()
    {
        QWidget *had = QApplication::focusWidget();
        ASSERT_NE(had, nullptr);
        GetParam().enter(*this);
        EXPECT_FALSE(main->menuBar()->hasFocus());
        EXPECT_EQ(main->menuBar()->activeAction(), nullptr) << "nothing marked in the menu bar";
        EXPECT_EQ(QApplication::focusWidget(), had);
    }

    // The goods file and the purchase receipt (a document window with a grid), from the table above.
    static std::vector<KeyCase> windows()
    {
        std::vector<KeyCase> out;
        for (const KeyCase &c : keyCases)
            if (c.task == u"产成品"_s || c.task == u"进货单"_s)
                out.push_back(c);
        return out;
    }

    // The box the operator types in: 货品名称, or the receipt's 发票号码.
    static QLineEdit *typingBox(QMdiSubWindow *sub)
    {
        if (auto *goods = qobject_cast<FrmJcxxSp *>(sub->widget()))
            return goods->Text7;
        if (auto *document = qobject_cast<TradeDocumentWindow *>(sub->widget()))
            return document->Text7;
        return nullptr;
    }
};

const MenuBarCase menuBarCases[] = {
    {.name = "AltAlone", .enter = &MenuBarKeys::altAlone},
    {.name = "MenuClosedWithEscape", .enter = &MenuBarKeys::menuClosedWithEscape},
};

void PrintTo(const MenuBarCase &c, std::ostream *os)
{
    *os << c.name;
}

// A record shown: the window's letters act on it, 导航界面(&D)'s letter among them. A record being
// edited: Left and Right move in its box, and Enter acts there too. Nothing reaches the menu bar,
// whose 退出 lies one Left away from its first menu.
TEST_P(MenuBarKeys, TheKeysStayWithTheWindow)
{
    for (const KeyCase &w : windows()) {
        SCOPED_TRACE(w.name);
        w.seedTwo(db());
        QPointer<QMdiSubWindow> sub = open(w.task);
        ASSERT_NE(sub, nullptr);
        const int before = countRows(db(), w.table);
        ASSERT_EQ(bar(sub).UCPageCur(), before);

        enterTheWay();
        altKey(Qt::Key_T); // 首页
        EXPECT_TRUE(waitFor([&] { return bar(sub).UCPageCur() == 1; }));

        enterTheWay();
        altKey(Qt::Key_D); // 删除
        EXPECT_TRUE(waitFor([&] { return countRows(db(), w.table) == before - 1; }));
        EXPECT_EQ(area()->activeSubWindow(), sub) << "the navigation page is not brought forward";

        enterTheWay();
        altKey(Qt::Key_E); // 修改
        ASSERT_TRUE(waitFor([&] { return bar(sub).mode() == ASDConFrmB::Mode::Edit; }));

        QLineEdit *box = typingBox(sub);
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, u"M8"_s);
        const QString text = box->text();
        const int at = box->cursorPosition();
        enterTheWay();
        keyAtFocus(Qt::Key_Left);
        EXPECT_EQ(box->cursorPosition(), at - 1);
        keyAtFocus(Qt::Key_Right);
        EXPECT_EQ(box->cursorPosition(), at);
        keyAtFocus(Qt::Key_Return);
        EXPECT_EQ(quits, 0) << "the program goes on";
        ASSERT_FALSE(sub.isNull());
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(bar(sub).mode(), ASDConFrmB::Mode::Edit);
        EXPECT_EQ(area()->activeSubWindow(), sub);
    }
}

// The goods record being edited: Alt+Q is the window's own 退出, and the program goes on with the
// other windows.
TEST_P(MenuBarKeys, AltQClosesTheWindowNotTheProgram)
{
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    QPointer<QMdiSubWindow> other = open(u"销退单"_s);
    ASSERT_NE(other, nullptr);
    QPointer<QMdiSubWindow> goods = open(u"产成品"_s);
    ASSERT_NE(goods, nullptr);
    editUnsaved(goods, qobject_cast<FrmJcxxSp *>(goods->widget())->Text7);

    enterTheWay();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    altKey(Qt::Key_Q);
    EXPECT_TRUE(waitFor([&] { return goods.isNull(); }));
    EXPECT_EQ(quits, 0) << "the program goes on";
    ASSERT_FALSE(other.isNull());
    EXPECT_EQ(area()->activeSubWindow(), other);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuBarKeys, ::testing::ValuesIn(menuBarCases),
                         [](const ::testing::TestParamInfo<MenuBarCase> &row) { return std::string(row.param.name); });

// With a record being edited, the menus still drop down with their letters, the keyboard moves
// from one to the next while one is open, and 退出 clicked in the menu bar ends the program.
TEST_F(MainWindowKeys, MenusDropDownAndTheMouseOnQuitEndsTheProgram)
{
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    QPointer<QMdiSubWindow> goods = open(u"产成品"_s);
    ASSERT_NE(goods, nullptr);
    editUnsaved(goods, qobject_cast<FrmJcxxSp *>(goods->widget())->Text7);

    altKey(Qt::Key_X); // 系统管理(&X)
    auto *system = main->findChild<QMenu *>(u"mnuXtgl"_s);
    ASSERT_TRUE(waitFor([system] { return QApplication::activePopupWidget() == system; }));
    QTest::keyClick(system, Qt::Key_Right);
    auto *settings = main->findChild<QMenu *>(u"mnuXtsz"_s); // 系统设置(&B)
    ASSERT_TRUE(waitFor([settings] { return QApplication::activePopupWidget() == settings; }));
    QCoreApplication::processEvents();
    QTest::keyClick(settings, Qt::Key_Escape);
    ASSERT_FALSE(settings->isVisible());
    EXPECT_EQ(quits, 0);

    QMenuBar *menuBar = main->menuBar();
    const QRect quit = menuBar->actionGeometry(main->findChild<QAction *>(u"mnuExit"_s));
    QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier, quit.center());
    EXPECT_EQ(quits, 1);
}

// A window with greyed-out buttons and the box that has the focus, as the operator left them.
struct GreyedCase {
    const char *name;
    QString task;
    std::function<void(Database &)> seed;
    // Puts the window in the state under test; returns the box with the focus.
    std::function<QLineEdit *(QMdiSubWindow *)> prepare;
    std::set<Qt::Key> atLeast; // greyed-out letters the window must show for the case to mean anything
};

const GreyedCase greyedCases[] = {
    {.name = "GoodsBeingEdited",
     .task = u"产成品"_s,
     .seed = [](Database &db) { makeGoods(db, u"A01"_s, u"螺丝"_s); },
     .prepare =
         [](QMdiSubWindow *sub) {
             auto *barWidget = sub->widget()->findChild<RecordBarWidget *>();
             QTest::mouseClick(barWidget->button(ASDConFrmB::EditCancel), Qt::LeftButton);
             EXPECT_EQ(barWidget->bar()->mode(), ASDConFrmB::Mode::Edit);
             return qobject_cast<FrmJcxxSp *>(sub->widget())->Text7; // 货品名称
         },
     .atLeast = {Qt::Key_T, Qt::Key_U, Qt::Key_N, Qt::Key_L, Qt::Key_P}},
    {.name = "ApprovedSalesBill",
     .task = u"销货单"_s,
     .seed =
         [](Database &db) {
             makePartner(db, u"XS"_s, u"P01"_s, u"华联商厦"_s);
             DocSpec doc;
             doc.number = u"XS0000001"_s;
             doc.status = 1;
             makeDocument(db, u"XS"_s, doc);
         },
     .prepare =
         [](QMdiSubWindow *sub) {
             auto *w = qobject_cast<TradeDocumentWindow *>(sub->widget());
             w->menuYHDJ->trigger();
             return w->partnerPicker->Text1(); // 客户编号
         },
     .atLeast = {Qt::Key_A, Qt::Key_E}},
};

void PrintTo(const GreyedCase &c, std::ostream *os)
{
    *os << c.name;
}

class GreyedOutKeys : public MainWindowKeys, public ::testing::WithParamInterface<GreyedCase> {};

// A letter that only greyed-out buttons of the active window carry does nothing: it is not typed
// into the box that has the focus, and the menu bar does not take it.
TEST_P(GreyedOutKeys, DoNothingAndTypeNothing)
{
    const GreyedCase &c = GetParam();
    c.seed(db());
    QPointer<QMdiSubWindow> sub = open(c.task);
    ASSERT_NE(sub, nullptr);
    QLineEdit *box = c.prepare(sub);
    ASSERT_NE(box, nullptr);
    QPointer<QMdiSubWindow> nav = main->navigationWindow();
    main->toggleNavigation();
    box->setFocus();
    box->end(false);
    ASSERT_EQ(QApplication::focusWidget(), box);
    const QString text = box->text();
    const ASDConFrmB::Mode mode = bar(sub).mode();
    const int page = bar(sub).UCPageCur();

    const std::set<Qt::Key> letters = greyedOutLetters(sub);
    for (Qt::Key k : c.atLeast)
        EXPECT_TRUE(letters.contains(k)) << QKeySequence(k).toString().toStdString();
    for (Qt::Key k : letters) {
        const std::string shown = QKeySequence(k).toString().toStdString();
        altKey(k);
        EXPECT_EQ(box->text(), text) << shown;
        EXPECT_EQ(QApplication::focusWidget(), box) << shown;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << shown;
        EXPECT_FALSE(nav->isVisible()) << shown;
        EXPECT_EQ(area()->activeSubWindow(), sub) << shown;
        EXPECT_EQ(quits, 0) << shown;
    }
    EXPECT_EQ(bar(sub).mode(), mode);
    EXPECT_EQ(bar(sub).UCPageCur(), page);
}

INSTANTIATE_TEST_SUITE_P(Windows, GreyedOutKeys, ::testing::ValuesIn(greyedCases),
                         [](const ::testing::TestParamInfo<GreyedCase> &row) { return std::string(row.param.name); });

// A box of a window of the main window or of one of their dialogs, as the operator left it.
class UntakenLetters;
struct UntakenCase {
    const char *name;
    std::function<void(Database &)> seed;
    // Opens the window or dialog as the program does and hands back the box to type in.
    std::function<QWidget *(UntakenLetters &)> open;
    // Pressed with Alt and with what else each names; nothing in that window carries them.
    std::vector<QKeyCombination> keys;
};

// What a box shows.
QString shown(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return text->toPlainText();
    return {};
}

class UntakenLetters : public MainWindowKeys, public ::testing::WithParamInterface<UntakenCase> {
public:
    QMdiSubWindow *openTask(const QString &task) { return open(task); }
    AppState &state() { return app.state(); }
    Mfrmqkjxc &mainWindow() { return *main; }
    QWidget *owner() { return main.get(); }

    // A dialog of the main window, shown as the windows show theirs; it goes with the test.
    QWidget *keep(QWidget *dialog)
    {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        dialog->activateWindow();
        // qWaitForWindowActive would be content with the main window, the dialog's parent.
        EXPECT_TRUE(waitFor([dialog] { return dialog->isActiveWindow(); }));
        return dialog;
    }
};

const UntakenCase untakenCases[] = {
    {.name = "GoodsBeingEdited",
     .seed = [](Database &db) { makeGoods(db, u"A01"_s, u"螺丝"_s); },
     .open = [](UntakenLetters &f) -> QWidget * {
         QMdiSubWindow *sub = f.openTask(u"产成品"_s);
         auto *box = qobject_cast<FrmJcxxSp *>(sub->widget())->Text7; // 货品名称
         QTest::mouseClick(sub->widget()->findChild<RecordBarWidget *>()->button(ASDConFrmB::EditCancel),
                           Qt::LeftButton);
         return box;
     },
     .keys = {Qt::Key_K, Qt::Key_Z, Qt::Key_G, Qt::ShiftModifier | Qt::Key_K, Qt::Key_1, Qt::Key_Slash, Qt::Key_Space,
              Qt::KeypadModifier | Qt::Key_5, Qt::ControlModifier | Qt::Key_1,
              Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_K}},
    {.name = "CustomerBeingEdited",
     .seed = [](Database &db) { makeCustomer(db, u"K01"_s, u"华联商厦"_s); },
     .open = [](UntakenLetters &f) -> QWidget * {
         QMdiSubWindow *sub = f.openTask(u"客户"_s);
         auto *w = qobject_cast<frmJcxxKS *>(sub->widget());
         QTest::mouseClick(w->ASDConFrmB1->button(ASDConFrmB::EditCancel), Qt::LeftButton);
         return w->Text[3]; // 客户名称
     },
     .keys = {Qt::Key_A, Qt::Key_E, Qt::Key_Z}},
    {.name = "CustomerRemarkBeingEdited",
     .seed = [](Database &db) { makeCustomer(db, u"K01"_s, u"华联商厦"_s); },
     .open = [](UntakenLetters &f) -> QWidget * {
         QMdiSubWindow *sub = f.openTask(u"客户"_s);
         auto *w = qobject_cast<frmJcxxKS *>(sub->widget());
         QTest::mouseClick(w->ASDConFrmB1->button(ASDConFrmB::EditCancel), Qt::LeftButton);
         return w->Text18;
     },
     .keys = {Qt::Key_A, Qt::Key_E, Qt::Key_Z, Qt::ShiftModifier | Qt::Key_Z, Qt::Key_9, Qt::Key_Comma}},
    {.name = "SalesReportCriteria",
     .seed = [](Database &) {},
     .open = [](UntakenLetters &u) -> QWidget * {
         return static_cast<FrmXs_RepXsHzxz *>(u.keep(new FrmXs_RepXsHzxz(u.state(), u.owner())))->Text3(); // 货品名称
     },
     .keys = {Qt::Key_Q, Qt::Key_D, Qt::Key_X, Qt::Key_T, Qt::ShiftModifier | Qt::Key_Q, Qt::Key_0, Qt::Key_Semicolon}},
    {.name = "PageSettings",
     .seed = [](Database &) {},
     .open = [](UntakenLetters &u) -> QWidget * {
         return static_cast<FrmFzPrtSx *>(u.keep(new FrmFzPrtSx(u.state(), u.owner())))->Text1; // 标题
     },
     .keys = {Qt::Key_Q, Qt::Key_D, Qt::Key_X, Qt::Key_T}},
    {.name = "SystemSettings",
     .seed = [](Database &) {},
     .open = [](UntakenLetters &u) -> QWidget * {
         u.mainWindow().dispatcher().OpenTask(u"系统设置"_s); // a window of its own beside the main window
         for (QWidget *w : QApplication::topLevelWidgets())
             if (auto *settings = qobject_cast<Frmfzxtcssz *>(w); settings && settings->isVisible()) {
                 EXPECT_TRUE(QTest::qWaitForWindowActive(settings));
                 return settings->Text1();
             }
         return nullptr;
     },
     .keys = {Qt::Key_Q, Qt::Key_D, Qt::Key_X, Qt::Key_T}},
    {.name = "UserGroup",
     .seed = [](Database &) {},
     .open = [](UntakenLetters &u) -> QWidget * {
         return static_cast<FrmFzUser *>(u.keep(new FrmFzUser(u.state(), true, QString(), u.owner())))->Text1();
     },
     .keys = {Qt::Key_Q, Qt::Key_D, Qt::Key_X, Qt::Key_T}},
    {.name = "CriteriaBuilder",
     .seed = [](Database &) {},
     .open = [](UntakenLetters &u) -> QWidget * {
         auto *builder = static_cast<FrmListCxxz *>(
             u.keep(new FrmListCxxz(LookupDefinition::load(u.state().db(), u"商品信息查询"_s), u.owner())));
         QTableView *grid = builder->grid();
         grid->edit(grid->model()->index(0, 3)); // the value of the first condition
         return grid->viewport()->findChild<QLineEdit *>();
     },
     .keys = {Qt::Key_Q, Qt::Key_D, Qt::Key_X, Qt::Key_T}},
    {.name = "DialogOfAWindow",
     .seed = [](Database &db) { makeGoods(db, u"A01"_s, u"螺丝"_s); },
     .open = [](UntakenLetters &u) -> QWidget * {
         // The goods record being edited, so that (&T)首页 behind the dialog is greyed out.
         QMdiSubWindow *goods = u.openTask(u"产成品"_s);
         QTest::mouseClick(goods->widget()->findChild<RecordBarWidget *>()->button(ASDConFrmB::EditCancel),
                           Qt::LeftButton);
         auto *dialog = new QDialog(goods->widget());
         auto *box = new QLineEdit(dialog);
         u.keep(dialog);
         return box;
     },
     .keys = {Qt::Key_Q, Qt::Key_D, Qt::Key_X, Qt::Key_T, Qt::Key_K}},
};

void PrintTo(const UntakenCase &c, std::ostream *os)
{
    *os << c.name;
}

// A key pressed with Alt that no control or menu takes types nothing, whatever else is held with
// it: the box keeps its text and the focus, and nothing else happens.
TEST_P(UntakenLetters, TypeNothing)
{
    const UntakenCase &c = GetParam();
    c.seed(db());
    QWidget *box = c.open(*this);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->end(false);
    ASSERT_TRUE(waitFor([box] { return QApplication::focusWidget() == box; }));
    const QString text = shown(box);
    QWidget *window = box->window();
    const int children = int(area()->subWindowList().size());

    for (QKeyCombination k : c.keys) {
        const std::string pressed =
            QKeySequence(QKeyCombination(k.keyboardModifiers() | Qt::AltModifier, k.key())).toString().toStdString();
        altKey(k);
        EXPECT_EQ(shown(box), text) << pressed;
        EXPECT_EQ(QApplication::focusWidget(), box) << pressed;
        EXPECT_TRUE(window->isVisible()) << pressed;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << pressed;
        EXPECT_EQ(int(area()->subWindowList().size()), children) << pressed;
        EXPECT_EQ(quits, 0) << pressed;
    }
    if (window != main.get())
        window->close();
}

INSTANTIATE_TEST_SUITE_P(WindowsAndDialogs, UntakenLetters, ::testing::ValuesIn(untakenCases),
                         [](const ::testing::TestParamInfo<UntakenCase> &row) { return std::string(row.param.name); });

// The till, a window of its own with its own key language, types a key pressed with Alt, even a
// letter the window behind it carries on a greyed-out button.
TEST_F(MainWindowKeys, TheTillTypesItsLettersWithAlt)
{
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    QPointer<QMdiSubWindow> goods = open(u"产成品"_s);
    ASSERT_NE(goods, nullptr);
    auto *barWidget = goods->widget()->findChild<RecordBarWidget *>();
    QTest::mouseClick(barWidget->button(ASDConFrmB::EditCancel), Qt::LeftButton);
    ASSERT_FALSE(barWidget->button(ASDConFrmB::First)->isEnabled()); // (&T)首页

    Ini_PosSys(app.state());
    main->dispatcher().OpenTask(u"零售窗口"_s);
    QPointer<FrmXs_Pos> till;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<FrmXs_Pos *>(w); t && t->isVisible())
            till = t;
    ASSERT_NE(till, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(till));
    ASSERT_EQ(QApplication::focusWidget(), till->Text_Sr);
    altKey(Qt::Key_T);
    altKey(Qt::Key_K);
    altKey(Qt::Key_1);
    altKey(Qt::ShiftModifier | Qt::Key_K);
    EXPECT_EQ(till->Text_Sr->text(), u"tk1K"_s);
    delete till;
    EXPECT_FALSE(goods.isNull());
    EXPECT_EQ(quits, 0);
}

// A window that any key closes, over what it was opened from: the picture viewer over the goods
// file being edited (its 全屏), 关于 over a sales bill being edited or over the navigation page.
enum class Behind { GoodsBeingEdited, BillBeingEdited, NavigationPage };

class ClosingWindows : public MainWindowKeys {
protected:
    // The window behind, with text typed into a box of it and not yet saved.
    void openBehind(Behind behind)
    {
        if (behind == Behind::GoodsBeingEdited) {
            makeGoods(db(), u"A01"_s, u"螺丝"_s);
            makeGoods(db(), u"B02"_s, u"螺母"_s);
            under = open(u"产成品"_s);
            ASSERT_NE(under, nullptr);
            box = editUnsaved(under, qobject_cast<FrmJcxxSp *>(under->widget())->Text7);
            table = u"BOMPM"_s;
        } else if (behind == Behind::BillBeingEdited) {
            twoDocuments(db(), u"XS"_s);
            under = open(u"销货单"_s);
            ASSERT_NE(under, nullptr);
            box = editUnsaved(under, qobject_cast<TradeDocumentWindow *>(under->widget())->Text7);
            table = u"Xs_xsd"_s;
        }
        typed = box ? box->text() : QString();
        stored = box ? tableText(table) : QString();
    }

    // The viewer from the goods file (Alt+I, 全屏), or 关于 from the menu, once it has the keyboard.
    QPointer<QWidget> openClosing(bool viewer)
    {
        if (viewer)
            altKey(Qt::Key_I);
        else
            main->findChild<QAction *>(u"mnuAbout"_s)->trigger();
        QPointer<QWidget> closing;
        EXPECT_TRUE(waitFor([&] {
            closing = QApplication::activeWindow();
            return qobject_cast<FrmfzPhto *>(closing) || qobject_cast<frmfzSplash *>(closing);
        }));
        return closing;
    }

    // The desktop gives the keyboard back to the main window once the closing window has gone.
    QWidget *keyboardBack()
    {
        main->activateWindow();
        EXPECT_TRUE(waitFor([this] { return main->isActiveWindow() && QApplication::focusWidget(); }));
        return QApplication::focusWidget();
    }

    // The window behind as it was: still being edited, its box showing what was typed, nothing
    // written.
    void expectUntouched()
    {
        ASSERT_FALSE(under.isNull());
        EXPECT_EQ(area()->activeSubWindow(), under);
        EXPECT_EQ(bar(under).mode(), ASDConFrmB::Mode::Edit);
        EXPECT_EQ(box->text(), typed);
        EXPECT_EQ(tableText(table), stored);
    }

    QPointer<QMdiSubWindow> under;
    QLineEdit *box = nullptr;
    QString table;
    QString typed;
    QString stored;
};

struct ClosingChordCase {
    const char *name;
    Behind behind;
    Qt::Key key; // pressed with Alt
};

const ClosingChordCase closingChordCases[] = {
    {.name = "ViewerAltD", .behind = Behind::GoodsBeingEdited, .key = Qt::Key_D},
    {.name = "ViewerAltQ", .behind = Behind::GoodsBeingEdited, .key = Qt::Key_Q},
    {.name = "ViewerAltF4", .behind = Behind::GoodsBeingEdited, .key = Qt::Key_F4},
    {.name = "AboutAltQOverABill", .behind = Behind::BillBeingEdited, .key = Qt::Key_Q},
    {.name = "AboutAltDOverABill", .behind = Behind::BillBeingEdited, .key = Qt::Key_D},
    {.name = "AboutAltQOverThePage", .behind = Behind::NavigationPage, .key = Qt::Key_Q},
};

void PrintTo(const ClosingChordCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClosingChords : public ClosingWindows, public ::testing::WithParamInterface<ClosingChordCase> {};

// Alt alone leaves the window open; the key pressed with it closes the window and does nothing
// else. Nothing of the chord reaches the window that comes to the front once it has gone: neither
// the key's release, nor more letters pressed while Alt is still held, nor Alt let go, which
// would hand the keyboard to the menu bar. The window behind keeps what was typed, and the
// program goes on; the next chord acts there as usual.
TEST_P(ClosingChords, CloseTheWindowAndActOnNothingElse)
{
    const ClosingChordCase &c = GetParam();
    openBehind(c.behind);
    QPointer<QWidget> closing = openClosing(c.behind == Behind::GoodsBeingEdited);
    ASSERT_FALSE(closing.isNull());
    QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : closing.data();

    keyEvent(at, true, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(closing.isNull()) << "Alt alone";
    EXPECT_TRUE(closing->isVisible()) << "Alt alone";
    keyEvent(at, true, c.key, Qt::AltModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());

    // The rest of the chord comes to the main window.
    QWidget *to = keyboardBack();
    keyEvent(to, false, c.key, Qt::AltModifier);
    for (Qt::Key more : {Qt::Key_D, Qt::Key_Q, Qt::Key_S}) {
        keyEvent(to, true, more, Qt::AltModifier);
        keyEvent(to, false, more, Qt::AltModifier);
    }
    keyEvent(to, false, Qt::Key_Alt, Qt::AltModifier);
    if (under) {
        EXPECT_FALSE(aButtonPressed(under));
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no question";
    EXPECT_EQ(main->menuBar()->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), to);
    EXPECT_EQ(quits, 0);
    if (c.behind == Behind::NavigationPage) {
        EXPECT_EQ(area()->activeSubWindow(), main->navigationWindow());
        altKey(Qt::Key_Q); // 退出, once the chord is over
        EXPECT_EQ(quits, 1);
        return;
    }
    expectUntouched();

    altKey(Qt::Key_S); // 保存, once the chord is over
    EXPECT_TRUE(waitFor([&] { return under && bar(under).mode() == ASDConFrmB::Mode::Browse; }));
    EXPECT_TRUE(tableText(table).contains(typed));
}

INSTANTIATE_TEST_SUITE_P(ViewerAndAbout, ClosingChords, ::testing::ValuesIn(closingChordCases),
                         [](const ::testing::TestParamInfo<ClosingChordCase> &row) {
                             return std::string(row.param.name);
                         });

// A key held down on the window that closes, the viewer over the goods being edited or 关于 over a
// bill being edited, repeating as X11 delivers it when the program reads each release before the
// press that comes with it: unmarked, a release and a press at one time.
struct HeldKeyCase {
    const char *name;
    Behind behind;
    Qt::Key key;
    quint32 scanCode;
};

const HeldKeyCase heldKeyCases[] = {
    {.name = "ViewerK", .behind = Behind::GoodsBeingEdited, .key = Qt::Key_K, .scanCode = 45},
    {.name = "ViewerBackspace", .behind = Behind::GoodsBeingEdited, .key = Qt::Key_Backspace, .scanCode = 22},
    {.name = "AboutK", .behind = Behind::BillBeingEdited, .key = Qt::Key_K, .scanCode = 45},
    {.name = "AboutBackspace", .behind = Behind::BillBeingEdited, .key = Qt::Key_Backspace, .scanCode = 22},
};

void PrintTo(const HeldKeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class HeldKeys : public ClosingWindows, public ::testing::WithParamInterface<HeldKeyCase> {};

// The key closes the window on its press, and its repeats type nothing behind however long it is
// held; let go and pressed afresh, it types there as usual.
TEST_P(HeldKeys, CloseTheWindowAndTypeNothingBehind)
{
    const HeldKeyCase &c = GetParam();
    openBehind(c.behind);
    QPointer<QWidget> closing = openClosing(c.behind == Behind::GoodsBeingEdited);
    ASSERT_FALSE(closing.isNull());
    ulong time = 5000000;
    keyEventAt(QApplication::focusWidget() ? QApplication::focusWidget() : closing.data(), true, c.key, Qt::NoModifier,
               time, c.scanCode);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());

    QWidget *to = keyboardBack();
    EXPECT_EQ(to, box);
    // Held for a second and a half: repeats from half a second on, 25 a second.
    for (time += 500; time < 5001500; time += 40) {
        keyEventAt(to, false, c.key, Qt::NoModifier, time, c.scanCode);
        keyEventAt(to, true, c.key, Qt::NoModifier, time, c.scanCode);
    }
    keyEventAt(to, false, c.key, Qt::NoModifier, time, c.scanCode);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no question";
    EXPECT_EQ(QApplication::focusWidget(), to);
    expectUntouched();

    keyEventAt(to, true, c.key, Qt::NoModifier, time + 150, c.scanCode);
    keyEventAt(to, false, c.key, Qt::NoModifier, time + 200, c.scanCode);
    EXPECT_EQ(box->text(), c.key == Qt::Key_K ? typed + u'k' : typed.chopped(1)) << "pressed afresh";
}

INSTANTIATE_TEST_SUITE_P(ViewerAndAbout, HeldKeys, ::testing::ValuesIn(heldKeyCases),
                         [](const ::testing::TestParamInfo<HeldKeyCase> &row) { return std::string(row.param.name); });

// A double-click whose first press closes the window: the viewer over a saved sales bill, where
// the bill's 删除 lies under the pointer; 关于 over the navigation page, where the hot spot of
// 销货单 does. Its second click acts on nothing there, at a quick or a slow pace; a click made
// afresh afterwards does.
TEST_F(ClosingWindows, ADoubleClickThatClosesTheViewerDeletesNoBill)
{
    twoDocuments(db(), u"XS"_s);
    QPointer<QMdiSubWindow> bill = open(u"销货单"_s);
    ASSERT_NE(bill, nullptr);
    bill->showMaximized();
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    under = open(u"产成品"_s);
    ASSERT_NE(under, nullptr);
    QAbstractButton *erase = bill->widget()->findChild<RecordBarWidget *>()->button(ASDConFrmB::Delete);
    const QPoint at = erase->mapToGlobal(erase->rect().center());
    ASSERT_EQ(main->childAt(main->mapFromGlobal(at)), erase) << "删除 shows beside the goods file";
    const QString bills = tableText(u"Xs_xsd"_s);
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A question that a click behind would ask is answered no, so that the test goes on.
    QStringList asked;
    ModalAnswers answers({[&asked](QWidget *w) {
        auto *message = qobject_cast<QMessageBox *>(w);
        asked << (message ? message->text() : w->windowTitle());
        w->close();
        return true;
    }});

    for (int gap : {60, 250}) {
        SCOPED_TRACE(gap);
        keyboardBack();
        area()->setActiveSubWindow(under);
        QPointer<QWidget> viewer = openClosing(true);
        ASSERT_FALSE(viewer.isNull());
        const int first = QTest::lastMouseTimestamp += 10000;
        mouseAt(viewer->windowHandle(), at, QEvent::MouseButtonPress, Qt::LeftButton, first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(viewer.isNull());
        mouseAt(main->windowHandle(), at, QEvent::MouseButtonRelease, Qt::LeftButton, first + 40);
        mouseAt(main->windowHandle(), at, QEvent::MouseButtonPress, Qt::LeftButton, first + gap);
        mouseAt(main->windowHandle(), at, QEvent::MouseButtonRelease, Qt::LeftButton, first + gap + 40);
        QCoreApplication::processEvents();
        EXPECT_EQ(tableText(u"Xs_xsd"_s), bills);
        EXPECT_EQ(asked, QStringList()) << "no question";
        QTest::lastMouseTimestamp = first + gap + 2 * interval;
    }

    const int afresh = QTest::lastMouseTimestamp += 10000;
    mouseAt(main->windowHandle(), at, QEvent::MouseButtonPress, Qt::LeftButton, afresh);
    mouseAt(main->windowHandle(), at, QEvent::MouseButtonRelease, Qt::LeftButton, afresh + 40);
    EXPECT_TRUE(waitFor([&] { return tableText(u"Xs_xsd"_s) != bills; })) << "a click made afresh deletes";
    QTest::lastMouseTimestamp = afresh + 10000;
}

TEST_F(ClosingWindows, ADoubleClickThatClosesAboutOpensNothing)
{
    NavHotSpot *spot = main->navigationPage()->Pict(0); // 销货单
    const QPoint at = spot->mapToGlobal(spot->rect().center());
    ASSERT_EQ(main->childAt(main->mapFromGlobal(at)), spot);
    const qsizetype windows = area()->subWindowList().size();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();

    for (int gap : {60, 250}) {
        SCOPED_TRACE(gap);
        QPointer<QWidget> about = openClosing(false);
        ASSERT_FALSE(about.isNull());
        about->move(at - about->rect().center()); // its picture over the hot spot
        const int first = QTest::lastMouseTimestamp += 10000;
        mouseAt(about->windowHandle(), at, QEvent::MouseButtonPress, Qt::LeftButton, first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(about.isNull());
        mouseAt(main->windowHandle(), at, QEvent::MouseButtonRelease, Qt::LeftButton, first + 40);
        mouseAt(main->windowHandle(), at, QEvent::MouseButtonPress, Qt::LeftButton, first + gap);
        mouseAt(main->windowHandle(), at, QEvent::MouseButtonRelease, Qt::LeftButton, first + gap + 40);
        QCoreApplication::processEvents();
        EXPECT_EQ(area()->activeSubWindow(), main->navigationWindow());
        EXPECT_EQ(area()->subWindowList().size(), windows);
        QTest::lastMouseTimestamp = first + gap + 2 * interval;
    }

    const int afresh = QTest::lastMouseTimestamp += 10000;
    mouseAt(main->windowHandle(), at, QEvent::MouseButtonPress, Qt::LeftButton, afresh);
    mouseAt(main->windowHandle(), at, QEvent::MouseButtonRelease, Qt::LeftButton, afresh + 40);
    EXPECT_TRUE(waitFor([&] { return area()->subWindowList().size() == windows + 1; }))
        << "a click made afresh opens 销货单";
    QTest::lastMouseTimestamp = afresh + 10000;
}

} // namespace
