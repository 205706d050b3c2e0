// jxc-shots-main OUTDIR
// Pictures of the main window for people to look at: the program state over a fresh database
// logged in as System, then the navigation page, a hint, the menus, a hot spot click, help,
// the picture viewer, page set-up and 更换操作员; then Qt's own dialogs in Chinese (a refused
// delete, the picture file dialog), 层叠 over four document windows, a price in the line grid
// and 更改密码. Run under an X server (scripts/screenshots-main.sh
// starts one); every picture is of the whole screen so that menus and dialogs show.
#include "app/tasks.h"
#include "controls/ui/recordbarwidget.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/schemainstaller.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/frmfzphto.h"
#include "core/ui/frmfzusersz.h"
#include "core/ui/frmjm_sc.h"
#include "core/ui/mfrmqkjxc.h"
#include "core/ui/navartwork.h"
#include "core/ui/navhotspot.h"
#include "core/uilanguage.h"
#include "documents/lines/linegridmodel.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"
#include "documents/sales/ui/salesdocumentwindow.h"
#include "masterdata/ui/frmjcxxsp.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString g_out;

void settle(int ms = 350)
{
    QTest::qWait(ms);
}

void shot(const QString &name)
{
    settle();
    const QPixmap pix = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = QDir(g_out).filePath(name + u".png"_s);
    pix.save(path);
    QTextStream(stdout) << path << "\n";
}

// Takes a picture of the next modal window once it shows, then lets `close` end it.
void shotOfNextModal(const QString &name, std::function<void(QWidget *)> close)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, close] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        shot(name);
        close(modal);
    });
    timer->start(50);
}

