/*
 * Lays out the print settings dialog on PageSettingsDialog, placing each widget at twip
 * coordinates through rectTw. The font key opens chooseFont on the sample's current font. Only
 * when a font comes back does takeFont restyle the sample box.
 */
#include "frmfzprint.h"

#include "controls/ui/twips.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace jxc {

FrmfzPrint::FrmfzPrint(QWidget *parent) : PageSettingsDialog(QStringLiteral("打印设置"), QSize(5070, 3990), parent)
{
    (new QLabel(QStringLiteral("表名："), this))->setGeometry(rectTw(210, 270, 570, 210));
    Text1 = new QLineEdit(this);
    Text1->setGeometry(rectTw(780, 210, 4140, 345));
    FrameYBJ->setGeometry(rectTw(150, 720, 1815, 2070));
    placeMargins(720, 180, {390, 785, 1165, 1560});
    Check1 = new QCheckBox(QStringLiteral("行号"), this);
    Check1->setGeometry(rectTw(2265, 780, 1410, 270));
    FrameYS->setGeometry(rectTw(2265, 1110, 1410, 1095));
    TextFont = new QLineEdit(QStringLiteral("衡川软件ABC123"), this);
    TextFont->setGeometry(rectTw(2250, 2340, 1455, 480));
    // The sample starts in the dialog's own font, not in the grid's.
    TextFont->setFont(font());

    Command3->setText(QStringLiteral("&Z 字体设置"));
    Command3->setGeometry(rectTw(270, 3345, 1200, 360));
    Command2->setGeometry(rectTw(1695, 3345, 1200, 360));
    Command1->setGeometry(rectTw(3240, 3345, 1200, 360));
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (const std::optional<QFont> chosen = chooseFont(TextFont->font()))
            takeFont(*chosen);
    });
}

void FrmfzPrint::takeFont(const QFont &chosen)
{
    // Starts from the sample's current font, so any attribute not copied below, underline among
    // them, keeps its present value.
    QFont f = TextFont->font();
    f.setFamily(chosen.family());
    f.setPointSizeF(chosen.pointSizeF());
    f.setBold(chosen.bold());
    f.setItalic(chosen.italic());
    f.setStrikeOut(chosen.strikeOut());
    TextFont->setFont(f);
}

std::optional<QFont> FrmfzPrint::chooseFont(const QFont &current)
{
    QFontDialog dialog(current, this);
    // Only the non-native dialog has child widgets that can be found. Every group box that holds a
    // check box is then hidden, which removes the effects box.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The effects (underline, strikethrough) are not offered.
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>())
        if (box->findChild<QCheckBox *>())
            box->hide();
    // A cancelled dialog returns nothing, and the caller leaves the sample as it was.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

} // namespace jxc
