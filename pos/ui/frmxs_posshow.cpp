/*
 * Builds the amount window as six labels of large bold navy type on grey, then shows it maximised
 * and modal until a single key closes it. On Enter, JSLSD is emitted before done(), so a connected
 * handler runs while exec() is still blocked and the window still covers the screen. exec()
 * returns only after that handler has finished.
 */
#include "pos/ui/frmxs_posshow.h"

#include "controls/ui/twips.h"

#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace jxc {

FrmXs_PosShow::FrmXs_PosShow(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    resize(twips(9225), twips(7080));
    const QColor back(0xC0, 0xC0, 0xC0);
    const QColor navy(0x00, 0x00, 0x80);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, navy);
    setPalette(p);

    QFont font(u"楷体_GB2312"_s);
    font.setPointSize(48);
    font.setBold(true);
    // Each label uses the window's palette and fills its own background, so the grey shows behind
    // the text too; vertical centring is always added to the alignment passed in.
    auto label = [&](const QString &name, const QString &text, const QRect &r, Qt::Alignment align) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(font);
        l->setGeometry(r);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setAutoFillBackground(true);
        l->setPalette(p);
        return l;
    };
    Label1 = label(u"Label1"_s, u"应收金额："_s, rectTw(270, 165, 5070, 1005), Qt::AlignLeft);
    Label2 = label(u"Label2"_s, u"0.00"_s, rectTw(1365, 1185, 7995, 1005), Qt::AlignRight);
    Label3 = label(u"Label3"_s, u"付款金额："_s, rectTw(270, 2475, 5100, 1005), Qt::AlignLeft);
    Label4 = label(u"Label4"_s, u"0.00"_s, rectTw(1365, 3495, 7995, 1005), Qt::AlignRight);
    Label5 = label(u"Label5"_s, u"找赎金额："_s, rectTw(270, 4785, 5280, 1005), Qt::AlignLeft);
    Label6 = label(u"Label6"_s, u"0.00"_s, rectTw(1365, 5805, 7995, 1005), Qt::AlignRight);
}

void FrmXs_PosShow::showModal()
{
    // exec() blocks until keyPressEvent calls done(), so the caller resumes only after the key.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void FrmXs_PosShow::keyPressEvent(QKeyEvent *event)
{
    // The window answers the first key that goes down, whatever it is; a repeat of a held key
    // cannot follow, the window being gone.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Bo_JS = true;
        emit JSLSD();
    } else {
        Bo_JS = false;
    }
    event->accept();
    // The result is Accepted after Enter and Rejected after any other key, so the caller can read
    // either exec()'s result or Bo_JS.
    done(Bo_JS ? Accepted : Rejected);
}

} // namespace jxc
