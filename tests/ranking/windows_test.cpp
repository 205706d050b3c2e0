#include "rankingfixture.h"
#include "support/injectedfault.h"

#include "controls/lookuplist.h"
#include "controls/ui/banners.h"
#include "controls/ui/twips.h"
#include "controls/ui/uc_date.h"
#include "controls/ui/uc_dateqj.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "output/reportgrid.h"
#include "output/ui/reportgridview.h"
#include "output/ui/ucpageout.h"
#include "reports/ui/frmfxxsph.h"
#include "reports/ui/frmfxxsphxz.h"
#include "reports/ui/frmkcslzz.h"
#include "reports/ui/frmkcslzzxz.h"
#include "reports/ui/openers.h"
#include "reports/ui/reportcriteriadialog.h"
#include "reports/ui/summaryreportwindow.h"
#include "support/reportwindowchecks.h"
#include "support/uitestsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace jxc {
namespace {

class WindowsTest : public ::testing::Test {
protected:
    test::RankingFixture f;
    QStringList messages;

    QString stock()
    {
        QStringList out;
        for (const Row &r : f.db().select(u"SELECT SPBH, KCSL FROM Kc_KczzHz ORDER BY SPBH"_s))
            out.append(r.value(0).toString() + u' ' + r.value(1).toString());
        return out.join(u", "_s);
    }
    static QString codes(const QList<StockLedgerRow> &rows)
    {
        QStringList out;
        for (const StockLedgerRow &r : rows)
            out.append(r.SPBH + u' ' + QString::number(r.JYSL));
        return out.join(u", "_s);
    }
    void quiet(auto &window)
    {
        window.showError = [this](const QString &text) { messages.append(text); };
    }
};

// Each report window's own design: the output bar's and the title strip's heights, and the
// sales report window's back colour (the system's scroll-bar grey).
TEST_F(WindowsTest, ReportFramesKeepTheirWindowsDesign)
{
    struct Case {
        const char *name;
        std::function<ReportWindow *()> make;
        int bar;
        int strip;
        bool grey;
    };
    const Case cases[] = {
        {"sales report", [&] { return new FrmXs_RepXshz(f.app()); }, 375, 585, true},
        {"purchase report", [&] { return new Frmcg_Repcgtj(f.app()); }, 375, 585, false},
        {"ranking", [&] { return new Frmfxxsph(f.app()); }, 375, 585, false},
        {"stock ledger", [&] { return new Frmkcslzz(f.app()); }, 360, 510, false},
    };
    const QColor plain = QApplication::palette().color(QPalette::Window);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ReportWindow> w(c.make());
        w->show();
        w->resize(800, 600);
        EXPECT_EQ(w->UCPageOut1()->geometry(), QRect(0, 0, 800, twips(c.bar)));
        EXPECT_EQ(w->UCGraphStone1()->geometry(), QRect(0, twips(c.bar), 800, twips(c.strip)));
        EXPECT_EQ(w->palette().color(QPalette::Window), c.grey ? ScrollBarGrey : plain);
        EXPECT_EQ(w->autoFillBackground(), c.grey);
    }
}

