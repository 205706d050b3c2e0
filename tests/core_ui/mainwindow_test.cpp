// The main window over a fresh database: navigation page, menus, tool bar, history and the
// windows the dispatcher places.
#include "core/appstate.h"
#include "core/ui/frmfzsplash.h"
#include "core/ui/frmfzuselogin.h"
#include "core/ui/frmjm_sc.h"
#include "core/ui/mfrmqkjxc.h"
#include "core/ui/navhotspot.h"
#include "core/ui/taskwindowopener.h"
#include "core/uilanguage.h"

#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using jxc::Mfrmqkjxc;
using jxc::test::onNextModal;

namespace {

// A window standing in for one that later work builds; the till's machine code is a property.
class FakeWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString JQBH MEMBER JQBH)
public:
    explicit FakeWindow(const QString &title)
    {
        setWindowTitle(title);
        resize(320, 200);
    }
    QString JQBH;
    QString jqbhWhenShown;
    bool wasModal = false;

protected:
    void showEvent(QShowEvent *) override
    {
        jqbhWhenShown = JQBH;
        wasModal = isModal();
    }
};

// A child window with keys of its own: 名称(&M) hands the focus to its box, (&D)删除 counts its
// clicks and (&Q)退出 closes the window.
class KeyedWindow : public QWidget {
    Q_OBJECT
public:
    KeyedWindow()
    {
        setWindowTitle(u"进货单"_s);
        auto *layout = new QHBoxLayout(this);
        auto *label = new QLabel(u"名称(&M)"_s);
        name = new QLineEdit;
        label->setBuddy(name);
        note = new QLineEdit;
        auto *del = new QPushButton(u"(&D)删除"_s);
        auto *quit = new QPushButton(u"(&Q)退出"_s);
        for (QWidget *w : std::initializer_list<QWidget *>{label, name, note, del, quit})
            layout->addWidget(w);
        connect(del, &QPushButton::clicked, this, [this] { ++deletes; });
        connect(quit, &QPushButton::clicked, this, [this] { parentWidget()->close(); });
    }
    QLineEdit *name;
    QLineEdit *note;
    int deletes = 0;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString &name : {u"销货单"_s, u"客户"_s, u"收款单"_s, u"零售窗口"_s, u"每月结转"_s})
            registry.addWindow(name, [this, name](jxc::AppState &) { return make(name); });
        for (const QString &name : {u"数据修复"_s, u"反结账"_s, u"打单设置"_s, u"单号设置"_s})
            registry.addWindow(name, [this, name](jxc::AppState &) { return make(name); });
        registry.addReport(u"销货报表"_s, [this](jxc::AppState &, QWidget *, const QString &kind) -> QWidget * {
            kinds.append(kind);
            return make(u"销货报表"_s);
        });
        main = std::make_unique<Mfrmqkjxc>(app.state(), registry);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    void TearDown() override
    {
        main.reset();
        for (const QPointer<FakeWindow> &w : made)
            delete w.data();
    }

    FakeWindow *make(const QString &title)
    {
        auto *w = new FakeWindow(title);
        made.append(w);
        return w;
    }
    QAction *action(const QString &name) { return main->findChild<QAction *>(name); }
    QStringList history() const { return main->dispatcher().history().entries(); }
    // Alt+letter as it arrives from the keyboard: at the widget that has the focus.
    void altKey(Qt::Key key)
    {
        QWidget *to = QApplication::focusWidget();
        QTest::keyClick(to ? to : main.get(), key, Qt::AltModifier);
    }
    void activate()
    {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    QList<QMdiSubWindow *> childrenTitled(const QString &title) const
    {
        QList<QMdiSubWindow *> out;
        for (QMdiSubWindow *w : main->mdiArea()->subWindowList())
            if (w->windowTitle() == title)
                out.append(w);
        return out;
    }
    void click(QWidget *spot)
    {
        QTest::mouseClick(spot, Qt::LeftButton, {}, spot->rect().center());
        QCoreApplication::processEvents();
    }

    jxc::test::TempApp app;
    jxc::TaskRegistry registry;
    std::unique_ptr<Mfrmqkjxc> main;
    QList<QPointer<FakeWindow>> made;
    QStringList kinds;
};

} // namespace

