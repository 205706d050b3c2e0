#include "qtprinters.h"

#include "controls/lookuplist.h"
#include "controls/ui/banners.h"
#include "controls/ui/comboxz.h"
#include "controls/ui/frmlistcxdj.h"
#include "controls/ui/frmlistcxxz.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/textboxguard.h"
#include "controls/ui/uc_date.h"
#include "controls/ui/uc_dateqj.h"
#include "core/database.h"

#include "support/dateboxchecks.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs `act` on the next modal window once the event loop shows it.
void whenModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

void sendFocus(QWidget *w, QEvent::Type type)
{
    QFocusEvent e(type, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

TEST(RecordBarWidget, ButtonsFollowTheBarAndShareTheWidth)
{
    jxc::test::TempApp app;
    RecordBarWidget w(app.state());
    ASDConFrmB *bar = w.bar();
    bar->Str_SelectFrom = u"select * from  jcxxzy"_s;
    bar->Str_Order = u"  ORDER BY JCXXZY.GZBH "_s;
    bar->Str_Key = u"JcxxZy.GZBH"_s;
    bar->C_IniConFrm();
    EXPECT_EQ(w.button(ASDConFrmB::AddSave)->text(), u"(&A)添加"_s);
    EXPECT_FALSE(w.button(ASDConFrmB::First)->isEnabled());
    EXPECT_TRUE(w.button(ASDConFrmB::AddSave)->isEnabled());
    QTest::mouseClick(w.button(ASDConFrmB::AddSave), Qt::LeftButton);
    EXPECT_EQ(bar->mode(), ASDConFrmB::Mode::Add);
    EXPECT_EQ(w.button(ASDConFrmB::AddSave)->text(), u"保存(&S)"_s);
    EXPECT_EQ(w.button(ASDConFrmB::EditCancel)->text(), u"取消(&C)"_s);
    EXPECT_FALSE(w.button(ASDConFrmB::Query)->isEnabled());

    w.show();
    w.resize(1000, 28);
    EXPECT_EQ(w.button(1)->x(), w.button(0)->width());
    EXPECT_NEAR(w.button(9)->geometry().right(), 996, 1); // (width - 50 twips) split in ten
    w.resize(150, 28);                                    // 3000 twips or less: designed places
    EXPECT_EQ(w.button(1)->x(), 61);
}

TEST(RecordBarWidget, QueryPicksThroughTheLookupWindowByKey)
{
    jxc::test::TempApp app;
    for (const char *c : {"Z2", "Z3", "Z4"})
        app.db().exec(u"INSERT INTO JcxxZy (GZBH, ZYXM) VALUES (?, '某')"_s, {QString::fromLatin1(c)});
    RecordBarWidget w(app.state());
    ASDConFrmB *bar = w.bar();
    bar->Str_SelectFrom = u"select * from  jcxxzy"_s;
    bar->Str_Order = u"  ORDER BY JCXXZY.GZBH "_s;
    bar->Str_Key = u"JcxxZy.GZBH"_s;
    bar->Str_Cxmc = u"职员信息查询"_s;
    QString shown;
    QObject::connect(bar, &ASDConFrmB::ShowFields, [&] { shown = bar->C_RS().text(u"GZBH"_s); });
    QObject::connect(bar, &ASDConFrmB::SaveFields, [&] { bar->C_RS().setValue(u"GZBH"_s, u"Z1"_s); });
    bar->C_IniConFrm();
    bar->click(ASDConFrmB::AddSave);
    bar->click(ASDConFrmB::AddSave);
    ASSERT_EQ(shown, u"Z1"_s);

    whenModal([](QWidget *window) {
        auto *list = qobject_cast<FrmListCxDJ *>(window);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), u"单项查询"_s);
        QTableView *grid = list->grid();
        EXPECT_TRUE(grid->isColumnHidden(0));
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), u"工作编号"_s);
        const QModelIndex second = grid->model()->index(1, 1);
        EXPECT_EQ(second.data().toString(), u"Z2"_s);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    });
    bar->click(ASDConFrmB::Query);
    EXPECT_EQ(shown, u"Z2"_s);
    EXPECT_EQ(bar->UCPageCur(), 1);
    EXPECT_EQ(bar->UCPageSum(), 4);
}

TEST(LookupWindow, OkBeforeAnyPickReturnsNothingInModeOne)
{
    jxc::test::TempApp app;
    app.db().exec(u"INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K2', '乙')"_s);
    LookupList list(app.state());
    list.CXMC = u"客户信息查询"_s;
    list.Int_MSelect = 1;
    FrmListCxDJ window(list);
    whenModal([](QWidget *w) {
        auto *shown = qobject_cast<FrmListCxDJ *>(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        shown->okButton()->click();
    });
    window.exec();
    EXPECT_EQ(list.rowCount(), 2); // the shipped retail customer 001 and K2
    EXPECT_TRUE(list.C_FrmCol_GetIndex.isEmpty());
}

TEST(CriteriaWindow, ConfirmHandsBackTheTextOrRefusesABadValue)
{
    jxc::test::TempApp app;
    const LookupDefinition def = LookupDefinition::load(app.db(), u"存货目录查询"_s);
    FrmListCxxz w(def);
    EXPECT_EQ(w.windowTitle(), u"查询条件"_s);
    EXPECT_EQ(w.grid()->model()->rowCount(), 1);
    EXPECT_EQ(w.grid()->model()->index(0, 4).data().toString(), u"或者"_s);
    QAbstractItemModel *m = w.grid()->model();
    m->setData(m->index(0, 1), u"商品档案.价格1"_s);
    EXPECT_EQ(m->rowCount(), 2);
    m->setData(m->index(0, 2), u"大于"_s);
    m->setData(m->index(0, 3), u"abc"_s);
    QString refused;
    whenModal([&](QWidget *box) {
        refused = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QDialog *>(box)->accept();
    });
    w.okButton()->click();
    EXPECT_EQ(refused, u"第 1 行：“商品档案.价格1”的值“abc”不是数字。"_s);
    EXPECT_FALSE(w.Bo_Cx);

    m->setData(m->index(0, 3), u"12.5"_s);
    w.okButton()->click();
    EXPECT_TRUE(w.Bo_Cx);
    EXPECT_EQ(w.Str_PWhere, u" ( BOMPM.JG1 > 12.5)"_s);
    EXPECT_EQ(w.result().params.value(0).value<Currency>(), Currency::fromRaw(125000));
}

class LookupCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.db().exec(u"INSERT INTO fzbmmc (BMMC) VALUES ('销售部'), ('财务部')"_s);
        combo.setLookupTable(app.db(), u"fzbmmc"_s, u"BMMC"_s);
        combo.ask = [this](const QString &q) {
            questions.append(q);
            return answer;
        };
        combo.PComBoEdit(true);
    }
    QStringList tableValues()
    {
        QStringList out;
        for (const Row &r : app.db().select(u"SELECT BMMC FROM fzbmmc ORDER BY BMMC"_s))
            out.append(r.value(0).toString());
        return out;
    }
    QStringList listed()
    {
        QStringList out;
        for (int i = 0; i < combo.Combo1()->count(); ++i)
            out.append(combo.Combo1()->itemText(i));
        return out;
    }

    jxc::test::TempApp app;
    ComBoXz combo;
    QStringList questions;
    bool answer = true;
};