TEST_F(WindowsTest, LedgerDialogRunsTheSummaryForTheChosenPeriod)
{
    struct Case {
        const char16_t *year;
        const char16_t *period;
        QString want;
    };
    const Case cases[] = {
        {u"2004", u"9", u"A001 25, A002 8"_s},
        {u" 2004", u"9", u"A001 25, A002 8"_s}, // the year box keeps its blank
        {u"2004", u"8", u"A001 100"_s},
        {u"2005", u"1", QString()}, // never closed
    };
    for (const Case &c : cases) {
        Frmkcslzzxz dlg(f.app());
        quiet(dlg);
        dlg.UC_DateQJ1()->Text2()->setText(QString::fromUtf16(c.period));
        dlg.UC_DateQJ1()->Text1()->setText(QString::fromUtf16(c.year));
        dlg.CommandOK()->click();
        EXPECT_TRUE(dlg.Bo_RS);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(codes(dlg.Rs_frm), c.want) << QString::fromUtf16(c.year).toStdString();
        EXPECT_EQ(dlg.Str_Hw, u"(总仓)"_s);
        EXPECT_FALSE(dlg.BO_FL);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WindowsTest, LedgerDialogTellsTheOpenPeriodByTheStoredOneWhenItRuns)
{
    // Both dialogs opened while September was open; another workstation closed it before 确定.
    Frmkcslzzxz september(f.app());
    Frmkcslzzxz october(f.app());
    quiet(september);
    quiet(october);
    {
        test::TempApp other(f.app().Str_DbPath);
        test::closeSeptember(other.db());
    }
    september.UC_DateQJ1()->Text2()->setText(u"9"_s);
    september.CommandOK()->click();
    EXPECT_TRUE(september.Bo_RS);
    EXPECT_EQ(codes(september.Rs_frm), u"A001 25, A002 8"_s); // the archive, not October's open rows
    october.UC_DateQJ1()->Text2()->setText(u"10"_s);
    october.CommandOK()->click();
    EXPECT_TRUE(october.Bo_RS);
    EXPECT_EQ(codes(october.Rs_frm), u"A001 25, A002 11"_s);
    EXPECT_TRUE(messages.isEmpty());
}

// Criteria dialogs opened after another workstation has moved the open month offer the month
// open as stored: this workstation's reversal or closing elsewhere is not the month it loaded.
TEST_F(WindowsTest, CriteriaOfferTheMonthOpenAsStoredWhenTheyOpen)
{
    test::TempApp other(f.app().Str_DbPath);
    struct Step {
        const char *name;
        int month;
    };
    for (const Step &step : {Step{"reversed to August elsewhere", 8}, Step{"closed to October elsewhere", 10}}) {
        SCOPED_TRACE(step.name);
        test::openPeriod(other.state(), 2004, step.month);
        const QDate first(2004, step.month, 1), last = first.addMonths(1).addDays(-1);
        {
            Frmfxxsphxz ranking(f.app());
            EXPECT_EQ(ranking.UC_date1()->date(), first);
            EXPECT_EQ(ranking.UC_date2()->date(), last);
        }
        {
            Frmkcslzzxz ledger(f.app());
            EXPECT_EQ(ledger.UC_DateQJ1()->Text1()->text(), u"2004"_s);
            EXPECT_EQ(ledger.UC_DateQJ1()->Text2()->text(), QString::number(step.month));
        }
        for (const ReportFamily *family : {&ReportFamily::sales(), &ReportFamily::purchase()}) {
            ReportCriteriaDialog report(f.app(), *family);
            EXPECT_EQ(report.UC_date1()->date(), first);
            EXPECT_EQ(report.UC_date2()->date(), last);
        }
    }
}

TEST_F(WindowsTest, LedgerDialogRefusesAYearThatIsNoNumberAndStaysOpen)
{
    Frmkcslzzxz dlg(f.app());
    quiet(dlg);
    dlg.UC_DateQJ1()->Text1()->setText(u"20a4"_s);
    dlg.CommandOK()->click();
    EXPECT_EQ(messages, QStringList{u"会计期间无效"_s});
    EXPECT_FALSE(dlg.Bo_RS);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.CommandCL()->click();
    EXPECT_FALSE(dlg.Bo_RS);
}

TEST_F(WindowsTest, LedgerDialogHandsOverLocationAndGrouping)
{
    Frmkcslzzxz dlg(f.app());
    dlg.Combo1()->setCurrentText(u"仓库"_s);
    dlg.FL(1)->setChecked(true);
    dlg.Check1()->setChecked(true); // read by nothing
    dlg.CommandOK()->click();
    EXPECT_EQ(dlg.Str_Hw, u"仓库"_s);
    EXPECT_TRUE(dlg.BO_FL);
    EXPECT_EQ(codes(dlg.Rs_frm), u"A 28"_s);
}

TEST_F(WindowsTest, GoodsLookupTakesTheTopmostMarkedGoods)
{
    Frmkcslzzxz dlg(f.app());
    dlg.showList = [](LookupList &list) {
        list.load();
        list.click(3);
        list.click(2);
        list.ok();
    };
    dlg.ShowSp();
    EXPECT_EQ(dlg.Text2()->text(), u"A002"_s);
    EXPECT_EQ(dlg.Text3()->text(), u"乙"_s);
    // 取消, and 确定 without a mark, leave both boxes.
    for (auto close : {std::function<void(LookupList &)>([](LookupList &l) {
                           l.load();
                           l.click(1);
                           l.cancel();
                       }),
                       std::function<void(LookupList &)>([](LookupList &l) {
                           l.load();
                           l.ok();
                       })}) {
        dlg.showList = close;
        dlg.ShowSp();
        EXPECT_EQ(dlg.Text2()->text(), u"A002"_s);
        EXPECT_EQ(dlg.Text3()->text(), u"乙"_s);
    }
}

// The goods list offers the goods in the order they were entered, a changed one keeping its
// place, on either engine.
TEST_F(WindowsTest, GoodsLookupListsTheGoodsInTheOrderTheyWereEntered)
{
    test::addGoods(f.db(), u"0AA"_s, u"丁"_s, 1, u"类1"_s);
    f.db().exec(u"UPDATE BOMPM SET PartName = '甲甲' WHERE PartNumber = 'A001'"_s);
    Frmkcslzzxz dlg(f.app());
    QStringList listed;
    dlg.showList = [&listed](LookupList &list) {
        list.load();
        for (int i = 0; i < list.rowCount(); ++i)
            listed << list.RS_SC().record(i).value(u"PartNumber"_s).toString();
        list.cancel();
    };
    dlg.ShowSp();
    EXPECT_EQ(listed.join(u' '), u"A001 A002 B001 0AA"_s);
}

TEST_F(WindowsTest, LedgerWindowShowsTheRowsWithTheCostsByRight)
{
    test::addGoods(f.db(), u"C001"_s, u"丁"_s, 1, u"类1"_s, test::yuan("12.5"), test::yuan("10"));
    test::addLedger(f.db(), 0, u"C001"_s, u"仓库"_s, 3);
    StockLedgerCriteria c;
    c.goodsCode = u"C001"_s;
    const QList<StockLedgerRow> rows = StockLedgerQuery(f.db()).rows(c, 0);

    for (bool right : {true, false}) {
        f.db().exec(u"UPDATE FzUserQx SET SecCB = ? WHERE XTMC = '库存汇总表'"_s, {right ? 1 : 0});
        Frmkcslzz w(f.app());
        w.Rs_ZZ = rows;
        w.Str_Hw = u"(总仓)"_s;
        w.Load();
        EXPECT_EQ(w.UCPageOut1()->Str_BT, u"[(总仓)] 存货收发汇总"_s);
        EXPECT_EQ(w.UCPageOut1()->GridPage, &w.grid());
        EXPECT_TRUE(w.UCPageOut1()->Str_Fbt.isEmpty());
        EXPECT_FALSE(w.MSFlexGrid1()->isHidden());
        EXPECT_EQ(w.MSFlexGrid1()->frozenColumns(), 4);
        EXPECT_EQ(w.grid().text(1, 11), u"37.50"_s);
        EXPECT_EQ(w.grid().text(1, 10), right ? u"30.00"_s : QString());
        EXPECT_EQ(w.grid().colWidth(12), right ? 1100 : 0);
    }
}

TEST_F(WindowsTest, LedgerWindowHidesAnEmptyGrid)
{
    Frmkcslzz w(f.app());
    w.Str_Hw = u"仓库"_s;
    w.Load();
    EXPECT_TRUE(w.MSFlexGrid1()->isHidden());
    EXPECT_EQ(w.UCPageOut1()->Str_BT, u"[仓库] 存货收发汇总"_s);
}

TEST_F(WindowsTest, LedgerWindowWhoseTotalRunsPastTheRangeShowsNoHalfReport)
{
    // Each row's value fits; their total does not, and is found only after the rows are written.
    QList<StockLedgerRow> rows;
    for (const char *code : {"A001", "A002"}) {
        StockLedgerRow row;
        row.SPBH = QString::fromLatin1(code);
        row.PartName = u"甲"_s;
        row.JG1 = test::yuan("500000000000000");
        row.JYSL = 1;
        rows.append(row);
    }
    Frmkcslzz w(f.app());
    quiet(w);
    w.Rs_ZZ = rows;
    w.Str_Hw = u"仓库"_s;
    ASSERT_NO_THROW(w.Load());
    EXPECT_EQ(messages, QStringList{u"金额超出范围"_s});
    test::expectNoReport(w);
    EXPECT_EQ(w.UCPageOut1()->Str_BT, u"[仓库] 存货收发汇总"_s);
}

TEST_F(WindowsTest, LedgerWindowWhoseRightsCannotBeReadDoesNotOpen)
{
    test::SeenMessage said;
    QTimer::singleShot(0, [&said] {
        auto *d = qobject_cast<Frmkcslzzxz *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->CommandOK()->click();
        test::recordNextMessage(said, d);
    });
    // Read after the dialog has read the ledger.
    f.db().exec(u"ALTER TABLE FzUserQx RENAME TO FzUserQx_gone"_s);
    std::unique_ptr<QWidget> ledger;
    ASSERT_NO_THROW(ledger.reset(Open_Kczz(f.app(), nullptr)));
    f.db().exec(u"ALTER TABLE FzUserQx_gone RENAME TO FzUserQx"_s);
    EXPECT_EQ(ledger, nullptr);
    EXPECT_TRUE(said.text.startsWith(u"读取权限失败："_s)) << said.text.toStdString();
    EXPECT_EQ(said.icon, QMessageBox::Critical);
}

// The dialog hands over what its opener needs only when confirmed, and writes nothing: the
// shared stock summary table stays as it was.
TEST_F(WindowsTest, RankingDialogHandsOverItsResultsWithoutWriting)
{
    {
        Frmfxxsphxz dlg(f.app());
        dlg.CommandCL()->click();
        EXPECT_FALSE(dlg.Bo_Cx);
    }
    {
        Frmfxxsphxz dlg(f.app());
        dlg.CommandOK()->click();
        EXPECT_TRUE(dlg.Bo_Cx);
        EXPECT_EQ(dlg.Str_Cxmc, u"按商品排行"_s);
        EXPECT_FALSE(dlg.BO_FL);
        EXPECT_EQ(dlg.Str_WhereSql, u"  (((Xs_xsd.KPRQ) Between  #2004/09/01# And #2004/09/30# )) AND (Xs_xsd.XSZT) "
                                    u"= 1  AND (Xs_xsd.XSLB) = 0 "_s);
        EXPECT_EQ(dlg.whereCondition.text, dlg.Str_WhereSql);
        EXPECT_EQ(dlg.whereCondition.stockLocation, u"(全部)"_s);
    }
    {
        Frmfxxsphxz dlg(f.app());
        dlg.Combo2()->setCurrentText(u"仓库"_s);
        dlg.OpCx(5)->setChecked(true);
        dlg.FL(1)->setChecked(true);
        EXPECT_FALSE(dlg.OpCx(0)->isChecked());
        EXPECT_FALSE(dlg.FL(0)->isChecked());
        dlg.CommandOK()->click();
        EXPECT_EQ(dlg.whereCondition.stockLocation, u"仓库"_s);
        EXPECT_EQ(dlg.Str_Cxmc, u"按货位排行"_s);
        EXPECT_TRUE(dlg.BO_FL);
    }
    EXPECT_EQ(stock(), QString());
}

// Writes to the shared stock summary table refused, as on a database this workstation may only
// view: 确定 still closes the dialog with its results, saying nothing.
TEST_F(WindowsTest, RankingDialogConfirmsWhateverBefallsTheStockSummaryTable)
{
    test::InjectedFault inserts(f.db(), {test::Write::Insert, u"Kc_KczzHz"_s});
    test::InjectedFault deletions(f.db(), {test::Write::Delete, u"Kc_KczzHz"_s});
    Frmfxxsphxz dlg(f.app());
    dlg.CommandOK()->click();
    EXPECT_TRUE(dlg.Bo_Cx);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(WindowsTest, OpenersHandAConfirmedDialogsResultsToANewWindow)
{
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        QTimer::singleShot(0, [confirm] {
            auto *d = qobject_cast<Frmkcslzzxz *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->Combo1()->setCurrentText(u"仓库"_s);
            (confirm ? d->CommandOK() : d->CommandCL())->click();
        });
        std::unique_ptr<QWidget> ledger(Open_Kczz(f.app(), nullptr));
        auto *k = qobject_cast<Frmkcslzz *>(ledger.get());
        ASSERT_EQ(k != nullptr, confirm);
        if (k) {
            EXPECT_EQ(k->Str_Hw, u"仓库"_s);
            EXPECT_EQ(k->grid().text(1, 1), u"A001"_s);
            EXPECT_EQ(k->grid().text(1, 7), u"20"_s);
            EXPECT_EQ(k->UCPageOut1()->Str_BT, u"[仓库] 存货收发汇总"_s);
        }

        QTimer::singleShot(0, [confirm] {
            auto *d = qobject_cast<Frmfxxsphxz *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"销售排行"_s);
            d->OpCx(2)->setChecked(true);
            (confirm ? d->CommandOK() : d->CommandCL())->click();
        });
        std::unique_ptr<QWidget> ranking(Open_Xsph(f.app(), nullptr));
        auto *r = qobject_cast<Frmfxxsph *>(ranking.get());
        ASSERT_EQ(r != nullptr, confirm);
        EXPECT_EQ(stock(), QString()); // the ranking writes nothing
        if (r) {
            EXPECT_EQ(r->Str_Cxmc, u"按类别排行"_s);
            EXPECT_EQ(r->Combo1()->currentText(), u"按类别排行"_s);
            EXPECT_EQ(r->grid().text(1, 3), u"类2 "_s); // run before it is shown
            EXPECT_FALSE(r->isVisible());
        }
    }
}