TEST_F(MainWindowTest, StartsWithTheNavigationPageFillingTheWindow)
{
    EXPECT_EQ(main->windowTitle(), u"衡川进销存"_s);
    EXPECT_TRUE(main->Bo_jm);
    EXPECT_EQ(action(u"mnuShowNav"_s)->text(), u"隐藏导航"_s);
    EXPECT_TRUE(action(u"mnuShowNav"_s)->isChecked());
    QMdiSubWindow *nav = main->navigationWindow();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->isVisible());
    EXPECT_TRUE(nav->isMaximized());
    EXPECT_EQ(nav->windowTitle(), u"衡川导航"_s);
    EXPECT_EQ(nav->geometry(), main->mdiArea()->viewport()->rect());
    // A maximised page puts no close or restore buttons into the menu bar.
    for (Qt::Corner c : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        QWidget *corner = main->menuBar()->cornerWidget(c);
        EXPECT_TRUE(!corner || !corner->isVisible()) << c;
    }
    // The page cannot be closed by the operator.
    nav->close();
    EXPECT_TRUE(nav->isVisible());

    // Exactly the six tool bar keys, and no status bar.
    QStringList captions, keys;
    for (QAction *a : main->toolBar()->actions()) {
        captions.append(a->text());
        keys.append(a->data().toString());
    }
    EXPECT_EQ(captions, (QStringList{u"导航"_s, u"商品"_s, u"客户"_s, u"厂商"_s, u"职员"_s, u"权限"_s}));
    EXPECT_EQ(keys, (QStringList{u"DH"_s, u"SP"_s, u"KH"_s, u"CS"_s, u"ZY"_s, u"QX"_s}));
    EXPECT_EQ(main->findChild<QStatusBar *>(), nullptr);

    QStringList menus;
    for (QAction *a : main->menuBar()->actions())
        menus.append(a->text());
    EXPECT_EQ(menus, (QStringList{u"系统管理(&X)"_s, u"系统设置(&B)"_s, u"窗口(&W)"_s, u"历史任务"_s, u"帮助(&H)"_s,
                                  u"导航界面(&D)"_s, u"退出(&Q)"_s}));
}

