// Draws the shared controls in a small host window and writes PNG pictures of them, for people
// to look at: controls_shots OUTPUT_DIR (run under Xvfb or the offscreen platform).

#include "controls/lookuplist.h"
#include "controls/ui/banners.h"
#include "controls/ui/comboxz.h"
#include "controls/ui/frmlistcxdj.h"
#include "controls/ui/frmlistcxxz.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/uc_date.h"
#include "controls/ui/uc_dateqj.h"
#include "core/database.h"
#include "core/fonts.h"

#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace jxc;

// Seeds staff and department rows, then saves four pictures in turn: the record bar browsing and
// adding, the lookup list, the criteria builder, and a strip of banners.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    // Takes the output directory from the command line.
    const QString dir = jxc::test::shotsDir(argc, argv);
    // Provides the database and the app state that the record bar and the lookup list share.
    jxc::test::TempApp tmp;
    Database &db = tmp.db();
    // Each row holds a work number, a name, a department and a birth date; XB is fixed at 1 for
    // all rows.
    const char16_t *staff[][4] = {{u"ZY0000001", u"张三", u"销售部", u"1975-03-02"},
                                  {u"ZY0000002", u"李四", u"财务部", u"1980-11-20"},
                                  {u"ZY0000003", u"王五", u"销售部", u"1988-06-15"},
                                  {u"ZY0000004", u"赵六", u"仓储部", u"1990-01-09"}};
    for (const auto &s : staff)
        db.exec(
            QStringLiteral("INSERT INTO JcxxZy (GZBH, ZYXM, BMMC, CSRQ, XB) VALUES (?, ?, ?, ?, 1)"),
            {QString::fromUtf16(s[0]), QString::fromUtf16(s[1]), QString::fromUtf16(s[2]), QString::fromUtf16(s[3])});
    // These are the department names that the combo lists.
    db.exec(QStringLiteral("INSERT INTO fzbmmc (BMMC) VALUES ('销售部'), ('财务部'), ('仓储部')"));

    // A small host: banner, fields, counter and record bar, answering the bar's events.
    QWidget host;
    host.setWindowTitle(QStringLiteral("职员管理"));
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *banner = new UCGraphview(&host);
    banner->setStr_Label1(QStringLiteral("职员档案管理"));
    layout->addWidget(banner);
    auto *form = new QFormLayout;
    form->setContentsMargins(20, 12, 20, 12);
    auto *code = new QLineEdit(&host);
    auto *name = new QLineEdit(&host);
    auto *dept = new ComBoXz(&host);
    // The combo reads its entries from fzbmmc.BMMC.
    dept->setLookupTable(db, QStringLiteral("fzbmmc"), QStringLiteral("BMMC"));
    auto *born = new UC_date(&host);
    form->addRow(QStringLiteral("工作编号"), code);
    form->addRow(QStringLiteral("职员姓名"), name);
    form->addRow(QStringLiteral("部门名称"), dept);
    form->addRow(QStringLiteral("出生日期"), born);
    layout->addLayout(form);
    auto *page = new UCShowPage(&host);
    layout->addWidget(page, 0, Qt::AlignRight);
    auto *barWidget = new RecordBarWidget(tmp.state(), &host);
    layout->addWidget(barWidget);
    ASDConFrmB *bar = barWidget->bar();
    bar->Str_SelectFrom = QStringLiteral("select * from  jcxxzy");
    bar->Str_Order = QStringLiteral("  ORDER BY JCXXZY.GZBH ");
    bar->UC_BHMC = QStringLiteral("ZY");
    bar->Str_Cxmc = QStringLiteral("职员信息查询");
    // Must be written as table.column, because the record set refuses any other key at open.
    bar->Str_Key = QStringLiteral("JcxxZy.GZBH");
    // Copies the current record into the fields and the counter.
    QObject::connect(bar, &ASDConFrmB::ShowFields, [&] {
        RecordSet &rs = bar->C_RS();
        code->setText(rs.text(QStringLiteral("GZBH")));
        name->setText(rs.text(QStringLiteral("ZYXM")));
        dept->setComBoValue(rs.text(QStringLiteral("BMMC")));
        born->setDate(rs.date(QStringLiteral("CSRQ")));
        page->setUPageCur(bar->UCPageCur());
        page->setUPageSum(bar->UCPageSum());
    });
    // For a new record: the code takes the bar's C_CurBH, the other fields are cleared, and both
    // the position and the total show one more than the bar's counts.
    QObject::connect(bar, &ASDConFrmB::SHOWBANK, [&] {
        code->setText(bar->C_CurBH());
        name->clear();
        dept->setComBoValue(QString());
        born->setC_MASK_DATE(QString());
        page->setUPageCur(bar->UCPageCur() + 1);
        page->setUPageSum(bar->UCPageSum() + 1);
    });
    // The combo can be edited only while the bar is adding or editing.
    QObject::connect(bar, &ASDConFrmB::FsEdit, [&] { dept->PComBoEdit(true); });
    QObject::connect(bar, &ASDConFrmB::FsCx, [&] { dept->PComBoEdit(false); });
    // Runs after the connections, so the first ShowFields reaches the fields.
    bar->C_IniConFrm();
    host.resize(barWidget->sizeHint().width(), 330);
    jxc::test::saveShot(&host, dir, QStringLiteral("recordbar_browse.png"));
    bar->click(ASDConFrmB::AddSave);
    jxc::test::saveShot(&host, dir, QStringLiteral("recordbar_add.png"));
    // Cancels the add, so no row is left pending while the later windows read the table.
    bar->click(ASDConFrmB::EditCancel);

    // The lookup list of the bar's 查询, marked as mode 2 shows its marks.
    LookupList list(tmp.state());
    list.CXMC = QStringLiteral("职员信息查询");
    list.F_Order = QStringLiteral("  ORDER BY JCXXZY.GZBH ");
    list.Int_MSelect = 2;
    list.Str_Key = QStringLiteral("JcxxZy.GZBH");
    // The window is built on the list before load fills it.
    FrmListCxDJ lookup(list);
    list.load();
    lookup.grid()->setColumnHidden(0, true);
    list.click(2);
    jxc::test::saveShot(&lookup, dir, QStringLiteral("lookuplist.png"));

    // The criteria builder with two conditions.
    FrmListCxxz criteria(list.RS_Cx());
    QAbstractItemModel *m = criteria.grid()->model();
    // Columns 1 to 4 hold the field, the operator, the value and the link; setting a field in the
    // last row adds a fresh one, so row 1 exists here.
    m->setData(m->index(0, 1), QStringLiteral("职员档案.职员姓名"));
    m->setData(m->index(0, 2), QStringLiteral("类似"));
    m->setData(m->index(0, 3), QStringLiteral("张*"));
    m->setData(m->index(0, 4), QStringLiteral("并且"));
    m->setData(m->index(1, 1), QStringLiteral("职员档案.出生日期"));
    m->setData(m->index(1, 2), QStringLiteral("在...期间"));
    m->setData(m->index(1, 3), QStringLiteral("#1970/01/01# And #1979/12/31#"));
    jxc::test::saveShot(&criteria, dir, QStringLiteral("criteria.png"));

    // Report banner and period field.
    QWidget strip;
    auto *v = new QVBoxLayout(&strip);
    auto *stone = new UCGraphStone(&strip);
    stone->setStr_Label1(QStringLiteral("销售日报表"));
    stone->setStr_Label3(QStringLiteral("2004/09/01 至 2004/09/30"));
    v->addWidget(stone);
    // Kept apart from tmp's state, so the period field shows year 2004 and period 09 for the
    // picture.
    AppState period;
    period.Str_CurNd = QStringLiteral("2004");
    period.Str_CurQj = QStringLiteral("09");
    v->addWidget(new UC_DateQJ(period, &strip));
    // The record counter of a large file: six-digit numbers shown whole.
    auto *large = new UCShowPage(&strip);
    // The current value is larger than the total; only the width of six digits is shown here.
    large->setUPageCur(123456);
    large->setUPageSum(100000);
    v->addWidget(large);
    strip.resize(800, 150);
    jxc::test::saveShot(&strip, dir, QStringLiteral("banners.png"));
    // Returns without running the event loop.
    return 0;
}
