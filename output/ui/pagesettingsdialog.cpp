/*
 * Builds the parts that the page dialogs share and leaves the subclass to place the frames, the
 * margin boxes and the keys. The margin boxes start as "0" with no geometry until placeMargins is
 * called. Only the two style options are placed here. 确定 and 取消 set Bo_OK before closing the
 * dialog.
 */
#include "pagesettingsdialog.h"

#include "controls/ui/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace jxc {

PageSettingsDialog::PageSettingsDialog(const QString &caption, QSize size, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);
    setFixedSize(twips(size.width()), twips(size.height()));
    // The fixed size is already set, so rect() here gives the final size and the dialog is centred
    // on the primary screen at construction.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FrameYBJ = new QGroupBox(QStringLiteral("页边距"), this);
    const QString labels[4] = {QStringLiteral("上 ："), QStringLiteral("下 ："), QStringLiteral("左 ："),
                               QStringLiteral("右 ：")};
    // Pointers to the member fields let one loop create each box straight into its field.
    QLineEdit **boxes[4] = {&PageTop, &PageBottom, &PageLeft, &PageRight};
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(labels[i], FrameYBJ);
        *boxes[i] = new QLineEdit(QStringLiteral("0"), FrameYBJ);
    }
    PageTop->setObjectName(QStringLiteral("PageTop"));
    PageBottom->setObjectName(QStringLiteral("PageBottom"));
    PageLeft->setObjectName(QStringLiteral("PageLeft"));
    PageRight->setObjectName(QStringLiteral("PageRight"));

    FrameYS = new QGroupBox(QStringLiteral("报表样式"), this);
    Option1 = new QRadioButton(QStringLiteral("表格"), FrameYS);
    Option1->setGeometry(rectTw(450, 330, 795, 315));
    Option2 = new QRadioButton(QStringLiteral("简报"), FrameYS);
    Option2->setGeometry(rectTw(450, 675, 810, 315));
    Option1->setChecked(true);

    Command1 = new QPushButton(QStringLiteral("&O 确定"), this);
    Command2 = new QPushButton(QStringLiteral("&C 取消"), this);
    Command3 = new QPushButton(this);
    // No key is a default or auto-default key, so Enter presses none of them.
    for (QPushButton *b : {Command1, Command2, Command3}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, [this] {
        Bo_OK = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        Bo_OK = false;
        reject();
    });
}

void PageSettingsDialog::placeMargins(int boxLeft, int labelLeft, const int (&tops)[4])
{
    QLineEdit *boxes[4] = {PageTop, PageBottom, PageLeft, PageRight};
    for (int i = 0; i < 4; ++i) {
        boxes[i]->setGeometry(rectTw(boxLeft, tops[i], 615, 285));
        // Each label sits 30 twips lower than its box and fills the gap up to it. For example,
        // boxLeft 1200 and labelLeft 600 give labels 600 twips wide.
        m_labels[i]->setGeometry(rectTw(labelLeft, tops[i] + 30, boxLeft - labelLeft, 210));
    }
}

void PageSettingsDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // These keys are ignored instead of being handed to QDialog, which would reject on Esc and
        // press a default key on Enter.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace jxc
