/*
 * Drives the master-data windows for customers, suppliers, staff and goods, plus the user, group
 * and numbering dialogs, against a temporary database. Windows made by open() get a printer
 * factory that returns a RecordingPrinter. That printer writes template codes asked for,
 * first-page texts and messages into the shared Printed log instead of printing, so print tests
 * read that log. The fixture empties the customer table before each test. Tests press the record
 * bar's buttons in the order the windows need: the add/save button first enters add mode, and a
 * second press saves.
 */
#include "masterdata/ui/frmjcxxcs.h"
#include "masterdata/ui/frmjcxxks.h"
#include "masterdata/ui/frmjcxxsp.h"
#include "masterdata/ui/frmjcxxzy.h"

#include "controls/ui/banners.h"
#include "controls/ui/comboxz.h"
#include "controls/ui/recordbarwidget.h"
#include "core/database.h"
#include "core/ui/frmfz_djbh.h"
#include "core/ui/frmfzuser.h"
#include "core/ui/frmfzusersz.h"
#include "masterdata/ui/optionaldatefield.h"
#include "output/reportdocument.h"
#include "output/ui/reportprinting.h"

#include "support/dateboxchecks.h"
#include "support/lookupcombochecks.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;
using B = jxc::ASDConFrmB;

namespace {

// Records what a print would have put on paper or in the preview.
struct Printed {
    // One entry per askTemplate call, holding the code passed in.
    QStringList asked;
    QStringList printed;
    QStringList previewed;
    QStringList messages;
    // What askTemplate returns: in the print test, 0 leads to nothing printed and 2 to a preview.
    int dialogChoice = 0;
};

class RecordingPrinter : public DocumentPrinter {
public:
    // Keeps references to the app state and the log, so both must outlive the printer.
    RecordingPrinter(AppState &app, Printed &log) : DocumentPrinter(app, nullptr), m_app(app), m_log(log) {}

protected:
    int askTemplate(const QString &code, QString &path) override
    {
        m_log.asked.append(code);
        // Always points at kh.rpt in the report directory, whatever code is asked for.
        path = QDir(m_app.reportDir()).filePath(u"kh.rpt"_s);
        return m_log.dialogChoice;
    }
    // Only the first page is kept, its text pieces joined by newlines.
    void preview(const ReportDocument &doc) override { m_log.previewed.append(doc.pageTexts(0).join(u'\n')); }
    QString print(const ReportDocument &doc) override
    {
        m_log.printed.append(doc.pageTexts(0).join(u'\n'));
        return QString();
    }
    void showMessage(const QString &text) override { m_log.messages.append(text); }

private:
    AppState &m_app;
    Printed &m_log;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        app.state().programDir = jxc::test::binDir();
        // With no customers, a new one gets the code KH0000001, as the first test expects.
        app.db().exec(u"DELETE FROM JcxxKH"_s);
    }
    template <class W> std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>(app.state());
        // Off, so closing the window cannot delete it while the unique_ptr still owns it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->makePrinter = [this](AppState &a, QWidget *) { return std::make_unique<RecordingPrinter>(a, log); };
        return w;
    }
    static void show(QWidget &w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Focus to the box, its text replaced as typed (the test keyboard knows no Chinese).
    static void type(QWidget *box, const QString &text)
    {
        box->setFocus();
        // A combo box is typed into through its line edit; a widget of any other type only gets
        // focus.
        if (auto *combo = qobject_cast<QComboBox *>(box)) {
            combo->lineEdit()->selectAll();
            combo->lineEdit()->insert(text);
        } else if (auto *e = qobject_cast<QLineEdit *>(box)) {
            e->selectAll();
            e->insert(text);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(box)) {
            p->selectAll();
            p->insertPlainText(text);
        }
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return app.db().scalar(sql, params); }

    jxc::test::TempApp app;
    Printed log;
};

