#include "reports/reportcriteria.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;

TEST(ReportCriteria, Defaults)
{
    ReportCriteria c;
    c.from = QDate(2004, 9, 1);
    c.to = QDate(2004, 9, 30);
    const ReportRequest r = MakeWhereSql(ReportFamily::sales(), c);
    EXPECT_EQ(r.Str_WhereSql.text(), u" "_s + u" (((Xs_xsd.KPRQ) Between  #2004/09/01# And #2004/09/30# ))"_s +
                                         u" AND (Xs_xsd.XSZT) = 1 "_s + u" AND (Xs_xsd.XSLB) = 0 "_s);
}
