// Pictures of the goods windows and the printed goods record, for people to look at (not a test):
//
//   xvfb-run -a -s "-screen 0 1280x900x24" masterdata_shots OUTPUT_DIR
//
// writes goods-window.png (the goods window with a picture attached, as the screen shows it),
// catalogue-window.png (the goods catalogue with stock by location and chosen lines) and
// goods-sp.pdf (the goods record printed through the default "SP" template).

#include "core/database.h"
#include "core/fonts.h"
#include "masterdata/goodsfile.h"
#include "masterdata/ui/frmjcxxsp.h"
#include "masterdata/ui/frmlistsp.h"
#include "output/reportdocument.h"
#include "output/reportoutput.h"
#include "output/reportservice.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace jxc;

namespace {

// A product photo stand-in: a boxed cordless drill drawn in a few shapes.
QImage productPicture()
{
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 480);
    bg.setColorAt(0, QColor(235, 240, 245));
    bg.setColorAt(1, QColor(190, 200, 215));
    p.fillRect(img.rect(), bg);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 110, 200));
    p.drawRoundedRect(QRect(150, 150, 300, 110), 30, 30); // body
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRect(450, 185, 90, 40)); // chuck
    p.drawRect(QRect(540, 198, 70, 14)); // bit
    p.setBrush(QColor(30, 110, 200));
    p.drawRoundedRect(QRect(220, 240, 90, 170), 20, 20); // grip
    p.setBrush(QColor(250, 180, 30));
    p.drawRoundedRect(QRect(190, 390, 160, 50), 10, 10); // battery
    p.setPen(Qt::white);
    QFont f(QStringLiteral("黑体"), 28, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(150, 150, 300, 110), Qt::AlignCenter, QStringLiteral("18V"));
    return img;
}

void shootScreen(QWidget *w, const QString &path)
{
    w->show();
    w->raise();
    w->activateWindow();
    QTest::qWait(400);
    // Under Xvfb this is the screen as the X server has it; elsewhere the widget's own drawing.
    QPixmap shot;
    if (QScreen *s = w->screen(); s && QGuiApplication::platformName() == QLatin1String("xcb"))
        shot = s->grabWindow(0, w->frameGeometry().x(), w->frameGeometry().y(), w->frameGeometry().width(),
                             w->frameGeometry().height());
    if (shot.isNull())
        shot = w->grab();
    shot.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(dir);

    jxc::test::TempApp tmp;
    AppState &state = tmp.state();
    // The shipped templates beside the built programs.
    state.programDir = jxc::test::binDir();
    Database &db = tmp.db();
    db.exec(QStringLiteral("INSERT INTO FZGsXx (GSMC) VALUES ('衡川五金商行')"));
    db.exec(QStringLiteral("INSERT INTO FZSPSB (SPSB) VALUES ('东成'), ('博世')"));

    const QString picture = QDir(dir).filePath(QStringLiteral("drill.png"));
    productPicture().save(picture);

    // The record entered through the goods window's own rules.
    {
        ASDConFrmB bar(state);
        GoodsFile file(state, bar);
        file.load();
        bar.click(ASDConFrmB::AddSave);
        file.form.Text7 = QStringLiteral("充电式电钻 18V 双电池套装");
        file.form.Text2 = QStringLiteral("6901234567892");
        file.form.ComBoXz1 = QStringLiteral("套");
        file.form.ComBoXz4 = QStringLiteral("东成");
        file.form.Text11 = QStringLiteral("1,299.00");
        file.form.Text12 = QStringLiteral("865.5");
        file.form.Text10 = QStringLiteral("含两块电池、充电器");
        file.form.PicPath = picture;
        bar.click(ASDConFrmB::AddSave);
        bar.click(ASDConFrmB::AddSave);
        file.form.Text7 = QStringLiteral("十字螺丝刀 PH2");
        file.form.ComBoXz1 = QStringLiteral("支");
        file.form.Text11 = QStringLiteral("12.5");
        file.form.Text12 = QStringLiteral("7.8");
        bar.click(ASDConFrmB::AddSave);
    }
    db.exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL, LRSL, LCSL) VALUES "
                           "(0, 'SP0000001', '仓库', 20, 12, 5), (0, 'SP0000001', '门店', 0, 6, 2), "
                           "(0, 'SP0000002', '仓库', 100, 0, 37)"));

    // The print: the first record through the default template of "SP".
    {
        ASDConFrmB bar(state);
        GoodsFile file(state, bar);
        file.load();
        bar.click(ASDConFrmB::First);
        ReportService reports(state);
        const ReportDocument doc =
            reports.prepare(reports.defaultTemplate(QStringLiteral("SP")), file.printSelection());
        writeReportPdf(doc, QDir(dir).filePath(QStringLiteral("goods-sp.pdf")));
    }

    FrmJcxxSp goods(state);
    goods.bar().click(ASDConFrmB::First);
    goods.move(40, 40);
    shootScreen(&goods, QDir(dir).filePath(QStringLiteral("goods-window.png")));
    goods.hide();

    FrmListSp catalogue(state);
    catalogue.move(40, 40);
    catalogue.show();
    QTest::qWait(100);
    const QModelIndex first = catalogue.MSFlexGrid1->model()->index(0, 0);
    const QPoint at = catalogue.MSFlexGrid1->visualRect(first).center();
    QTest::mouseClick(catalogue.MSFlexGrid1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(catalogue.MSFlexGrid2->viewport(), Qt::LeftButton, {},
                      catalogue.MSFlexGrid2->visualItemRect(catalogue.MSFlexGrid2->item(1, 0)).center());
    QTest::mouseDClick(catalogue.MSFlexGrid2->viewport(), Qt::LeftButton, {},
                       catalogue.MSFlexGrid2->visualItemRect(catalogue.MSFlexGrid2->item(1, 0)).center());
    catalogue.MSFlexGrid1->setFocus();
    QTest::keyClick(catalogue.MSFlexGrid1, Qt::Key_Space);
    shootScreen(&catalogue, QDir(dir).filePath(QStringLiteral("catalogue-window.png")));
    return 0;
}