TEST_F(WindowTest, ACustomerTypedIntoTheWindowIsStoredAsTheBoxesHoldIt)
{
    auto w = open<frmJcxxKS>();
    show(*w);
    EXPECT_EQ(w->windowTitle(), u"客户管理"_s);
    EXPECT_EQ(w->UCGraphview1->Str_Label1(), u"客户档案管理"_s);
    // In browse mode the name box takes no typing and the region combo is disabled until 增加 is
    // pressed.
    EXPECT_TRUE(w->Text[2]->isReadOnly());
    EXPECT_FALSE(w->ComBoXz_[1]->Combo1()->isEnabled());
    EXPECT_EQ(w->Text[1]->text(), u"KH0000001"_s);

    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);
    EXPECT_FALSE(w->Text[2]->isReadOnly());
    type(w->Text[2], u"一二三四五六七"_s);
    type(w->Text[13], u"010020x"_s);
    // 24 digits go into the fax box, which holds 20; the excess is cut when focus leaves.
    type(w->Text[9], QString(24, u'8'));
    type(w->ComBoXz_[3]->Combo1(), u"A级"_s);
    // Set before focus leaves the combo at the next type(); answering no still lets the record
    // store A级, as checked below.
    w->ComBoXz_[3]->ask = [](const QString &) { return false; }; // not added to the list
    type(w->Text18, u"备注"_s);
    // Leaving a box cuts it; fax never holds more than its field.
    EXPECT_EQ(w->Text[2]->text(), u"一二三四五"_s);
    EXPECT_EQ(w->Text[13]->text(), u"010020"_s);
    EXPECT_EQ(w->Text[9]->text(), QString(20, u'8'));
    // The second press saves the record and returns the bar to browse mode.
    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);

    EXPECT_EQ(w->bar().mode(), B::Mode::Browse);
    const QVariantList code{u"KH0000001"_s};
    EXPECT_EQ(scalar(u"SELECT KHJC FROM JcxxKH WHERE KHBH = ?"_s, code).toString(), u"一二三四五"_s);
    EXPECT_EQ(scalar(u"SELECT YZBM FROM JcxxKH WHERE KHBH = ?"_s, code).toString(), u"010020"_s);
    EXPECT_EQ(scalar(u"SELECT JB FROM JcxxKH WHERE KHBH = ?"_s, code).toString(), u"A级"_s);
    EXPECT_EQ(scalar(u"SELECT BZ FROM JcxxKH WHERE KHBH = ?"_s, code).toString(), u"备注"_s);
    EXPECT_TRUE(w->Text[2]->isReadOnly());
    EXPECT_EQ(w->UCShowPage1->UPageCur(), 1);
    EXPECT_EQ(w->UCShowPage1->UPageSum(), 1);
}

// A region that is not listed, then the list opened by key or by its arrow: the question comes
// once, the list opens after it, and 取消 of the record asks nothing more.
TEST_F(WindowTest, AnUnlistedRegionIsOfferedOnceAndTheListOpensAfterIt)
{
    // One stored customer and one listed region, so neither the records nor the region list are
    // empty.
    app.db().exec(u"INSERT INTO JcxxKH (KHBH, KHMC, XZQM) VALUES ('KH-1', '甲客户', '')"_s);
    app.db().exec(u"INSERT INTO FzXzqm (XZQM) VALUES ('华北')"_s);
    // Each case gives a name, a value, how the list is opened and the answer ok that is given to
    // the question.
    for (const auto &c : jxc::test::newValueCases(u"华南"_s, u"西北"_s, u"东北"_s)) {
        SCOPED_TRACE(c.name());
        auto w = open<frmJcxxKS>();
        show(*w);
        QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);
        // The callback cancels the record after the list has been seen, so any question raised by
        // the cancel would show up in run.asked.
        const auto run = jxc::test::openListOverTypedValue(*w->ComBoXz_[1], c.value, c.how, c.ok, [&] {
            QTest::mouseClick(w->ASDConFrmB1->button(B::EditCancel), Qt::LeftButton);
        });
        EXPECT_EQ(run.asked, QStringList{u"是否添加新记录"_s});
        EXPECT_TRUE(run.listOpened);
        EXPECT_EQ(run.listed.contains(c.value), c.ok);
        // The region reaches FzXzqm only when the question is answered yes.
        EXPECT_EQ(scalar(u"SELECT count(*) FROM FzXzqm WHERE XZQM = ?"_s, {c.value}).toInt(), c.ok ? 1 : 0);
        EXPECT_EQ(w->bar().mode(), B::Mode::Browse);
    }
}

