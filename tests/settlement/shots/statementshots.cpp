// Pictures and PDFs of the account statements for people to look at (not a test): both criteria
// dialogs, the customer summary and detail and the supplier detail windows, and the PDFs the
// output bar prints of a summary and a detail.
//
//   statement_shots OUTPUT_DIR [HOLD_SECONDS]
//
// With HOLD_SECONDS the customer detail window and the customer criteria dialog stay on screen
// that long at the end, so that a script running it under Xvfb can take a picture of the screen.
#include "controls/ui/uc_date.h"
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/settingscache.h"
#include "masterdata/ui/uc_kh.h"
#include "output/reportoutput.h"
#include "output/ui/ucpageout.h"
#include "settlement/ui/statementcriteriadialog.h"
#include "settlement/ui/statementwindow.h"
#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// Adds partners and sixteen vouchers for both sides, all marked approved (SH = 1).
void seed(Database &db)
{
    // K004 has an empty name, so the pictures also show a partner without one.
    db.exec(u"INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K001', '华联商厦'), ('K002', '银泰百货'), "
            "('K003', '东方超市'), ('K004', '')"_s);
    db.exec(u"INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('C001', '宁波精工五金厂'), ('C002', '义乌小商品批发')"_s);
    struct V {
        const char16_t *syh, *type, *date, *code, *way, *memo;
        // Amounts are in ten-thousandths, so 125000000 is 12500.0000.
        qint64 amount; // ten-thousandths
    };
    const V vouchers[] = {
        {u"XS0000001", u"销售单", u"2026-11-12", u"K001", u"", u"客户:华联商厦", 125000000},
        {u"SK0000001", u"收款单", u"2026-11-28", u"K001", u"销售结算", u"十一月货款", 80000000},
        {u"XS0000007", u"销售单", u"2026-12-03", u"K001", u"", u"客户:华联商厦", 56780000},
        {u"XT0000002", u"销退单", u"2026-12-06", u"K001", u"", u"客户:华联商厦", 12345000},
        {u"SK0000004", u"收款单", u"2026-12-15", u"K001", u"销售结算", u"十二月货款", 30000000},
        {u"SK0000005", u"收款单", u"2026-12-16", u"K001", u"折让", u"质量折让", 1500000},
        {u"SK0000002", u"收款单", u"2026-11-30", u"K002", u"保证金", u"押金", 10000000},
        {u"XS0000009", u"销售单", u"2026-12-09", u"K002", u"", u"客户:银泰百货", 98765432},
        {u"XS0000011", u"销售单", u"2026-12-20", u"K003", u"", u"客户:东方超市", 4500000},
        {u"SK0000008", u"收款单", u"2026-12-21", u"K003", u"销售结算", u"现金", 6000000},
        {u"XS0000012", u"销售单", u"2026-12-22", u"K004", u"", u"", 1000000},
        {u"JH0000003", u"进货单", u"2026-11-05", u"C001", u"", u"厂商:宁波精工五金厂", 300000000},
        {u"FK0000001", u"付款单", u"2026-11-20", u"C001", u"进货结算", u"货款", 200000000},
        {u"JH0000008", u"进货单", u"2026-12-04", u"C001", u"", u"厂商:宁波精工五金厂", 45600000},
        {u"JT0000001", u"进退单", u"2026-12-08", u"C001", u"", u"厂商:宁波精工五金厂", 5600000},
        {u"FK0000004", u"付款单", u"2026-12-18", u"C002", u"进货结算", u"预付", 20000000},
    };
    for (const V &v : vouchers) {
        const QString type = QString::fromUtf16(v.type);
        // 进货单, 进退单 and 付款单 are stored as 应付凭证; all other types are stored as 应收凭证.
        const bool payable = type == u"进货单"_s || type == u"进退单"_s || type == u"付款单"_s;
        // The amount goes into JFHJ for 进货单, 进退单 and 收款单, and into DFHJ otherwise. The other
        // column gets 0; e.g. XS0000001 gets JFHJ 0 and DFHJ 125000000.
        const bool inDebit = type == u"进货单"_s || type == u"进退单"_s || type == u"收款单"_s;
        db.exec(u"INSERT INTO FzCw_Pzk (SYH, PZLX, PZXZ, RQ, KHBH, JSFS, SH, PZZY, JFHJ, DFHJ) "
                "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"_s,
                {QString::fromUtf16(v.syh), type, payable ? u"应付凭证"_s : u"应收凭证"_s, QString::fromUtf16(v.date),
                 QString::fromUtf16(v.code), QString::fromUtf16(v.way), QString::fromUtf16(v.memo),
                 inDebit ? v.amount : 0, inDebit ? 0 : v.amount});
    }
}

