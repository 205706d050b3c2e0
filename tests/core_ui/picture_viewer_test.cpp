/*
 * Checks the picture viewer FrmfzPhto in two ways. setPicturePath shows a loadable image at its
 * natural size and shows nothing for any other path, including the program's own open database
 * files. showPicture opens a frameless window that any key or mouse click closes.
 */
#include "core/ui/frmfzphto.h"

#include "support/testsupport.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using jxc::FrmfzPhto;

TEST(PictureViewer, ShowsLoadablePicturesAtTheirOwnSizeAndNothingElse)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(u"goods.png"_s);
    // This builds one real 40 by 30 PNG and one .jpg file that holds text, so the cases cover a
    // good image and a bad one.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(good));
    const QString broken = dir.filePath(u"broken.jpg"_s);
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();

    struct Case {
        QString path;
        QSize picture; // empty: the box stays empty
    };
    // Only the real PNG yields a picture; the empty path, a single blank, a missing file, the
    // broken file and a directory all leave the label empty.
    const Case cases[] = {
        {good, QSize(40, 30)}, {QString(), QSize()},  {u" "_s, QSize()}, {dir.filePath(u"missing.png"_s), QSize()},
        {broken, QSize()},     {dir.path(), QSize()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FrmfzPhto viewer;
        // Loading the good image first proves that a failing path also clears the earlier picture,
        // rather than merely never setting one.
        viewer.setPicturePath(good);
        viewer.setPicturePath(c.path); // a new path replaces what was shown
        // A null pixmap reports size 0 by 0, which is what the cases with an invalid QSize expect.
        EXPECT_EQ(viewer.Picture1->pixmap().size(), c.picture.isValid() ? c.picture : QSize(0, 0));
        EXPECT_EQ(viewer.Picture1->pixmap().isNull(), !c.picture.isValid());
    }
}

// The database file, or its log, named as the picture is never read: the program keeps its locks.
TEST(PictureViewer, ShowsNothingForTheOpenDatabaseFiles)
{
    // Only the file-based engine keeps database files under lock, so there is nothing to check on
    // a server engine.
    if (jxc::test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    jxc::test::TempDb t;
    for (const QString &name : jxc::test::databaseFileNames(t.path())) {
        SCOPED_TRACE(name.toStdString());
        FrmfzPhto viewer;
        viewer.setPicturePath(name);
        EXPECT_TRUE(viewer.Picture1->pixmap().isNull());
        // Trying to load the file as a picture must not disturb the locks the open database holds.
        EXPECT_TRUE(jxc::test::holdsDatabaseLocks(t.path()));
    }
}

TEST(PictureViewer, FillsTheScreenAndAnyKeyOrClickClosesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"p.png"_s);
    QImage(20, 20, QImage::Format_RGB32).save(path);

    // Each viewer is created on the heap and watched through a QPointer, because closing it ends
    // in a deferred delete.
    auto open = [&path] {
        auto *v = new FrmfzPhto;
        v->showPicture(path);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
        return QPointer<FrmfzPhto>(v);
    };
    QPointer<FrmfzPhto> v = open();
    EXPECT_EQ(v->windowTitle(), u"图片"_s);
    EXPECT_TRUE(v->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(v->Picture1->size(), v->size()) << "the box follows the window";
    EXPECT_EQ(v->Picture1->pos(), QPoint(5, 3));

    // A fresh viewer is opened for each key, while v stays open until the mouse click at the end.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_A}) {
        QPointer<FrmfzPhto> w = open();
        QTest::keyClick(w.data(), key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << key;
    }
    QTest::mouseClick(v->Picture1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
}
