// Pictures of a report window, the output bar's two dialogs, the document print dialog and the
// preview, and PDFs of a six-page grid report in both styles, for people to look at (not a test):
//     output_shots OUTPUT_DIR        (scripts/screenshots-output.sh)
#include "output/gridpagelayout.h"
#include "output/reportgrid.h"
#include "output/reportoutput.h"
#include "output/tools/sampledata.h"
#include "output/ui/frmfzprint.h"
#include "output/ui/frmfzprintv.h"
#include "output/ui/frmfzprtsx.h"
#include "output/ui/frmfzprtxz.h"
#include "output/ui/reportprinting.h"
#include "output/ui/reportwindow.h"
#include "output/ui/ucpageout.h"

#include "core/appstate.h"
#include "core/fonts.h"

#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace jxc;

namespace {

// A sales statistics report: two customers with their subtotal rows and the total row.
void fillSalesReport(ReportGrid &g)
{
    // The captions and the cells below go into columns 1 to 8; nothing in this function writes
    // column 0.
    g.reset(1, 9);
    // Each caption is paired with the value passed as setCaption's third argument. The loop below
    // reads exactly these eight entries.
    const std::pair<QString, int> captions[] = {
        {QStringLiteral("客户编号"), 1200}, {QStringLiteral("客户名称"), 2000}, {QStringLiteral("货品编号"), 1200},
        {QStringLiteral("货品名称"), 2000}, {QStringLiteral("单位"), 500},      {QStringLiteral("数量"), 1200},
        {QStringLiteral("单价"), 1200},     {QStringLiteral("货款金额"), 1200},
    };
    for (int c = 0; c < 8; ++c)
        g.setCaption(c + 1, captions[c].first, captions[c].second);
    // Appends one row and writes cell c into column c+1, so a shorter list leaves the remaining
    // columns empty. It right-aligns the last three columns on every row. It tints the row only
    // when a valid colour is given, and the default QColor() is invalid, so detail rows keep their
    // normal look.
    auto row = [&](const QStringList &cells, const QColor &tint = QColor()) {
        const int r = g.addRow();
        for (int c = 0; c < cells.size(); ++c)
            g.setText(r, c + 1, cells[c]);
        for (int c = 6; c <= 8; ++c)
            g.setAlignment(r, c, Qt::AlignRight | Qt::AlignVCenter);
        if (tint.isValid())
            g.tintRow(r, tint);
    };
    row({QStringLiteral("KH001"), QStringLiteral("华联超市"), QStringLiteral("SP1001"), QStringLiteral("红星牌电饭锅"),
         QStringLiteral("台"), QStringLiteral("12"), QStringLiteral("185.00"), QStringLiteral("2,220.00")});
    row({QStringLiteral("KH001"), QStringLiteral("华联超市"), QStringLiteral("SP1002"), QStringLiteral("不锈钢炒锅"),
         QStringLiteral("只"), QStringLiteral("30"), QStringLiteral("46.50"), QStringLiteral("1,395.00")});
    // The subtotal sums the two rows above it: quantity 12 + 30 = 42, and amount 2,220.00 +
    // 1,395.00 = 3,615.00.
    row({QStringLiteral("小计"), QString(), QString(), QString(), QString(), QStringLiteral("42"), QString(),
         QStringLiteral("3,615.00")},
        ReportGrid::SubtotalColor);
    row({QStringLiteral("KH002"), QStringLiteral("百货大楼"), QStringLiteral("SP1001"), QStringLiteral("红星牌电饭锅"),
         QStringLiteral("台"), QStringLiteral("5"), QStringLiteral("190.00"), QStringLiteral("950.00")});
    row({QStringLiteral("小计"), QString(), QString(), QString(), QString(), QStringLiteral("5"), QString(),
         QStringLiteral("950.00")},
        ReportGrid::SubtotalColor);
    // The total sums the two subtotals: quantity 42 + 5 = 47, and amount 3,615.00 + 950.00 =
    // 4,565.00.
    row({QStringLiteral("合计"), QString(), QString(), QString(), QString(), QStringLiteral("47"), QString(),
         QStringLiteral("4,565.00")},
        ReportGrid::TotalColor);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    // This runs before any window below is built, so every picture is drawn with the same
    // substitutions.
    installFontSubstitutions();
    const QString dir = test::shotsDir(argc, argv);
    AppState app;
    app.Rs_GsXx.GSMC = QStringLiteral("衡川商贸");

    ReportWindow window(app, {.gridLeft = 0});
    window.setWindowTitle(QStringLiteral("销货报表"));
    fillSalesReport(window.grid());
    window.setTitle(QStringLiteral("销货报表_____客户统计表"));
    window.setCaption(QStringLiteral("查询日期:  2004/09/01 起  截止 2004/09/30"));
    window.attach(true);
    window.resize(1000, 420);
    // The shot is taken after the resize, so the picture has the 1000 by 420 size.
    test::saveShot(&window, dir, QStringLiteral("report-window.png"));

    // The dialogs as the bar presets them for a new report window.
    auto presetMargins = [](PageSettingsDialog &d) {
        for (QLineEdit *box : {d.PageTop, d.PageLeft, d.PageRight})
            box->setText(QStringLiteral("10"));
        d.PageBottom->setText(QStringLiteral("20"));
    };
    FrmFzPrtSx page(app);
    // Both title boxes are filled from the report window built above, so this dialog has to come
    // after that window.
    page.Text1->setText(window.UCPageOut1()->Str_BT);
    page.Text2->setText(window.UCPageOut1()->Str_Fbt);
    presetMargins(page);
    test::saveShot(&page, dir, QStringLiteral("page-dialog.png"));
    page.hide();

    // The document print dialog over a fresh database's templates of the sales bill.
    {
        // The database is declared before the dialog, so when the block ends the dialog, which was
        // built on db.state(), is destroyed first.
        test::TempApp db;
        FrmfzPrtxz print(db.state());
        print.Str_QZ = QStringLiteral("XS");
        print.load();
        test::saveShot(&print, dir, QStringLiteral("print-dialog.png"));
        print.hide();
    }

    // The printer's message with the PDF file offered instead.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            test::saveShot(box, dir, QStringLiteral("no-printer.png"));
            box->defaultButton()->click();
        }
    });
    offerPdfInstead(nullptr, QStringLiteral("本机没有安装打印机，不能打印。"));

    FrmfzPrint settings;
    presetMargins(settings);
    test::saveShot(&settings, dir, QStringLiteral("settings-dialog.png"));
    settings.hide();

    // One grid is built once and laid out in both styles below.
    const ReportGrid six = sample::numberedGrid(100, 12);
    // Bo_Bg follows the flag, and the style name sets the file names: table.pdf and
    // preview-table.png, then brief.pdf and preview-brief.png.
    for (bool table : {true, false}) {
        const GridPageTexts texts{.title = QStringLiteral("销售统计表"),
                                  .subtitle = QStringLiteral("查询日期:  2004/09/01 起  截止 2004/09/30"),
                                  .company = QStringLiteral("衡川商贸"),
                                  .today = QDate(2004, 9, 23)};
        const QString style = table ? QStringLiteral("table") : QStringLiteral("brief");
        // The PDF uses the layout's default page size and target. The preview layout names A4Twips
        // and GridTarget::Preview explicitly.
        writeReportPdf(GridPageLayout(six, {.Bo_Bg = table}, texts),
                       QDir(dir).filePath(style + QStringLiteral(".pdf")));
        const GridPageLayout preview(six, {.Bo_Bg = table}, texts, GridPageLayout::A4Twips, GridTarget::Preview);
        FrmfzPrintV view;
        // This is connected before load(), so any BrushView that load() emits already draws from
        // the preview layout. The lambda holds view and preview by reference, and both live until
        // the end of this iteration.
        QObject::connect(&view, &FrmfzPrintV::BrushView, &view, [&](int p) { showPreviewPage(view, preview, p); });
        view.load();
        view.resize(1000, 900);
        test::saveShot(&view, dir, QStringLiteral("preview-%1.png").arg(style));
        view.hide();
    }
    return 0;
}
