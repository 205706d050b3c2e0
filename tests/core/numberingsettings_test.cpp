/*
 * Tests NumberingSettingsService, which reads and rewrites the SysFzBh prefix rows shown in the
 * numbering window. The fixture runs Ini_SysXx on a fresh app before the service is used.
 * applySystemValues sets every row's prefix and counter from a system prefix and number. saveRow
 * stores one row, passing the ShownRows copy the window keeps, and refuses bad input before
 * writing. reinitialise resets all rows. GetCurBH confirms the next document code after each
 * change.
 */
#include "core/appstate.h"
#include "core/numbering.h"
#include "core/numberingsettings.h"
#include "core/settingscache.h"
#include "core/shownrows.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;

namespace {

class NumberingWindowRules : public ::testing::Test {
protected:
    // Runs Ini_SysXx on the app state before each test, ahead of any service call.
    void SetUp() override { Ini_SysXx(app.state()); }
    // Reads the system prefix straight from SYSFZXX, to compare with what the service reports;
    // const_cast is needed because db() is called through a const member.
    QString sysText() const
    {
        return const_cast<test::TempApp &>(app)
            .db()
            .scalar(QStringLiteral("SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = ?"), {QStringLiteral("系统识别")})
            .toString();
    }
    test::TempApp app;
    // Declared after app, so member order guarantees app's state exists when the service is built
    // from it.
    NumberingSettingsService svc{app.state()};
};

} // namespace

TEST_F(NumberingWindowRules, SystemValuesRewriteEveryRow)
{
    // The prefix " A " is trimmed to A for each row name, so XS becomes AXS, and counter 100 makes
    // the XS preview 101.
    svc.applySystemValues(QStringLiteral(" A "), QStringLiteral("100"));
    const auto rows = svc.rows();
    ASSERT_EQ(rows.size(), 10);
    for (const NumberingRow &r : rows) {
        EXPECT_EQ(r.QZMC, QStringLiteral("A") + r.QZ);
        EXPECT_EQ(r.BHZ, 100);
    }
    EXPECT_EQ(GetCurBH(app.db(), QStringLiteral("XS")), QStringLiteral("AXS0000101"));
    // The stored system text keeps the spaces as typed, unlike the row names.
    EXPECT_EQ(sysText(), QStringLiteral(" A "));
    EXPECT_EQ(svc.systemPrefix(), QStringLiteral(" A ")) << "the cached row follows";

    svc.applySystemValues(QStringLiteral("   "), QString());
    for (const NumberingRow &r : svc.rows()) {
        EXPECT_EQ(r.QZMC, r.QZ);
        EXPECT_EQ(r.BHZ, 0) << "an empty system number counts as 0";
    }
    EXPECT_EQ(sysText(), QStringLiteral(" "));
    EXPECT_EQ(svc.systemPrefix(), QString());

    // "12a" is read as its leading digits, 12.
    svc.applySystemValues(QString(), QStringLiteral("12a"));
    EXPECT_EQ(svc.row(QStringLiteral("KH"))->BHZ, 12);
}