TEST_F(MainWindowTest, ShowHideArrangeAndTheNavigationKey)
{
    QAction *toggle = action(u"mnuShowNav"_s);
    QMdiSubWindow *nav = main->navigationWindow();
    toggle->trigger();
    EXPECT_FALSE(nav->isVisible());
    EXPECT_FALSE(main->Bo_jm);
    EXPECT_EQ(toggle->text(), u"显示导航"_s);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(nav->isVisible());
    EXPECT_TRUE(nav->isMaximized());
    EXPECT_EQ(toggle->text(), u"隐藏导航"_s);

    // Two documents, then 水平平铺: the page goes, the documents stand side by side at full height.
    main->dispatcher().OpenTask(u"销货单"_s);
    main->dispatcher().OpenTask(u"销货单"_s);
    action(u"mnuTileH"_s)->trigger();
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(toggle->text(), u"隐藏导航"_s) << "arranging leaves the caption alone";
    const QRect area = main->mdiArea()->viewport()->rect();
    const QList<QMdiSubWindow *> docs = childrenTitled(u"销货单"_s);
    ASSERT_EQ(docs.size(), 2);
    for (QMdiSubWindow *d : docs) {
        EXPECT_FALSE(d->isMaximized());
        EXPECT_EQ(d->height(), area.height());
        EXPECT_EQ(d->y(), 0);
    }
    EXPECT_EQ(docs.at(0)->width() + docs.at(1)->width(), area.width());
    EXPECT_NE(docs.at(0)->x(), docs.at(1)->x());

    action(u"mnuTileV"_s)->trigger();
    for (QMdiSubWindow *d : docs)
        EXPECT_EQ(d->width(), area.width());
    EXPECT_EQ(docs.at(0)->height() + docs.at(1)->height(), area.height());

    // After an arrangement the first click only flips the caption, the second shows the page.
    toggle->trigger();
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(toggle->text(), u"显示导航"_s);
    toggle->trigger();
    EXPECT_TRUE(nav->isVisible());

    // "DH" shows the same page instance again, maximised, and records nothing.
    toggle->trigger();
    const QStringList before = history();
    action(u"DH"_s)->trigger();
    EXPECT_EQ(main->navigationWindow(), nav);
    EXPECT_TRUE(nav->isVisible());
    EXPECT_TRUE(nav->isMaximized());
    EXPECT_FALSE(main->Bo_jm);
    EXPECT_EQ(toggle->text(), u"显示导航"_s);
    EXPECT_EQ(history(), before);

    // The window list names the open children; choosing one activates it.
    QMenu *windowMenu = main->findChild<QMenu *>(u"mnuWindow"_s);
    emit windowMenu->aboutToShow();
    QStringList listed;
    QAction *firstBill = nullptr;
    for (QAction *a : windowMenu->actions())
        if (a->text().startsWith(u'&')) {
            listed.append(a->text());
            if (!firstBill && a->text().endsWith(u"销货单"_s))
                firstBill = a;
        }
    EXPECT_EQ(listed, (QStringList{u"&1 衡川导航"_s, u"&2 销货单"_s, u"&3 销货单"_s}));
    ASSERT_NE(firstBill, nullptr);
    firstBill->trigger();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), docs.at(0));

    action(u"mnuCascade"_s)->trigger();
    EXPECT_FALSE(nav->isVisible());
    action(u"mnuNav"_s)->trigger();
    EXPECT_TRUE(nav->isVisible());

    // 排列图标 lines minimised children up along the bottom.
    for (QMdiSubWindow *d : docs)
        d->showMinimized();
    action(u"mnuIcons"_s)->trigger();
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(docs.at(0)->geometry().bottom(), area.bottom());
    EXPECT_EQ(docs.at(1)->geometry().bottom(), area.bottom());
    EXPECT_EQ(docs.at(0)->x(), 0);
    EXPECT_EQ(docs.at(1)->x(), docs.at(0)->width());
}

