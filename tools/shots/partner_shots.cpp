// jxc-shots-partners BINDIR OUTDIR
// Pictures and prints of the customer, supplier and staff files for people to look at: over a
// fresh database with one record of each, the three windows, the pickers and the staff list as
// PNG pictures, and each record printed through its template as a PDF. Run under an X server
// (scripts/screenshots-partners.sh starts one). BINDIR holds the report/ templates.
#include "core/appstate.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/schemainstaller.h"
#include "core/settingscache.h"
#include "masterdata/ui/frmjcxxcs.h"
#include "masterdata/ui/frmjcxxks.h"
#include "masterdata/ui/frmjcxxzy.h"
#include "masterdata/ui/frmlistzy.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_listsp.h"
#include "masterdata/ui/uc_zy.h"
#include "output/reportdocument.h"
#include "output/reporterror.h"
#include "output/reportoutput.h"
#include "output/reportservice.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;
using namespace jxc;

namespace {

// Builds a throwaway database holding one company, one customer, one supplier, two staff members
// and one goods item, then shows the customer, supplier and staff windows, the picker controls and
// the staff list and saves a picture of each, and finally prints each seeded record through its
// report template to PDF. addRecords runs before any window is made, so every window and print
// sees the same rows. main sets g_out from OUTDIR before shot or writePdf run; both write their
// files there and echo each path on standard output.
QString g_out;

// Waits 300 ms for the window to paint, then grabs just the area of w's own native window rather
// than the whole screen.
void shot(QWidget &w, const QString &name)
{
    QTest::qWait(300);
    const QPixmap pix = QGuiApplication::primaryScreen()->grabWindow(w.winId());
    const QString path = QDir(g_out).filePath(name + u".png"_s);
    pix.save(path);
    QTextStream(stdout) << path << "\n";
}

void showAndShoot(QWidget &w, const QString &name)
{
    w.move(40, 40);
    w.show();
    w.activateWindow();
    shot(w, name);
}

// FZGsXx is emptied first so the company inserted here is its only row.
void addRecords(Database &db, const QString &photo)
{
    db.exec(u"DELETE FROM FZGsXx"_s);
    db.exec(u"INSERT INTO FZGsXx (GSMC, GSDZ, TEL) VALUES (?, ?, ?)"_s,
            {u"衡川商贸有限公司"_s, u"杭州市西湖区文三路 188 号"_s, u"0571-87654321"_s});
    // Each tuple is table, column, value; these are the values that the customer and supplier give
    // for XZQM, HYMC and JB and the first staff member gives for BMMC and ZW.
    for (const auto &[table, field, value] : {std::tuple{u"FzXzqm"_s, u"XZQM"_s, u"宁波"_s},
                                              {u"FzXzqm"_s, u"XZQM"_s, u"金华"_s},
                                              {u"FzHymc"_s, u"HYMC"_s, u"零售"_s},
                                              {u"FzHymc"_s, u"HYMC"_s, u"五金"_s},
                                              {u"fzjb"_s, u"JB"_s, u"A"_s},
                                              {u"fzjb"_s, u"JB"_s, u"B"_s},
                                              {u"fzbmmc"_s, u"BMMC"_s, u"销售部"_s},
                                              {u"fzzw"_s, u"zwmc"_s, u"业务员"_s}})
        db.exec(u"INSERT INTO %1 (%2) VALUES (?)"_s.arg(table, field), {value});

    // %1 takes the table's prefix, so "KH" gives KHBH, KHJC, KHMC, KHDZ; the other 17 names are
    // shared, 21 columns in all.
    const QString columns = u"%1BH, %1JC, %1MC, %1DZ, YWJC, YWMC, YWDZ, TEL, FAX, LXR, EMAIL, NETA, YZBM, ZJL, FRDB, "
                            u"YHZH, NSRH, BZ, XZQM, HYMC, JB"_s;
    // One "?" is made per value, so each values list must hold exactly 21 entries in the order of
    // `columns`.
    auto partner = [&](const QString &table, const QString &prefix, const QStringList &values) {
        QStringList marks;
        QVariantList params;
        for (const QString &v : values) {
            marks.append(u"?"_s);
            params.append(v);
        }
        db.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.arg(prefix), marks.join(u',')), params);
    };
    partner(u"JcxxKH"_s, u"KH"_s,
            {u"KH0000001"_s,
             u"华联"_s,
             u"华联超市连锁有限公司"_s,
             u"宁波市海曙区中山西路 66 号"_s,
             u"HL"_s,
             u"Hualian Stores"_s,
             u"0574-87301200"_s,
             u"0574-87301188"_s,
             u"0574-87301189"_s,
             u"李红"_s,
             u"buy@hualian.example"_s,
             u"www.hualian.example"_s,
             u"315000"_s,
             u"赵强"_s,
             u"赵强"_s,
             u"3305 0162 1234 5678 901"_s,
             u"91330203MA2C8E7F6G"_s,
             u"月结客户，每月 25 日对账。"_s,
             u"宁波"_s,
             u"零售"_s,
             u"A"_s});
    partner(u"JcxxCS"_s, u"CS"_s,
            {u"CS0000001"_s,
             u"永康"_s,
             u"永康五金制品厂"_s,
             u"永康市经济开发区华溪路 9 号"_s,
             u"YK"_s,
             u"Yongkang Hardware"_s,
             u"0579-87123456"_s,
             u"0579-87123400"_s,
             u"0579-87123401"_s,
             u"周建"_s,
             u"sales@ykhw.example"_s,
             u"www.ykhw.example"_s,
             u"032130"_s,
             u"周建"_s,
             u"周国华"_s,
             u"1958 0104 0001 2345"_s,
             u"91330784MA2D1E2F3H"_s,
             u"发货前电话确认。"_s,
             u"金华"_s,
             u"五金"_s,
             u"B"_s});
    // The two pay figures are bound as 64-bit integers, not text, and the photo argument fills
    // Photo; LKRQ is left NULL.
    db.exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, XB, CSRQ, GYRQ, LKRQ, BMMC, ZW, JBGZ, JJ, YZBM, LXDH, CHJH, ZZDZ, SFZH, "
            u"BZ, Photo) VALUES ('ZY0000001', '王丽', 0, '1990-04-16', '2019-03-01', NULL, '销售部', '业务员', ?, ?, "
            u"'310012', '13805710001', '', '杭州市拱墅区湖墅南路 32 号', '330105199004160021', "
            u"'负责宁波、金华两地客户。', ?)"_s,
            {qlonglong(48000000), qlonglong(12005000), photo});
    // A second staff member with few fields; the locked picker below shows this name.
    db.exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, XB, BMMC) VALUES ('ZY0000002', '陈刚', 1, '销售部')"_s);
    db.exec(u"INSERT INTO BOMPM (PartNumber, PartName, SPTM) VALUES ('SP0000001', '不锈钢螺丝 M6', 'SP0000001')"_s);
    // BHZ is set to how many records of each prefix were inserted above: one KH, one CS, and two
    // ZY on the next line.
    db.exec(u"UPDATE SysFzBh SET BHZ = 1 WHERE QZ IN ('KH', 'CS')"_s);
    db.exec(u"UPDATE SysFzBh SET BHZ = 2 WHERE QZ = 'ZY'"_s);
}