TEST_F(WindowTest, CustomersPrintThroughTheirTypeSuppliersThroughTheirListTemplate)
{
    app.db().exec(u"INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('KH-1', '甲客户')"_s);
    app.db().exec(u"INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('CS-1', '甲供应商')"_s);

    auto customers = open<frmJcxxKS>();
    // The code box is overwritten without saving, yet the print below still shows KH-1, so it
    // takes the stored record, not the box.
    customers->Text[1]->setText(u"typed over"_s);
    // With the print dialog setting off, the print goes straight to paper and no template is asked
    // for.
    app.state().Bo_PrtXz = false;
    customers->bar().click(B::Print);
    ASSERT_EQ(log.printed.size(), 1);
    EXPECT_TRUE(log.printed[0].contains(u"KH-1"_s));
    EXPECT_TRUE(log.printed[0].contains(u"甲客户"_s));
    EXPECT_TRUE(log.asked.isEmpty());

    // With the print dialog: cancelled prints nothing; 预览 previews.
    app.state().Bo_PrtXz = true;
    // dialogChoice is still 0 here, so this print only adds an ask and prints nothing.
    customers->bar().click(B::Print);
    log.dialogChoice = 2;
    customers->bar().click(B::Print);
    EXPECT_EQ(log.asked, (QStringList{u"KH"_s, u"KH"_s}));
    EXPECT_EQ(log.printed.size(), 1);
    ASSERT_EQ(log.previewed.size(), 1);
    EXPECT_TRUE(log.previewed[0].contains(u"KH-1"_s));

    // Suppliers: the fixed template in the preview, whatever the setting says.
    auto suppliers = open<frmJcxxCS>();
    // The supplier window previews its fixed template without asking, so log.asked stays at two.
    suppliers->bar().click(B::Print);
    ASSERT_EQ(log.previewed.size(), 2);
    EXPECT_TRUE(log.previewed[1].contains(u"供 应 商 档 案"_s));
    EXPECT_TRUE(log.previewed[1].contains(u"CS-1"_s));
    EXPECT_EQ(log.asked.size(), 2);
    EXPECT_TRUE(log.messages.isEmpty());
}

TEST_F(WindowTest, StaffDatesLeftEmptyAreStoredEmptyAndTheRecordPrints)
{
    auto w = open<frmjcxxzy>();
    show(*w);
    EXPECT_EQ(w->UCGraphview1->Str_Label1(), u"职员档案管理"_s);
    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);
    // A new staff record starts with no birth date and with the hire date ticked.
    EXPECT_FALSE(w->UC_date1->CheckBox()->isChecked());
    EXPECT_TRUE(w->UC_date2->CheckBox()->isChecked());
    type(w->Text2, u"张三"_s);
    type(w->Text11, u"3,000"_s);
    // The hire date is cleared, the birth date given.
    w->UC_date2->CheckBox()->click();
    w->UC_date1->CheckBox()->click();
    w->UC_date1->DTPicker1()->setDate(QDate(1988, 5, 6));
    w->Option1[1]->click();
    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);

    const QVariantList code{u"ZY0000001"_s};
    EXPECT_EQ(scalar(u"SELECT ZYXM FROM JcxxZy WHERE GZBH = ?"_s, code).toString(), u"张三"_s);
    // "3,000" is stored as 30000000: the amount kept in ten-thousandths of a yuan.
    EXPECT_EQ(scalar(u"SELECT JBGZ FROM JcxxZy WHERE GZBH = ?"_s, code).toLongLong(), 30000000);
    EXPECT_EQ(scalar(u"SELECT CSRQ FROM JcxxZy WHERE GZBH = ?"_s, code).toString(), u"1988-05-06"_s);
    EXPECT_TRUE(scalar(u"SELECT GYRQ FROM JcxxZy WHERE GZBH = ?"_s, code).isNull());
    // The second sex option is stored as 0.
    EXPECT_EQ(scalar(u"SELECT XB FROM JcxxZy WHERE GZBH = ?"_s, code).toInt(), 0);
    EXPECT_FALSE(w->UC_date2->CheckBox()->isChecked());
    // The date box shows slashes, while the column holds ISO form.
    EXPECT_EQ(w->UC_date1->text(), u"1988/05/06"_s);
    EXPECT_TRUE(w->Option1[1]->isChecked());

    w->bar().click(B::Print);
    ASSERT_EQ(log.previewed.size(), 1);
    EXPECT_TRUE(log.previewed[0].contains(u"职 员 档 案"_s));
    EXPECT_TRUE(log.previewed[0].contains(u"张三"_s));
    EXPECT_TRUE(log.messages.isEmpty());
}

