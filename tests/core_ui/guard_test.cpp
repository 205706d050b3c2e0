// The program's one guard: an exception escaping a window's slot is said by its kind and the
// program goes on.
#include "core/currency.h"
#include "core/database.h"
#include "core/ui/frmfzgsxx.h"

#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

TEST(ProgramGuard, AnExceptionOutOfASlotIsSaidByItsKindAndTheWindowStaysAsItWas)
{
    const jxc::DbError busy = jxc::DbError(jxc::DbErrorKind::Locked, jxc::dbErrorMessage(jxc::DbErrorKind::Locked));
    struct Row {
        const char *what;
        std::function<void()> raise;
        QString text;
    };
    const Row rows[] = {
        {"database", [&] { throw busy; }, u"数据库正忙，请稍后再试"_s},
        {"amount", [] { throw jxc::CurrencyOverflow(); }, u"金额超出范围"_s},
        {"other", [] { throw std::logic_error("no current row"); }, u"程序内部错误\n详细信息：no current row"_s},
        {"not a std::exception", [] { throw 7; }, u"程序内部错误"_s},
    };
    jxc::test::TempApp app;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        jxc::Frmfzgsxx window(app.state());
        window.show();
        window.Text1(0)->setText(u"衡川商贸"_s);
        // A slot of one of the window's boxes that fails past every catch of the window.
        QMetaObject::Connection failing = QObject::connect(window.Text1(1), &QLineEdit::textEdited, r.raise);
        jxc::test::SeenMessage said;
        jxc::test::recordNextMessage(said);
        QTest::keyClick(window.Text1(1), Qt::Key_X);
        EXPECT_EQ(said.text, r.text);
        EXPECT_EQ(said.icon, QMessageBox::Critical);
        // Still there and still answering.
        QObject::disconnect(failing);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.Text1(0)->text(), u"衡川商贸"_s);
    }
}
