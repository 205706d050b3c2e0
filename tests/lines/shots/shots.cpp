// Draws a sales bill's line grid with typed lines, and its two set-up dialogs, and writes PNG
// pictures of them for people to look at: lines_shots OUTPUT_DIR [SECONDS]. With SECONDS the
// bill stays on screen that long (for a screen grab under Xvfb).

#include "core/database.h"
#include "core/fonts.h"
#include "core/valuehelpers.h"
#include "documents/lines/ui/frmfzconcs.h"
#include "documents/lines/ui/frmfzconmx.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"

#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace jxc;

// Seeds a temporary database with five goods, shows a sales bill host, types lines into its grid
// as an operator would, saves three PNGs, then exits or keeps the window up for the given seconds.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    const QString dir = jxc::test::shotsDir(argc, argv);
    // toInt() yields 0 for a missing or non-numeric second argument, so the program then exits
    // after the pictures instead of waiting.
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;

    // Declared before host, so it is destroyed after the grid, which is a child of host and holds
    // a pointer to its database.
    jxc::test::TempApp tmp;
    Database &db = tmp.db();
    const char16_t *goods[][5] = {{u"SP0000001", u"不锈钢螺丝 M6", u"盒", u"35.00", u"银"},
                                  {u"SP0000002", u"六角螺母 M6", u"盒", u"18.50", u"银"},
                                  {u"SP0000003", u"平垫圈 6mm", u"包", u"6.80", u""},
                                  {u"SP0000004", u"电钻 500W", u"台", u"289.00", u"蓝"},
                                  {u"SP0000005", u"钻头套装 13件", u"套", u"56.00", u""}};
    // Two goods have an empty colour; each price goes in as a ValCur parsed from its text, e.g.
    // "289.00".
    for (const auto &g : goods)
        db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, SPYS) VALUES (?, ?, ?, ?, ?)"),
                {QString::fromUtf16(g[0]), QString::fromUtf16(g[1]), QString::fromUtf16(g[2]),
                 QVariant::fromValue(ValCur(QString::fromUtf16(g[3]))), QString::fromUtf16(g[4])});
    // A 95 % default discount, so the list price and the discount amount show something.
    db.exec(QStringLiteral("UPDATE SysFzCs SET CsSing = 95 WHERE QZ = 'XS' AND CSMC = '折扣'"));

    // A small host laid out like the sales bill: banner, the grid, the totals row.
    QWidget host;
    host.setWindowTitle(QStringLiteral("销售单"));
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    host.setFont(f);
    auto *layout = new QVBoxLayout(&host);
    auto *banner = new QLabel(QStringLiteral("销售发货（销货单）    №: XS0000001"), &host);
    QFont big(QStringLiteral("楷体_GB2312"));
    big.setPointSize(16);
    banner->setFont(big);
    banner->setAlignment(Qt::AlignCenter);
    layout->addWidget(banner);
    auto *grid = new UC_FlexGrid_Xsd(tmp.state(), &host);
    layout->addWidget(grid, 1);
    auto *totals = new QGridLayout;
    const QStringList captions = {QStringLiteral("货款合计"), QStringLiteral("税款合计"), QStringLiteral("价税合计"),
                                  QStringLiteral("数量合计")};
    QList<QLineEdit *> boxes;
    for (int k = 0; k < captions.size(); ++k) {
        totals->addWidget(new QLabel(captions[k], &host), 0, 2 * k);
        auto *box = new QLineEdit(&host);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        totals->addWidget(box, 0, 2 * k + 1);
        boxes << box;
    }
    layout->addLayout(totals);
    // Connected before any typing so the four read-only boxes follow every recomputation; the
    // lambda captures by reference, which holds because boxes and grid live until main returns.
    QObject::connect(grid, &UC_FlexGrid_Xsd::TotalsChanged, [&] {
        boxes[0]->setText(FmtMoney(QVariant::fromValue(grid->C_JsJe())));
        boxes[1]->setText(FmtMoney(QVariant::fromValue(grid->C_JsSe())));
        boxes[2]->setText(FmtMoney(QVariant::fromValue(grid->C_JsJs())));
        boxes[3]->setText(QString::number(grid->C_JsSL()));
    });

    // The same set-up order the grid tests use: database and bill type before IniFlexGrid, then an
    // empty line set, GridBank and add mode.
    grid->setC_DB_UC(&db);
    grid->setC_Str_DJLX(QStringLiteral("XS"));
    grid->IniFlexGrid();
    grid->setGridRs({});
    grid->GridBank();
    grid->setGridedit(true);
    host.resize(1260, 460);
    host.show();
    host.activateWindow();
    // Lets the host lay out first; otherwise visualRect of the first cell would not match where
    // the cell is drawn.
    QApplication::processEvents();

    // Lines typed as an operator does: code, Enter, quantity, Enter through the stops.
    QTableView *view = grid->Msflexgrid();
    // Clicks row 0, column 1 so the editor Text1 opens on the goods code of the first line.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(grid->model()->index(0, 1)).center());
    const char *lines[][2] = {{"SP0000001", "12"}, {"SP0000002", "12"}, {"SP0000003", "30"}, {"SP0000004", "2"}};
    for (const auto &line : lines) {
        QTest::keyClicks(grid->Text1(), QString::fromLatin1(line[0]));
        QTest::keyClick(grid->Text1(), Qt::Key_Return);
        QTest::keyClicks(grid->Text1(), QString::fromLatin1(line[1]));
        // With the default Enter stops, three Enters after the quantity pass unit price and
        // discount and land on the next line's goods code.
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(grid->Text1(), Qt::Key_Return);
    }
    // The fifth line keeps its quantity uncommitted, so the picture shows the editor open
    // mid-line.
    QTest::keyClicks(grid->Text1(), QStringLiteral("SP0000005"));
    QTest::keyClick(grid->Text1(), Qt::Key_Return);
    QTest::keyClicks(grid->Text1(), QStringLiteral("1"));
    QApplication::processEvents();
    jxc::test::saveShot(&host, dir, QStringLiteral("lines_sales_bill.png"));

    // Shown and captured without exec(), so no modal loop runs and the test never needs to close
    // it.
    FrmfzConMx columns(grid->model()->layout(), &host);
    jxc::test::saveShot(&columns, dir, QStringLiteral("lines_column_setup.png"));
    columns.hide();
    // The save callback returns an empty DefaultsSaveResult and stores nothing; the dialog is only
    // for the picture.
    FrmFzConCs defaults([&] { return grid->model()->defaultsRows(); }, grid->model()->locations(),
                        [](const DocumentDefaults &) { return DefaultsSaveResult{}; }, &host);
    jxc::test::saveShot(&defaults, dir, QStringLiteral("lines_document_defaults.png"));
    defaults.hide();

    if (seconds <= 0)
        return 0;
    host.raise();
    // Quits the event loop after the given number of seconds; until then the bill stays raised on
    // screen.
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
