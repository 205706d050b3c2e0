/*
 * Checks the splash window frmfzSplash: its version label, its fixed size and its lack of a title
 * bar. A click on the picture or any key closes and destroys it, while clicks on the bottom strip
 * or the version label leave it open.
 */
#include "core/ui/frmfzsplash.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;

TEST(Splash, ShowsTheVersionWithoutATitleBar)
{
    auto *splash = new frmfzSplash;
    EXPECT_EQ(splash->Label3->text(), QStringLiteral("版本号：5.0.2"));
    EXPECT_EQ(splash->size(), QSize(582, 287));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    // This splash was never shown, so it is deleted directly rather than through a close.
    delete splash;
}

TEST(Splash, ClickOnThePictureOrAKeyClosesItButNotTheStrip)
{
    QPointer<frmfzSplash> splash = new frmfzSplash;
    splash->show();
    // This click lands five pixels above the bottom edge, on the strip, which must not close the
    // splash.
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(splash->width() / 2, splash->height() - 5));
    QTest::mouseClick(splash->Label3, Qt::LeftButton);
    EXPECT_TRUE(splash->isVisible()) << "the strip and the version label do not close it";
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(40, 40));
    // Closing ends in a deferred delete, so posted deletes are flushed before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());

    splash = new frmfzSplash;
    splash->show();
    QTest::keyClick(splash, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}