TEST_F(LookupCombo, FocusReadsTheListAndKeepsTheShownValue)
{
    ComBoXz fresh;
    EXPECT_FALSE(fresh.Combo1()->isEnabled()); // disabled until the record bar adds or edits
    combo.setComBoValue(u"人事部"_s);
    int raised = 0;
    QObject::connect(&combo, &ComBoXz::EvIniComBo, [&] { ++raised; });
    sendFocus(combo.Combo1(), QEvent::FocusIn);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(combo.ComBoValue(), u"人事部"_s);
}

// The list shows the values in the order they were entered, a changed one keeping its place, on
// either engine.
TEST_F(LookupCombo, ListKeepsTheOrderTheValuesWereEnteredIn)
{
    app.db().exec(u"UPDATE fzbmmc SET BMMC = '市场部' WHERE BMMC = '销售部'"_s);
    app.db().exec(u"INSERT INTO fzbmmc (BMMC) VALUES ('A组')"_s);
    sendFocus(combo.Combo1(), QEvent::FocusIn);
    EXPECT_EQ(listed(), (QStringList{u"市场部"_s, u"财务部"_s, u"A组"_s}));
}

TEST_F(LookupCombo, LeavingWithANewValueOffersToAddItCutToTheFieldWidth)
{
    sendFocus(combo.Combo1(), QEvent::FocusIn);
    int added = 0;
    QObject::connect(&combo, &ComBoXz::EvLoseFocus, [&] { ++added; });

    combo.setComBoValue(u"销售部"_s); // listed: no question
    sendFocus(combo.Combo1(), QEvent::FocusOut);
    combo.setComBoValue(QString()); // empty: no question
    sendFocus(combo.Combo1(), QEvent::FocusOut);
    EXPECT_TRUE(questions.isEmpty());

    answer = false;
    combo.setComBoValue(u"人事部"_s);
    sendFocus(combo.Combo1(), QEvent::FocusOut);
    EXPECT_EQ(questions, QStringList{u"是否添加新记录"_s});
    EXPECT_EQ(combo.ComBoValue(), u"人事部"_s);
    EXPECT_EQ(tableValues().size(), 2);

    answer = true;
    const QString longName = u"一二三四五六七八九十一二三四五六七八九十超出"_s; // 22 characters, the field holds 20
    combo.setComBoValue(longName);
    sendFocus(combo.Combo1(), QEvent::FocusOut);
    EXPECT_EQ(combo.ComBoValue(), longName.left(20));
    EXPECT_TRUE(tableValues().contains(longName.left(20)));
    EXPECT_EQ(listed().last(), longName.left(20));
    EXPECT_EQ(added, 1);

    // Another letter case of a listed value is asked about; the table refuses it silently.
    app.db().exec(u"INSERT INTO fzbmmc (BMMC) VALUES ('Sales')"_s);
    sendFocus(combo.Combo1(), QEvent::FocusIn);
    questions.clear();
    combo.setComBoValue(u"SALES"_s);
    sendFocus(combo.Combo1(), QEvent::FocusOut);
    EXPECT_EQ(questions, QStringList{u"是否添加新记录"_s});
    EXPECT_FALSE(listed().contains(u"SALES"_s));
    EXPECT_EQ(added, 1);
}

