/*
 * Drives the document-number window FrmFz_DJBH through its own widgets and checks both what the
 * widgets show and what lands in the SysFzBh table behind them. Each test gets a fresh TempApp
 * database and a shown window from the fixture. Mouse clicks or arrow keys on the tree pick a row,
 * and the set button switches between browsing and editing that row. counter and GetCurBH read
 * back what was stored. nodeOf assumes the tree lists rows in the same LB, BHMC, QZ order as its
 * query, which is how a row code becomes a node index.
 */
#include "core/appstate.h"
#include "core/numbering.h"
#include "core/settingscache.h"
#include "core/ui/frmfz_djbh.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

class NumberingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ini_SysXx runs on the shared state before the window is built, so the window is
        // constructed against that state.
        Ini_SysXx(app.state());
        win = new FrmFz_DJBH(app.state());
        // The window is shown so that visualItemRect and the simulated clicks work on laid-out
        // item positions.
        win->show();
    }
    // win is a QPointer, so if a test has already let the window destroy itself the pointer is
    // null and this delete does nothing.
    void TearDown() override { delete win; }

    void clickNode(int i)
    {
        QTreeWidgetItem *item = win->tree->topLevelItem(i);
        const QRect r = win->tree->visualItemRect(item);
        // visualItemRect gives viewport coordinates, which is why the click goes to the viewport
        // and not to the tree widget itself.
        QTest::mouseClick(win->tree->viewport(), Qt::LeftButton, {}, r.center());
    }
    qint64 counter(const QString &qz)
    {
        return app.db().scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = ?"), {qz}).toLongLong();
    }
    // Index of the node of a type code, by the window's order (LB, BHMC, QZ).
    int nodeOf(const QString &qz)
    {
        const auto rows = app.db().select(QStringLiteral("SELECT QZ FROM SysFzBh ORDER BY LB, BHMC, QZ"));
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value(0).toString() == qz)
                return i;
        // -1 means the code has no row, and the test would then click no real node.
        return -1;
    }

    test::TempApp app;
    QPointer<FrmFz_DJBH> win;
};

} // namespace

TEST_F(NumberingWindow, OpensOnTheFirstRowWithTheBoxesLocked)
{
    EXPECT_EQ(win->windowTitle(), QStringLiteral("单据编号设定"));
    // The fixture database holds ten numbering rows, one per tree node.
    EXPECT_EQ(win->tree->topLevelItemCount(), 10);
    // The frame title is the one-based node number, a dot and a space, then the node's text.
    EXPECT_EQ(win->frame->title(), QStringLiteral("1. ") + win->tree->topLevelItem(0)->text(0));
    EXPECT_FALSE(win->prefixBox->isEnabled());
    EXPECT_EQ(win->setButton->text(), QStringLiteral("设置"));
    EXPECT_TRUE(win->systemPrefixBox->isEnabled());
    EXPECT_TRUE(win->systemPrefixBox->text().isEmpty()) << "the shipped prefix is one blank";
    EXPECT_TRUE(win->systemNumberBox->text().isEmpty());

    clickNode(2);
    EXPECT_EQ(win->frame->title(), QStringLiteral("3. ") + win->tree->topLevelItem(2)->text(0));
    EXPECT_EQ(win->startBox->text(), QStringLiteral("1"));
    EXPECT_EQ(win->currentBox->text(), QStringLiteral("0"));
}

TEST_F(NumberingWindow, SetThenSaveWritesTheShownRow)
{
    const int node = nodeOf(QStringLiteral("XS"));
    clickNode(node);
    win->setButton->click();
    // While editing, the caption changes to 保存 and the value boxes unlock.
    EXPECT_TRUE(win->currentBox->isEnabled());
    EXPECT_EQ(win->setButton->text(), QStringLiteral("保存"));
    win->prefixBox->setText(QStringLiteral("S-"));
    win->startBox->setText(QStringLiteral("1"));

    // A current value that is not a whole number is refused and nothing is stored.
    QStringList said;
    // A refused value raises a modal message box that would block click(). This timer polls every
    // 5 ms, records the box text and presses Ok so the test can go on.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            said << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(5);
    win->currentBox->setText(QStringLiteral("41.5"));
    win->setButton->click();
    EXPECT_EQ(said.size(), 1);
    EXPECT_EQ(win->setButton->text(), QStringLiteral("保存"));
    // Nothing was stored: the counter is still 0, so the next number is the code followed by 1
    // padded to seven digits.
    EXPECT_EQ(GetCurBH(app.db(), QStringLiteral("XS")), QStringLiteral("XS0000001"));

    win->currentBox->setText(QStringLiteral("41"));
    win->setButton->click();
    EXPECT_EQ(win->setButton->text(), QStringLiteral("设置"));
    EXPECT_FALSE(win->currentBox->isEnabled());
    // Saving prefix S- with current value 41 makes the next number 42, which gives S-0000042.
    EXPECT_EQ(GetCurBH(app.db(), QStringLiteral("XS")), QStringLiteral("S-0000042"));

    // Typed and unsaved values are dropped when a node is shown again.
    win->setButton->click();
    win->currentBox->setText(QStringLiteral("999"));
    clickNode(node);
    // The box shows the stored 41 again, not the unsaved 999.
    EXPECT_EQ(win->currentBox->text(), QStringLiteral("41"));
    EXPECT_EQ(counter(QStringLiteral("XS")), 41);
}

