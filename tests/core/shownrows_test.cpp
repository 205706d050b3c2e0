#include "core/database.h"
#include "core/recordchanged.h"
#include "core/shownrows.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// The templates of one type, as a window would show them.
const QString kRead = q("SELECT XH, PrintSM, PrintName FROM SysFzDjPrint WHERE QZ = ? ORDER BY PrintName");

void putTemplates(Database &db)
{
    db.exec(q("DELETE FROM SysFzDjPrint"));
    db.exec(q("INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('XS', 0, '', 'a.rpt')"));
    db.exec(q("INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('XS', 1, '二联', 'b.rpt')"));
}

} // namespace

// One workstation reads the rows; another stores something, or nothing, meanwhile. Only a change
// of the rows read counts: a value, NULL for an empty text, a row more or fewer.
TEST(ShownRows, TellsWhetherTheRowsReadWereStoredAgainDifferently)
{
    struct Case {
        const char *elsewhere; // what the other workstation stores; nothing when empty
        bool changed;
    };
    const Case cases[] = {
        {"", false},
        {"UPDATE SysFzDjPrint SET PrintSM = PrintSM, XH = XH", false},
        {"INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('JH', 0, '进货', 'a.rpt')", false},
        {"UPDATE SysFzDjPrint SET PrintSM = '三联' WHERE PrintName = 'b.rpt'", true},
        {"UPDATE SysFzDjPrint SET XH = 2 WHERE PrintName = 'a.rpt'", true},
        {"UPDATE SysFzDjPrint SET PrintSM = NULL WHERE PrintName = 'a.rpt'", true},
        {"INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('XS', 2, '', 'c.rpt')", true},
        {"DELETE FROM SysFzDjPrint WHERE PrintName = 'b.rpt'", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elsewhere);
        test::TempDb t;
        putTemplates(t.db());
        ShownRows shown;
        const Rows rows = ShownRows::select(t.db(), kRead, {q("XS")}, &shown);
        ASSERT_EQ(rows.size(), 2);
        ASSERT_TRUE(shown.isShown());
        EXPECT_EQ(shown.rows().size(), 2);

        const std::unique_ptr<Database> other = t.openAnother();
        if (*c.elsewhere)
            other->exec(q(c.elsewhere));

        Transaction tx(t.db());
        EXPECT_EQ(shown.changed(t.db()), c.changed);
        if (c.changed) {
            try {
                shown.refuseChanged(t.db());
                ADD_FAILURE() << "no refusal";
            } catch (const RecordChanged &e) {
                EXPECT_EQ(e.text(), q("记录已被其他工作站修改，未能保存，现显示已保存的内容"));
            }
        } else {
            EXPECT_NO_THROW(shown.refuseChanged(t.db()));
        }
        // Read again, the rows are as stored now: nothing has changed since.
        EXPECT_FALSE(shown.readAgain(t.db()).changed(t.db()));
    }
}

TEST(ShownRows, NothingShownComparesNothing)
{
    test::TempDb t;
    putTemplates(t.db());
    const ShownRows none;
    EXPECT_FALSE(none.isShown());
    t.db().exec(q("DELETE FROM SysFzDjPrint"));
    EXPECT_FALSE(none.changed(t.db()));
    EXPECT_NO_THROW(none.refuseChanged(t.db()));
    EXPECT_FALSE(none.readAgain(t.db()).isShown());
    // A read without a place to keep it keeps nothing.
    EXPECT_TRUE(ShownRows::select(t.db(), kRead, {q("XS")}, nullptr).isEmpty());
}
