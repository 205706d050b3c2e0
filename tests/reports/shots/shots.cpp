// Pictures of the sales and purchase report criteria dialogs, daily report windows and lists, and
// PDFs of both daily reports and of a purchase detail list of several pages, for people to look
// at (not a test):
//     reports_shots OUTPUT_DIR        (scripts/screenshots-reports.sh)
#include "core/fonts.h"
#include "output/gridpagelayout.h"
#include "output/reportoutput.h"
#include "output/ui/ucpageout.h"
#include "reports/ui/reportcriteriadialog.h"
#include "reports/ui/summaryreportwindow.h"

#include "../salesfixture.h"
#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// Three days of September 2004: bills of four goods at several prices and discounts, a return.
void fillSales(Database &db)
{
    test::SalesFixture f(db);
    f.goods(u"SP1001"_s, u"红星牌电饭锅"_s, u"台"_s, u"198.00"_s, u"150.00"_s);
    f.goods(u"SP1002"_s, u"不锈钢炒锅"_s, u"只"_s, u"52.00"_s, u"38.00"_s);
    f.goods(u"SP1003"_s, u"保温水壶"_s, u"个"_s, u"35.00"_s, u"22.50"_s);
    f.goods(u"SP1004"_s, u"竹制砧板"_s, u"块"_s, u"18.00"_s, u"11.00"_s);
    // List prices a little above the current ones.
    db.exec(u"UPDATE BOMPM SET JG5 = JG1 + 60000"_s);
    f.customer(u"KH001"_s, u"东方百货"_s);
    f.customer(u"KH002"_s, u"利民超市"_s);
    f.customer(u"KH003"_s, u"新华商场"_s);
    int n = 0;
    const auto sell = [&](int day, const QString &goods, double qty, const QString &price, double zk,
                          const QString &amount, bool returned = false) {
        const QString number = u"XS%1"_s.arg(++n, 4, 10, QLatin1Char('0'));
        f.document(
            {.number = number, .date = {2004, 9, day}, .returned = returned, .partner = u"KH00%1"_s.arg(n % 3 + 1)});
        f.line({.number = number, .goods = goods, .quantity = qty, .price = price, .discount = zk, .amount = amount});
    };
    sell(1, u"SP1001"_s, 12, u"185.00"_s, 93.43, u"2220.00"_s);
    sell(1, u"SP1002"_s, 30, u"46.50"_s, 89.42, u"1395.00"_s);
    sell(1, u"SP1002"_s, 5, u"52.00"_s, 100, u"260.00"_s);
    sell(2, u"SP1003"_s, 24, u"31.50"_s, 90, u"756.00"_s);
    sell(2, u"SP1001"_s, 2, u"185.00"_s, 93.43, u"370.00"_s, true);
    sell(3, u"SP1004"_s, 40, u"16.20"_s, 90, u"648.00"_s);
    sell(3, u"SP1001"_s, 5, u"190.00"_s, 95.96, u"950.00"_s);
    sell(3, u"SP1003"_s, 6, u"35.00"_s, 100, u"210.00"_s);
}

// Three days of September 2004 of purchase receipts from two suppliers, and a return.
void fillPurchases(Database &db)
{
    test::ReportFixture f(db, ReportFamily::purchase());
    f.partner(u"CS01"_s, u"华南电器厂"_s);
    f.partner(u"CS02"_s, u"永兴五金"_s);
    int n = 0;
    const auto buy = [&](int day, const QString &supplier, const QString &goods, double qty, const QString &price,
                         double zk, const QString &amount, bool returned = false) {
        const QString number = u"JH%1"_s.arg(++n, 4, 10, QLatin1Char('0'));
        f.document({.number = number, .date = {2004, 9, day}, .returned = returned, .partner = supplier});
        f.line({.number = number, .goods = goods, .quantity = qty, .price = price, .discount = zk, .amount = amount});
    };
    buy(1, u"CS01"_s, u"SP1001"_s, 20, u"150.00"_s, 100, u"3000.00"_s);
    buy(1, u"CS02"_s, u"SP1002"_s, 50, u"36.10"_s, 95, u"1805.00"_s);
    buy(2, u"CS02"_s, u"SP1003"_s, 60, u"22.50"_s, 100, u"1350.00"_s);
    buy(2, u"CS02"_s, u"SP1003"_s, 10, u"21.375"_s, 95, u"213.75"_s);
    buy(3, u"CS01"_s, u"SP1001"_s, 2, u"150.00"_s, 100, u"300.00"_s, true);
    buy(3, u"CS02"_s, u"SP1004"_s, 100, u"10.45"_s, 95, u"1045.00"_s);
}