// The question's own box, the list and the record bar locking the combo move the focus out and
// back whatever the reason a window system gives: a value is asked about once, until it is typed
// or shown again.
TEST_F(LookupCombo, AValueIsAskedAboutOnceUntilTypedOrShownAgain)
{
    const auto focus = [this](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent e(type, reason);
        QApplication::sendEvent(combo.Combo1(), &e);
    };
    answer = false;
    combo.setComBoValue(u"人事部"_s);
    focus(QEvent::FocusIn, Qt::MouseFocusReason);
    focus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    for (const Qt::FocusReason back : {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason, Qt::MouseFocusReason}) {
        focus(QEvent::FocusIn, back);
        focus(QEvent::FocusOut, Qt::TabFocusReason);
    }
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(combo.ComBoValue(), u"人事部"_s);

    QTest::keyClick(combo.Combo1()->lineEdit(), Qt::Key_Backspace); // typed: asked again
    focus(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(questions.size(), 2);
    combo.setComBoValue(u"人事部"_s); // shown again by the host: asked again
    focus(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(questions.size(), 3);
}

TEST_F(LookupCombo, DeleteOnAListedValueAsksAndDeletesItFromTheTable)
{
    sendFocus(combo.Combo1(), QEvent::FocusIn);
    combo.Combo1()->setFocus();
    combo.setComBoValue(u"人事部"_s); // not listed: Delete only edits the text
    QTest::keyClick(combo.Combo1(), Qt::Key_Delete);
    EXPECT_TRUE(questions.isEmpty());

    answer = false;
    combo.setComBoValue(u"财务部"_s);
    QTest::keyClick(combo.Combo1(), Qt::Key_Delete);
    EXPECT_EQ(questions, QStringList{u"是否删除记录"_s});
    EXPECT_EQ(tableValues().size(), 2);

    answer = true;
    combo.setComBoValue(u"财务部"_s);
    combo.Combo1()->lineEdit()->setCursorPosition(0);
    QTest::keyClick(combo.Combo1(), Qt::Key_Delete);
    EXPECT_EQ(tableValues(), QStringList{u"销售部"_s});
    EXPECT_EQ(listed(), QStringList{u"销售部"_s});
    EXPECT_EQ(combo.ComBoValue(), u"务部"_s); // the key then deletes a character as usual
}

TEST(DateFields, DateFieldHandsOverTextAndNeverHoldsAnEmptyDate)
{
    UC_date d;
    EXPECT_TRUE(d.setC_MASK_DATE(QString()));
    EXPECT_EQ(d.C_MASK_DATE(), QDate::currentDate().toString(u"yyyy/MM/dd"_s));
    EXPECT_TRUE(d.setC_MASK_DATE(u"2005/1/1"_s));
    EXPECT_EQ(d.C_MASK_DATE(), u"2005/01/01"_s);
    EXPECT_TRUE(d.setCMask_Str(u"2004-12-31"_s));
    EXPECT_EQ(d.CMask_Str(), u"2004/12/31"_s);
    EXPECT_FALSE(d.setC_MASK_DATE(u"2004/02/30"_s));
    EXPECT_FALSE(d.setC_MASK_DATE(u"明天"_s));
    EXPECT_EQ(d.C_MASK_DATE(), u"2004/12/31"_s);
    d.setC_MASKEdit_BO(false);
    EXPECT_FALSE(d.C_MASKEdit_BO());
    EXPECT_TRUE(d.DTPicker1()->isEnabled());
    EXPECT_EQ(UC_date::date_mstr(QDate(2004, 9, 23)), u"2004/09/23"_s);
}

// Keys typed with "/" between the sections, and the same with "-" and with "." there instead.
QStringList withEachSeparator(const QString &keys)
{
    if (!keys.contains(u'/'))
        return {keys};
    return {keys, QString(keys).replace(u'/', u'-'), QString(keys).replace(u'/', u'.')};
}

// A date field in a shown, active window, to be typed into.
class TypedDate : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The window active again, as it is once a message box is answered.
    bool active()
    {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QWidget window;
    UC_date *field = new UC_date(&window);
    QDateEdit *box = field->DTPicker1();
};

// A date typed as the box shows dates, with or without the separators ("/", or "-" or "." in its
// place), however the operator came into the box, is the date the box holds and shows; a single
// section typed changes that section.
TEST_F(TypedDate, ADateTypedAsShownIsTheDateHeld)
{
    using jxc::test::DateEntry;
    struct Case {
        QDate start;
        DateEntry entry;
        QString keys;
        QDate expected;
    };
    const QList<Case> cases{
        {.start = {2026, 1, 5}, .entry = DateEntry::Focused, .keys = u"2026/12/01"_s, .expected = {2026, 12, 1}},
        {.start = {2026, 1, 5}, .entry = DateEntry::Focused, .keys = u"20261201"_s, .expected = {2026, 12, 1}},
        {.start = {2026, 6, 15}, .entry = DateEntry::Focused, .keys = u"2026/1/5"_s, .expected = {2026, 1, 5}},
        {.start = {2027, 3, 15}, .entry = DateEntry::SelectAll, .keys = u"2026/12/01"_s, .expected = {2026, 12, 1}},
        {.start = {2026, 1, 5}, .entry = DateEntry::SelectAll, .keys = u"20270105"_s, .expected = {2027, 1, 5}},
        {.start = {2026, 1, 5}, .entry = DateEntry::ClickYear, .keys = u"2027/01/05"_s, .expected = {2027, 1, 5}},
        {.start = {2026, 1, 5}, .entry = DateEntry::ClickYear, .keys = u"20270105"_s, .expected = {2027, 1, 5}},
        {.start = {2026, 6, 15}, .entry = DateEntry::ClickMonth, .keys = u"2026/12/01"_s, .expected = {2026, 12, 1}},
        {.start = {2026, 6, 15}, .entry = DateEntry::ClickDay, .keys = u"20261201"_s, .expected = {2026, 12, 1}},
        {.start = {2026, 6, 15}, .entry = DateEntry::ClickDay, .keys = u"2026/12/01"_s, .expected = {2026, 12, 1}},
        // A day that the month typed on the way does not have.
        {.start = {2026, 1, 31}, .entry = DateEntry::Focused, .keys = u"2026/02/28"_s, .expected = {2026, 2, 28}},
        {.start = {2024, 2, 29}, .entry = DateEntry::SelectAll, .keys = u"2025/02/28"_s, .expected = {2025, 2, 28}},
        // One section typed.
        {.start = {2026, 6, 15}, .entry = DateEntry::ClickYear, .keys = u"2025"_s, .expected = {2025, 6, 15}},
        {.start = {2026, 6, 15}, .entry = DateEntry::ClickMonth, .keys = u"12"_s, .expected = {2026, 12, 15}},
        {.start = {2026, 6, 15}, .entry = DateEntry::ClickMonth, .keys = u"1201"_s, .expected = {2026, 12, 1}},
        {.start = {2026, 6, 15}, .entry = DateEntry::ClickDay, .keys = u"09"_s, .expected = {2026, 6, 9}},
    };
    for (const Case &c : cases) {
        for (const QString &keys : withEachSeparator(c.keys)) {
            SCOPED_TRACE((keys + u" after "_s + QString::fromLatin1(jxc::test::entryName(c.entry)) + u" on "_s +
                          UC_date::date_mstr(c.start))
                             .toStdString());
            field->setDate(c.start);
            jxc::test::typeDate(box, c.entry, keys);
            EXPECT_EQ(field->date(), c.expected);
            EXPECT_EQ(box->text(), UC_date::date_mstr(c.expected));
            box->clearFocus(); // left: the box keeps the date
            EXPECT_EQ(field->C_MASK_DATE(), UC_date::date_mstr(c.expected));
        }
    }
}

// A date that does not exist, typed with the separators ("/", "-" or ".") or without, is never held
// as another: the box says so and keeps the date it held. The dates that exist are taken, 29
// February of a leap year among them.
TEST_F(TypedDate, ADateThatDoesNotExistIsRefused)
{
    const QDate held(2026, 6, 15);
    struct Case {
        QString typed;
        bool exists;
    };
    const QList<Case> cases{
        {.typed = u"2026/02/30"_s, .exists = false}, {.typed = u"2026/02/31"_s, .exists = false},
        {.typed = u"2026/13/01"_s, .exists = false}, {.typed = u"2025/13/29"_s, .exists = false},
        {.typed = u"2026/11/31"_s, .exists = false}, {.typed = u"2024/02/29"_s, .exists = true},
        {.typed = u"2026/02/28"_s, .exists = true},
    };
    for (const Case &c : cases) {
        const QStringList typings = withEachSeparator(c.typed) << QString(c.typed).remove(u'/');
        for (const QString &keys : typings) {
            SCOPED_TRACE(keys.toStdString());
            ASSERT_TRUE(active());
            field->setDate(held);
            const QStringList said = jxc::test::messagesOf([&] {
                jxc::test::typeDate(box, jxc::test::DateEntry::Focused, keys);
                box->clearFocus();
            });
            if (c.exists) {
                EXPECT_EQ(said, QStringList());
                EXPECT_EQ(field->C_MASK_DATE(), c.typed);
            } else {
                EXPECT_EQ(said, QStringList{u"日期不存在："_s + c.typed});
                EXPECT_EQ(field->date(), held);
                EXPECT_EQ(box->text(), u"2026/06/15"_s);
            }
        }
    }
}

// The typing is judged once the date is whole: the day's digits all typed, Enter, Alt+Down, or
// the box left. A part of it typed alone names the date with the rest of the one held; the digits
// begun in the month or the day that may yet be a year are judged when they cannot be one.
TEST_F(TypedDate, ADateIsJudgedOnceItIsWhole)
{
    using jxc::test::DateEntry;
    enum class End { Typed, Enter, Leave, Calendar };
    struct Case {
        QDate held;
        DateEntry entry;
        QString keys;
        End end;
        QString said = {}; // empty: taken
        QDate expected;
    };
    const QList<Case> cases{
        {.held = {2026, 2, 15},
         .entry = DateEntry::ClickDay,
         .keys = u"31"_s,
         .end = End::Enter,
         .said = u"2026/02/31"_s,
         .expected = {2026, 2, 15}},
        {.held = {2026, 2, 15},
         .entry = DateEntry::ClickDay,
         .keys = u"30"_s,
         .end = End::Leave,
         .said = u"2026/02/30"_s,
         .expected = {2026, 2, 15}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::ClickMonth,
         .keys = u"0231"_s,
         .end = End::Typed,
         .said = u"2026/02/31"_s,
         .expected = {2026, 6, 15}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::ClickMonth,
         .keys = u"02/30"_s,
         .end = End::Typed,
         .said = u"2026/02/30"_s,
         .expected = {2026, 6, 15}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::Focused,
         .keys = u"2026/13"_s,
         .end = End::Leave,
         .said = u"2026/13/15"_s,
         .expected = {2026, 6, 15}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::SelectAll,
         .keys = u"2026/00/10"_s,
         .end = End::Typed,
         .said = u"2026/00/10"_s,
         .expected = {2026, 6, 15}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::Focused,
         .keys = u"2026/13"_s,
         .end = End::Calendar,
         .said = u"2026/13/15"_s,
         .expected = {2026, 6, 15}},
        // Whole dates that exist, and a day typed as one digit.
        {.held = {2026, 6, 15},
         .entry = DateEntry::Focused,
         .keys = u"2026/02/3"_s,
         .end = End::Leave,
         .expected = {2026, 2, 3}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::Focused,
         .keys = u"2026/2/9"_s,
         .end = End::Enter,
         .expected = {2026, 2, 9}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::ClickDay,
         .keys = u"20240229"_s,
         .end = End::Typed,
         .expected = {2024, 2, 29}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::Focused,
         .keys = u"2026/2/9"_s,
         .end = End::Calendar,
         .expected = {2026, 2, 9}},
        // The month alone: the day held, which it has not, follows it as the box shows it.
        {.held = {2026, 1, 31},
         .entry = DateEntry::ClickMonth,
         .keys = u"02"_s,
         .end = End::Leave,
         .expected = {2026, 2, 28}},
        // A year of two digits is the year 26, before the box's lowest date, whatever the year
        // held: never read as a year of this century, nor left to the digits held before.
        {.held = {2025, 6, 15},
         .entry = DateEntry::Focused,
         .keys = u"26/12/14"_s,
         .end = End::Typed,
         .said = u"0026/12/14"_s,
         .expected = {2025, 6, 15}},
        {.held = {2027, 3, 1},
         .entry = DateEntry::SelectAll,
         .keys = u"26/12/14"_s,
         .end = End::Typed,
         .said = u"0026/12/14"_s,
         .expected = {2027, 3, 1}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::Focused,
         .keys = u"1752/09/13"_s,
         .end = End::Typed,
         .said = u"1752/09/13"_s,
         .expected = {2026, 6, 15}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::Focused,
         .keys = u"1752/09/14"_s,
         .end = End::Typed,
         .expected = {1752, 9, 14}},
    };
    for (const Case &c : cases) {
        for (const QString &keys : withEachSeparator(c.keys)) {
            SCOPED_TRACE((keys + u" after "_s + QString::fromLatin1(jxc::test::entryName(c.entry)) + u" on "_s +
                          UC_date::date_mstr(c.held))
                             .toStdString());
            ASSERT_TRUE(active());
            field->setDate(c.held);
            const QStringList said = jxc::test::messagesOf([&] {
                jxc::test::typeDate(box, c.entry, keys);
                if (c.end == End::Enter)
                    QTest::keyClick(box, Qt::Key_Return);
                else if (c.end == End::Leave)
                    box->clearFocus();
                else if (c.end == End::Calendar)
                    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            });
            if (jxc::test::calendarShown(box)) {
                EXPECT_EQ(box->calendarWidget()->selectedDate(), c.expected);
                QTest::keyClick(box->calendarWidget(), Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([this] { return !jxc::test::calendarShown(box); }));
            } else {
                EXPECT_TRUE(c.end != End::Calendar || !c.said.isEmpty()) << "the calendar opens on a date kept";
            }
            EXPECT_EQ(said, c.said.isEmpty() ? QStringList() : QStringList{u"日期不存在："_s + c.said});
            EXPECT_EQ(field->date(), c.expected);
            EXPECT_EQ(box->text(), UC_date::date_mstr(c.expected));
        }
    }
}

// A date typed in part (a day alone, a month alone) is judged before anything reads it: a shortcut,
// a click on a button that takes no focus (as the record bar's) or on one that does, or the field
// read by the window. A date that does not exist is refused in the box, and what would have read
// it goes no further; one that exists is the date read. Meanwhile the field tells of no date
// before it is judged.
TEST_F(TypedDate, ADateTypedInPartIsJudgedBeforeAnythingReadsIt)
{
    using jxc::test::DateEntry;
    auto *save = new QPushButton(u"保存(&S)"_s, &window);
    save->setFocusPolicy(Qt::TabFocus);
    auto *ok = new QPushButton(u"确定"_s, &window);
    field->setGeometry(0, 0, 200, 30);
    save->setGeometry(0, 40, 90, 30);
    ok->setGeometry(100, 40, 90, 30);
    window.resize(200, 80);
    save->show();
    ok->show();
    QList<QDate> read;
    for (QPushButton *button : {save, ok})
        QObject::connect(button, &QPushButton::clicked, [&] { read << field->date(); });
    QList<QDate> told;
    QObject::connect(field, &UC_date::dateChanged, [&told](const QDate &date) { told << date; });

    enum class Reader { AltS, ClickNoFocus, ClickFocus, Read };
    const std::pair<Reader, const char *> readers[]{{Reader::AltS, "Alt+S"},
                                                    {Reader::ClickNoFocus, "a click on a button taking no focus"},
                                                    {Reader::ClickFocus, "a click on a button taking the focus"},
                                                    {Reader::Read, "a read"}};
    struct Case {
        QDate held;
        DateEntry entry;
        QString keys;
        QString said = {}; // empty: taken
        QDate expected;
    };
    const QList<Case> cases{
        {.held = {2026, 11, 4},
         .entry = DateEntry::ClickDay,
         .keys = u"31"_s,
         .said = u"2026/11/31"_s,
         .expected = {2026, 11, 4}},
        {.held = {2026, 6, 15},
         .entry = DateEntry::ClickMonth,
         .keys = u"13"_s,
         .said = u"2026/13/15"_s,
         .expected = {2026, 6, 15}},
        {.held = {2026, 11, 4}, .entry = DateEntry::ClickDay, .keys = u"09"_s, .expected = {2026, 11, 9}},
        {.held = {2026, 1, 30}, .entry = DateEntry::Focused, .keys = u"2026/02"_s, .expected = {2026, 2, 28}},
    };
    for (const Case &c : cases) {
        for (const auto &[reader, readerName] : readers) {
            for (const QString &keys : withEachSeparator(c.keys)) {
                SCOPED_TRACE((keys + u" after "_s + QString::fromLatin1(jxc::test::entryName(c.entry)) + u" on "_s +
                              UC_date::date_mstr(c.held) + u", then "_s + QString::fromLatin1(readerName))
                                 .toStdString());
                ASSERT_TRUE(active());
                field->setDate(c.held);
                read.clear();
                told.clear();
                const QStringList said = jxc::test::messagesOf([&, reader = reader] {
                    jxc::test::typeDate(box, c.entry, keys);
                    switch (reader) {
                    case Reader::AltS:
                        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
                        break;
                    case Reader::ClickNoFocus:
                        jxc::test::clickThroughWindow(save);
                        break;
                    case Reader::ClickFocus:
                        jxc::test::clickThroughWindow(ok);
                        break;
                    case Reader::Read:
                        read << field->date();
                        break;
                    }
                });
                if (c.said.isEmpty()) {
                    // A shortcut's click comes a moment after the key.
                    EXPECT_TRUE(QTest::qWaitFor([&read] { return !read.isEmpty(); }));
                    EXPECT_EQ(said, QStringList());
                    EXPECT_EQ(read, QList<QDate>{c.expected});
                    EXPECT_EQ(told, QList<QDate>{c.expected});
                } else {
                    EXPECT_EQ(said, QStringList{u"日期不存在："_s + c.said});
                    EXPECT_FALSE(save->isDown()) << "no click on its way";
                    EXPECT_EQ(read, reader == Reader::Read ? QList<QDate>{c.held} : QList<QDate>());
                    EXPECT_EQ(told, QList<QDate>());
                }
                EXPECT_EQ(field->date(), c.expected);
                EXPECT_EQ(box->text(), UC_date::date_mstr(c.expected));
            }
        }
    }
}

// A date written into the field by the window (another record shown, a new one begun) ends the
// typing in it: nothing of the typing is judged or said afterwards, nor a refusal not yet said.
TEST_F(TypedDate, ADateWrittenIntoTheFieldEndsTheTypingInIt)
{
    const QDate held(2026, 11, 4);
    const QDate written(2026, 12, 1);
    const std::pair<std::function<void()>, const char *> writers[]{
        {[&] { field->setDate(written); }, "setDate"},
        {[&] { field->setC_MASK_DATE(u"2026/12/01"_s); }, "C_MASK_DATE"},
    };
    for (const auto &[write, writerName] : writers) {
        for (const bool leftFirst : {false, true}) {
            SCOPED_TRACE(std::string(writerName) + (leftFirst ? ", the box left before" : ""));
            ASSERT_TRUE(active());
            field->setDate(held);
            QDate read;
            const QStringList said = jxc::test::messagesOf([&, write = write] {
                jxc::test::typeDate(box, jxc::test::DateEntry::ClickDay, u"31"_s);
                if (leftFirst)
                    box->clearFocus();
                write();
                box->setFocus(Qt::TabFocusReason);
                box->clearFocus();
                read = field->date();
            });
            EXPECT_EQ(said, QStringList());
            EXPECT_EQ(read, written);
            EXPECT_EQ(box->text(), u"2026/12/01"_s);
        }
    }
}

// A text pasted (by key or by the menu) or committed by an input method is read whole as the same
// keys typed from the year would be, wherever the cursor was: a date that exists is the date held;
// one that does not, one before the box's lowest date, or a text that is no whole date is refused
// in the box's words and the date held kept, never clamped to another.
TEST_F(TypedDate, ATextEnteredWholeIsJudgedWhole)
{
    using jxc::test::DateEntry;
    using jxc::test::Entered;
    const QDate held(2026, 6, 15);
    QList<QDate> told;
    QObject::connect(field, &UC_date::dateChanged, [&told](const QDate &date) { told << date; });
    struct Case {
        QString text;
        QString said = {}; // empty: taken
        bool notADate = false;
        QDate expected;
    };
    const QList<Case> cases{
        {.text = u"2026/12/14"_s, .expected = {2026, 12, 14}},
        {.text = u"20261214"_s, .expected = {2026, 12, 14}},
        {.text = u" 2026/1/5 "_s, .expected = {2026, 1, 5}},
        {.text = u"2026/02/31"_s, .said = u"2026/02/31"_s, .expected = held},
        {.text = u"2026/11/31"_s, .said = u"2026/11/31"_s, .expected = held},
        {.text = u"20260230"_s, .said = u"2026/02/30"_s, .expected = held},
        {.text = u"1700/01/01"_s, .said = u"1700/01/01"_s, .expected = held},
        // Read as the same keys typed: a year of two digits is the year 26, a day typed as one
        // digit ends the date, "-" and "." are the "/".
        {.text = u"26/12/14"_s, .said = u"0026/12/14"_s, .expected = held},
        {.text = u"2026121"_s, .expected = {2026, 12, 1}},
        {.text = u"2026-12-14"_s, .expected = {2026, 12, 14}},
        {.text = u"2026.1.5"_s, .expected = {2026, 1, 5}},
        {.text = u"2026/12-14"_s, .expected = {2026, 12, 14}},
        {.text = u"2026-02-31"_s, .said = u"2026/02/31"_s, .expected = held},
        // Not a whole date: no date, said as entered.
        {.text = u"2026-12"_s, .said = u"2026-12"_s, .notADate = true, .expected = held},
        {.text = u"-2026-12-14"_s, .said = u"-2026-12-14"_s, .notADate = true, .expected = held},
        {.text = u"2026/12/14/5"_s, .said = u"2026/12/14/5"_s, .notADate = true, .expected = held},
        {.text = u"明天"_s, .said = u"明天"_s, .notADate = true, .expected = held},
    };
    for (const Case &c : cases) {
        for (const Entered way : {Entered::CtrlV, Entered::ShiftInsert, Entered::Menu, Entered::InputMethod}) {
            for (const DateEntry entry : {DateEntry::Focused, DateEntry::ClickDay}) {
                SCOPED_TRACE((c.text + u" by "_s + QString::fromLatin1(jxc::test::enteredName(way)) + u" after "_s +
                              QString::fromLatin1(jxc::test::entryName(entry)))
                                 .toStdString());
                ASSERT_TRUE(active());
                field->setDate(held);
                told.clear();
                const QStringList said = jxc::test::messagesOf([&] {
                    jxc::test::typeDate(box, entry, QString());
                    jxc::test::enterText(box, way, c.text);
                });
                const QString refusal = c.notADate ? u"不是日期："_s : u"日期不存在："_s;
                EXPECT_EQ(said, c.said.isEmpty() ? QStringList() : QStringList{refusal + c.said});
                EXPECT_EQ(told, c.said.isEmpty() ? QList<QDate>{c.expected} : QList<QDate>());
                EXPECT_EQ(box->text(), UC_date::date_mstr(c.expected));
                box->clearFocus();
                EXPECT_EQ(field->date(), c.expected);
            }
        }
    }
}

// A date written with "-" or "." (or these mixed with "/") is the date written with "/", however it
// comes into the box. Typed key by key, the separators are one typing with the digits: the date is
// judged whole, and a refusal goes back to the date held before the typing began, nothing told on
// the way. Entered whole, it is read as the same keys typed: taken when the date exists, refused
// naming that date when it does not.
TEST_F(TypedDate, ADateWrittenWithAnySeparatorIsTheSameDate)
{
    using jxc::test::DateEntry;
    using jxc::test::Entered;
    const QDate held(2026, 12, 14);
    QList<QDate> told;
    QObject::connect(field, &UC_date::dateChanged, [&told](const QDate &date) { told << date; });
    struct Case {
        QString written;   // with "/"
        QString said = {}; // empty: taken
        QDate expected;
    };
    const QList<Case> cases{
        {.written = u"2027/01/05"_s, .expected = {2027, 1, 5}},
        {.written = u"2027/1/8"_s, .expected = {2027, 1, 8}},
        {.written = u"2024/02/29"_s, .expected = {2024, 2, 29}},
        {.written = u"2027/02/31"_s, .said = u"2027/02/31"_s, .expected = held},
        {.written = u"2027/13/01"_s, .said = u"2027/13/01"_s, .expected = held},
        {.written = u"26/12/14"_s, .said = u"0026/12/14"_s, .expected = held},
    };
    // Every "/" as itself, as "-", as ".", and the last one alone as "-".
    const auto spellings = [](const QString &written) {
        QString mixed = written;
        mixed[mixed.lastIndexOf(u'/')] = u'-';
        return QStringList{written, QString(written).replace(u'/', u'-'), QString(written).replace(u'/', u'.'), mixed};
    };
    const auto check = [&](const Case &c, const QString &how, const std::function<void()> &act) {
        SCOPED_TRACE(how.toStdString());
        ASSERT_TRUE(active());
        field->setDate(held);
        told.clear();
        const QStringList said = jxc::test::messagesOf([&] {
            act();
            box->clearFocus();
        });
        EXPECT_EQ(said, c.said.isEmpty() ? QStringList() : QStringList{u"日期不存在："_s + c.said});
        EXPECT_EQ(told, c.said.isEmpty() ? QList<QDate>{c.expected} : QList<QDate>());
        EXPECT_EQ(field->date(), c.expected);
        EXPECT_EQ(box->text(), UC_date::date_mstr(c.expected));
    };
    for (const Case &c : cases) {
        for (const QString &text : spellings(c.written)) {
            for (const DateEntry entry : {DateEntry::Focused, DateEntry::SelectAll})
                check(c, text + u" typed after "_s + QString::fromLatin1(jxc::test::entryName(entry)),
                      [&] { jxc::test::typeDate(box, entry, text); });
            for (const Entered way : {Entered::CtrlV, Entered::ShiftInsert, Entered::Menu, Entered::InputMethod,
                                      Entered::EditorText, Entered::EditorPaste})
                check(c, text + u" by "_s + QString::fromLatin1(jxc::test::enteredName(way)), [&] {
                    jxc::test::typeDate(box, DateEntry::Focused, QString());
                    jxc::test::enterText(box, way, text);
                });
        }
    }
}

// A date written with 年 月 日, blanks, a separator doubled or in full-width forms is the date written,
// typed key by key (the Chinese characters as keys or committed by an input method) as entered
// whole; one that does not exist is refused as such, and a text that is no date says so: typed,
// at the key that makes it none. Nothing is held on the way: a key never ends one typing and
// begins another in its place.
TEST_F(TypedDate, ADateWrittenWithYearMonthDayBlanksOrADoubledSeparatorIsThatDateOrNone)
{
    using namespace jxc::test;
    const QDate held(2026, 11, 20);
    QList<QDate> told;
    QObject::connect(field, &UC_date::dateChanged, [&told](const QDate &date) { told << date; });
    for (const WrittenDate &c : writtenDates()) {
        for (const Writing writing : Writings) {
            const bool typed = writing == Writing::Keys || writing == Writing::KeysAndInputMethod;
            for (const DateEntry entry : {DateEntry::Focused, DateEntry::ClickDay}) {
                if (!typed && entry != DateEntry::Focused)
                    continue;
                ASSERT_TRUE(active());
                field->setDate(held);
                told.clear();
                expectWritten(box, c, writing, entry);
                const DateOutcome &outcome = typed ? c.typed : c.entered;
                EXPECT_EQ(told, outcome.said.isEmpty() ? QList<QDate>{outcome.date} : QList<QDate>())
                    << c.text.toStdString() << " " << writingName(writing) << " after " << entryName(entry);
            }
        }
    }
}

// Typed, 年 and 月 end the year and the month as a "/" does, and a blank likewise; 日 ends the day,
// and so the typing. Each ends only the section it names: in another, the typing is no date.
TEST_F(TypedDate, YearMonthAndDayEndTheirSectionsAsTyped)
{
    using namespace jxc::test;
    const QDate held(2026, 11, 20);
    struct Case {
        DateEntry entry;
        QString keys;
        bool judged = false; // once typed, before the box is left
        QString said = {};   // empty: taken
        QDate expected = {};
    };
    const QList<Case> cases{
        {.entry = DateEntry::Focused, .keys = u"2027年12月"_s, .expected = {2027, 12, 20}},
        {.entry = DateEntry::Focused, .keys = u"2027年"_s, .expected = {2027, 11, 20}},
        {.entry = DateEntry::ClickMonth, .keys = u"3月"_s, .expected = {2026, 3, 20}},
        {.entry = DateEntry::ClickMonth, .keys = u"3 5"_s, .judged = true, .expected = {2026, 3, 5}},
        {.entry = DateEntry::ClickMonth, .keys = u"3月1日"_s, .judged = true, .expected = {2026, 3, 1}},
        {.entry = DateEntry::ClickDay, .keys = u"1日"_s, .judged = true, .expected = {2026, 11, 1}},
        {.entry = DateEntry::ClickDay, .keys = u"2日"_s, .judged = true, .expected = {2026, 11, 2}},
        {.entry = DateEntry::ClickMonth, .keys = u"3日"_s, .judged = true, .said = u"不是日期：3日"_s},
        {.entry = DateEntry::ClickDay, .keys = u"1月"_s, .judged = true, .said = u"不是日期：1月"_s},
        {.entry = DateEntry::Focused, .keys = u"2027年年"_s, .expected = {2027, 11, 20}},
        {.entry = DateEntry::Focused, .keys = u"年"_s, .expected = held},
    };
    QList<QDate> told;
    QObject::connect(field, &UC_date::dateChanged, [&told](const QDate &date) { told << date; });
    for (const Case &c : cases) {
        for (const Typed typed : {Typed::Keys, Typed::InputMethod}) {
            SCOPED_TRACE((c.keys + (typed == Typed::Keys ? u" typed"_s : u" through an input method"_s) + u" after "_s +
                          QString::fromLatin1(entryName(c.entry)))
                             .toStdString());
            ASSERT_TRUE(active());
            field->setDate(held);
            told.clear();
            const QDate expected = c.said.isEmpty() ? c.expected : held;
            const bool changes = expected != held;
            const QStringList said = messagesOf([&] {
                typeDate(box, c.entry, QString());
                typeUntilSaid(box, c.keys, typed);
                EXPECT_EQ(told, c.judged && changes ? QList<QDate>{expected} : QList<QDate>());
                box->clearFocus();
            });
            EXPECT_EQ(said, c.said.isEmpty() ? QStringList() : QStringList{c.said});
            EXPECT_EQ(told, changes ? QList<QDate>{expected} : QList<QDate>());
            EXPECT_EQ(field->date(), expected);
            EXPECT_EQ(box->text(), UC_date::date_mstr(expected));
        }
    }
}

// A correction is judged as the box shows it: Backspace takes the last key of a typing back, and
// a date corrected into one that does not exist is refused as the box is left, never held as
// another; one corrected into a date that exists is that date.
TEST_F(TypedDate, ACorrectedDateIsJudgedAsShown)
{
    using jxc::test::DateEntry;
    struct Case {
        QDate held;
        DateEntry entry;
        QString keys;      // "\b" Backspace, "\x7f" Delete
        QString shown;     // before the box is left
        QString said = {}; // empty: taken
        QDate expected;
    };
    const QList<Case> cases{
        {.held = {2026, 11, 4},
         .entry = DateEntry::ClickDay,
         .keys = u"31\b"_s,
         .shown = u"2026/11/3"_s,
         .expected = {2026, 11, 3}},
        {.held = {2026, 11, 4},
         .entry = DateEntry::ClickDay,
         .keys = u"31\b0"_s,
         .shown = u"2026/11/30"_s,
         .expected = {2026, 11, 30}},
        {.held = {2026, 11, 4},
         .entry = DateEntry::ClickDay,
         .keys = u"31\b\b"_s,
         .shown = u"2026/11/04"_s,
         .expected = {2026, 11, 4}},
        {.held = {2026, 11, 4},
         .entry = DateEntry::Focused,
         .keys = u"2026/02/3\b\b"_s,
         .shown = u"2026/02/04"_s,
         .expected = {2026, 2, 4}},
        // The month's first digit deleted from 2026/12/31.
        {.held = {2026, 12, 31},
         .entry = DateEntry::ClickMonth,
         .keys = u"\b"_s,
         .shown = u"2026/2/31"_s,
         .said = u"2026/02/31"_s,
         .expected = {2026, 12, 31}},
        {.held = {2026, 12, 31},
         .entry = DateEntry::ClickMonth,
         .keys = u"\x7f"_s,
         .shown = u"2026/1/31"_s,
         .expected = {2026, 1, 31}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString(c.keys).replace(u'\b', u'<').replace(u'\x7f', u'>') + u" after "_s +
                      QString::fromLatin1(jxc::test::entryName(c.entry)) + u" on "_s + UC_date::date_mstr(c.held))
                         .toStdString());
        ASSERT_TRUE(active());
        field->setDate(c.held);
        const QStringList said = jxc::test::messagesOf([&] {
            jxc::test::typeDate(box, c.entry, QString());
            jxc::test::typeKeys(box, c.keys);
            EXPECT_EQ(box->text(), c.shown);
            box->clearFocus();
        });
        EXPECT_EQ(said, c.said.isEmpty() ? QStringList() : QStringList{u"日期不存在："_s + c.said});
        EXPECT_EQ(field->date(), c.expected);
        EXPECT_EQ(box->text(), UC_date::date_mstr(c.expected));
    }
}

// Alt with an arrow opens the calendar or does nothing: it never moves the date; the arrows alone
// step the section the box shows selected.
TEST_F(TypedDate, AltWithAnArrowNeverChangesTheDate)
{
    const QDate start(2026, 1, 5);
    const std::pair<QDateTimeEdit::Section, const char *> sections[]{{QDateTimeEdit::YearSection, "year"},
                                                                     {QDateTimeEdit::MonthSection, "month"},
                                                                     {QDateTimeEdit::DaySection, "day"}};
    for (const auto &[section, sectionName] : sections) {
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
            SCOPED_TRACE(QKeySequence(QKeyCombination(Qt::AltModifier, key)).toString().toStdString() + " in the " +
                         sectionName);
            field->setDate(start);
            box->setFocus(Qt::TabFocusReason);
            box->setSelectedSection(section);
            QTest::keyClick(box, key, Qt::AltModifier);
            EXPECT_EQ(field->date(), start);
            EXPECT_EQ(jxc::test::calendarShown(box), key == Qt::Key_Down);
            if (jxc::test::calendarShown(box)) {
                EXPECT_EQ(box->calendarWidget()->selectedDate(), start);
                QTest::keyClick(box->calendarWidget(), Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([this] { return !jxc::test::calendarShown(box); }));
                EXPECT_EQ(field->date(), start);
            }
        }
    }
    // The arrows alone step the selected section, in sight.
    field->setDate(start);
    box->setFocus(Qt::TabFocusReason);
    box->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(field->date(), QDate(2026, 1, 6));
}

