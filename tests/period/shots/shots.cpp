// Pictures of the period windows for people to look at (not a test): 系统启用设置, 月结,
// 整理帐本, 反结帐, 修正数据 and 系统重建, over books enabled in January 2004 whose open period is September 2004; then
// the main window with 月结 opened from its hot spot and 系统启用设置 from the menu item 启用套帐 (pictures of the
// whole screen, for a window manager to frame them).
//
//   period_shots OUTPUT_DIR
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/frmjm_sc.h"
#include "core/ui/mfrmqkjxc.h"
#include "core/ui/navhotspot.h"
#include "period/ui/frmfz_sjql.h"
#include "period/ui/frmfz_sjxz.h"
#include "period/ui/frmfzglclearzb.h"
#include "period/ui/frmfzglfjz.h"
#include "period/ui/frmfzglqyxt.h"
#include "period/ui/frmfzglyj.h"
#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace jxc;
using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    installFontSubstitutions();
    const QString dir = test::shotsDir(argc, argv);

    test::TempApp app;
    Database &db = app.db();
    const QString update = u"UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID = ?"_s;
    db.exec(update, {QDate(2004, 9, 1), 9, u"2004"_s, u"当前会计期"_s});
    db.exec(update, {QDate(2004, 1, 1), 1, u"2004"_s, u"启用会计期"_s});
    Ini_SysXx(app.state());

    {
        Frmfzglqyxt w(app.state());
        test::saveShot(&w, dir, u"enable-books.png"_s);
    }
    {
        auto *w = new Frmfzglyj(app.state());
        test::saveShot(w, dir, u"month-end.png"_s);
        delete w;
    }
    {
        FrmfzglClearZb w(app.state());
        test::saveShot(&w, dir, u"tidy.png"_s);
    }

    {
        auto *w = new FrmFzglfjz(app.state());
        test::saveShot(w, dir, u"reversal.png"_s);
        delete w;
    }
    {
        Frmfz_SJXZ w(app.state());
        test::saveShot(&w, dir, u"repair.png"_s);
    }
    {
        FrmFz_SjQl w(app.state());
        test::saveShot(&w, dir, u"rebuild.png"_s);
    }

    auto screenShot = [&dir](const QString &name) {
        QTest::qWait(500);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + name);
    };
    TaskRegistry registry;
    registry.addWindow(u"启用系统"_s, [](AppState &s) { return new Frmfzglqyxt(s); });
    registry.addWindow(u"每月结转"_s, [](AppState &s) { return new Frmfzglyj(s); });
    Mfrmqkjxc main(app.state(), registry);
    app.state().Frm_Main = &main;
    main.showMaximized();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;
    QTest::mouseClick(main.navigationPage()->Pict(5), Qt::LeftButton, {},
                      main.navigationPage()->Pict(5)->rect().center());
    screenShot(u"main-month-end.png"_s);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Frmfzglyj *>(w))
            w->close();
    QTimer::singleShot(800, [&] {
        screenShot(u"main-enable-books.png"_s);
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    main.findChild<QAction *>(u"mnuQytz"_s)->trigger();
    return 0;
}
