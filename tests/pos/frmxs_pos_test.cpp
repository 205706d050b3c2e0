#include "pos/ui/frmxs_pos.h"
#include "tillfixtures.h"

#include "core/database.h"
#include "core/passwordhash.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "core/ui/taskwindowopener.h"
#include "output/reportoutput.h"
#include "pos/ui/frmxs_posshow.h"
#include "pos/ui/frmxs_posxz.h"
#include "support/connectioncutter.h"
#include "support/uitestsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace jxc;
using namespace jxc::test;

namespace {

// Runs `act`, answering every message box it shows with its default button; returns the texts.
QStringList boxesOf(const std::function<void()> &act)
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&texts] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texts.append(box->text() + u'|' + QString::number(int(box->icon())));
            box->done(QMessageBox::Ok);
        }
    });
    timer.start();
    act();
    return texts;
}

class TillWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ini_PosSys(app.state());
        addGoods(app.db(), q("A01"), q("690001"), q("12.50"));
        addGoods(app.db(), q("B02"), q("690002"), q("3.00"));
        ASSERT_NO_FATAL_FAILURE(openTill());
    }
    // A new till window, shown and active, in place of the one the test had.
    void openTill()
    {
        w = std::make_unique<FrmXs_Pos>(app.state());
        w->setProperty("JQBH", q("LS")); // as the dispatcher does
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    QLineEdit *input() { return w->Text_Sr; }
    // Types `text` into the input line, then presses and releases `key`.
    void type(const QString &text, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClicks(input(), text);
        QTest::keyClick(input(), key, modifiers);
    }
    int rows() { return w->MSFlexGrid1->model()->rowCount(); }
    QString cell(int row, int column) { return w->MSFlexGrid1->model()->index(row, column).data().toString(); }

    TempApp app;
    std::unique_ptr<FrmXs_Pos> w;
};

TEST_F(TillWindow, OpensOnAnEmptySaleReceipt)
{
    EXPECT_EQ(w->windowTitle(), q("零售窗口"));
    EXPECT_EQ(w->Label2[0]->text(), q("零售收银系统"));
    EXPECT_EQ(w->Label2[1]->text(), q("零售收银系统"));
    EXPECT_EQ(w->Label_Xsdh->text(), q("LS000000001"));
    EXPECT_EQ(w->Label_Sky->text(), q("System"));
    EXPECT_EQ(w->Label_JQBH->text(), q("LS"));
    EXPECT_EQ(w->Label_XSBZ->text(), q("销售"));
    for (QLabel *l : {w->Label_FKJE, w->Label_ZLJE, w->Label_XJJE, w->Label_ZJJE})
        EXPECT_EQ(l->text(), q("0.00")) << l->objectName().toStdString();
    EXPECT_EQ(w->Label_ZK->text(), QString());
    EXPECT_EQ(w->Label_SL->text(), q("1"));
    EXPECT_EQ(w->Label_FKBZ->text(), q("人民币"));
    EXPECT_EQ(w->Label_HL->text(), q("1"));
    EXPECT_EQ(w->Label_Card->text(), QString());
    EXPECT_EQ(w->Label_GZBH->text(), QString());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(w->panel[2]->text(), q("F2 提示窗口"));
    EXPECT_EQ(w->panel[3]->text(), q("打印状态：开"));
    EXPECT_EQ(w->panel[4]->text(), q("收银员：System"));
    EXPECT_FALSE(w->LDate->text().isEmpty());
    EXPECT_EQ(w->mTime->text(), QString()); // until the first tick
    EXPECT_EQ(QApplication::focusWidget(), input());
}