// The staff dates take a date typed as it is shown; Alt+Down opens the calendar and moves none.
TEST_F(WindowTest, StaffDatesTypedAsShownAreTheDatesStored)
{
    using jxc::test::DateEntry;
    auto w = open<frmjcxxzy>();
    show(*w);
    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);
    type(w->Text2, u"张三"_s);
    w->UC_date1->CheckBox()->click();
    jxc::test::typeDate(w->UC_date1->DTPicker1(), DateEntry::ClickYear, u"1988/05/06"_s);
    QDateEdit *hired = w->UC_date2->DTPicker1();
    // Starting from 31 Jan 2026, the typed 20200229 must be accepted whole as a leap day rather
    // than checked part by part against the old date.
    hired->setDate(QDate(2026, 1, 31));
    jxc::test::typeDate(hired, DateEntry::SelectAll, u"20200229"_s);
    hired->setSelectedSection(QDateTimeEdit::YearSection);
    // Alt+Down opens the calendar and Escape closes it; the stored date below shows neither moved
    // it.
    QTest::keyClick(hired, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(jxc::test::calendarShown(hired));
    QTest::keyClick(hired->calendarWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([hired] { return !jxc::test::calendarShown(hired); }));
    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);

    const QVariantList code{u"ZY0000001"_s};
    EXPECT_EQ(scalar(u"SELECT CSRQ FROM JcxxZy WHERE GZBH = ?"_s, code).toString(), u"1988-05-06"_s);
    EXPECT_EQ(scalar(u"SELECT GYRQ FROM JcxxZy WHERE GZBH = ?"_s, code).toString(), u"2020-02-29"_s);
}

// While a staff record is browsed its dates take no typing, no tick and no calendar, as the
// other boxes take no typing; a later 修改 and 保存 store the dates stored.
TEST_F(WindowTest, StaffDatesStayAsStoredWhileBrowsing)
{
    using jxc::test::DateEntry;
    auto w = open<frmjcxxzy>();
    show(*w);
    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);
    type(w->Text2, u"张三"_s);
    w->UC_date1->CheckBox()->click();
    jxc::test::typeDate(w->UC_date1->DTPicker1(), DateEntry::ClickYear, u"1988/05/06"_s);
    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    const QVariantList code{u"ZY0000001"_s};
    const QVariant hired = scalar(u"SELECT GYRQ FROM JcxxZy WHERE GZBH = ?"_s, code);
    ASSERT_FALSE(hired.isNull()); // a new record is hired today

    QDateEdit *born = w->UC_date1->DTPicker1();
    // In browse mode the typing, the calendar key and the tick below all leave the shown dates
    // unchanged.
    jxc::test::typeDate(born, DateEntry::ClickYear, u"1990/01/02"_s);
    QTest::keyClick(born, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(jxc::test::calendarShown(born));
    w->UC_date2->CheckBox()->click();
    EXPECT_TRUE(w->UC_date2->CheckBox()->isChecked());
    EXPECT_EQ(w->UC_date1->text(), u"1988/05/06"_s);

    // In browse mode this button starts editing (修改), and the add/save button then saves.
    QTest::mouseClick(w->ASDConFrmB1->button(B::EditCancel), Qt::LeftButton);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
    QTest::mouseClick(w->ASDConFrmB1->button(B::AddSave), Qt::LeftButton);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(scalar(u"SELECT CSRQ FROM JcxxZy WHERE GZBH = ?"_s, code).toString(), u"1988-05-06"_s);
    EXPECT_EQ(scalar(u"SELECT GYRQ FROM JcxxZy WHERE GZBH = ?"_s, code), hired);
}