TEST_F(MainWindowTest, HotSpotsOpenTheirTaskAndShowTheirHints)
{
    jxc::Frmjm_sc *page = main->navigationPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Pict(0)->toolTip(), u"点击打开销售单"_s);
    // All 21 hot spots rest with the page's own cursor; a pressed button shows the hourglass.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(page->Pict(i)->cursor().shape(), Qt::BitmapCursor) << i;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(page->PicBb(i)->cursor().shape(), Qt::BitmapCursor) << i;
    QTest::mousePress(page->Pict(0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(page->Pict(0)->cursor().shape(), Qt::WaitCursor);
    QTest::mouseRelease(page->Pict(0), Qt::LeftButton, {}, QPoint(-5, -5)); // let go outside: no click
    EXPECT_EQ(page->Pict(0)->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(history(), QStringList());
    for (int i = 0; i < 3; ++i)
        click(page->Pict(0));
    const QList<QMdiSubWindow *> bills = childrenTitled(u"销货单"_s);
    ASSERT_EQ(bills.size(), 3);
    for (QMdiSubWindow *b : bills)
        EXPECT_TRUE(b->isMaximized());
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), bills.last());
    EXPECT_EQ(history(), QStringList(3, u"销货单"_s));

    // A report button hands its kind to the criteria/report opener.
    click(page->PicBb(3));
    click(page->PicBb(6));
    EXPECT_EQ(kinds, (QStringList{u"客户统计表"_s, u"业绩统计表"_s}));
    EXPECT_EQ(childrenTitled(u"销货报表"_s).size(), 2);

    // A task whose window is not built yet says so, and is recorded all the same.
    QString message;
    onNextModal([&message](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            message = box->text();
            box->accept();
        }
    });
    click(page->Pict(1));
    EXPECT_EQ(message, jxc::TaskWindowOpener::notAvailableText(u"销退单"_s));
    EXPECT_EQ(history().first(), u"销退单"_s);

    // Hints follow the pointer: a hot spot shows its text, the bare page empties it.
    QTest::mouseMove(page->PicBb(0), page->PicBb(0)->rect().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(page->lblTS()->text(), u"销售日报表"_s);
    QTest::mouseMove(page->Pict(4), page->Pict(4)->rect().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(page->lblTS()->text(), u"库存总帐"_s);
    QTest::mouseMove(page, QPoint(2, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->lblTS()->text(), QString());
}

TEST_F(MainWindowTest, WindowKindsModalsAndTheTill)
{
    // 收款单 is modal: its history entry shows only once it is closed.
    QStringList historyWhileOpen{u"unset"_s};
    bool modal = false;
    onNextModal([&](QWidget *w) {
        historyWhileOpen = history();
        modal = w->isWindow() && w->windowTitle() == u"收款单"_s;
        w->close();
    });
    main->dispatcher().OpenTask(u"收款单"_s);
    EXPECT_TRUE(modal);
    EXPECT_EQ(historyWhileOpen, QStringList());
    EXPECT_EQ(history(), QStringList{u"收款单"_s});

    // The master files are fixed-size children without a maximise button.
    action(u"KH"_s)->trigger();
    const QList<QMdiSubWindow *> customers = childrenTitled(u"客户"_s);
    ASSERT_EQ(customers.size(), 1);
    QMdiSubWindow *c = customers.first();
    EXPECT_FALSE(c->isMaximized());
    EXPECT_EQ(c->minimumSize(), c->maximumSize());
    EXPECT_EQ(c->widget()->size(), QSize(320, 200)) << "the window keeps its own size";
    EXPECT_FALSE(c->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(main->navigationWindow()->isVisible()) << "a fixed child opens over the page";

    // The till is its own maximised top-level window, its machine code set before it shows.
    main->dispatcher().OpenTask(u"零售窗口"_s);
    FakeWindow *till = made.last();
    ASSERT_EQ(till->windowTitle(), u"零售窗口"_s);
    EXPECT_TRUE(till->isWindow());
    EXPECT_EQ(till->parentWidget(), nullptr);
    EXPECT_TRUE(till->isMaximized());
    EXPECT_EQ(till->jqbhWhenShown, u"LS"_s);

    // Month-end is a modeless top-level window.
    main->dispatcher().OpenTask(u"每月结转"_s);
    FakeWindow *monthEnd = made.last();
    EXPECT_TRUE(monthEnd->isWindow());
    EXPECT_TRUE(monthEnd->isVisible());
    EXPECT_FALSE(monthEnd->wasModal);
    EXPECT_EQ(monthEnd->minimumSize(), monthEnd->maximumSize());
    EXPECT_EQ(monthEnd->size(), QSize(320, 200));

    // Closing a task window deletes it: the dispatcher keeps nothing.
    QPointer<FakeWindow> gone(monthEnd);
    monthEnd->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(MainWindowTest, DirectMenuItemsAddNothingToTheHistory)
{
    int modals = 0;
    const std::pair<QString, bool> items[] = {
        {u"mnuSjxf"_s, true}, {u"mnuFjz"_s, false}, {u"mnuDdsz"_s, true}, {u"mnuDhsz"_s, false}};
    for (const auto &[item, modal] : items) {
        if (modal)
            onNextModal([&modals](QWidget *w) {
                ++modals;
                w->close();
            });
        action(item)->trigger();
    }
    QStringList titles;
    for (const QPointer<FakeWindow> &w : made)
        titles.append(w ? w->windowTitle() : u"(closed)"_s);
    EXPECT_EQ(titles.size(), 4);
    EXPECT_EQ(modals, 2) << "数据修复 and 打单设置 are modal";
    EXPECT_EQ(history(), QStringList());
    // The modeless ones are still open.
    int open = 0;
    for (const QPointer<FakeWindow> &w : made)
        open += w && w->isVisible();
    EXPECT_EQ(open, 2);
}

TEST_F(MainWindowTest, HistoryMenuReopensAndClears)
{
    main->dispatcher().OpenTask(u"销货报表"_s, u"销售日报表"_s);
    main->dispatcher().OpenTask(u"销货单"_s);
    EXPECT_TRUE(main->mTask(0)->isVisible());
    EXPECT_TRUE(main->mTask(8)->isVisible());
    EXPECT_EQ(main->mTask(8)->text(), u"销货单"_s);
    EXPECT_EQ(main->mTask(9)->text(), u"销货报表"_s);
    EXPECT_FALSE(main->mTask(7)->isVisible());

    // An entry re-runs its task with no report kind and takes a further entry at the top.
    main->mTask(9)->trigger();
    EXPECT_EQ(kinds, (QStringList{u"销售日报表"_s, QString()}));
    EXPECT_EQ(main->mTask(7)->text(), u"销货报表"_s);
    EXPECT_EQ(history().size(), 3);

    action(u"mnuClearTask"_s)->trigger();
    for (int i = 0; i <= 9; ++i)
        EXPECT_FALSE(main->mTask(i)->isVisible()) << i;
    onNextModal([](QWidget *w) { w->close(); });
    action(u"SP"_s)->trigger(); // 产成品 is not built: a message, still recorded
    EXPECT_TRUE(main->mTask(0)->isVisible());
    EXPECT_TRUE(main->mTask(9)->isVisible());
    EXPECT_EQ(main->mTask(9)->text(), u"产成品"_s);
    EXPECT_FALSE(main->mTask(8)->isVisible());
}

TEST_F(MainWindowTest, ChangeOperatorCancelledChangesNothingConfirmedReloads)
{
    jxc::Frmjm_sc *page = main->navigationPage();
    onNextModal([](QWidget *w) { qobject_cast<jxc::frmfzuseLogin *>(w)->cmdCancel->click(); });
    action(u"mnuChangeUser"_s)->trigger();
    EXPECT_EQ(main->navigationPage(), page);
    EXPECT_EQ(app.state().Str_UserName, u"System"_s);

    // Confirmed while the page is hidden: a new page, shown, and the current book name.
    main->dispatcher().OpenTask(u"销货单"_s);
    action(u"mnuShowNav"_s)->trigger();
    app.db().exec(u"UPDATE SYSFZXX SET SYSTEXT = ? WHERE SYSID = ?"_s, {u"新帐本"_s, u"帐本名称"_s});
    QPointer<jxc::Frmjm_sc> old(page);
    onNextModal([](QWidget *w) {
        auto *login = qobject_cast<jxc::frmfzuseLogin *>(w);
        login->Combo1->setCurrentIndex(login->Combo1->findText(u"System"_s));
        login->txtPassword->clear();
        login->cmdOK->click();
    });
    action(u"mnuChangeUser"_s)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(main->navigationPage(), nullptr);
    EXPECT_TRUE(main->navigationWindow()->isVisible());
    EXPECT_TRUE(main->Bo_jm);
    EXPECT_EQ(action(u"mnuShowNav"_s)->text(), u"隐藏导航"_s);
    // (While a child is maximised the platform adds its caption in brackets.)
    EXPECT_TRUE(main->windowTitle().startsWith(u"新帐本"_s)) << main->windowTitle().toStdString();
    EXPECT_EQ(history(), QStringList{u"销货单"_s}) << "the history stays";
    EXPECT_EQ(childrenTitled(u"衡川导航"_s).size(), 1);
    EXPECT_EQ(childrenTitled(u"销货单"_s).size(), 1) << "open windows stay open";
}

// The program's folder named through a link to a folder and "..": the help window shows the file
// the system reads there, not one where the letters would lead with ".." taken out as text.
TEST_F(MainWindowTest, HelpIsTheFileInTheFolderTheSystemReads)
{
    const jxc::test::LinkedFolder folders(app.dir());
    for (const auto &[folder, heading] : {std::pair{app.dir(), "衡川进销存"}, std::pair{folders.work(), "别的帮助"}}) {
        ASSERT_TRUE(QDir(folder).mkpath(u"help"_s));
        QFile f(QDir(folder).filePath(u"help/jxchelp.html"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<html><body><h1>") + heading + "</h1></body></html>");
    }
    const QString programDir = app.state().programDir;
    app.state().programDir = folders.work() + u"/lnk/.."_s;
    action(u"mnuHelpIndex"_s)->trigger();
    app.state().programDir = programDir;
    QTextBrowser *help = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"HelpWindow"_s && w->isVisible())
            help = qobject_cast<QTextBrowser *>(w);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->toPlainText().trimmed(), u"衡川进销存"_s);
    delete help;
}

TEST_F(MainWindowTest, HelpCalculatorAndPageSetup)
{
    // No help file beside the program: nothing happens, no message.
    action(u"mnuHelpIndex"_s)->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTextBrowser *none = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"HelpWindow"_s && w->isVisible())
            none = qobject_cast<QTextBrowser *>(w);
    EXPECT_EQ(none, nullptr);

    // With the file in place it opens in a help window.
    QDir(app.dir()).mkpath(u"help"_s);
    QFile f(main->helpFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>帮助目录</title></head><body><h1>衡川进销存</h1></body></html>");
    f.close();
    action(u"mnuHelpIndex"_s)->trigger();
    QTextBrowser *help = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"HelpWindow"_s && w->isVisible())
            help = qobject_cast<QTextBrowser *>(w);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().contains(u"衡川进销存"_s));
    delete help;

    // No calculator beside the program: the message names the file.
    QString message;
    onNextModal([&message](QWidget *w) {
        message = qobject_cast<QMessageBox *>(w)->text();
        w->close();
    });
    action(u"mnuCalc"_s)->trigger();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(main->calculatorProgram()))) << message.toStdString();

    // About opens a new splash window each time, without waiting.
    auto splashes = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<jxc::frmfzSplash *>(w) && w->isVisible();
        return n;
    };
    const int before = splashes();
    action(u"mnuAbout"_s)->trigger();
    action(u"mnuAbout"_s)->trigger();
    EXPECT_EQ(splashes(), before + 2);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<jxc::frmfzSplash *>(w))
            w->close();

    QString title;
    onNextModal([&title](QWidget *w) {
        title = w->windowTitle();
        qobject_cast<QDialog *>(w)->reject();
    });
    action(u"mnuPageSetup"_s)->trigger();
    EXPECT_EQ(title, u"Page Setup"_s);
}