// The date is the Chinese long date whatever the system's locale, shown whole and short of the
// title beside it.
TEST_F(TillWindow, TheDateIsChineseWhateverTheLocale)
{
    struct LocaleGuard {
        QLocale saved;
        ~LocaleGuard() { QLocale::setDefault(saved); }
    } guard;
    for (QLocale::Language language : {QLocale::English, QLocale::German, QLocale::Chinese}) {
        QLocale::setDefault(QLocale(language));
        QTest::keyClick(input(), Qt::Key_F8); // a new receipt shows the screen again
        const QDate today = QDate::currentDate();
        EXPECT_EQ(w->LDate->text(), q("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day()))
            << int(language);
        EXPECT_GE(w->LDate->width(), w->LDate->sizeHint().width()) << int(language);
        EXPECT_LE(w->LDate->geometry().right(), w->Label2[0]->geometry().left()) << int(language);
    }
}

TEST_F(TillWindow, KeysActOnReleaseWhateverModifierIsHeld)
{
    // Both Enter keys; the line is cleared and the focus stays on it.
    type(q("690001"), Qt::Key_Return);
    type(q("690001"), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 5), q("2"));
    EXPECT_EQ(input()->text(), QString());
    EXPECT_EQ(w->Label_ZJJE->text(), q("25.00"));
    EXPECT_EQ(w->Label_XJJE->text(), q("25.00"));
    EXPECT_EQ(w->Label_ZK->text(), q("0.00"));

    // The press alone does nothing; the release acts.
    QTest::keyClicks(input(), q("690002"));
    QTest::keyPress(input(), Qt::Key_Return);
    EXPECT_EQ(rows(), 1);
    QTest::keyRelease(input(), Qt::Key_Return);
    EXPECT_EQ(rows(), 2);

    // A repeated release of a held key is ignored.
    QTest::keyClicks(input(), q("690002"));
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(input(), &repeat);
    EXPECT_EQ(cell(1, 5), q("1"));
    input()->clear();

    // The main keyboard's − only types; the keypad's adds by goods code, with Shift, Ctrl or
    // Alt held as well.
    type(q("B02"), Qt::Key_Minus);
    EXPECT_EQ(input()->text(), q("B02-"));
    EXPECT_EQ(cell(1, 5), q("1"));
    input()->clear();
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    for (Qt::KeyboardModifiers m : held) {
        type(q("B02"), Qt::Key_Minus, Qt::KeypadModifier | m);
        EXPECT_EQ(input()->text(), QString()) << int(m);
    }
    EXPECT_EQ(cell(1, 5), q("5"));
    EXPECT_EQ(cell(1, 1), q("690002")); // the line was made by bar code

    // Keypad * sets the quantity of the current line; the main keyboard's * types.
    type(q("3"), Qt::Key_Asterisk);
    EXPECT_EQ(input()->text(), q("3*"));
    QTest::keyClick(input(), Qt::Key_Asterisk, Qt::KeypadModifier | Qt::ShiftModifier);
    EXPECT_EQ(cell(1, 5), q("3"));
    EXPECT_EQ(w->Label_ZJJE->text(), q("34.00"));

    // Home and Up move the current line; the grid shows it selected.
    QTest::keyClick(input(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w->MSFlexGrid1->currentIndex().row(), 0);
    QTest::keyClick(input(), Qt::Key_End);
    EXPECT_EQ(w->MSFlexGrid1->currentIndex().row(), 1);
    EXPECT_TRUE(w->MSFlexGrid1->selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_EQ(QApplication::focusWidget(), input());
}

TEST_F(TillWindow, ReturnModeColoursAndAClickSelectsALine)
{
    type(q("690001"), Qt::Key_Return);
    type(q("690002"), Qt::Key_Return);
    QTest::keyClick(input(), Qt::Key_F11, Qt::AltModifier);
    EXPECT_EQ(w->Label_XSBZ->text(), q("退货"));
    for (QLabel *l : {w->Label_XSBZ, w->Label_XJJE, w->Label_ZJJE})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(w->MSFlexGrid1->model()->index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QTest::keyClick(input(), Qt::Key_F11);
    EXPECT_EQ(w->Label_XSBZ->palette().color(QPalette::WindowText), QColor(Qt::black));

    QTableView *grid = w->MSFlexGrid1;
    const QRect first = grid->visualRect(grid->model()->index(0, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(w->session().receipt().current(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(QApplication::focusWidget(), input());
}

TEST_F(TillWindow, F10MovesTheFocusOnAndRefusalsAreSaid)
{
    type(q("690001"), Qt::Key_Return);
    QTest::keyClicks(input(), q("85.5"));
    QTest::keyClick(input(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(cell(0, 7), q("85.5"));
    EXPECT_EQ(QApplication::focusWidget(), w->MSFlexGrid1); // one Tab, after the focus came back

    input()->setFocus();
    setRight(app.db(), q("零售退货"), 0);
    w->Form_Load();
    const QStringList boxes = boxesOf([this] { QTest::keyClick(input(), Qt::Key_F11); });
    EXPECT_EQ(boxes, QStringList{q("用户无此权限|") + QString::number(int(QMessageBox::Information))});
    EXPECT_EQ(w->Label_XSBZ->text(), q("销售"));
}

TEST_F(TillWindow, HooksForTheWindowsOfOtherKeys)
{
    int help = 0, login = 0;
    QList<TillPayTexts> paid;
    QObject::connect(w.get(), &FrmXs_Pos::F2Pressed, [&help] { ++help; });
    QObject::connect(w.get(), &FrmXs_Pos::F3Pressed, [&login] { ++login; });
    QObject::connect(w.get(), &FrmXs_Pos::payRequested, [&paid](const TillPayTexts &t) { paid.append(t); });
    QTest::keyClick(input(), Qt::Key_F2);
    QTest::keyClick(input(), Qt::Key_F3);
    type(q("690002"), Qt::Key_Return);
    type(q("5"), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(help, 1);
    EXPECT_EQ(login, 1);
    ASSERT_EQ(paid.size(), 1);
    EXPECT_EQ(paid[0].change, q("2.00"));
    EXPECT_EQ(input()->text(), QString());
}

// The till windows there are, shown or not.
QList<FrmXs_Pos *> tillWindows()
{
    QList<FrmXs_Pos *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *till = qobject_cast<FrmXs_Pos *>(w))
            out << till;
    return out;
}

// The task 零售窗口 as the program runs it. A till that cannot load its rights, settings,
// currencies or receipt number does not open: it says why, as a window that cannot load does,
// and goes; the next call loads again.
TEST(TillOpening, ATillThatCannotLoadSaysWhyAndDoesNotOpen)
{
    TempApp app;
    Ini_PosSys(app.state());
    TaskRegistry registry;
    registry.addWindow(q("零售窗口"), [](AppState &s) { return new FrmXs_Pos(s); });
    TaskWindowOpener opener(nullptr, nullptr);
    TaskDispatcher dispatcher(app.state(), registry, opener);
    for (const QString &missing : tillStartUpTables()) {
        SCOPED_TRACE(missing.toStdString());
        MissingTable gone(app.db(), missing);
        SeenMessage said;
        recordNextMessage(said);
        dispatcher.OpenTask(q("零售窗口"));
        for (FrmXs_Pos *till : tillWindows())
            EXPECT_FALSE(till->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tillWindows().isEmpty());
        const QString head = q("“零售窗口”未能打开。\n");
        EXPECT_TRUE(said.text.startsWith(head) && said.text.size() > head.size()) << said.text.toStdString();
        EXPECT_EQ(said.icon, QMessageBox::Critical);
        qDeleteAll(tillWindows());
    }

    dispatcher.OpenTask(q("零售窗口"));
    const QList<FrmXs_Pos *> opened = tillWindows();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0]->isVisible());
    EXPECT_EQ(opened[0]->Label_Xsdh->text(), q("LS000000001"));
    EXPECT_EQ(opened[0]->panel[3]->text(), q("打印状态：开"));
    EXPECT_EQ(opened[0]->Label_FKBZ->text(), q("人民币"));
    delete opened[0];
    EXPECT_EQ(app.db().scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 0);
}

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

// The till window with its receipts written to PDF files.
class TillSettleWindow : public TillWindow {
protected:
    void SetUp() override
    {
        TillWindow::SetUp();
        printToFiles();
    }
    void printToFiles()
    {
        w->setReceiptPrinter([this](const TillReceiptPage &page) {
            pdf = dir.filePath(q("receipt%1.pdf").arg(++printed));
            writeReportPdf(page, pdf);
            return QString();
        });
    }
    // Rings up two goods, a discount on the second, then the pay key with 50 typed; `key` is
    // pressed in the amount window. Returns what the amount window showed.
    QStringList payWith(Qt::Key key)
    {
        type(q("690001"), Qt::Key_Return);
        type(q("690002"), Qt::Key_Return);
        type(q("690002"), Qt::Key_Return);
        type(q("50"), Qt::Key_F9); // 3.00 at 50 %: 1.50; 12.50 as listed
        QStringList shown;
        whenShown<FrmXs_PosShow>([&shown, key, this](FrmXs_PosShow &show) {
            shown << show.Label2->text() << show.Label4->text() << show.Label6->text();
            EXPECT_EQ(w->PShow(), &show);
            QTest::keyClick(&show, key);
        });
        type(q("50"), Qt::Key_Plus, Qt::KeypadModifier);
        return shown;
    }
    // F3, and a log-in on `machine` that passes.
    void logIn(const QString &machine, const QString &number, const QString &password)
    {
        whenShown<Frmxs_PosXz>([=](Frmxs_PosXz &d) {
            d.Combo1->setCurrentIndex(d.Combo1->findText(machine));
            d.Text1->setText(number);
            d.Text2->setText(password);
            d.Command1->click();
        });
        QTest::keyClick(input(), Qt::Key_F3);
    }
    int count(const char *table) { return app.db().scalar(q("SELECT COUNT(*) FROM ") + q(table)).toInt(); }

    QTemporaryDir dir;
    QString pdf;
    int printed = 0;
};

TEST_F(TillSettleWindow, EnterInTheAmountWindowSettlesPrintsAndEmptiesTheTill)
{
    const QStringList shown = payWith(Qt::Key_Enter);
    EXPECT_EQ(shown, (QStringList{q("15.50"), q("50.00"), q("34.50")}));
    EXPECT_EQ(w->PShow(), nullptr);

    // Stored and posted.
    EXPECT_EQ(count("Xs_xsd"), 1);
    EXPECT_EQ(count("Xs_xsdmx"), 2);
    const Row h = *app.db().selectOne(q("SELECT XSDH, JSHJ, KHBH FROM Xs_xsd"));
    EXPECT_EQ(h.value(0).toString(), q("XS0000001"));
    EXPECT_EQ(Currency::fromDb(h.value(1)), *Currency::parse(q("15.50")));
    EXPECT_EQ(app.db().scalar(q("SELECT LCSL FROM Kc_kczz WHERE SPBH = 'B02' AND HWMC = '门店'")).toDouble(), 2);

    // Printed from what the till and the amount window showed.
    ASSERT_EQ(printed, 1);
    if (!QStandardPaths::findExecutable(q("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(q("pdftotext"), {q("-layout"), pdf, q("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *part : {"单号：LS000000001", "A01", "B02", "15.50", "50.00", "34.50", "收银员：System"})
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
    logIn(q("A1"), q("01"), q("pw"));
    EXPECT_EQ(w->session().receipt().count(), 0);
    EXPECT_EQ(w->JQBH(), q("A1"));
    EXPECT_EQ(w->Label_JQBH->text(), q("A1"));
    EXPECT_EQ(w->Label_Xsdh->text(), q("A1000000004"));
    EXPECT_EQ(w->Label_Sky->text(), q("System")); // the cashier shown stays the operator

    // Choosing the same machine again still starts afresh.
    type(q("690001"), Qt::Key_Return);
    logIn(q("A1"), q("01"), q("pw"));
    EXPECT_EQ(w->session().receipt().count(), 0);
    EXPECT_EQ(w->Label_JQBH->text(), q("A1"));
}

// A till window left alone after a sale whose commit was cut shows itself cleared once the server
// answers and the sale is found stored: nobody has to press a key for it, and the sale was
// stored once.
TEST_F(TillSettleWindow, ATillLeftAloneAfterACutShowsWhatItFoundOut)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = connectThrough(cutter, app.state());
    // The first commit takes the sale's number; the second stores the sale.
    cutter.cutAt("COMMIT", Cut::AfterAnswer, 1);
    cutter.refuseConnections(true);
    const int refused = cutter.refusedConnections();
    const QStringList boxes = boxesOf([&] {
        payWith(Qt::Key_Enter);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cutter.refusedConnections() >= refused + 2; }, 60000));
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(w->Label_ZJJE->text(), q("15.50"));
        cutter.refuseConnections(false);
        ASSERT_TRUE(QTest::qWaitFor([this] { return rows() == 0; }, 60000));
    });
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith(q("与数据库服务器的连接已断开，不能确定数据是否已保存，请检查后再继续")))
        << boxes[0].toStdString();
    EXPECT_EQ(
        boxes[1],
        q("这张小票在连接断开前已经保存（销售单 XS0000001），不再重复保存|%1").arg(int(QMessageBox::Information)));
    EXPECT_EQ(w->Label_ZJJE->text(), q("0.00"));
    EXPECT_EQ(w->Label_Xsdh->text(), q("LS000000002"));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 1);
    EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsdmx")).toInt(), 2);
    w.reset(); // the cut connection goes while the cutter is there
    app.state().Db_Jxc = std::move(own);
}

// While the till cannot tell whether its receipt was stored and the server does not answer, a
// scan says so once and adds nothing: the Enter that closes the message goes down on the message
// box and comes up over the input line, and that is no scan of its own. Once the server answers
// the till shows itself cleared, what was typed still in the line.
TEST_F(TillSettleWindow, WhileItCannotTellAScanSaysSoOnce)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = connectThrough(cutter, app.state());
    QStringList texts;
    bool closeByKey = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        if (!closeByKey) {
            box->done(QMessageBox::Ok);
            return;
        }
        closeByKey = false;
        QTest::keyPress(box, Qt::Key_Return);
        QCoreApplication::postEvent(input(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    });
    answer.start();
    cutter.cutAt("COMMIT", Cut::AfterAnswer, 1);
    cutter.refuseConnections(true);
    payWith(Qt::Key_Enter);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(q("与数据库服务器的连接已断开，不能确定数据是否已保存，请检查后再继续")))
        << texts[0].toStdString();

    texts.clear();
    closeByKey = true;
    type(q("690002"), Qt::Key_Return);
    // The release posted over the input line has been handled once this has run.
    bool released = false;
    QMetaObject::invokeMethod(
        qApp, [&released] { released = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&released] { return released; }, 60000));
    ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(q("仍不能确定这张小票是否已保存，请在连接恢复后再试："))) << texts[0].toStdString();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(input()->text(), q("690002"));

    cutter.refuseConnections(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return rows() == 0; }, 60000));
    EXPECT_EQ(texts.last(), q("这张小票在连接断开前已经保存（销售单 XS0000001），不再重复保存"));
    EXPECT_EQ(input()->text(), q("690002"));
    EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 1);
    answer.stop();
    w.reset(); // the cut connection goes while the cutter is there
    app.state().Db_Jxc = std::move(own);
}