TEST_F(NumberingWindowRules, SaveRowStoresStartLessOneAndRefusesAFractionalCurrentValue)
{
    const QString xs = QStringLiteral("XS");
    ShownRows shown; // as the window keeps the row it shows; each save keeps the row as stored
    svc.row(xs, &shown);
    // Start value 1 is stored as QCZ 0 (start less one) and current value 41 as BHZ, so the
    // preview is the typed prefix plus 42.
    svc.saveRow(xs, QStringLiteral(" XS-"), QStringLiteral("1"), QStringLiteral("41"), shown);
    auto r = svc.row(xs);
    EXPECT_EQ(r->QZMC, QStringLiteral(" XS-")) << "the prefix is stored as typed";
    EXPECT_EQ(r->QCZ, 0);
    EXPECT_EQ(r->BHZ, 41);
    EXPECT_EQ(GetCurBH(app.db(), xs), QStringLiteral(" XS-0000042"));

    svc.saveRow(xs, QStringLiteral("XS"), QString(), QStringLiteral(" 7 "), shown);
    EXPECT_EQ(svc.row(xs)->QCZ, -1) << "an empty start value is 0";
    // The start "12a" reads as 12 and is stored as 11, while the current value 7 is accepted.
    svc.saveRow(xs, QStringLiteral("XS"), QStringLiteral("12a"), QStringLiteral("7"), shown);
    EXPECT_EQ(svc.row(xs)->QCZ, 11);

    // Fractional, non-numeric, empty and eleven-digit current values each throw
    // NumberingInputError, and the row keeps its earlier prefix and counter.
    for (const QString &bad :
         {QStringLiteral("12.5"), QStringLiteral("12a"), QString(), QStringLiteral("99999999999")}) {
        EXPECT_THROW(svc.saveRow(xs, QStringLiteral("NEW"), QStringLiteral("5"), bad, shown), NumberingInputError)
            << bad.toStdString();
        r = svc.row(xs);
        EXPECT_EQ(r->QZMC, QStringLiteral("XS")) << "nothing of a refused save is stored";
        EXPECT_EQ(r->BHZ, 7);
    }
}

TEST_F(NumberingWindowRules, ReinitialiseResetsPrefixAndCounter)
{
    // Each row has its own ShownRows, because saveRow is given the copy shown for that row.
    ShownRows jh;
    ShownRows sk;
    svc.row(QStringLiteral("JH"), &jh);
    svc.row(QStringLiteral("SK"), &sk);
    svc.saveRow(QStringLiteral("JH"), QStringLiteral("P-"), QStringLiteral("1"), QStringLiteral("55"), jh);
    svc.saveRow(QStringLiteral("SK"), QStringLiteral("R-"), QStringLiteral("501"), QStringLiteral("900"), sk);
    // Every name goes back to its code and every counter to QCZ: JH (start 1, QCZ 0) previews 1
    // and SK (start 501, QCZ 500) previews 501.
    svc.reinitialise();
    for (const NumberingRow &r : svc.rows()) {
        EXPECT_EQ(r.QZMC, r.QZ);
        EXPECT_EQ(r.BHZ, r.QCZ);
    }
    EXPECT_EQ(GetCurBH(app.db(), QStringLiteral("JH")), QStringLiteral("JH0000001"));
    EXPECT_EQ(GetCurBH(app.db(), QStringLiteral("SK")), QStringLiteral("SK0000501"));
}

TEST_F(NumberingWindowRules, RowsAreOrderedByCategoryNameAndCode)
{
    const auto rows = svc.rows();
    // Only the category order is checked here; the order within a category is tested below.
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].LB, rows[i].LB);
    EXPECT_FALSE(svc.row(QStringLiteral("xs")).has_value()) << "codes match exactly";
}

// Within a category a row without a name comes first, then the names in the file's text order,
// on either engine.
TEST_F(NumberingWindowRules, RowsWithoutANameComeFirstInTheirCategory)
{
    const QVariant none;
    for (const QVariantList &row :
         {QVariantList{QStringLiteral("N1"), QStringLiteral("张")},
          QVariantList{QStringLiteral("N2"), QStringLiteral("b")}, QVariantList{QStringLiteral("N3"), none},
          QVariantList{QStringLiteral("N4"), QStringLiteral("A")}})
        app.db().exec(QStringLiteral("INSERT INTO SysFzBh (LB, QZ, BHMC) VALUES (9, ?, ?)"), row);
    QStringList codes;
    // Only category 9 is compared, so seeded rows cannot change the result.
    for (const NumberingRow &r : svc.rows())
        if (r.LB == 9)
            codes << r.QZ;
    // N3 has a NULL name, so it comes first; then "A" sorts before lower-case "b", and both before
    // the Chinese name.
    EXPECT_EQ(codes,
              QStringList({QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("N2"), QStringLiteral("N1")}));
}
