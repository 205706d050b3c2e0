#include "output/ui/frmfzprintv.h"
#include "output/ui/pagepicture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// Plays the owner of the preview: draws a blank page of the given size for every page asked
// for, records which, and gives the page counts on every call as the grid layout does.
struct Owner {
    FrmfzPrintV view;
    QList<int> drawn;
    int across = 1;
    int down = 1;
    QSize pagePixels{794, 1123};

    Owner()
    {
        QObject::connect(&view, &FrmfzPrintV::BrushView, [this](int page) {
            drawn.append(page);
            QImage image(pagePixels, QImage::Format_RGB32);
            image.fill(Qt::white);
            view.PictureView()->setPage(image);
            view.setPageCs(across);
            view.setPageRs(down);
        });
        view.resize(1200, 900);
    }
    void press(const QString &keys)
    {
        for (const QString &key : keys.split(u' '))
            view.toolbarKey(key);
    }
    // First, previous, next, last: "1111" when all are enabled.
    QString buttons() const
    {
        QString out;
        for (const char *key : {"P1", "P2", "P3", "P4"})
            out += view.toolAction(QString::fromLatin1(key))->isEnabled() ? u'1' : u'0';
        return out;
    }
    void mouse(QEvent::Type type, QPoint pixels, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(pixels), view.PictureView()->mapToGlobal(QPointF(pixels)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(view.PictureView(), &e);
    }
    // Presses the left button at `from` inside the picture and moves it to `to` in steps.
    void drag(QPoint from, const QList<QPoint> &steps)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (const QPoint &to : steps)
            mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    }
};

} // namespace

TEST(PrintPreview, LoadingAsksForPageOneAndShowsTheCounts)
{
    Owner o;
    o.across = 3;
    o.down = 2;
    o.view.load();
    EXPECT_EQ(o.drawn, QList<int>{1});
    EXPECT_EQ(o.view.statusPanel(2), QStringLiteral("共计 ：2* 3=6页"));
    EXPECT_EQ(o.view.statusPanel(3), QStringLiteral("当前页数：1"));
    EXPECT_EQ(o.view.Combo1->count(), 3);
    EXPECT_EQ(o.view.Combo1->currentText(), QStringLiteral("全部页数"));
    EXPECT_EQ(o.buttons(), QStringLiteral("1111"));
    o.press(QStringLiteral("P4"));
    EXPECT_EQ(o.view.currentPage(), 6);
    EXPECT_EQ(o.drawn, (QList<int>{1, 6}));
    EXPECT_EQ(o.view.statusPanel(3), QStringLiteral("当前页数：6"));
    // The page-set list changes nothing.
    o.view.Combo1->setCurrentIndex(1);
    EXPECT_EQ(o.drawn, (QList<int>{1, 6}));
    EXPECT_EQ(o.view.currentPage(), 6);
}

TEST(PrintPreview, PageKeysStayWithinThePagesAndDisableButtonsOnlyWhenHeld)
{
    const struct {
        int pages;
        const char *keys;
        int page;
        QList<int> drawn; // after the load's page 1
        const char *buttons;
    } cases[] = {
        {1, "P3", 1, {1}, "1100"},       // one page: drawn again, next and last disabled
        {3, "P3 P2", 1, {2, 1}, "1111"}, // reaching page 1 from page 2 leaves them enabled
        {3, "P3 P2 P2", 1, {2, 1, 1}, "0011"},
        {3, "P1", 1, {1}, "0011"},
        {3, "P4", 3, {3}, "1100"},
        {3, "P4 P3", 3, {3, 3}, "1100"},
        {3, "P3 P3", 3, {2, 3}, "1111"},
        {3, "P4 P2 P3", 3, {3, 2, 3}, "1111"},
        {3, "P1 P3", 2, {1, 2}, "1111"},   // next enables first and previous again
        {3, "XX prt exit", 1, {}, "1111"}, // keys are compared exactly
    };
    for (const auto &c : cases) {
        Owner o;
        o.down = c.pages;
        o.view.load();
        o.drawn.clear();
        o.press(QString::fromLatin1(c.keys));
        EXPECT_EQ(o.view.currentPage(), c.page) << c.keys;
        EXPECT_EQ(o.drawn, c.drawn) << c.keys;
        EXPECT_EQ(o.buttons(), QString::fromLatin1(c.buttons)) << c.keys;
        EXPECT_EQ(o.view.statusPanel(3), QStringLiteral("当前页数：%1").arg(c.page)) << c.keys;
    }
}

