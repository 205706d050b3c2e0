#include "core/ui/mfrmqkjxc.h"

#include "core/appstate.h"
#include "core/bookname.h"
#include "core/settingscache.h"
#include "core/ui/childwindowkeys.h"
#include "core/ui/frmfzsplash.h"
#include "core/ui/frmfzuselogin.h"
#include "core/ui/frmjm_sc.h"
#include "core/ui/messagebox.h"
#include "core/ui/navartwork.h"
#include "core/ui/programend.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace jxc {

Mfrmqkjxc::Mfrmqkjxc(AppState &state, const TaskRegistry &registry, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_area(new QMdiArea), m_opener(m_area, this),
      m_dispatcher(state, registry, m_opener)
{
    setObjectName(u"Mfrmqkjxc"_s);
    setWindowIcon(artwork::programIcon());
    m_area->setObjectName(u"MDIArea"_s);
    m_area->setBackground(Qt::white);
    // A document opened over a maximised one must not maximise every other child in turn.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Closing a child activates the one that was active before it.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(m_area, &QMdiArea::subWindowActivated, this, &Mfrmqkjxc::clearMenuBarBehindNavigation);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);

    buildMenus();
    buildToolBar();
    // Qt puts a maximised window's buttons back into the menu bar's corners on many occasions;
    // they are watched there, whatever put them back.
    menuBar()->installEventFilter(this);
    // A child window's own Alt+letter keys act on that window, not on the menu bar.
    QCoreApplication::instance()->installEventFilter(new ChildWindowKeys(m_area, menuBar(), m_quit, this));
    m_dispatcher.setHistoryChanged([this] { refreshHistoryMenu(); });
    refreshHistoryMenu();
    quitProgram = [] { QCoreApplication::exit(0); };

    // Maximised, and covering the screen even where no window manager maximises it.
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    Form_Load();
}

Mfrmqkjxc::~Mfrmqkjxc()
{
    m_closingNav = true;
    // The area goes after this window, activating its children as they close.
    disconnect(m_area, nullptr, this, nullptr);
}

void Mfrmqkjxc::Form_Load()
{
    m_bookName = readBookName(m_state.db());
    setWindowTitle(m_bookName);
    Ini_UserQx(m_state);
    createNavigationPage();
    showNavigation();
    Bo_jm = true;
    m_showNav->setText(u"隐藏导航"_s);
}

void Mfrmqkjxc::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto item = [this](QMenu *menu, const QString &text, const QString &name, auto slot) {
        QAction *a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto task = [this, item](QMenu *menu, const QString &text, const QString &name, const QString &taskName) {
        return item(menu, text, name, [this, taskName] { m_dispatcher.OpenTask(taskName); });
    };
    auto direct = [this, item](QMenu *menu, const QString &text, const QString &name) {
        return item(menu, text, name, [this, text] { m_dispatcher.openDirect(text); });
    };

    QMenu *system = bar->addMenu(u"系统管理(&X)"_s);
    system->setObjectName(u"mnuXtgl"_s);
    task(system, u"重建系统"_s, u"mnuCjxt"_s, u"重建系统"_s);
    task(system, u"启用套帐"_s, u"mnuQytz"_s, u"启用系统"_s);
    system->addSeparator();
    direct(system, u"数据修复"_s, u"mnuSjxf"_s);
    direct(system, u"反结账"_s, u"mnuFjz"_s);

    QMenu *settings = bar->addMenu(u"系统设置(&B)"_s);
    settings->setObjectName(u"mnuXtsz"_s);
    task(settings, u"系统设置"_s, u"mnuXtcs"_s, u"系统设置"_s);
    task(settings, u"公司设置"_s, u"mnuGssz"_s, u"公司设置"_s);
    direct(settings, u"打单设置"_s, u"mnuDdsz"_s);
    direct(settings, u"单号设置"_s, u"mnuDhsz"_s);

    m_windowMenu = bar->addMenu(u"窗口(&W)"_s);
    m_windowMenu->setObjectName(u"mnuWindow"_s);
    m_showNav = item(m_windowMenu, u"显示导航(&C)"_s, u"mnuShowNav"_s, &Mfrmqkjxc::toggleNavigation);
    m_showNav->setCheckable(true);
    m_showNav->setChecked(true);
    // The item keeps its check mark whatever its caption says.
    connect(m_showNav, &QAction::toggled, m_showNav, [this] { m_showNav->setChecked(true); });
    m_windowMenu->addSeparator();
    item(m_windowMenu, u"水平平铺"_s, u"mnuTileH"_s, &Mfrmqkjxc::tileSideBySide);
    item(m_windowMenu, u"垂直平铺"_s, u"mnuTileV"_s, &Mfrmqkjxc::tileStacked);
    item(m_windowMenu, u"层叠"_s, u"mnuCascade"_s, &Mfrmqkjxc::cascade);
    item(m_windowMenu, u"排列图标"_s, u"mnuIcons"_s, &Mfrmqkjxc::arrangeIcons);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &Mfrmqkjxc::rebuildWindowList);

    QMenu *history = bar->addMenu(u"历史任务"_s);
    history->setObjectName(u"mnuHistory"_s);
    item(history, u"清理任务"_s, u"mnuClearTask"_s, [this] { m_dispatcher.Task_Clear(); });
    QAction *sep = history->addSeparator();
    sep->setObjectName(u"mTask0"_s);
    m_mTask.append(sep);
    for (int i = 1; i <= TaskHistory::Size; ++i) {
        QAction *a = history->addAction(QString());
        a->setObjectName(u"mTask%1"_s.arg(i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] { m_dispatcher.OpenTask(a->text(), QString()); });
        m_mTask.append(a);
    }

    QMenu *help = bar->addMenu(u"帮助(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    item(help, u"帮助目录(&H)"_s, u"mnuHelpIndex"_s, &Mfrmqkjxc::showHelp);
    item(help, u"关于<<衡川软件>>"_s, u"mnuAbout"_s, &Mfrmqkjxc::showAbout);
    help->addSeparator();
    item(help, u"打印设置(&P)"_s, u"mnuPageSetup"_s, &Mfrmqkjxc::pageSetup);
    item(help, u"计算器"_s, u"mnuCalc"_s, &Mfrmqkjxc::startCalculator);
    item(help, u"更换操作员"_s, u"mnuChangeUser"_s, &Mfrmqkjxc::changeOperator);

    QAction *nav = bar->addAction(u"导航界面(&D)"_s);
    nav->setObjectName(u"mnuNav"_s);
    connect(nav, &QAction::triggered, this, &Mfrmqkjxc::showNavigation);
    m_quit = bar->addAction(u"退出(&Q)"_s);
    m_quit->setObjectName(u"mnuExit"_s);
    connect(m_quit, &QAction::triggered, this, [this] {
        if (quitProgram && ProgramEnd::mayEnd())
            quitProgram();
    });
}

void Mfrmqkjxc::buildToolBar()
{
    m_toolBar = addToolBar(u"工具栏"_s);
    m_toolBar->setObjectName(u"Toolbar1"_s);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    struct Key {
        const char16_t *caption;
        const char16_t *key;
        artwork::ToolPicture picture;
        const char16_t *task; // empty: the navigation page
    };
    const Key keys[] = {
        {u"导航", u"DH", artwork::ToolPicture::Navigation, u""},
        {u"商品", u"SP", artwork::ToolPicture::Goods, u"产成品"},
        {u"客户", u"KH", artwork::ToolPicture::Customer, u"客户"},
        {u"厂商", u"CS", artwork::ToolPicture::Supplier, u"供应商"},
        {u"职员", u"ZY", artwork::ToolPicture::Staff, u"职员"},
        {u"权限", u"QX", artwork::ToolPicture::Rights, u"权限设置"},
    };
    for (const Key &k : keys) {
        QAction *a = m_toolBar->addAction(artwork::toolIcon(k.picture), QString::fromUtf16(k.caption));
        const QString key = QString::fromUtf16(k.key);
        a->setObjectName(key);
        a->setData(key);
        const QString taskName = QString::fromUtf16(k.task);
        if (taskName.isEmpty())
            connect(a, &QAction::triggered, this, &Mfrmqkjxc::showNavigation);
        else
            connect(a, &QAction::triggered, this, [this, taskName] { m_dispatcher.OpenTask(taskName); });
    }
}

void Mfrmqkjxc::createNavigationPage()
{
    m_nav = new Frmjm_sc(m_dispatcher);
    m_nav->setObjectName(u"Frm_Jm"_s);
    m_navWindow = m_area->addSubWindow(m_nav, Qt::SubWindow | Qt::FramelessWindowHint);
    m_navWindow->setObjectName(u"Frm_JmWindow"_s);
    m_navWindow->setWindowTitle(m_nav->windowTitle());
    m_navWindow->setAttribute(Qt::WA_DeleteOnClose);
    // Only hidden and shown: the operator cannot close it.
    m_navWindow->installEventFilter(this);
}

void Mfrmqkjxc::closeNavigationPage()
{
    if (!m_navWindow)
        return;
    m_closingNav = true;
    QMdiSubWindow *old = m_navWindow;
    m_area->removeSubWindow(old);
    old->close();
    m_navWindow = nullptr;
    m_nav = nullptr;
    m_closingNav = false;
}

bool Mfrmqkjxc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_navWindow && event->type() == QEvent::Close && !m_closingNav) {
        event->ignore();
        return true;
    }
    if (watched == m_navWindow && event->type() == QEvent::Show)
        checkMenuBarSoon();
    if (watched == menuBar() && event->type() == QEvent::ChildAdded) {
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Show && watched->parent() == menuBar()) {
        checkMenuBarSoon();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Mfrmqkjxc::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowTitleChange)
        checkMenuBarSoon();
    QMainWindow::changeEvent(event);
}

