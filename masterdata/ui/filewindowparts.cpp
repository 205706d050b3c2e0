/*
 * Helpers the file windows call while building and showing a record: captions, rules and frames at
 * fixed places, the photo box and its path caption, the picture dialog, routing a RecordFile's
 * messages to message boxes, and a tab order that runs through the record bar. showPhoto relies on
 * wrappablePath, so a long path in the small caption can break after any folder, and it shrinks a
 * picture to the box without ever enlarging it.
 */
#include "masterdata/ui/filewindowparts.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/recordbarwidget.h"
#include "core/ui/filedialog.h"
#include "core/ui/picturefile.h"
#include "masterdata/recordfile.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace jxc::filewindow {

QFont songTi(qreal points)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(points);
    return font;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QFrame *horizontalRule(QWidget *parent, const QRect &geometry)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(2);
    line->setGeometry(geometry);
    return line;
}

QFrame *sunkenFrame(QWidget *parent, const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
}

void setUpPhotoBox(QLabel *picture, const QRect &pictureGeometry, QLabel *pathLabel, const QRect &pathGeometry)
{
    picture->setGeometry(pictureGeometry);
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Sunken);
    picture->setAlignment(Qt::AlignCenter);
    pathLabel->setGeometry(pathGeometry);
    pathLabel->setWordWrap(true);
    pathLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pathLabel->setFont(songTi(9));
}

QString choosePictureFile(QWidget *parent, const QString &lastChoice)
{
    return FileDialog::openFileName(
        parent, QStringLiteral("打开图片"), lastChoice,
        QStringLiteral("所有文件 (*);;图片文件 (*.bmp *.ico *.cur *.wmf *.emf *.gif *.jpg *.jpeg *.png)"));
}

void showMessagesOf(RecordFile *file, QWidget *window)
{
    // The window is the connection's context, so the connection ends when the window is destroyed;
    // each call adds one more connection, so a second call would show every message twice.
    QObject::connect(file, &RecordFile::message, window,
                     [window](const QString &text, MessageIcon icon) { showMessage(window, text, icon); });
}

QList<QWidget *> barButtons(const RecordBarWidget *bar)
{
    QList<QWidget *> buttons;
    // Button indices 0 to ButtonCount-1 are taken in order, giving the buttons from left to right.
    for (int i = 0; i < ASDConFrmB::ButtonCount; ++i)
        buttons.append(bar->button(i));
    return buttons;
}

void chainTabOrder(const QList<QWidget *> &order)
{
    // Each widget is linked to the one before it: {a, b, c} sets a to b and b to c; a list with
    // fewer than two widgets sets nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QString wrappablePath(const QString &path)
{
    QString out = path;
    // An invisible zero-width space after each separator gives the label a place to break; both
    // slash kinds are treated, since a path may use either.
    out.replace(u'/', QStringLiteral("/\u200b"));
    out.replace(u'\\', QStringLiteral("\\\u200b"));
    return out;
}

void showPhoto(QLabel *picture, QLabel *pathLabel, const QString &path)
{
    pathLabel->setText(wrappablePath(path));
    // Cleared first, so an unreadable file leaves the box empty instead of keeping the previous
    // record's picture.
    picture->clear();
    const QImage image = readPictureFile(path);
    if (image.isNull())
        return;
    // contentsRect leaves out the sunken frame. An 800×600 picture in a 240×250 room becomes
    // 240×180; a 100×80 one is shown as it is.
    const QSize room = picture->contentsRect().size();
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture->setPixmap(pixmap);
}

} // namespace jxc::filewindow
