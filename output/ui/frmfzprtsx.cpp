/*
 * Lays out the print page dialog on PageSettingsDialog with title and header line edits, the
 * margin and style frames, a printer key and a PDF key. The printer key opens choosePrinter with
 * the application state kept in m_app. The PDF key ends the dialog as an acceptance with toPdf
 * set.
 */
#include "frmfzprtsx.h"

#include "reportprinting.h"

#include "controls/ui/twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace jxc {

FrmFzPrtSx::FrmFzPrtSx(AppState &app, QWidget *parent)
    : PageSettingsDialog(QStringLiteral("打印页面"), QSize(5835, 3600), parent), m_app(app)
{
    (new QLabel(QStringLiteral("标题："), this))->setGeometry(rectTw(375, 270, 570, 180));
    Text1 = new QLineEdit(this);
    Text1->setGeometry(rectTw(960, 150, 4440, 330));
    (new QLabel(QStringLiteral("表头："), this))->setGeometry(rectTw(375, 600, 570, 210));
    Text2 = new QLineEdit(this);
    Text2->setGeometry(rectTw(960, 525, 4440, 300));

    FrameYBJ->setGeometry(rectTw(270, 1035, 1815, 1815));
    placeMargins(840, 300, {285, 660, 1035, 1410});
    FrameYS->setGeometry(rectTw(2385, 1740, 1410, 1095));

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(rectTw(0, 2925, 5790, 60));

    Command3->setText(QStringLiteral("&S 打印设置"));
    Command3->setGeometry(rectTw(180, 3105, 1200, 360));
    Command1->setGeometry(rectTw(2775, 3105, 1200, 360));
    Command2->setGeometry(rectTw(4350, 3105, 1200, 360));
    // The printer choice opens with this dialog as its parent and leaves this dialog open.
    connect(Command3, &QPushButton::clicked, this, [this] { choosePrinter(m_app, this); });

    // Beside the style frame, where the dialog has room for the key's caption.
    CmdPdf = new QPushButton(QStringLiteral("输出为 &PDF 文件"), this);
    // Having focus does not make this key the one that Enter presses.
    CmdPdf->setAutoDefault(false);
    CmdPdf->setGeometry(rectTw(3960, 2475, 1590, 360));
    connect(CmdPdf, &QPushButton::clicked, this, [this] {
        // Both flags are set before accept, so once the dialog has returned the result reads as a
        // confirmed setup with PDF output.
        toPdf = true;
        Bo_OK = true;
        accept();
    });
}

} // namespace jxc
