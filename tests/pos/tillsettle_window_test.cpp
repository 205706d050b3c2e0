#include "pos/ui/frmxs_pos.h"
#include "tillfixtures.h"

#include "core/database.h"
#include "core/passwordhash.h"
#include "output/reportoutput.h"
#include "pos/ui/frmxs_posshow.h"
#include "pos/ui/frmxs_posxz.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace jxc;
using namespace jxc::test;

namespace {

// Runs `act` on the modal window of type T that the next step shows.
template <typename T> void whenShown(std::function<void(T &)> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            act(*w);
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// The till window over a database with two goods, its receipts written to PDF files.
class TillSettleWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ini_PosSys(app.state());
        addGoods(app.db(), q("A01"), q("690001"), q("12.00"));
        addGoods(app.db(), q("B02"), q("690002"), q("3.00"));
        w = std::make_unique<FrmXs_Pos>(app.state());
        w->setProperty("JQBH", q("LS"));
        w->setReceiptPrinter([this](const TillReceiptPage &page) {
            pdf = dir.filePath(q("receipt%1.pdf").arg(++printed));
            writeReportPdf(page, pdf);
            return QString();
        });
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    QLineEdit *input() { return w->Text_Sr; }
    void type(const QString &text, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClicks(input(), text);
        QTest::keyClick(input(), key, modifiers);
    }
    // Rings up two goods, a discount on the second, then the pay key with 50 typed; `key` is
    // pressed in the amount window. Returns what the amount window showed.
    QStringList payWith(Qt::Key key)
    {
        type(q("690001"), Qt::Key_Return);
        type(q("690002"), Qt::Key_Return);
        type(q("690002"), Qt::Key_Return);
        type(q("50"), Qt::Key_F9); // 3.00 at 50 %: 1.50 made whole, 2
        QStringList shown;
        whenShown<FrmXs_PosShow>([&shown, key, this](FrmXs_PosShow &show) {
            shown << show.Label2->text() << show.Label4->text() << show.Label6->text();
            EXPECT_EQ(w->PShow(), &show);
            QTest::keyClick(&show, key);
        });
        type(q("50"), Qt::Key_Plus, Qt::KeypadModifier);
        return shown;
    }
    int count(const char *table) { return app.db().scalar(q("SELECT COUNT(*) FROM ") + q(table)).toInt(); }

    TempApp app;
    std::unique_ptr<FrmXs_Pos> w;
    QTemporaryDir dir;
    QString pdf;
    int printed = 0;
};

TEST_F(TillSettleWindow, EnterInTheAmountWindowSettlesPrintsAndEmptiesTheTill)
{
    const QStringList shown = payWith(Qt::Key_Enter);
    EXPECT_EQ(shown, (QStringList{q("16.00"), q("50.00"), q("34.00")}));
    EXPECT_EQ(w->PShow(), nullptr);

    // Stored and posted.
    EXPECT_EQ(count("Xs_xsd"), 1);
    EXPECT_EQ(count("Xs_xsdmx"), 2);
    const Row h = *app.db().selectOne(q("SELECT XSDH, JSHJ, KHBH FROM Xs_xsd"));
    EXPECT_EQ(h.value(0).toString(), q("XS0000001"));
    EXPECT_EQ(Currency::fromDb(h.value(1)), *Currency::parse(q("16.00")));
    EXPECT_EQ(app.db().scalar(q("SELECT LCSL FROM Kc_kczz WHERE SPBH = 'B02' AND HWMC = '门店'")).toDouble(), 2);

    // Printed from what the till and the amount window showed.
    ASSERT_EQ(printed, 1);
    if (!QStandardPaths::findExecutable(q("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(q("pdftotext"), {q("-layout"), pdf, q("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *part : {"单号：LS000000001", "A01", "B02", "16.00", "50.00", "34.00", "收银员：System"})
            EXPECT_TRUE(out.contains(q(part))) << part << "\n" << out.toStdString();
    }

    // The till holds a new, empty receipt; the release of the Enter key that confirmed the
    // payment reaches the input line and adds nothing.
    EXPECT_EQ(w->session().receipt().count(), 0);
    EXPECT_EQ(w->Label_ZJJE->text(), q("0.00"));
    EXPECT_EQ(input()->text(), QString());
    QTest::keyRelease(input(), Qt::Key_Enter);
    EXPECT_EQ(w->session().receipt().count(), 0);
    EXPECT_EQ(count("Xs_xsd"), 1);
}

TEST_F(TillSettleWindow, AnyOtherKeyClosesTheAmountWindowAndStoresNothing)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_A, Qt::Key_5, Qt::Key_Shift}) {
        payWith(key);
        EXPECT_EQ(count("Xs_xsd"), 0);
        EXPECT_EQ(count("Kc_kczz"), 0);
        EXPECT_EQ(printed, 0);
        EXPECT_EQ(w->session().receipt().count(), 2); // the receipt stays to be edited
        QTest::keyClick(input(), Qt::Key_F8);
    }
}

TEST_F(TillSettleWindow, ACashierLogInStartsTheTillAgainOnTheChosenMachine)
{
    app.db().exec(q("INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('A1', 3)"));
    app.db().exec(q("INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES ('01', '王五', ?)"),
                  {PasswordHash::hash(q("pw"))});
    for (int i = 0; i < 3; ++i)
        type(q("690001"), Qt::Key_Return);

    // A wrong password, then 取消: the till keeps its receipt and its machine.
    QStringList messages;
    whenShown<Frmxs_PosXz>([&messages](Frmxs_PosXz &d) {
        d.Combo1->setCurrentIndex(0);
        d.Text1->setText(q("01"));
        d.Text2->setText(q("bad"));
        whenShown<QMessageBox>([&messages, &d](QMessageBox &box) {
            messages << box.text();
            box.accept();
            QTimer::singleShot(0, d.Command2, &QPushButton::click);
        });
        d.Command1->click();
    });
    QTest::keyClick(input(), Qt::Key_F3);
    EXPECT_EQ(messages, QStringList{q("密码错误,请重新输入")});
    EXPECT_EQ(w->session().receipt().count(), 1);
    EXPECT_EQ(w->Label_JQBH->text(), q("LS"));

    // A log-in: the lines go and a new receipt starts under the chosen machine.
    whenShown<Frmxs_PosXz>([](Frmxs_PosXz &d) {
        d.Combo1->setCurrentIndex(d.Combo1->findText(q("A1")));
        d.Text1->setText(q("01"));
        d.Text2->setText(q("pw"));
        d.Command1->click();
    });
    QTest::keyClick(input(), Qt::Key_F3);
    EXPECT_EQ(w->session().receipt().count(), 0);
    EXPECT_EQ(w->JQBH(), q("A1"));
    EXPECT_EQ(w->Label_JQBH->text(), q("A1"));
    EXPECT_EQ(w->Label_Xsdh->text(), q("A1000000004"));
    EXPECT_EQ(w->Label_Sky->text(), q("System")); // the cashier shown stays the operator
}

} // namespace