TEST(PrintPreview, PrintKeyRaisesPrintThenCloses)
{
    Owner o;
    o.view.show();
    o.view.load();
    QSignalSpy printed(&o.view, &FrmfzPrintV::BrushPrint);
    o.press(QStringLiteral("Prt"));
    EXPECT_EQ(printed.count(), 1);
    EXPECT_FALSE(o.view.isVisible());

    Owner other;
    other.view.show();
    other.view.load();
    QSignalSpy notPrinted(&other.view, &FrmfzPrintV::BrushPrint);
    other.press(QStringLiteral("Exit"));
    EXPECT_EQ(notPrinted.count(), 0);
    EXPECT_FALSE(other.view.isVisible());
}

TEST(PrintPreview, PdfKeyAsksTheOwnerAndLeavesClosingToIt)
{
    Owner o;
    o.view.show();
    o.view.load();
    QAction *pdf = o.view.toolAction(QStringLiteral("Pdf"));
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->toolTip(), QStringLiteral("输出为 PDF 文件"));
    QSignalSpy asked(&o.view, &FrmfzPrintV::BrushPdf);
    QSignalSpy printed(&o.view, &FrmfzPrintV::BrushPrint);
    pdf->trigger();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(printed.count(), 0);
    // The owner closes the preview once the file is written; a cancelled save leaves it open.
    EXPECT_TRUE(o.view.isVisible());
    EXPECT_EQ(o.drawn, QList<int>{1});
}

TEST(PrintPreview, ScrollBarsMoveThePageFromItsHome)
{
    Owner o;
    o.view.load();
    EXPECT_EQ(o.view.pictureTwips(), QPoint(1000, 1000));
    EXPECT_EQ(o.view.HScrolPic->maximum(), 15000);
    EXPECT_EQ(o.view.HScrolPic->singleStep(), 1000);
    EXPECT_EQ(o.view.HScrolPic->pageStep(), 5000);
    o.view.HScrolPic->setValue(5000);
    EXPECT_EQ(o.view.pictureTwips(), QPoint(-4000, 1000));
    o.view.VScrolPic->setValue(15000);
    EXPECT_EQ(o.view.pictureTwips(), QPoint(-4000, -14000));
    o.view.VScrolPic->setValue(0);
    EXPECT_EQ(o.view.pictureTwips(), QPoint(-4000, 1000));
    EXPECT_EQ(o.view.PictureView()->pos(), QPoint(-267, 67));
}

TEST(PrintPreview, DraggingMovesThePageWithinItsLimits)
{
    // Window 1200 × 900 pixels (18000 × 13500 twips); a page 3000 × 1500 pixels wide and tall
    // may go left down to 18000 − 45000 − 1000 and up to 13500 − 22500 − 4000 twips.
    Owner o;
    o.pagePixels = QSize(3000, 1500);
    o.view.load();
    o.drag({100, 100}, {{150, 100}});
    EXPECT_EQ(o.view.pictureTwips(), QPoint(1000, 1000)) << "dragging right from home stays at home";
    EXPECT_EQ(o.view.cursor().shape(), Qt::SizeAllCursor);
    o.mouse(QEvent::MouseButtonRelease, {150, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(o.view.cursor().shape(), Qt::ArrowCursor);

    o.drag({100, 100}, {{60, 40}});
    EXPECT_EQ(o.view.pictureTwips(), QPoint(400, 100));
    // The point under the pointer stays under it: the next move is measured in the moved picture.
    o.mouse(QEvent::MouseMove, {80, 100}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(o.view.pictureTwips(), QPoint(100, 100));
    // A step past the lower limit leaves that coordinate, the other still moves.
    o.mouse(QEvent::MouseMove, {90, -900}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(o.view.pictureTwips(), QPoint(100 - 150, 100));
    o.mouse(QEvent::MouseButtonRelease, {90, -900}, Qt::LeftButton, Qt::NoButton);

    // Only the left button drags.
    o.mouse(QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
    o.mouse(QEvent::MouseMove, {40, 40}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(o.view.pictureTwips(), QPoint(-50, 100));
}

TEST(PrintPreview, APageNarrowerThanTheWindowNeverMovesSideways)
{
    Owner o;
    o.pagePixels = QSize(600, 3000); // 9000 twips against a window of 18000 less 2000
    o.view.load();
    // Pointer positions are inside the picture, which follows the pointer up: 20 then 40 pixels.
    o.drag({100, 100}, {{60, 80}, {20, 60}});
    EXPECT_EQ(o.view.pictureTwips(), QPoint(1000, 1000 - 300 - 600));
}

TEST(PrintPreview, AnOwnerDrawingInTwipsGetsThePageAtFullSize)
{
    PagePicture picture;
    QImage &page = picture.beginPage(11906, 16838); // A4 upright
    EXPECT_EQ(picture.size(), QSize(794, 1123));
    QPainter p(&page);
    p.scale(1.0 / 15, 1.0 / 15);
    p.fillRect(QRect(1440, 1440, 1440, 20), Qt::black); // one inch from one inch in
    p.end();
    EXPECT_EQ(page.pixelColor(96 + 48, 96), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(96 + 100, 96), QColor(Qt::white));
}