TEST_F(MainWindowTest, ExitAsksNothingAndClosingLeavesTopLevelWindowsOpen)
{
    main->dispatcher().OpenTask(u"销货单"_s);
    int quits = 0;
    main->quitProgram = [&quits] { ++quits; };
    action(u"mnuExit"_s)->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    main->dispatcher().OpenTask(u"每月结转"_s);
    QPointer<FakeWindow> monthEnd = made.last();
    QPointer<FakeWindow> bill = made.first();
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bill.isNull()) << "child windows close with the main window";
    ASSERT_FALSE(monthEnd.isNull());
    EXPECT_TRUE(monthEnd->isVisible());
}

TEST_F(MainWindowTest, AltLettersNoChildWindowCarriesStayWithTheMenuBar)
{
    int quits = 0;
    main->quitProgram = [&quits] { ++quits; };
    activate();
    QMdiSubWindow *nav = main->navigationWindow();
    // The navigation page alone, hidden first; then a child window without keys of its own.
    for (const QString &task : {QString(), u"客户"_s}) {
        SCOPED_TRACE(task.toStdString());
        if (task.isEmpty()) {
            main->toggleNavigation();
            ASSERT_FALSE(nav->isVisible());
        } else {
            main->dispatcher().OpenTask(task);
            ASSERT_NE(main->mdiArea()->activeSubWindow(), nav);
        }
        const int before = quits;
        altKey(Qt::Key_D); // 导航界面(&D)
        EXPECT_TRUE(nav->isVisible());
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), nav);
        altKey(Qt::Key_Q); // 退出(&Q)
        EXPECT_EQ(quits, before + 1);
    }
}