TEST(DateFields, PeriodFieldOffersYearAndTwoDigitPeriod)
{
    AppState state;
    state.Str_CurNd = u"2004"_s;
    state.Str_CurQj = u"09"_s;
    UC_DateQJ qj(state);
    EXPECT_EQ(qj.Text1()->text(), u"2004"_s);
    EXPECT_EQ(qj.Text2()->text(), u"9"_s);
    EXPECT_EQ(qj.str_kjq, u"200409"_s);
    qj.Text2()->setText(u"12"_s);
    EXPECT_EQ(qj.str_kjq, u"200412"_s);
    qj.Text2()->setText(QString());
    EXPECT_EQ(qj.str_kjq, u"200400"_s);
    qj.Text2()->setText(u"9"_s);
    qj.Text1()->setText(u"2004 "_s); // a year change keeps the blank …
    EXPECT_EQ(qj.str_kjq, u"2004 09"_s);
    qj.Text2()->setText(u"3"_s); // … a period change drops it
    EXPECT_EQ(qj.str_kjq, u"200403"_s);
    qj.Text2()->setText(u"123"_s);
    EXPECT_EQ(qj.str_kjq, u"2004123"_s);
    qj.Text2()->setText(u"99"_s);
    qj.UpDown2()->stepBy(1); // the period stays within 1 to 99
    EXPECT_EQ(qj.Text2()->text(), u"99"_s);
    qj.UpDown1()->stepBy(1);
    EXPECT_EQ(qj.str_kjq, u"200599"_s);
}