// Creates the customer or supplier statement window, as summary or detail, and fills it the way
// the criteria dialog's result would. The window comes from new, so the caller must delete it.
StatementWindow *statement(AppState &app, StatementSide side, bool detail)
{
    StatementWindow *w = side == StatementSide::Customer ? static_cast<StatementWindow *>(new FrmXs_Khdzb(app))
                                                         : static_cast<StatementWindow *>(new FrmCg_CsJyb(app));
    // Only the period end is set, from the application's current end. The other criteria keep
    // their defaults.
    const StatementCriteria criteria{.Date_Qm = app.Date_CurQm};
    const StatementWhere where = criteria.GetWhere(w->spec());
    // The period, statement kind and where clause derived from the criteria are assigned to the
    // window, and only then is load() called.
    w->Date_Qc = app.Date_CurQc;
    w->Date_Qm = app.Date_CurQm;
    w->Str_Cxmc = detail ? w->spec().detailKind : w->spec().summaryKind;
    w->Str_Where = where.Str_Where;
    w->whereFilter = where.filter;
    w->load();
    // A fixed size keeps the pictures the same size from run to run.
    w->resize(1150, 520);
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    installFontSubstitutions();
    const QString dir = test::shotsDir(argc, argv);
    test::TempApp app;
    Ini_SysXx(app.state());
    seed(app.db());

    // K001 is typed and looked up, so the customer criteria dialog shows a chosen partner.
    FrmXs_Khdzbxz customer(app.state());
    customer.UC_KH1->setUCKH(u"K001"_s);
    customer.UC_KH1->lookUpTypedCode();
    test::saveShot(&customer, dir, u"statement-criteria-customer.png"_s);
    FrmCg_CsJybXz supplier(app.state());
    // Selects the second query option and ticks Check1, so the supplier dialog shows a different
    // state from the customer one.
    supplier.OpCx[1]->setChecked(true);
    supplier.Check1->setChecked(true);
    test::saveShot(&supplier, dir, u"statement-criteria-supplier.png"_s);
    // The supplier dialog is closed after its picture. The customer dialog stays open for the hold
    // at the end.
    supplier.close();

    struct Shot {
        StatementSide side;
        bool detail;
        const char16_t *name;
    };
    StatementWindow *held = nullptr;
    // Each of the four windows is saved as a PNG and as a PDF with the same base name.
    for (const Shot &s : {Shot{StatementSide::Customer, false, u"statement-customer-summary"},
                          Shot{StatementSide::Customer, true, u"statement-customer-detail"},
                          Shot{StatementSide::Supplier, false, u"statement-supplier-summary"},
                          Shot{StatementSide::Supplier, true, u"statement-supplier-detail"}}) {
        StatementWindow *w = statement(app.state(), s.side, s.detail);
        const QString name = QString::fromUtf16(s.name);
        test::saveShot(w, dir, name + u".png"_s);
        // The PDF is printed from the paper layout of the window's output bar.
        writeReportPdf(w->UCPageOut1()->layout(GridTarget::Paper), QDir(dir).filePath(name + u".pdf"_s));
        // Only the customer detail window is kept alive for the hold; the others are deleted right
        // after their files are written.
        if (s.side == StatementSide::Customer && s.detail)
            held = w;
        else
            delete w;
    }
    // held is always set by the loop, because the customer detail shot is in the list. So only the
    // HOLD_SECONDS argument decides whether to wait.
    if (argc > 2 && held) {
        held->move(0, 0);
        // The detail window sits at the top left, and the criteria dialog is centred on the same
        // screen and raised above it.
        customer.move(held->screen()->availableGeometry().center() - customer.rect().center());
        customer.raise();
        // "holding" is printed and flushed so that a script reading stdout knows when to take its
        // picture.
        std::puts("holding");
        std::fflush(stdout);
        // The wait keeps the event loop running so both windows paint. An argument that is not a
        // number gives 0 and no wait.
        QTest::qWait(QString::fromLocal8Bit(argv[2]).toInt() * 1000);
    }
    // Deleting a null held is harmless, so this is also correct when no hold was asked for.
    delete held;
    return 0;
}