// A plain portrait for the staff record's photo.
QString makePhoto(const QString &dir)
{
    QImage img(300, 360, QImage::Format_RGB32);
    img.fill(QColor(0xDD, 0xE6, 0xF0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7A, 0x8C, 0xA5));
    p.drawEllipse(QPoint(150, 135), 70, 80);
    // The rectangle reaches y = 400, past the 360-pixel image, so its bottom is cut off and only
    // the rounded top shows.
    p.drawRoundedRect(QRect(50, 240, 200, 160), 90, 60);
    p.end();
    const QString path = QDir(dir).filePath(u"wangli.png"_s);
    img.save(path);
    return path;
}

// A ReportError is written to standard error and the remaining prints still run; any other
// exception leaves main.
void writePdf(AppState &app, const QString &file, const RecordSelection &selection, const QString &name)
{
    try {
        const ReportService service(app);
        const ReportDocument doc = service.prepare(service.templatePath(file), selection);
        const QString path = QDir(g_out).filePath(name + u".pdf"_s);
        writeReportPdf(doc, path);
        QTextStream(stdout) << path << "\n";
    } catch (const ReportError &e) {
        QTextStream(stderr) << e.text() << "\n";
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    installFontSubstitutions();
    // Checked after QApplication is built, since it removes Qt's own options such as -platform
    // from argc and argv, so only BINDIR and OUTDIR are counted.
    if (argc != 3) {
        QTextStream(stderr) << "usage: jxc-shots-partners BINDIR OUTDIR\n";
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(g_out);

    QTemporaryDir tmp;
    AppState app;
    app.Str_DbPath = tmp.filePath(u"JxcDb.db"_s);
    // A fixed date rather than today's, so the opening period is the same on each run.
    SchemaInstaller::createDatabase(app.Str_DbPath, QString(), QDate(2026, 12, 1));
    app.Db_Jxc = Database::open(app.Str_DbPath);
    // ReportService looks up the report templates in BINDIR through this field.
    app.programDir = QString::fromLocal8Bit(argv[1]);
    app.Str_UserName = u"System"_s;
    app.Str_UserGroup = u"系统管理员组"_s;
    addRecords(app.db(), makePhoto(tmp.path()));

    {
        frmJcxxKS w(app);
        // The window lives on the stack, so delete-on-close is turned off: a close must not delete
        // it before the scope ends.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        showAndShoot(w, u"01-customer"_s);
        // Puts the window into adding a record for the second picture.
        w.bar().click(ASDConFrmB::AddSave);
        shot(w, u"02-customer-adding"_s);
    }
    {
        frmJcxxCS w(app);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        showAndShoot(w, u"03-supplier"_s);
    }
    {
        frmjcxxzy w(app);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // Moves to the first staff record before the first picture.
        w.bar().click(ASDConFrmB::First);
        showAndShoot(w, u"04-staff"_s);
        w.bar().click(ASDConFrmB::EditCancel);
        shot(w, u"05-staff-editing"_s);
    }
    {
        // The four pickers as a document header places them.
        QWidget host;
        host.setWindowTitle(u"选择控件"_s);
        auto *form = new QFormLayout(&host);
        // The layout reparents each picker to host, so they are deleted with host when this scope
        // ends.
        auto *kh = new UC_KH(app);
        kh->setUCKH(u"KH0000001"_s);
        auto *ks = new UC_KS(app);
        ks->setUCKS(u"CS0000001"_s);
        auto *sp = new UC_ListSP(app);
        sp->setUCSP(u"SP0000001"_s);
        auto *zy = new UC_ZY(app);
        zy->setUCBH(u"ZY0000001"_s);
        zy->setUCMC(u"王丽"_s);
        auto *zyLocked = new UC_ZY(app);
        zyLocked->setUCMC(u"陈刚"_s);
        zyLocked->setUClook(true);
        form->addRow(u"客户编号"_s, kh);
        form->addRow(u"供应商号"_s, ks);
        form->addRow(u"货品编号"_s, sp);
        form->addRow(u"销售人员"_s, zy);
        form->addRow(u"(浏览时)"_s, zyLocked);
        // Sets the picture's size; the form layout places the five rows inside it.
        host.resize(320, 190);
        showAndShoot(host, u"06-pickers"_s);
    }
    {
        FrmlistZY list(app);
        showAndShoot(list, u"07-staff-list"_s);
    }

    // Each selection is table, key column, key value, matching a row addRecords inserted; the last
    // argument names the PDF in OUTDIR.
    writePdf(app, u"kh.rpt"_s, {u"JcxxKH"_s, u"KHBH"_s, u"KH0000001"_s}, u"customer-KH0000001"_s);
    writePdf(app, u"rptlist_cs.rpt"_s, {u"JcxxCS"_s, u"CSBH"_s, u"CS0000001"_s}, u"supplier-CS0000001"_s);
    writePdf(app, u"rptlist_zy.rpt"_s, {u"JcxxZy"_s, u"GZBH"_s, u"ZY0000001"_s}, u"staff-ZY0000001"_s);
    // Returns 0 even when writePdf reported an error.
    return 0;
}
