#include "core/fonts.h"
#include "core/ui/guardedapplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As in the program: an exception out of a slot is said, not the end of the test program.
    jxc::GuardedApplication app(argc, argv);
    jxc::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