void Mfrmqkjxc::closeEvent(QCloseEvent *event)
{
    // A till that cannot tell whether its paid receipt was stored keeps the program open, and
    // says why.
    if (!ProgramEnd::mayEnd()) {
        event->ignore();
        return;
    }
    // Child windows go without being asked; top-level windows opened modeless stay open.
    m_closingNav = true;
    m_area->closeAllSubWindows();
    event->accept();
}

void Mfrmqkjxc::showNavigation()
{
    if (!m_navWindow)
        createNavigationPage();
    m_navWindow->showMaximized();
    m_area->setActiveSubWindow(m_navWindow);
}

void Mfrmqkjxc::hideNavigation()
{
    if (!m_navWindow)
        return;
    m_navWindow->hide();
    // Hidden, the page would stay the active window and hold the keys of the window now in view.
    TaskWindowOpener::activateTopmostShown(m_area);
}

bool Mfrmqkjxc::coveredByNavigation(const QMdiSubWindow *sub) const
{
    if (!m_navWindow || !m_navWindow->isVisible() || sub == m_navWindow)
        return false;
    const QList<QMdiSubWindow *> stack = m_area->subWindowList(QMdiArea::StackingOrder);
    return stack.indexOf(sub) < stack.indexOf(m_navWindow);
}