void openMenu(QMainWindow &main, const QString &objectName, const QString &picture)
{
    auto *menu = main.findChild<QMenu *>(objectName);
    const QRect r = main.menuBar()->actionGeometry(menu->menuAction());
    // Without a window manager a popup opened right after another may be dropped: try again.
    for (int attempt = 0; attempt < 5 && !menu->isVisible(); ++attempt) {
        menu->popup(main.menuBar()->mapToGlobal(r.bottomLeft()));
        settle(300);
    }
    shot(picture);
    menu->hide();
    settle(300);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    jxc::installFontSubstitutions();
    jxc::installChineseUi();
    if (argc < 2) {
        QTextStream(stderr) << "usage: jxc-shots-main OUTDIR\n";
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);

    QTemporaryDir dir;
    jxc::AppState state;
    state.programDir = QCoreApplication::applicationDirPath();
    state.Str_DbPath = dir.filePath(u"JxcDb.db"_s);
    jxc::SchemaInstaller::createDatabase(state.Str_DbPath, QString(), QDate::currentDate());
    state.Db_Jxc = jxc::Database::open(state.Str_DbPath);
    jxc::Ini_SysXx(state);
    jxc::Ini_PosSys(state);
    jxc::Ini_GsXx(state);
    state.Str_UserName = u"System"_s;
    state.Str_UserGroup = u"系统管理员组"_s;

    jxc::TaskRegistry registry;
    jxc::app::registerTasks(registry);
    jxc::Mfrmqkjxc main(state, registry);
    state.Frm_Main = &main;
    main.showMaximized();
    main.activateWindow();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;
    settle(600);
    shot(u"01-main-window"_s);

    // Pointer over the first hot spot: its hint and its tooltip.
    jxc::Frmjm_sc *page = main.navigationPage();
    QCursor::setPos(page->Pict(0)->mapToGlobal(page->Pict(0)->rect().center()));
    settle(1200);
    shot(u"02-hint-and-tooltip"_s);
    QCursor::setPos(page->PicBb(8)->mapToGlobal(page->PicBb(8)->rect().center()));
    shot(u"03-report-button-hover"_s);

    openMenu(main, u"mnuXtgl"_s, u"04-menu-system"_s);
    openMenu(main, u"mnuWindow"_s, u"05-menu-window"_s);
    openMenu(main, u"mnuHelp"_s, u"06-menu-help"_s);

    // A hot spot click: the task opens (or says that it is not available yet).
    shotOfNextModal(u"07-hotspot-click"_s, [](QWidget *w) { w->close(); });
    QTest::mouseClick(page->Pict(0), Qt::LeftButton, {}, page->Pict(0)->rect().center());
    settle(300);
    shot(u"08-after-hotspot-click"_s);
    // A few more tasks for the history menu; windows not built yet only show their message.
    for (const QString &task : {u"库存总帐"_s, u"客户"_s, u"销货报表"_s}) {
        shotOfNextModal(u"07b-"_s + task, [](QWidget *w) { w->close(); });
        main.dispatcher().OpenTask(task, task == u"销货报表"_s ? u"销售日报表"_s : QString());
    }
    openMenu(main, u"mnuHistory"_s, u"09-menu-history"_s);

    // Windows opened from the menus through the registry: a modeless and a modal one.
    main.findChild<QAction *>(u"mnuDhsz"_s)->trigger();
    shot(u"09b-menu-numbering-window"_s);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &main && w->isWindow() && w->windowTitle() == u"单据编号设定"_s)
            w->close();
    shotOfNextModal(u"09c-menu-company-window"_s, [](QWidget *w) { w->close(); });
    main.findChild<QAction *>(u"mnuGssz"_s)->trigger();

    // The page hidden: the white MDI area with whatever is open.
    main.findChild<QAction *>(u"mnuShowNav"_s)->trigger();
    QCursor::setPos(0, 0);
    shot(u"10-navigation-hidden"_s);
    main.findChild<QAction *>(u"DH"_s)->trigger();

    main.showHelp();
    settle(500);
    shot(u"11-help"_s);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"HelpWindow"_s)
            w->close();

    // The picture viewer over a picture of our own.
    const QString picture = dir.filePath(u"picture.png"_s);
    jxc::artwork::programIcon().pixmap(256, 256).save(picture);
    auto *viewer = new jxc::FrmfzPhto;
    viewer->showPicture(picture);
    shot(u"12-picture-viewer"_s);
    viewer->close();

    shotOfNextModal(u"13-page-setup"_s, [](QWidget *w) { w->close(); });
    main.pageSetup();

    shotOfNextModal(u"14-change-operator"_s, [](QWidget *w) { w->close(); });
    main.changeOperator();
    settle(200);

    // Goods in the stock ledger: 删除 is refused in a message box with Qt's Chinese button and
    // the program's caption; then the picture file dialog in Chinese.
    state.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2) VALUES "
                    "('SP0000001', '不锈钢保温杯 500ml', '个', 10619500, 8800000)"_s);
    state.db().exec(u"INSERT INTO Kc_kczz (QJ, SPBH, HWMC, LCSL) VALUES (0, 'SP0000001', '仓库', 12)"_s);
    main.dispatcher().OpenTask(u"产成品"_s);
    settle(400);
    auto *goods = main.findChild<jxc::FrmJcxxSp *>();
    shotOfNextModal(u"16-delete-refused"_s, [](QWidget *w) { w->close(); });
    goods->ASDConFrmB1->button(jxc::ASDConFrmB::Delete)->click();
    settle(300);
    goods->ASDConFrmB1->button(jxc::ASDConFrmB::EditCancel)->click();
    shotOfNextModal(u"17-picture-file-dialog"_s, [](QWidget *w) { w->close(); });
    goods->Command1[0]->click();
    goods->ASDConFrmB1->button(jxc::ASDConFrmB::EditCancel)->click();
    goods->parentWidget()->close();
    settle(300);

    // Four document windows cascaded: each keeps its own size.
    for (const QString &task : {u"销货单"_s, u"销退单"_s, u"销货单"_s, u"销退单"_s})
        main.dispatcher().OpenTask(task);
    settle(500);
    main.findChild<QAction *>(u"mnuCascade"_s)->trigger();
    shot(u"18-cascade-four-documents"_s);

    // A price of 1,061.95 shown whole in the line grid.
    QMdiSubWindow *active = main.mdiArea()->activeSubWindow();
    auto *bill = qobject_cast<jxc::SalesDocumentWindow *>(active->widget());
    active->showMaximized();
    bill->ASDConFrmB1->button(jxc::ASDConFrmB::AddSave)->click();
    settle(300);
    jxc::LineGridModel *grid = bill->UC_FlexGrid_Xsd1->model();
    grid->moveTo(1, 1);
    grid->editorChanged(u"SP0000001"_s);
    grid->EnterNext();
    grid->editorChanged(u"3"_s);
    grid->EnterNext();
    shot(u"19-price-whole-in-grid"_s);

    // 更改密码: the operator's name is readable on its grey box.
    shotOfNextModal(u"20-change-password"_s, [](QWidget *w) { w->close(); });
    jxc::FrmFzUserSz password(state, false, u"System"_s, &main);
    password.exec();
    settle(200);
    return 0;
}
