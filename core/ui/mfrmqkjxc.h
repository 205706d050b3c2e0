#pragma once

#include "core/taskdispatcher.h"
#include "core/ui/frmjm_sc.h"
#include "core/ui/taskwindowopener.h"

#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace jxc {

struct AppState;

// The main window: an MDI frame whose child windows are the documents, reports, master files
// and the navigation page; its menus and tool bar start the program's functions through the
// dispatcher. No item checks rights: the windows ask for them themselves.
class Mfrmqkjxc : public QMainWindow {
    Q_OBJECT
public:
    Mfrmqkjxc(AppState &state, const TaskRegistry &registry, QWidget *parent = nullptr);
    ~Mfrmqkjxc() override;

    // True while the navigation page counts as shown; drives the show/hide item's caption.
    bool Bo_jm = false;

    // Load: caption from the book name, the rights pass, a new navigation page shown
    // maximised. Run by the constructor and again by 更换操作员.
    void Form_Load();

    TaskDispatcher &dispatcher() { return m_dispatcher; }
    QMdiArea *mdiArea() const { return m_area; }
    Frmjm_sc *navigationPage() const { return m_nav; }
    QMdiSubWindow *navigationWindow() const { return m_navWindow; }
    QToolBar *toolBar() const { return m_toolBar; }
    // The history entries mTask(0) (the separator) to mTask(9).
    QAction *mTask(int index) const { return m_mTask.at(index); }

    // What 退出 does once the windows asked at the program's end let it (ProgramEnd); ends the
    // program at once unless a test replaces it.
    std::function<void()> quitProgram;

    // Menu and tool-bar actions, named for tests: 导航 … 权限 keys, 显示导航, 更换操作员 …
    void showNavigation();   // tool bar "DH" and 导航界面: show the page maximised
    void toggleNavigation(); // 显示导航/隐藏导航
    void tileSideBySide();   // 水平平铺
    void tileStacked();      // 垂直平铺
    void cascade();          // 层叠
    void arrangeIcons();     // 排列图标
    void changeOperator();   // 更换操作员
    void showAbout();        // 关于<<衡川软件>>
    void showHelp();         // 帮助目录
    void pageSetup();        // 打印设置
    void startCalculator();  // 计算器

    // The files beside the program that the Help menu uses.
    QString helpFile() const;
    QString calculatorProgram() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void createNavigationPage();
    void closeNavigationPage();
    // Hides the page, handing the keys to the topmost window still shown.
    void hideNavigation();
    // True for a child window below the page while the page shows: out of view.
    bool coveredByNavigation(const QMdiSubWindow *sub) const;
    // Looks, once the events under way are done, for what a window covered by the page has put
    // into the menu bar or the caption.
    void checkMenuBarSoon();
    // Takes away what maximised windows covered by the page left in the menu bar's corners and in
    // the caption.
    void clearMenuBarBehindNavigation();
    void refreshHistoryMenu();
    void rebuildWindowList();
    QList<QMdiSubWindow *> arrangeableWindows() const;
    // Side by side (Horizontal) or one above the other (Vertical), filling the area.
    void tile(Qt::Orientation direction);

    AppState &m_state;
    QMdiArea *m_area;
    TaskWindowOpener m_opener;
    TaskDispatcher m_dispatcher;

    QPointer<Frmjm_sc> m_nav;
    QPointer<QMdiSubWindow> m_navWindow;
    bool m_closingNav = false;
    QString m_bookName; // the caption while no window's name is in it
    bool m_menuBarCheckDue = false;

    QToolBar *m_toolBar = nullptr;
    QMenu *m_windowMenu = nullptr;
    QAction *m_showNav = nullptr;
    QAction *m_quit = nullptr; // 退出
    QAction *m_windowListSeparator = nullptr;
    QList<QAction *> m_windowList;
    QList<QAction *> m_mTask;
};

} // namespace jxc