// A staff date typed in part (a day alone, which the month lacks) is judged before the record is
// saved, by Alt+S as by a click on 保存: the box says so and nothing is stored; the date typed
// whole before it is the one saved.
TEST_F(WindowTest, AStaffDateTypedInPartIsJudgedBeforeTheRecordIsSaved)
{
    using jxc::test::DateEntry;
    auto w = open<frmjcxxzy>();
    show(*w);
    QPushButton *save = w->ASDConFrmB1->button(B::AddSave);
    QTest::mouseClick(save, Qt::LeftButton);
    type(w->Text2, u"张三"_s);
    w->UC_date1->CheckBox()->click();
    QDateEdit *born = w->UC_date1->DTPicker1();
    jxc::test::typeDate(born, DateEntry::ClickYear, u"1988/11/04"_s);
    using jxc::test::Command;
    for (const Command command : {Command::AltLetter, Command::Click}) {
        SCOPED_TRACE(command == Command::AltLetter ? "Alt+S" : "a click on 保存");
        // Day 31 typed over 1988/11/04 gives the message shown for a date November lacks;
        // typeAndCommand returns the messages shown.
        EXPECT_EQ(jxc::test::typeAndCommand(born, DateEntry::ClickDay, u"31"_s, command, Qt::Key_S, save),
                  QStringList{u"日期不存在：1988/11/31"_s});
        EXPECT_FALSE(save->isDown()) << "no save on its way";
        EXPECT_EQ(w->bar().mode(), ASDConFrmB::Mode::Add);
        // The box goes back to the last whole date typed.
        EXPECT_EQ(born->text(), u"1988/11/04"_s);
    }
    // Neither command stored anything while the date was bad.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM JcxxZy"_s, {}).toInt(), 0);
    // The desktop gives the keyboard back once a message box has gone.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // With the box showing a whole date again, Alt+S saves it.
    QTest::keyClick(born, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w->bar().mode() == ASDConFrmB::Mode::Browse; }));
    EXPECT_EQ(scalar(u"SELECT CSRQ FROM JcxxZy WHERE GZBH = ?"_s, {u"ZY0000001"_s}).toString(), u"1988-11-04"_s);
}

TEST_F(WindowTest, TheStaffPhotoIsChosenOnlyWhileEditing)
{
    auto w = open<frmjcxxzy>();
    QStringList offered;
    // The first call returns a path and later calls return empty, which stands for a cancelled
    // choice.
    w->choosePicture = [&](QWidget *, const QString &last) {
        offered.append(last);
        return offered.size() == 1 ? u"/nowhere/photo.jpg"_s : QString();
    };
    // The photo button is disabled until the record is being added or edited.
    EXPECT_FALSE(w->Command1[0]->isEnabled());
    w->bar().click(B::AddSave);
    w->Command1[0]->click();
    w->Command1[0]->click(); // cancelled: the photo stays
    // The second call is offered the path chosen by the first.
    EXPECT_EQ(offered, (QStringList{QString(), u"/nowhere/photo.jpg"_s}));
    EXPECT_EQ(w->file().form.PicPath, u"/nowhere/photo.jpg"_s);
    EXPECT_TRUE(w->Picture3->pixmap().isNull()); // a missing file shows nothing, says nothing
    // The second photo button clears the stored path.
    w->Command1[1]->click();
    EXPECT_TRUE(w->file().form.PicPath.isEmpty());
}

} // namespace

