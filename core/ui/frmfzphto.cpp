#include "core/ui/frmfzphto.h"

#include "core/ui/closingkey.h"
#include "core/ui/picturefile.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {
// Where the picture box sits, as designed (75 x 45 twips).
const QPoint kBoxOrigin(5, 3);
} // namespace

FrmfzPhto::FrmfzPhto(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(u"FrmfzPhto"_s);
    setWindowTitle(u"图片"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Base));
    Picture1->setPalette(pal);
    // The margin around the box in the colour of the box, so no strip shows at the edges.
    setAutoFillBackground(true);
    QPalette own = palette();
    own.setColor(QPalette::Window, pal.color(QPalette::Window));
    setPalette(own);
    Picture1->move(kBoxOrigin);
    Picture1->installEventFilter(this);
    // Every key, Tab and the arrows included, closes the viewer.
    new ClosingKey(this);
}

void FrmfzPhto::setPicturePath(const QString &path)
{
    Picture1->clear();
    const QImage image = readPictureFile(path);
    if (!image.isNull())
        Picture1->setPixmap(QPixmap::fromImage(image));
}

void FrmfzPhto::showPicture(const QString &path)
{
    setPicturePath(path);
    // Covers the screen even where no window manager maximises it.
    if (QScreen *s = screen())
        setGeometry(s->geometry());
    showMaximized();
    raise();
    activateWindow();
    setFocus();
}

void FrmfzPhto::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Picture1->resize(size());
}

bool FrmfzPhto::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        ClosingKey::closeOnClick(this, static_cast<QMouseEvent *>(event));
        return true;
    }
    return QWidget::event(event);
}

bool FrmfzPhto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) {
        ClosingKey::closeOnClick(this, static_cast<QMouseEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace jxc
