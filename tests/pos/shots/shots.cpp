// Pictures of the till for people to look at (not a test): a sale of five lines with a
// salesperson and a customer card, and the same receipt switched to a return; the printed
// receipt of both, the amount window, the key help and the cashier log-in.
//
//   pos_shots OUTPUT_DIR [HOLD_SECONDS]
//
// With HOLD_SECONDS the till stays on screen that long at the end, so that a script running it
// under Xvfb can take a picture of the whole screen.
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/settingscache.h"
#include "output/reportoutput.h"
#include "pos/ui/frmxs_pos.h"
#include "pos/ui/frmxs_poshelp.h"
#include "pos/ui/frmxs_posshow.h"
#include "pos/ui/frmxs_posxz.h"
#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

void seed(Database &db)
{
    db.exec(u"INSERT INTO JcxxZy (GZBH, ZYXM) VALUES ('Z01', '张三')"_s);
    db.exec(u"INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K001', '华联商厦')"_s);
    struct Goods {
        const char16_t *code, *barCode, *name, *unit, *price;
        double rate;
    };
    const Goods goods[] = {{u"A01", u"6901234500011", u"不锈钢保温杯 500ml", u"个", u"59.90", 100},
                           {u"A02", u"6901234500028", u"纯棉毛巾", u"条", u"12.50", 100},
                           {u"B01", u"6901234500035", u"洗衣液 2kg", u"瓶", u"36.80", 90},
                           {u"C01", u"6901234500042", u"矿泉水 550ml", u"瓶", u"2.00", 100},
                           {u"D01", u"6901234500059", u"电动牙刷", u"支", u"199.00", 85}};
    for (const Goods &g : goods)
        db.exec(u"INSERT INTO BOMPM (PartNumber, SPTM, PartName, PartUnit, JG1, PartRate) VALUES (?, ?, ?, ?, ?, ?)"_s,
                {QString::fromUtf16(g.code), QString::fromUtf16(g.barCode), QString::fromUtf16(g.name),
                 QString::fromUtf16(g.unit), Currency::parse(QString::fromUtf16(g.price))->toDb(), g.rate});
}

void key(FrmXs_Pos &w, const QString &text, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClicks(w.Text_Sr, text);
    QTest::keyClick(w.Text_Sr, k, m);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    // The date as a Chinese desktop writes it.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString dir = test::shotsDir(argc, argv);
    const int hold = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;

    test::TempApp t;
    seed(t.db());
    Ini_PosSys(t.state());
    FrmXs_Pos w(t.state());
    w.setProperty("JQBH", u"LS"_s);
    w.showMaximized();
    QTest::qWait(1200); // the clock's first tick

    key(w, u"6901234500011"_s, Qt::Key_Return);
    key(w, u"6901234500028"_s, Qt::Key_Return);
    key(w, u"3"_s, Qt::Key_Asterisk, Qt::KeypadModifier);
    key(w, u"6901234500035"_s, Qt::Key_Enter, Qt::KeypadModifier);
    key(w, u"C01"_s, Qt::Key_Minus, Qt::KeypadModifier);
    key(w, u"12"_s, Qt::Key_Asterisk, Qt::KeypadModifier);
    key(w, u"6901234500059"_s, Qt::Key_Return);
    key(w, u"Z01"_s, Qt::Key_Slash, Qt::KeypadModifier);
    // The card question is answered Yes.
    QTimer::singleShot(100, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Yes);
    });
    key(w, u"K001"_s, Qt::Key_F6);
    QTest::keyClick(w.Text_Sr, Qt::Key_Up);
    test::saveShot(&w, dir, u"till_sale.png"_s);

    // The printed receipt, as the amount window would show the payment of 800.
    auto receipt = [&](const QString &name) {
        const TillPayTexts paid = *w.session().receipt().payTexts(u"800"_s);
        const TillReceiptPage page = w.session().receiptPage(paid, QDate::currentDate());
        renderReportPage(page, 0, 200).save(QDir(dir).filePath(name));
        return paid;
    };
    const TillPayTexts paid = receipt(u"till_receipt_sale.png"_s);

    FrmXs_PosShow show;
    show.Label2->setText(paid.due);
    show.Label4->setText(paid.paid);
    show.Label6->setText(paid.change);
    show.showMaximized();
    test::saveShot(&show, dir, u"till_amount.png"_s);
    show.hide();

    FrmXs_PosHelp help;
    test::saveShot(&help, dir, u"till_help.png"_s);
    help.hide();
    t.db().exec(u"INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('A1', 0)"_s);
    Frmxs_PosXz login(t.db());
    test::saveShot(&login, dir, u"till_login.png"_s);
    login.hide();

    QTest::keyClick(w.Text_Sr, Qt::Key_F11);
    test::saveShot(&w, dir, u"till_return.png"_s);
    receipt(u"till_receipt_return.png"_s);

    // Back to a sale, paid with 800 and settled: the printed receipt carries its own number and
    // the till shows the next one.
    QTest::keyClick(w.Text_Sr, Qt::Key_F11);
    w.setReceiptPrinter([&dir](const TillReceiptPage &page) {
        renderReportPage(page, 0, 200).save(QDir(dir).filePath(u"till_receipt_settled.png"_s));
        return QString();
    });
    QTimer::singleShot(300, [] {
        if (auto *amount = qobject_cast<FrmXs_PosShow *>(QApplication::activeModalWidget()))
            QTest::keyClick(amount, Qt::Key_Enter);
    });
    key(w, u"800"_s, Qt::Key_Plus, Qt::KeypadModifier);
    key(w, u"6901234500042"_s, Qt::Key_Return);
    test::saveShot(&w, dir, u"till_after_sale.png"_s);
    if (hold > 0)
        QTest::qWait(hold * 1000);
    return 0;
}
