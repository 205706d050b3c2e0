/*
 * Tests the two page-settings dialogs, FrmFzPrtSx (built over an AppState) and FrmfzPrint, through
 * their shared PageSettingsDialog base and their own members. The tests cover captions and
 * defaults, which buttons set Bo_OK and toPdf, and how the font chosen for the sample text is
 * applied to it. ScriptedFrmfzPrint overrides the chooseFont hook so a test can answer the font
 * dialog without showing it. It counts each call in asked and returns reply, where an empty reply
 * plays a cancelled dialog. The last test instead lets the real font dialog open and inspects it
 * from a zero-delay timer, which fires once that dialog's own event loop runs.
 */
#include "output/ui/frmfzprint.h"
#include "output/ui/frmfzprtsx.h"

#include "core/appstate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// The settings dialog with the font dialog answered by the test.
class ScriptedFrmfzPrint : public FrmfzPrint {
public:
    // Answer handed back to the dialog; left empty it stands for a cancelled font dialog, which
    // must leave the sample font unchanged.
    std::optional<QFont> reply;
    int asked = 0;

protected:
    // Replaces the dialog's font prompt; the current font passed in is ignored, so the test
    // decides the outcome entirely through reply.
    std::optional<QFont> chooseFont(const QFont &) override
    {
        ++asked;
        return reply;
    }
};

} // namespace

TEST(PageDialogs, CaptionsFramesAndButtons)
{
    AppState app;
    FrmFzPrtSx page(app);
    FrmfzPrint settings;
    EXPECT_EQ(page.windowTitle(), QStringLiteral("打印页面"));
    EXPECT_EQ(settings.windowTitle(), QStringLiteral("打印设置"));
    // Both dialogs are checked through the shared base pointer, so every caption and default
    // checked in this loop belongs to the PageSettingsDialog part of each.
    for (PageSettingsDialog *d :
         {static_cast<PageSettingsDialog *>(&page), static_cast<PageSettingsDialog *>(&settings)}) {
        EXPECT_EQ(d->FrameYBJ->title(), QStringLiteral("页边距"));
        EXPECT_EQ(d->FrameYS->title(), QStringLiteral("报表样式"));
        EXPECT_TRUE(d->Option1->isChecked());
        EXPECT_EQ(d->Option1->text(), QStringLiteral("表格"));
        EXPECT_EQ(d->Option2->text(), QStringLiteral("简报"));
        EXPECT_EQ(d->PageTop->text(), QStringLiteral("0"));
        EXPECT_EQ(d->Command1->text(), QStringLiteral("&O 确定"));
        EXPECT_EQ(d->Command2->text(), QStringLiteral("&C 取消"));
        EXPECT_FALSE(d->Command1->autoDefault());
        EXPECT_FALSE(d->Bo_OK);
    }
    EXPECT_EQ(page.Command3->text(), QStringLiteral("&S 打印设置"));
    // The mnemonic marker is stripped before comparing, so the check holds whichever accelerator
    // letter the button carries.
    EXPECT_EQ(page.CmdPdf->text().remove(u'&'), QStringLiteral("输出为 PDF 文件"));
    EXPECT_FALSE(page.CmdPdf->autoDefault());
    EXPECT_FALSE(page.toPdf);
    EXPECT_EQ(settings.Command3->text(), QStringLiteral("&Z 字体设置"));
    EXPECT_EQ(settings.TextFont->text(), QStringLiteral("衡川软件ABC123"));
    EXPECT_EQ(settings.Check1->text(), QStringLiteral("行号"));
}

TEST(PageDialogs, OnlyOkSetsTheFlagAndEnterOrEscDoNothing)
{
    AppState app;
    {
        FrmFzPrtSx d(app);
        d.show();
        // Escape and Return are sent while the dialog is shown; with Command1 not autoDefault,
        // Return triggers no button, and the dialog must still be visible afterwards.
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Closing by the window itself is not a confirmation, so Bo_OK stays false.
        d.close();
        EXPECT_FALSE(d.Bo_OK);
    }
    {
        FrmFzPrtSx d(app);
        d.show();
        d.Command2->click();
        EXPECT_FALSE(d.Bo_OK);
        EXPECT_FALSE(d.isVisible());
    }
    {
        FrmfzPrint d;
        d.show();
        d.Command1->click();
        EXPECT_TRUE(d.Bo_OK);
        EXPECT_FALSE(d.isVisible());
    }
    {
        // 输出为 PDF 文件 is 确定 with a PDF file for the output.
        FrmFzPrtSx d(app);
        d.show();
        d.CmdPdf->click();
        EXPECT_TRUE(d.Bo_OK);
        EXPECT_TRUE(d.toPdf);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(PageDialogs, TheSampleTakesNameSizeBoldItalicAndStrikeoutButNoUnderline)
{
    ScriptedFrmfzPrint d;
    // The sample's initial font is kept so a cancelled choice can be shown to leave exactly this
    // value.
    const QFont own = d.TextFont->font();
    EXPECT_EQ(own.family(), QStringLiteral("宋体"));
    EXPECT_EQ(own.pointSize(), 9);
    EXPECT_FALSE(own.bold() || own.italic() || own.underline() || own.strikeOut());

    // Cancelling the font dialog leaves the sample as it was.
    d.Command3->click();
    EXPECT_EQ(d.asked, 1);
    EXPECT_EQ(d.TextFont->font(), own);

    QFont chosen(QStringLiteral("楷体"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    chosen.setItalic(true);
    // Underline is set on the chosen font only to show that the sample drops it while taking the
    // other properties.
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    d.reply = chosen;
    d.Command3->click();
    const QFont f = d.TextFont->font();
    EXPECT_EQ(f.family(), QStringLiteral("楷体"));
    EXPECT_EQ(f.pointSize(), 14);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.strikeOut());
    EXPECT_FALSE(f.underline());
}

TEST(PageDialogs, TheFontDialogOffersNoEffects)
{
    FrmfzPrint d;
    bool effectsShown = true;
    // The zero-delay timer fires inside the font dialog's modal loop; it finds the visible dialog
    // other than the settings window, records whether any check box in it is visible, then rejects
    // it so the click returns.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *fd = qobject_cast<QDialog *>(w); fd && fd != &d && fd->isVisible()) {
                // Reset only once a font dialog is found, so if none opens effectsShown stays true
                // and the expectation below fails.
                effectsShown = false;
                for (QCheckBox *box : fd->findChildren<QCheckBox *>())
                    effectsShown = effectsShown || box->isVisibleTo(fd);
                fd->reject();
            }
        }
    });
    const QFont before = d.TextFont->font();
    d.Command3->click();
    EXPECT_FALSE(effectsShown);
    EXPECT_EQ(d.TextFont->font(), before);
}