TEST_F(NumberingWindow, ArrowKeysInTheTreeShowTheRowAsAClickDoes)
{
    // These are the rows in the same order as the tree, so prefixes.at(node) is the prefix that
    // node should load.
    const auto prefixes = app.db().select(QStringLiteral("SELECT QZMC FROM SysFzBh ORDER BY LB, BHMC, QZ"));
    const auto shows = [&](int node) {
        SCOPED_TRACE(node);
        EXPECT_EQ(win->tree->currentItem(), win->tree->topLevelItem(node));
        EXPECT_EQ(win->frame->title(),
                  QStringLiteral("%1. %2").arg(node + 1).arg(win->tree->topLevelItem(node)->text(0)));
        EXPECT_EQ(win->prefixBox->text(), prefixes.at(node).value(0).toString());
    };
    win->setButton->click();
    // Edit mode is entered and a value is typed, so the key press below must discard both.
    win->currentBox->setText(QStringLiteral("999"));
    win->tree->setFocus();
    QTest::keyClick(win->tree, Qt::Key_Down);
    shows(1);
    // Typed and unsaved values are dropped, as with a click.
    EXPECT_EQ(win->currentBox->text(), QStringLiteral("0"));
    EXPECT_FALSE(win->currentBox->isEnabled());
    EXPECT_EQ(win->setButton->text(), QStringLiteral("设置"));
    QTest::keyClick(win->tree, Qt::Key_Down);
    shows(2);
    QTest::keyClick(win->tree, Qt::Key_Up);
    shows(1);

    // The row shown is the one the button saves.
    const int xs = nodeOf(QStringLiteral("XS"));
    QTest::keyClick(win->tree, Qt::Key_End);
    // From the last node, one Up press per node above xs lands exactly on xs.
    for (int node = win->tree->topLevelItemCount() - 1; node > xs; --node)
        QTest::keyClick(win->tree, Qt::Key_Up);
    shows(xs);
    win->setButton->click();
    win->currentBox->setText(QStringLiteral("41"));
    win->setButton->click();
    // Only the row reached by keyboard, XS, received the saved value.
    EXPECT_EQ(counter(QStringLiteral("XS")), 41);
}

TEST_F(NumberingWindow, SystemValuesAndReinitialiseRewriteAllRows)
{
    clickNode(4);
    win->systemPrefixBox->setText(QStringLiteral(" A "));
    win->systemNumberBox->setText(QStringLiteral("100"));
    win->applyButton->click();
    // The system prefix is applied trimmed and in front of each code, and the counter becomes 100,
    // so XS's next number is A, XS, then 101 padded to seven digits.
    EXPECT_EQ(GetCurBH(app.db(), QStringLiteral("XS")), QStringLiteral("AXS0000101"));
    EXPECT_TRUE(win->frame->title().startsWith(QStringLiteral("1. "))) << "node 1 is shown again";
    EXPECT_EQ(win->currentBox->text(), QStringLiteral("100"));

    // A new instance shows the stored system prefix.
    FrmFz_DJBH other(app.state());
    // The stored system prefix keeps its spaces as typed, even though it was trimmed when it was
    // applied.
    EXPECT_EQ(other.systemPrefixBox->text(), QStringLiteral(" A "));

    win->reinitButton->click();
    EXPECT_EQ(GetCurBH(app.db(), QStringLiteral("XS")), QStringLiteral("XS0000001"));
    EXPECT_EQ(win->currentBox->text(), QStringLiteral("0"));

    win->exitButton->click();
    // The exit button leaves the window to a deferred delete, so posted deletes are flushed before
    // the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(win.isNull());
}