// The ranking its criteria dialog opens, for `location`, on the workstation `app`: the dialog
// confirmed, its results handed to a new window as the opener hands them. Null when the dialog
// did not close with Bo_Cx; what either said goes to `said`.
std::unique_ptr<Frmfxxsph> confirmRanking(AppState &app, const QString &location, QStringList &said)
{
    Frmfxxsphxz dlg(app);
    dlg.Combo2()->setCurrentText(location);
    dlg.CommandOK()->click();
    if (!dlg.Bo_Cx)
        return nullptr;
    auto w = std::make_unique<Frmfxxsph>(app);
    w->showError = [&said](const QString &text) { said.append(text); };
    w->Str_Cxmc = dlg.Str_Cxmc;
    w->Str_WhereSql = dlg.Str_WhereSql;
    w->whereCondition = dlg.whereCondition;
    w->BO_FL = dlg.BO_FL;
    w->Load();
    return w;
}

// The goods ranking's code and 库存数量 cells, row by row.
QString stockColumn(Frmfxxsph &w)
{
    QStringList out;
    for (int r = 1; r < w.grid().rows(); ++r)
        out.append(w.grid().text(r, 1).trimmed() + u' ' + w.grid().text(r, 7));
    return out.join(u", "_s);
}

// Workstation 1 ranks the goods sold at 仓库 beside 仓库's stock. Workstation 2 then ranks them
// for 门店. Whatever workstation 1 re-sorts or regroups afterwards still shows 仓库's stock.
TEST_F(WindowsTest, EachWorkstationsRankingShowsItsOwnLocationsStock)
{
    test::TempApp other(f.app().Str_DbPath);
    Ini_SysXx(other.state());
    const auto one = confirmRanking(f.app(), u"仓库"_s, messages);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(stockColumn(*one), u"B001 0, A002 8, A001 20, 合计 28"_s);
    const auto two = confirmRanking(other.state(), u"门店"_s, messages);
    ASSERT_NE(two, nullptr);
    one->Option2(1)->click(); // 降序
    EXPECT_EQ(stockColumn(*one), u"A001 20, A002 8, B001 0, 合计 28"_s);
    one->Option3()->click(); // 库存数量: A001 over its two lines, 40
    EXPECT_EQ(stockColumn(*one), u"A001 20, A002 8, B001 0, 合计 28"_s);
    one->Combo1()->setCurrentIndex(4); // by date and location: the stock of each group's first goods
    EXPECT_EQ(one->grid().text(1, 6), u"20"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// Where the program may only view the database, the ranking opens and shows the stock as stored,
// writing nothing: a file that cannot be written, a server user granted nothing but reading, a
// server database whose transactions are read-only, and an older database viewed by a user who
// does not own its tables.
TEST_F(WindowsTest, RankingOpensWhereTheDatabaseCanOnlyBeViewed)
{
    const test::ViewingWays ways(f.app().Str_DbPath);
    for (const test::ViewingWay &way : ways.list()) {
        SCOPED_TRACE(way.name);
        AppState viewing;
        viewing.Db_Jxc = way.open();
        viewing.Str_DbPath = f.app().Str_DbPath;
        viewing.Str_UserName = u"System"_s;
        viewing.Str_UserGroup = u"系统管理员组"_s;
        Ini_SysXx(viewing);
        messages.clear();
        const auto w = confirmRanking(viewing, u"仓库"_s, messages);
        if (!w) {
            ADD_FAILURE() << "not opened: " << messages.join(u'|').toStdString();
            continue;
        }
        w->Option3()->click();  // 库存数量
        w->Option2(1)->click(); // 降序
        EXPECT_EQ(stockColumn(*w), u"A001 20, A002 8, B001 0, 合计 28"_s);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }
    EXPECT_EQ(stock(), QString());
}

class RankingWindowTest : public WindowsTest {
protected:
    std::unique_ptr<Frmfxxsph> open(const QString &cxmc, const SalesRankingCriteria &c)
    {
        auto w = std::make_unique<Frmfxxsph>(f.app());
        const RankingCondition cond = SalesRankingFilter::Get_WhereSql(c);
        w->Str_Cxmc = cxmc;
        w->Str_WhereSql = cond.text;
        w->whereCondition = cond;
        w->Load();
        return w;
    }
    static SalesRankingCriteria september() { return {.from = QDate(2004, 9, 1), .to = QDate(2004, 9, 30)}; }
    static QString lastRow(Frmfxxsph &w) { return w.grid().text(w.grid().rows() - 1, 1); }
};

TEST_F(RankingWindowTest, OpensOnTheHandedDimension)
{
    auto w = open(u"按类别排行"_s, september());
    EXPECT_EQ(w->Combo1()->currentText(), u"按类别排行"_s);
    EXPECT_EQ(w->grid().text(0, 3), u"货品类别"_s);
    EXPECT_EQ(w->grid().text(1, 3), u"类2 "_s);
    EXPECT_EQ(w->UCPageOut1()->Str_BT, u"销售排行"_s);
    for (const QString &other : {u"别的"_s, QString()}) {
        auto g = open(other, september());
        EXPECT_EQ(g->Combo1()->currentText(), u"按商品排行"_s);
        EXPECT_EQ(g->grid().text(1, 1), u"B001 "_s);
    }
}

TEST_F(RankingWindowTest, EveryChangeRunsTheRankingAgain)
{
    auto w = open(u"按商品排行"_s, september());
    EXPECT_EQ(lastRow(*w), u"合计"_s);
    w->Check1()->click();
    EXPECT_EQ(lastRow(*w), u"A001 "_s);
    w->Option2(1)->click(); // 降序
    EXPECT_EQ(w->grid().text(1, 1), u"A001 "_s);
    EXPECT_EQ(lastRow(*w), u"B001 "_s);
    w->Option1(2)->click(); // 平均单价
    EXPECT_EQ(w->Str_OrderBy(), u"  Avg(Xs_Xsdmx.DJ) DESC"_s);
    w->Option3()->click(); // 库存数量 clears the measure
    EXPECT_FALSE(w->Option1(2)->isChecked());
    EXPECT_EQ(w->grid().text(1, 1), u"A001 "_s);
    w->Option1(3)->click(); // 销售额 clears 库存数量
    EXPECT_FALSE(w->Option3()->isChecked());
    EXPECT_EQ(w->grid().text(1, 1), u"A001 "_s);
    w->Combo1()->setCurrentIndex(1);
    EXPECT_EQ(w->grid().text(0, 1), u"客户编号"_s);
    EXPECT_TRUE(w->Option1(4)->isHidden());
    EXPECT_TRUE(w->Option2(2)->isHidden());
}

TEST_F(RankingWindowTest, ARankingWhoseTotalRunsPastTheRangeShowsNoHalfReport)
{
    // Each goods item's sales fit; the 合计 row's do not, and come after the goods rows.
    test::addSale(f.db(), u"XS9"_s, 0, 1, {2004, 9, 9}, u"K01"_s, u"Z01"_s, u"张三"_s,
                  {{u"A002"_s, 1, "500000000000000"}, {u"B001"_s, 1, "500000000000000"}});
    Frmfxxsph w(f.app());
    quiet(w);
    const RankingCondition cond = SalesRankingFilter::Get_WhereSql(september());
    w.Str_Cxmc = u"按商品排行"_s;
    w.Str_WhereSql = cond.text;
    w.whereCondition = cond;
    ASSERT_NO_THROW(w.Load());
    EXPECT_EQ(messages, QStringList{u"读取销售排行失败：金额超出范围"_s});
    test::expectNoReport(w);

    // Once the sales fit again, the next run is shown, printed and exported again.
    f.db().exec(u"DELETE FROM Xs_xsdmx WHERE XSDH = 'XS9'"_s);
    messages.clear();
    ASSERT_NO_THROW(w.Option2(1)->click()); // 降序
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(w.grid().rows(), 5); // the captions, A001, A002, B001 and 合计
    EXPECT_EQ(w.MSFlexGrid1()->model()->rowCount(), 4);
    EXPECT_EQ(w.grid().text(4, 1), u"合计"_s);
    EXPECT_EQ(w.UCPageOut1()->GridPage, &w.grid());
    for (const char *key : {"Prt", "Pview", "PExcel", "PWord"})
        EXPECT_TRUE(w.UCPageOut1()->toolAction(QString::fromLatin1(key))->isEnabled()) << key;
}

TEST_F(RankingWindowTest, TwoWindowsKeepTheirOwnFilters)
{
    SalesRankingCriteria only = september();
    only.goodsCode = u"B*"_s;
    auto all = open(u"按商品排行"_s, september());
    auto some = open(u"按商品排行"_s, only);
    some->Combo1()->setCurrentIndex(2);
    all->Combo1()->setCurrentIndex(2);
    EXPECT_EQ(some->grid().rows(), 3); // 类2 and the totals
    EXPECT_EQ(all->grid().rows(), 4);
}

} // namespace
} // namespace jxc