// Every box stops at its column's width, whether typed or pasted; one box per window stands for
// the window's boxes, which all take their width the same way.
TEST_F(WindowTest, ABoxTakesNoMoreThanItsColumnHoldsTypedOrPasted)
{
    // Each case builds one window, finds its box and gives the width that box should hold.
    struct Case {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> make;
        std::function<QLineEdit *(QWidget *)> box;
        int width;
    };
    // For dialogs that expose no member for the box, it is found by its object name.
    auto find = [](const char *name) {
        return [name](QWidget *w) { return w->findChild<QLineEdit *>(QString::fromLatin1(name)); };
    };
    const Case cases[] = {
        {"goods code", [this] { return std::make_unique<FrmJcxxSp>(app.state()); },
         [](QWidget *w) { return static_cast<FrmJcxxSp *>(w)->Text1; }, 30},
        {"customer code", [this] { return std::unique_ptr<QWidget>(open<frmJcxxKS>()); },
         [](QWidget *w) { return static_cast<frmJcxxKS *>(w)->Text[1]; }, 30},
        {"supplier name", [this] { return std::unique_ptr<QWidget>(open<frmJcxxCS>()); },
         [](QWidget *w) { return static_cast<frmJcxxCS *>(w)->Text[3]; }, 20},
        {"staff code", [this] { return std::unique_ptr<QWidget>(open<frmjcxxzy>()); },
         [](QWidget *w) { return static_cast<frmjcxxzy *>(w)->Text1; }, 30},
        {"user name", [this] { return std::make_unique<FrmFzUserSz>(app.state(), true, u"系统管理员组"_s); },
         find("Text4"), 50},
        {"group name", [this] { return std::make_unique<FrmFzUser>(app.state(), true, QString()); }, find("Text1"), 50},
        {"numbering prefix", [this] { return std::make_unique<FrmFz_DJBH>(app.state()); },
         [](QWidget *w) { return static_cast<FrmFz_DJBH *>(w)->prefixBox; }, 20},
        {"system prefix (the type code follows it)", [this] { return std::make_unique<FrmFz_DJBH>(app.state()); },
         [](QWidget *w) { return static_cast<FrmFz_DJBH *>(w)->systemPrefixBox; }, 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window per case, and kept alive after close so the unique_ptr remains the only
        // owner.
        const std::unique_ptr<QWidget> window = c.make();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        QLineEdit *box = c.box(window.get());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maxLength(), c.width);
        // Opened for input whatever the window's state: the width is what is tested here.
        box->setEnabled(true);
        box->setReadOnly(false);
        box->clear();
        // One key more than the width: the last A is dropped.
        QTest::keyClicks(box, QString(c.width + 1, u'A'));
        EXPECT_EQ(box->text(), QString(c.width, u'A'));
        box->clear();
        // The width counts characters, not bytes: width 甲 plus one 乙 keeps exactly the 甲.
        QGuiApplication::clipboard()->setText(QString(c.width, u'甲') + u"乙"_s);
        box->paste();
        EXPECT_EQ(box->text(), QString(c.width, u'甲'));
    }
    // A multi-line box (the goods remark, 25 characters) cuts what goes past its column.
    FrmJcxxSp goods(app.state());
    goods.Text10->setReadOnly(false);
    goods.Text10->insertPlainText(QString(20, u'甲'));
    goods.Text10->insertPlainText(u"乙乙乙乙乙乙乙"_s);
    // 20 甲 and 7 乙 give 27 characters; only the first 25 stay.
    EXPECT_EQ(goods.Text10->toPlainText(), QString(20, u'甲') + QString(5, u'乙'));
}
