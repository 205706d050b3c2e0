// Pictures of the receipt and payment windows for people to look at (not a test): each window
// blank (an empty list) and with a voucher saved, and the receipt's approved list.
//
//   settlement_shots OUTPUT_DIR [HOLD_SECONDS]
//
// With HOLD_SECONDS the payment window stays on screen that long at the end, centred as the
// program shows it, so that a script running it under Xvfb can take a picture of the screen.
#include "controls/ui/recordbarwidget.h"
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/settingscache.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_zy.h"
#include "settlement/ui/frmcg_fkd.h"
#include "settlement/ui/frmxs_skd.h"
#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

void seed(Database &db)
{
    db.exec(u"INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K001', '华联商厦'), ('K002', '银泰百货')"_s);
    db.exec(u"INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('C001', '宁波精工五金厂')"_s);
    db.exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, BMMC) VALUES ('Z01', '张三', '财务部')"_s);
}

// 添加, a voucher typed as an operator types it, 保存.
void enter(VoucherWindow &w, const QString &partner, const QString &amount, const QString &memo)
{
    QTest::mouseClick(w.ASDConFrmB1->button(ASDConFrmB::AddSave), Qt::LeftButton);
    w.Text2->setText(u"HC-1205"_s);
    QLineEdit *code = w.partnerPicker()->Text1();
    code->setFocus();
    QTest::keyClicks(code, partner);
    w.partnerPicker()->lookUpTypedCode();
    w.UC_ZY1->setUCBH(u"Z01"_s);
    w.UC_ZY1->setUCMC(u"张三"_s);
    emit w.UC_ZY1->Show();
    w.Text4->setText(memo);
    w.Text7->setText(u"XS0000012"_s);
    w.Tjsje->setText(amount);
    QTest::mouseClick(w.ASDConFrmB1->button(ASDConFrmB::AddSave), Qt::LeftButton);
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

    {
        FrmXs_Skd receipt(app.state());
        test::saveShot(&receipt, dir, u"receipt-blank.png"_s);
        enter(receipt, u"K001"_s, u"1,500.00"_s, u"十一月货款"_s);
        test::saveShot(&receipt, dir, u"receipt-saved.png"_s);
        receipt.toolKey(u"SH"_s);
        receipt.listMenu(u"YHDJ"_s);
        test::saveShot(&receipt, dir, u"receipt-approved-list.png"_s);
    }
    {
        FrmCg_Fkd payment(app.state());
        test::saveShot(&payment, dir, u"payment-blank.png"_s);
        enter(payment, u"C001"_s, u"2380.5"_s, u"预付货款"_s);
        test::saveShot(&payment, dir, u"payment-saved.png"_s);
        if (argc > 2) {
            payment.move(payment.screen()->availableGeometry().center() - payment.rect().center());
            std::puts("holding");
            std::fflush(stdout);
            QTest::qWait(QString::fromLocal8Bit(argv[2]).toInt() * 1000);
        }
    }
    return 0;
}
