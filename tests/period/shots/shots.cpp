// Pictures of the period windows for people to look at (not a test): 系统启用设置, 月结 and
// 整理帐本, over books enabled in January 2004 whose open period is September 2004.
//
//   period_shots OUTPUT_DIR
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/settingscache.h"
#include "period/ui/frmfzglclearzb.h"
#include "period/ui/frmfzglqyxt.h"
#include "period/ui/frmfzglyj.h"
#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>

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
    return 0;
}