void Mfrmqkjxc::checkMenuBarSoon()
{
    // Qt may still be placing the buttons or setting the caption: taken away in the middle of that,
    // they would come back at its end.
    if (m_menuBarCheckDue || m_closingNav)
        return;
    m_menuBarCheckDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_menuBarCheckDue = false;
            clearMenuBarBehindNavigation();
        },
        Qt::QueuedConnection);
}

void Mfrmqkjxc::clearMenuBarBehindNavigation()
{
    if (!m_navWindow || !m_navWindow->isVisible())
        return;
    // The window whose buttons or icon the menu bar shows, if any.
    const QMenuBar *bar = menuBar();
    auto inMenuBar = [this, bar]() -> QMdiSubWindow * {
        for (QMdiSubWindow *sub : m_area->subWindowList()) {
            const QWidget *buttons = sub->maximizedButtonsWidget();
            const QWidget *icon = sub->maximizedSystemMenuIconWidget();
            if ((buttons && buttons == bar->cornerWidget(Qt::TopRightCorner)) ||
                (icon && icon == bar->cornerWidget(Qt::TopLeftCorner)))
                return sub;
        }
        return nullptr;
    };
    // A maximised window behind the page, which has no frame, keeps its minimise, restore and close
    // buttons in the menu bar and its name in the caption: they would act on a window out of view.
    // They go as they go when the window is hidden, and the window puts them back itself once it
    // is in front again. Taking one window's away puts back those it had replaced, so until none
    // is left.
    for (qsizetype left = m_area->subWindowList().size(); left > 0; --left) {
        QMdiSubWindow *shown = inMenuBar();
        if (!shown || !coveredByNavigation(shown))
            break;
        QHideEvent outOfView;
        QCoreApplication::sendEvent(shown, &outOfView);
    }
    if (!inMenuBar() && windowTitle() != m_bookName)
        setWindowTitle(m_bookName);
}

