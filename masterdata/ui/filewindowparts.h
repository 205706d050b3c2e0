#pragma once

#include "controls/ui/twips.h"

#include <QRect>
#include <QString>

class QLabel;

namespace jxc::filewindow {

// What the goods, staff, partner and catalogue windows share in laying out and showing a record.

// A rectangle given in twips, in pixels.
inline QRect rectTw(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// A long path has no blanks to wrap at; this lets it break after each folder.
QString wrappablePath(const QString &path);

// Shows the picture file at `path` in `picture`, fitted into the box and never enlarged, and the
// path in `pathLabel`. Any failure (no path, one blank, a missing or unreadable file) shows no
// picture.
void showPhoto(QLabel *picture, QLabel *pathLabel, const QString &path);

} // namespace jxc::filewindow