TEST(Banners, RecordCounterShowsZeroUntilWritten)
{
    UCShowPage page;
    EXPECT_EQ(page.UPageCur(), 0);
    EXPECT_EQ(page.UPageSum(), 0);
    page.setUPageCur(4);
    page.setUPageSum(11);
    EXPECT_EQ(page.LabelPageCur()->text(), u"4"_s);
    EXPECT_EQ(page.UPageSum(), 11);

    // Six-digit numbers of a large file are shown whole, each within the counter.
    page.setUPageCur(123456);
    page.setUPageSum(654321);
    for (QLabel *number : {page.LabelPageCur(), page.LabelPageSum()}) {
        EXPECT_GE(number->width(), number->fontMetrics().horizontalAdvance(number->text()))
            << number->text().toStdString();
        EXPECT_LE(number->geometry().right(), page.width());
    }
    EXPECT_LT(page.LabelPageCur()->geometry().right(), page.LabelPageSum()->geometry().left());
    EXPECT_EQ(page.UPageCur(), 123456);

    UCGraphview view;
    view.setStr_Label1(u"职员档案管理"_s);
    view.setDH(u"XS0000001"_s);
    EXPECT_EQ(view.Str_Label1(), u"职员档案管理"_s);
    EXPECT_EQ(view.DH(), u"XS0000001"_s);
    EXPECT_EQ(stoneTexture().size(), QSize(1175, 100));
}

} // namespace

// Control characters typed or pasted into a one-line box are dropped as they arrive, once the
// box has had the focus under the application's guard; a box with its own validator keeps it.
TEST(TextBoxGuard, DropsControlCharactersTypedOrPastedIntoABox)
{
    const QChar nul(0);
    TextBoxGuard guard;
    qApp->installEventFilter(&guard);
    QLineEdit box;
    QLineEdit numbers;
    auto *own = new QIntValidator(&numbers);
    numbers.setValidator(own);
    for (QLineEdit *b : {&box, &numbers}) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(b, &in);
    }
    qApp->removeEventFilter(&guard);

    box.insert(u"G0"_s + nul + u"0001"_s); // a paste
    EXPECT_EQ(box.text(), u"G00001"_s);
    EXPECT_EQ(box.cursorPosition(), 6);
    box.insert(QString(QChar(0x1b)) + u"x\t"_s);
    EXPECT_EQ(box.text(), u"G00001x"_s);
    QTest::keyClicks(&box, u"-9"_s);
    EXPECT_EQ(box.text(), u"G00001x-9"_s);
    EXPECT_EQ(numbers.validator(), own);
}