// The amounts of the list documents (numbers starting `prefix`) with 17 % tax as a document
// stores them: the amount with tax to the cent, the tax the difference.
void storeTax(Database &db, const QString &lines, const QString &key, const QString &prefix)
{
    const QString where = u" WHERE "_s + key + u" LIKE ?"_s;
    db.exec(u"UPDATE "_s + lines + u" SET JSHJ = (JE * 117 + 5000) / 10000 * 100"_s + where, {prefix + u'%'});
    db.exec(u"UPDATE "_s + lines + u" SET SE = JSHJ - JE"_s + where, {prefix + u'%'});
}

// A month of bills and returns for the lists: enough lines for a detail list of several pages,
// with boxes, packing ways and prices with tax.
void fillListSales(Database &db)
{
    test::SalesFixture f(db);
    f.partner(u"001"_s, u"城东百货"_s);
    f.partner(u"002"_s, u"南门超市"_s);
    const QStringList goods{u"SP1001"_s, u"SP1002"_s, u"SP1003"_s, u"SP1004"_s};
    const QStringList prices{u"185.00"_s, u"46.50"_s, u"31.50"_s, u"16.20"_s};
    for (int i = 0; i < 40; ++i) {
        const QString number = u"XS1%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        f.document({.number = number,
                    .date = {2004, 9, 4 + i % 25},
                    .returned = i % 9 == 4,
                    .partner = i % 3 ? u"001"_s : u"002"_s});
        for (int k = 0; k < 2; ++k) {
            const int g = (i + k * 3) % 4;
            const double qty = 1 + (i * 7 + k) % 12;
            f.line({.number = number,
                    .goods = goods[g],
                    .quantity = qty,
                    .price = prices[g],
                    .amount = QString::number(qty * prices[g].toDouble(), 'f', 2)});
        }
    }
    db.exec(u"UPDATE Xs_xsdmx SET SPPC = 'BOX-' || (FLH % 4 + 1), "
            "BZFS = CASE WHEN FLH % 3 = 0 THEN '自提' ELSE '物流' END, SAV = 17, HSDJ = DJ * 117 / 100, "
            "ZRJE = CASE WHEN FLH % 5 = 0 THEN 50000 ELSE 0 END"_s);
    storeTax(db, u"Xs_xsdmx"_s, u"XSDH"_s, u"XS1"_s);
    // Most documents shipped the next day; the others without a shipping date.
    // Date arithmetic is the one thing here the two engines spell apart.
    const QString nextDay = test::onServerEngine() ? u"KPRQ + 1"_s : u"date(KPRQ, '+1 day')"_s;
    db.exec(u"UPDATE Xs_xsd SET FHRQ = "_s + nextDay + u" WHERE XSDH LIKE 'XS1%' AND XSDH NOT LIKE '%7'"_s);
}

