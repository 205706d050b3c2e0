#pragma once

// Checks on the report window frame that the tests of every report window share.

#include "output/ui/reportgridview.h"
#include "output/ui/reportwindow.h"
#include "output/ui/ucpageout.h"

#include <QAction>

#include <gtest/gtest.h>

namespace jxc::test {

// What a report window holds after a fill that failed: nothing to show, print or export.
inline void expectNoReport(ReportWindow &w)
{
    EXPECT_EQ(w.grid().rows(), 0);
    EXPECT_EQ(w.MSFlexGrid1()->model()->rowCount(), 0);
    EXPECT_EQ(w.UCPageOut1()->GridPage, nullptr);
    for (const char *key : {"Prt", "Pview", "PExcel", "PWord"})
        EXPECT_FALSE(w.UCPageOut1()->toolAction(QString::fromLatin1(key))->isEnabled()) << key;
}

} // namespace jxc::test