void Mfrmqkjxc::toggleNavigation()
{
    if (Bo_jm) {
        hideNavigation();
        Bo_jm = false;
        m_showNav->setText(u"显示导航"_s);
    } else {
        showNavigation();
        Bo_jm = true;
        m_showNav->setText(u"隐藏导航"_s);
    }
}

QList<QMdiSubWindow *> Mfrmqkjxc::arrangeableWindows() const
{
    QList<QMdiSubWindow *> out;
    for (QMdiSubWindow *w : m_area->subWindowList(QMdiArea::CreationOrder))
        if (w != m_navWindow && w->isVisible() && !w->isMinimized())
            out.append(w);
    return out;
}

void Mfrmqkjxc::tileSideBySide()
{
    tile(Qt::Horizontal);
}

void Mfrmqkjxc::tileStacked()
{
    tile(Qt::Vertical);
}

void Mfrmqkjxc::tile(Qt::Orientation direction)
{
    hideNavigation();
    const QList<QMdiSubWindow *> list = arrangeableWindows();
    if (list.isEmpty())
        return;
    const QRect area = m_area->viewport()->rect();
    const bool across = direction == Qt::Horizontal;
    const int length = across ? area.width() : area.height();
    const int n = int(list.size());
    const int step = length / n;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = list.at(i);
        if (sub->isMaximized())
            sub->showNormal();
        // The last window takes what the division leaves over.
        const int size = i == n - 1 ? length - i * step : step;
        if (across)
            sub->setGeometry(i * step, 0, size, area.height());
        else
            sub->setGeometry(0, i * step, area.width(), size);
    }
}

void Mfrmqkjxc::cascade()
{
    hideNavigation();
    // Each window keeps its own size (at most the area), one title bar lower and further right
    // than the one before; a window that would reach past the area starts again at the top.
    const QRect area = m_area->viewport()->rect();
    QPoint at(0, 0);
    QMdiSubWindow *last = nullptr;
    for (QMdiSubWindow *sub : arrangeableWindows()) {
        if (sub->isMaximized())
            sub->showNormal();
        const QSize size = TaskWindowOpener::ownSize(sub).boundedTo(area.size()).expandedTo(sub->minimumSize());
        if (at.x() + size.width() > area.width() || at.y() + size.height() > area.height())
            at = QPoint(0, 0);
        sub->setGeometry(QRect(at, size));
        sub->raise();
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        at += QPoint(step, step);
        last = sub;
    }
    if (last)
        m_area->setActiveSubWindow(last);
}

void Mfrmqkjxc::arrangeIcons()
{
    hideNavigation();
    // Minimised children line up from the bottom left, row above row when one is full.
    const QRect area = m_area->viewport()->rect();
    int x = 0;
    int bottom = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub == m_navWindow || !sub->isVisible() || !sub->isMinimized())
            continue;
        const QSize s = sub->size();
        if (x > 0 && x + s.width() > area.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - s.height());
        x += s.width();
        rowHeight = qMax(rowHeight, s.height());
    }
}

