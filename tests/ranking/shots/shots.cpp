// Pictures of the stock ledger summary and the sales ranking with their criteria dialogs, and
// the ledger without the see-costs right as PDF and .xlsx, for people to look at (not a test):
//     ranking_shots OUTPUT_DIR        (tests/ranking/shots/shots.sh)
#include "../rankingfixture.h"

#include "core/database.h"
#include "core/fonts.h"
#include "output/gridexport.h"
#include "output/gridpagelayout.h"
#include "output/outputfile.h"
#include "output/reportoutput.h"
#include "output/ui/reportgridview.h"
#include "output/ui/ucpageout.h"
#include "reports/salesrankingquery.h"
#include "reports/ui/frmfxxsph.h"
#include "reports/ui/frmfxxsphxz.h"
#include "reports/ui/frmkcslzz.h"
#include "reports/ui/frmkcslzzxz.h"

#include "support/shotsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>

using namespace jxc;
using namespace Qt::StringLiterals;

// Builds the fixture with five extra goods, then saves the ledger and ranking criteria dialogs and
// their report windows as files in the directory from test::shotsDir.
int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    installFontSubstitutions();
    const QString dir = test::shotsDir(argc, argv);
    test::RankingFixture f;
    f.app().Rs_GsXx.GSMC = u"衡川商贸"_s;
    // A few more goods so the summary has some body.
    const char *names[] = {"电饭锅", "炒锅", "保温杯", "台灯", "毛巾"};
    for (int i = 0; i < 5; ++i) {
        // Codes run from C101 for i = 0 to C105, each with different ledger numbers, so the
        // summary rows differ.
        const QString code = QStringLiteral("C%1").arg(101 + i);
        test::addGoods(f.db(), code, QString::fromUtf8(names[i]), 2, u"类2"_s, test::yuan("12.5"), test::yuan("10"));
        test::addLedger(f.db(), 0, code, u"仓库"_s, 10 + i, 5 * i, 3.5);
    }

    Frmkcslzzxz criteria(f.app());
    test::saveShot(&criteria, dir, u"ledger-criteria.png"_s);
    // Confirming runs the query, so Rs_frm and Str_Hw are filled before the windows below read
    // them.
    criteria.CommandOK()->click();

    for (bool right : {true, false}) {
        // The right is stored before each window is made, so its Load sees 1 first and then 0.
        f.db().exec(u"UPDATE FzUserQx SET SecCB = ? WHERE XTMC = '库存汇总表'"_s, {right ? 1 : 0});
        Frmkcslzz w(f.app());
        w.Rs_ZZ = criteria.Rs_frm;
        w.Str_Hw = criteria.Str_Hw;
        w.Load();
        w.resize(1100, 420);
        test::saveShot(&w, dir, right ? u"ledger-window.png"_s : u"ledger-window-no-costs.png"_s);
        if (right) {
            // Scrolled sideways: the first four columns stay.
            w.resize(700, 420);
            // Scrolled to the far right, the last columns show beside the frozen first four.
            w.MSFlexGrid1()->horizontalScrollBar()->setValue(w.MSFlexGrid1()->horizontalScrollBar()->maximum());
            test::saveShot(&w, dir, u"ledger-window-scrolled.png"_s);
        } else {
            // Without the right, the PDF and the .xlsx carry the cost columns at zero width with
            // blank cells.
            writeReportPdf(w.UCPageOut1()->layout(GridTarget::Paper), QDir(dir).filePath(u"ledger-no-costs.pdf"_s));
            OutputFile xlsx(QDir(dir).filePath(u"ledger-no-costs.xlsx"_s));
            if (writeGridXlsx(w.grid(), xlsx))
                xlsx.commit();
        }
        w.hide();
    }

    Frmfxxsphxz rankingCriteria(f.app());
    test::saveShot(&rankingCriteria, dir, u"ranking-criteria.png"_s);
    // Confirming with the default criteria fills Str_WhereSql and whereCondition, which all three
    // windows share.
    rankingCriteria.CommandOK()->click();
    for (const QString &dimension : {u"按商品排行"_s, u"按类别排行"_s, u"按货位排行"_s}) {
        Frmfxxsph w(f.app());
        w.Str_Cxmc = dimension;
        w.Str_WhereSql = rankingCriteria.Str_WhereSql;
        w.whereCondition = rankingCriteria.whereCondition;
        w.Load();
        w.resize(1000, 420);
        // The file name takes the combo index the window chose for the dimension, so each of the
        // three saves under its own name.
        test::saveShot(&w, dir, u"ranking-"_s + QString::number(w.Combo1()->currentIndex()) + u".png"_s);
        w.hide();
    }
    return 0;
}