// While the till cannot tell whether its paid receipt was stored, it does not close: not by its
// close box, nor by a key that closes windows elsewhere, nor when the program is ended (退出, the
// main window's close box). A close, or the end of the program, says so in the words of the
// till's keys, and the receipt stays. Once the server answers, a close first finds out: a sale
// stored is cleared as after the sale, said so, and the till closes; one not stored is said so and
// stays on the till, ready to pay, and the till closes at the next close, as usual.
TEST_F(TillSettleWindow, ATillThatCannotTellWhetherItsSaleWasStoredDoesNotClose)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    Ini_SysXx(app.state());
    TaskRegistry registry;
    Mfrmqkjxc main(app.state(), registry);
    int quits = 0;
    main.quitProgram = [&quits] { ++quits; };
    main.show();
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = connectThrough(cutter, app.state());
    const QString notYet = q("仍不能确定这张小票是否已保存，请在连接恢复后再试：");
    struct Try {
        const char *name;
        std::function<void()> act;
        bool says; // a key that closes nothing here says nothing
    };
    const Try tries[] = {
        {.name = "its close box", .act = [this] { EXPECT_FALSE(w->close()); }, .says = true},
        {.name = "Escape", .act = [this] { QTest::keyClick(input(), Qt::Key_Escape); }, .says = false},
        {.name = "Ctrl+W", .act = [this] { QTest::keyClick(input(), Qt::Key_W, Qt::ControlModifier); }, .says = false},
        {.name = "Ctrl+F4",
         .act = [this] { QTest::keyClick(input(), Qt::Key_F4, Qt::ControlModifier); },
         .says = false},
        {.name = "退出", .act = [&main] { main.findChild<QAction *>(q("mnuExit"))->trigger(); }, .says = true},
        {.name = "the main window's close box", .act = [&main] { EXPECT_FALSE(main.close()); }, .says = true},
    };
    struct Case {
        const char *name;
        Cut cut;
        bool stored;
    };
    const Case cases[] = {{.name = "stored", .cut = Cut::AfterAnswer, .stored = true},
                          {.name = "not stored", .cut = Cut::BeforeServer, .stored = false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openTill());
        printToFiles();
        const int sales = own->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt();
        // The first commit takes the sale's number; the second stores the sale.
        cutter.cutAt("COMMIT", c.cut, 1);
        cutter.refuseConnections(true);
        ASSERT_EQ(boxesOf([this] { payWith(Qt::Key_Enter); }).size(), 1);
        ASSERT_TRUE(w->session().unsure());

        for (const Try &t : tries) {
            SCOPED_TRACE(t.name);
            const QStringList boxes = boxesOf(t.act);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(rows(), 2);
            EXPECT_TRUE(w->session().unsure());
            if (t.says) {
                ASSERT_EQ(boxes.size(), 1);
                EXPECT_TRUE(boxes[0].startsWith(notYet)) << boxes[0].toStdString();
            } else {
                EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
            }
        }
        EXPECT_EQ(quits, 0);
        EXPECT_TRUE(main.isVisible());

        // The server answers; the close reads before the till's own watch has.
        cutter.refuseConnections(false);
        QStringList boxes = boxesOf([this, &c] { EXPECT_EQ(w->close(), c.stored); });
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_FALSE(w->session().unsure());
        if (c.stored) {
            EXPECT_EQ(boxes[0], q("这张小票在连接断开前已经保存（销售单 %1），不再重复保存|%2")
                                    .arg(w->session().lastSale())
                                    .arg(int(QMessageBox::Information)));
            EXPECT_FALSE(w->isVisible());
        } else {
            EXPECT_EQ(boxes[0], q("连接已恢复：这张小票没有保存，可以重新结算|%1").arg(int(QMessageBox::Information)));
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(rows(), 2);
            boxes = boxesOf([this] { EXPECT_TRUE(w->close()); });
            EXPECT_TRUE(boxes.isEmpty());
        }
        EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), sales + (c.stored ? 1 : 0));
    }
    // Nothing keeps the program now.
    main.findChild<QAction *>(q("mnuExit"))->trigger();
    EXPECT_EQ(quits, 1);
    w.reset(); // the cut connection goes while the cutter is there
    app.state().Db_Jxc = std::move(own);
}

// A log-in whose start-up cannot load leaves the till as it was: its machine, its receipt
// number and its lines; it says why.
TEST_F(TillSettleWindow, ALogInThatCannotLoadLeavesTheTillAsItWas)
{
    app.db().exec(q("INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('A1', 3)"));
    app.db().exec(q("INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES ('01', '王五', ?)"),
                  {PasswordHash::hash(q("pw"))});
    type(q("690001"), Qt::Key_Return);
    MissingTable gone(app.db(), q("FzUserQx"));
    const QStringList boxes = boxesOf([this] { logIn(q("A1"), q("01"), q("pw")); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(u'|' + QString::number(int(QMessageBox::Critical)))) << boxes[0].toStdString();
    EXPECT_EQ(w->JQBH(), q("LS"));
    EXPECT_EQ(w->Label_JQBH->text(), q("LS"));
    EXPECT_EQ(w->Label_Xsdh->text(), q("LS000000001"));
    EXPECT_EQ(w->session().receipt().count(), 1);
    EXPECT_EQ(w->panel[3]->text(), q("打印状态：开"));
}

} // namespace