TEST_F(MainWindowTest, AChildWindowsOwnLettersActOnItAndTheMenuBarKeepsTheRest)
{
    int quits = 0;
    main->quitProgram = [&quits] { ++quits; };
    QPointer<KeyedWindow> keyed;
    registry.addWindow(u"进货单"_s, [&keyed](jxc::AppState &) { return keyed = new KeyedWindow; });
    main->dispatcher().OpenTask(u"销货单"_s);
    main->dispatcher().OpenTask(u"进货单"_s);
    ASSERT_FALSE(keyed.isNull());
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    ASSERT_EQ(sub->widget(), keyed.data());
    activate();
    keyed->note->setFocus();

    // A label hands its key to its box at once; a button clicks a moment after its key.
    altKey(Qt::Key_M);
    EXPECT_EQ(QApplication::focusWidget(), keyed->name);
    altKey(Qt::Key_D);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyed->deletes == 1; }, 5000));
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), sub);
    EXPECT_EQ(quits, 0);

    // Alt alone leaves the keyboard with the window: the letter typed next is still its own.
    QWidget *to = QApplication::focusWidget();
    QTest::keyPress(to, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(to, Qt::Key_Alt);
    EXPECT_FALSE(main->menuBar()->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), to);
    altKey(Qt::Key_D);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyed->deletes == 2; }, 5000));
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), sub);

    main->mdiArea()->setActiveSubWindow(sub);
    keyed->note->setFocus();
    altKey(Qt::Key_Q);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyed.isNull(); }, 5000));
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(childrenTitled(u"销货单"_s).size(), 1);
}