void Mfrmqkjxc::rebuildWindowList()
{
    for (QAction *a : std::as_const(m_windowList)) {
        m_windowMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowList.clear();
    if (m_windowListSeparator) {
        m_windowMenu->removeAction(m_windowListSeparator);
        m_windowListSeparator->deleteLater();
        m_windowListSeparator = nullptr;
    }
    QList<QMdiSubWindow *> open;
    for (QMdiSubWindow *w : m_area->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible())
            open.append(w);
    if (open.isEmpty())
        return;
    m_windowListSeparator = m_windowMenu->addSeparator();
    int n = 0;
    for (QMdiSubWindow *w : open) {
        ++n;
        const QString text = n <= 9 ? u"&%1 %2"_s.arg(n).arg(w->windowTitle()) : w->windowTitle();
        QAction *a = m_windowMenu->addAction(text);
        a->setCheckable(true);
        a->setChecked(w == m_area->activeSubWindow());
        QPointer<QMdiSubWindow> target(w);
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                TaskWindowOpener::restore(target);
            m_area->setActiveSubWindow(target);
        });
        m_windowList.append(a);
    }
}

void Mfrmqkjxc::refreshHistoryMenu()
{
    const TaskHistory &h = m_dispatcher.history();
    m_mTask.at(0)->setVisible(h.isVisible(0));
    for (int i = 1; i <= TaskHistory::Size; ++i) {
        m_mTask.at(i)->setText(h.caption(i));
        m_mTask.at(i)->setVisible(h.isVisible(i));
    }
}

void Mfrmqkjxc::changeOperator()
{
    bool ok = false;
    {
        frmfzuseLogin login(m_state, this);
        login.exec();
        ok = login.OK;
    }
    if (!ok)
        return;
    // The old page goes even when it was hidden, so that only one page is ever left.
    closeNavigationPage();
    Form_Load();
}

void Mfrmqkjxc::showAbout()
{
    auto *splash = new frmfzSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->raise();
    splash->activateWindow();
    splash->setFocus();
}

QString Mfrmqkjxc::helpFile() const
{
    return QDir(m_state.programDir).filePath(u"help/jxchelp.html"_s);
}

QString Mfrmqkjxc::calculatorProgram() const
{
#ifdef Q_OS_WIN
    return QDir(m_state.programDir).filePath(u"jxc-calc.exe"_s);
#else
    return QDir(m_state.programDir).filePath(u"jxc-calc"_s);
#endif
}

void Mfrmqkjxc::showHelp()
{
    // A missing or unreadable help file is passed over without a word.
    const QString path = helpFile();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return;
    auto *browser = new QTextBrowser;
    browser->setObjectName(u"HelpWindow"_s);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(info.canonicalFilePath()));
    const QString title = browser->documentTitle();
    browser->setWindowTitle(title.isEmpty() ? u"帮助"_s : title);
    browser->setWindowIcon(windowIcon());
    browser->resize(820, 640);
    if (QScreen *s = screen()) {
        QRect r = browser->frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        browser->move(r.topLeft());
    }
    browser->show();
}

void Mfrmqkjxc::pageSetup()
{
    // Only the page set-up is shown: nothing is read back and the desktop's default printer
    // is left as it is.
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Page Setup"_s);
    dialog.exec();
}

void Mfrmqkjxc::startCalculator()
{
    const QString program = calculatorProgram();
    const QFileInfo info(program);
    if (info.isFile() && info.isExecutable() && QProcess::startDetached(program, {}, m_state.programDir))
        return;
    MessageBox box(QMessageBox::Critical, QString(),
                   u"无法启动计算器：找不到文件 %1"_s.arg(QDir::toNativeSeparators(program)), QMessageBox::Ok, this);
    box.exec();
}

} // namespace jxc
