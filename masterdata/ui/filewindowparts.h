#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace jxc {
class RecordBarWidget;
class RecordFile;
} // namespace jxc

namespace jxc::filewindow {

// What the goods, staff and partner windows share in laying out and showing a record.

// The windows' font, 宋体 at `points` points.
QFont songTi(qreal points);

// Names a new widget for the tests and the tab order, and hands it back.
template <typename Widget> Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A caption at a fixed place, left-aligned and centred vertically.
QLabel *label(QWidget *parent, const QString &text, const QRect &geometry);

// A sunken horizontal rule, 2 pixels wide, between the parts of a dialog.
QFrame *horizontalRule(QWidget *parent, const QRect &geometry);

// The sunken box that holds a file window's fields.
QFrame *sunkenFrame(QWidget *parent, const QRect &geometry);

// The picture box (a sunken panel, the picture centred) and the path below it (small, wrapped).
void setUpPhotoBox(QLabel *picture, const QRect &pictureGeometry, QLabel *pathLabel, const QRect &pathGeometry);

// The dialog of 插入图片, opening at the last choice; empty when cancelled.
QString choosePictureFile(QWidget *parent, const QString &lastChoice);

// The file's refusals and failures are shown in message boxes over `window`.
void showMessagesOf(RecordFile *file, QWidget *window);

// The record bar's buttons, left to right, for a tab order.
QList<QWidget *> barButtons(const RecordBarWidget *bar);
// Tab from each widget in `order` to the next.
void chainTabOrder(const QList<QWidget *> &order);

// A long path has no blanks to wrap at; this lets it break after each folder.
QString wrappablePath(const QString &path);

// Shows the picture file at `path` in `picture`, fitted into the box and never enlarged, and the
// path in `pathLabel`. Any failure (no path, one blank, a missing or unreadable file) shows no
// picture.
void showPhoto(QLabel *picture, QLabel *pathLabel, const QString &path);

} // namespace jxc::filewindow