#include "mainwindow_test.moc"

TEST_F(MainWindowTest, CascadeKeepsEachWindowsOwnSizeOneTitleBarApart)
{
    main->dispatcher().OpenTask(u"销货单"_s);
    main->dispatcher().OpenTask(u"客户"_s);
    main->dispatcher().OpenTask(u"销货单"_s);
    // A window that asks for more than the area gets the area.
    made.last()->resize(5000, 4000);
    QList<QMdiSubWindow *> children;
    for (QMdiSubWindow *w : main->mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (w != main->navigationWindow())
            children.append(w);
    ASSERT_EQ(children.size(), 3);
    action(u"mnuCascade"_s)->trigger();

    const QRect area = main->mdiArea()->viewport()->rect();
    const QMdiSubWindow *bill = children.at(0);
    const QMdiSubWindow *customers = children.at(1);
    EXPECT_FALSE(bill->isMaximized());
    // The bill and the customer file keep their 320 x 200 inside their frames.
    for (const QMdiSubWindow *w : {bill, customers}) {
        EXPECT_EQ(w->widget()->size(), QSize(320, 200)) << w->windowTitle().toStdString();
        EXPECT_GT(w->height(), 200);
    }
    EXPECT_EQ(bill->pos(), QPoint(0, 0));
    const int step = customers->y() - bill->y();
    EXPECT_GT(step, 10);
    EXPECT_EQ(customers->pos(), QPoint(step, step));
    EXPECT_TRUE(area.contains(children.at(2)->geometry()));
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), children.at(2));
}

TEST_F(MainWindowTest, ClosingAChildActivatesTheWindowActiveBeforeIt)
{
    main->dispatcher().OpenTask(u"销货单"_s);
    main->dispatcher().OpenTask(u"销货单"_s);
    main->dispatcher().OpenTask(u"客户"_s);
    QMdiArea *area = main->mdiArea();
    const QList<QMdiSubWindow *> bills = childrenTitled(u"销货单"_s);
    const QList<QMdiSubWindow *> customers = childrenTitled(u"客户"_s);
    ASSERT_EQ(bills.size(), 2);
    ASSERT_EQ(customers.size(), 1);
    // The first bill, then the customer file, are worked in; closing the file goes back to that
    // bill, not to the navigation page nor to the bill opened in between.
    area->setActiveSubWindow(bills.first());
    area->setActiveSubWindow(customers.first());
    customers.first()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), bills.first());
    bills.first()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), bills.last());
}

TEST(ChineseUi, QtsOwnButtonsAndUntitledBoxesSpeakChinese)
{
    ASSERT_TRUE(jxc::installChineseUi()) << "Qt's Chinese translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), u"衡川进销存"_s);
    QMessageBox box(QMessageBox::Information, QString(), u"说明"_s, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove(u'&'), u"确定"_s);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), u"取消"_s);
}