// The same month bought: every list document again as a receipt or return from a supplier, at
// four fifths of the price.
void fillListPurchases(Database &db)
{
    db.exec(u"INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('001', '宏达电器厂'), ('002', '利民日用品公司')"_s);
    db.exec(u"INSERT INTO Cg_jhd (JHDH, JHZT, JHLB, CSBH, KPRQ, FHRQ) "
            "SELECT 'JH' || substr(XSDH, 3), XSZT, XSLB, KHBH, KPRQ, FHRQ FROM Xs_xsd WHERE XSDH LIKE 'XS1%'"_s);
    db.exec(u"INSERT INTO Cg_jhdmx (JHDH, FLH, SPBH, SL, DJ, HSDJ, SAV, JE, ZRJE, SPPC, BZFS) "
            "SELECT 'JH' || substr(XSDH, 3), FLH, SPBH, SL, DJ * 8 / 10, HSDJ * 8 / 10, SAV, JE * 8 / 10, ZRJE, SPPC, "
            "BZFS FROM Xs_xsdmx WHERE XSDH LIKE 'XS1%'"_s);
    storeTax(db, u"Cg_jhdmx"_s, u"JHDH"_s, u"JH1"_s);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    installFontSubstitutions();
    const QString dir = test::shotsDir(argc, argv);
    test::TempApp temp;
    AppState &app = temp.state();
    test::openPeriod(app, 2004, 9);
    app.Rs_GsXx.GSMC = u"衡川商贸"_s;
    fillSales(app.db());

    FrmXs_RepXsHzxz dialog(app);
    test::saveShot(&dialog, dir, u"criteria-dialog.png"_s);
    dialog.OpTh(1)->setChecked(true); // the return of the second day too
    dialog.CommandOK()->click();

    FrmXs_RepXshz *window = openSalesReportWindow(app, dialog, u"销售日报表"_s);
    window->resize(1500, 520);
    test::saveShot(window, dir, u"daily-report.png"_s);

    const GridPageTexts texts{.title = window->UCPageOut1()->Str_BT,
                              .subtitle = window->UCPageOut1()->Str_Fbt,
                              .company = app.Rs_GsXx.GSMC,
                              .today = QDate(2004, 10, 8)};
    writeReportPdf(GridPageLayout(window->grid(), {}, texts), QDir(dir).filePath(u"daily-report.pdf"_s));

    FrmXs_RepXshz *statistics = openSalesReportWindow(app, dialog, u"销售统计表"_s);
    statistics->resize(1500, 360);
    test::saveShot(statistics, dir, u"statistics.png"_s);
    delete statistics;

    // The customer statistics through its output bar: the bar's grid, title and subtitle.
    FrmXs_RepXshz *customers = openSalesReportWindow(app, dialog, u"客户统计表"_s);
    customers->resize(1500, 440);
    test::saveShot(customers, dir, u"customer-statistics.png"_s);
    const UCPageOut *bar = customers->UCPageOut1();
    writeReportPdf(
        GridPageLayout(
            *bar->GridPage, {},
            {.title = bar->Str_BT, .subtitle = bar->Str_Fbt, .company = app.Rs_GsXx.GSMC, .today = QDate(2004, 10, 8)}),
        QDir(dir).filePath(u"customer-statistics.pdf"_s));
    delete customers;
    delete window;

    fillPurchases(app.db());
    Frmcg_Repcgtjxz purchaseDialog(app);
    test::saveShot(&purchaseDialog, dir, u"purchase-criteria-dialog.png"_s);
    purchaseDialog.OpTh(1)->setChecked(true); // the return of the third day too
    purchaseDialog.CommandOK()->click();
    for (const QString &kind : {u"进货日报表"_s, u"进货日报简表"_s}) {
        Frmcg_Repcgtj *purchase = openPurchaseReportWindow(app, purchaseDialog, kind);
        purchase->resize(1500, 460);
        const QString name = kind == u"进货日报表"_s ? u"purchase-daily-report"_s : u"purchase-daily-brief"_s;
        test::saveShot(purchase, dir, name + u".png"_s);
        const GridPageTexts purchaseTexts{.title = purchase->UCPageOut1()->Str_BT,
                                          .subtitle = purchase->UCPageOut1()->Str_Fbt,
                                          .company = app.Rs_GsXx.GSMC,
                                          .today = QDate(2004, 10, 8)};
        writeReportPdf(GridPageLayout(purchase->grid(), {}, purchaseTexts), QDir(dir).filePath(name + u".pdf"_s));
        delete purchase;
    }
    // The lists of both families over a month of documents.
    fillListSales(app.db());
    fillListPurchases(app.db());
    const auto shoot = [&](SummaryReportWindow *opened, int height, const QString &name, bool pdf = false) {
        std::unique_ptr<SummaryReportWindow> shown(opened);
        shown->resize(1550, height);
        test::saveShot(shown.get(), dir, name + u".png"_s);
        if (!pdf)
            return;
        const GridPageTexts listTexts{.title = shown->UCPageOut1()->Str_BT,
                                      .subtitle = shown->UCPageOut1()->Str_Fbt,
                                      .company = app.Rs_GsXx.GSMC,
                                      .today = QDate(2004, 10, 8)};
        writeReportPdf(GridPageLayout(shown->grid(), {}, listTexts), QDir(dir).filePath(name + u".pdf"_s));
    };
    shoot(openSalesReportWindow(app, dialog, u"出货包装明细表"_s), 640, u"packing-list"_s);
    shoot(openSalesReportWindow(app, dialog, u"销售单据列表"_s), 640, u"document-list"_s);
    shoot(openPurchaseReportWindow(app, purchaseDialog, u"进货明细表"_s), 640, u"purchase-detail-list"_s, true);
    shoot(openPurchaseReportWindow(app, purchaseDialog, u"出货包装明细表"_s), 640, u"purchase-packing-list"_s);
    shoot(openPurchaseReportWindow(app, purchaseDialog, u"依货品统计"_s), 300, u"purchase-goods-summary"_s);
    return 0;
}
