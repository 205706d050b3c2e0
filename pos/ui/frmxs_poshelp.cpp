#include "pos/ui/frmxs_poshelp.h"

#include "controls/ui/twips.h"
#include "masterdata/ui/filewindowparts.h"
#include "pos/tilllogin.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace jxc {

FrmXs_PosHelp::FrmXs_PosHelp(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"收款机操作提示"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The whole design height as the inside of the window, so that the button below the list
    // shows whole.
    setFixedSize(twips(4230), twips(5235));
    setModal(true);
    setFont(filewindow::songTi(9));

    List1 = new QListWidget(this);
    List1->setObjectName(u"List1"_s);
    List1->setGeometry(rectTw(60, 90, 4095, 4260));
    // The key field lines up only in a face whose Latin letters are half as wide as a Chinese
    // character.
    QFont listFont(u"AR PL UMing CN"_s);
    listFont.setPointSizeF(10.5);
    List1->setFont(listFont);
    QPalette p = List1->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    List1->setPalette(p);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->addItems(TillKeyHelpLines());

    Command1 = new QPushButton(u"&C 关闭"_s, this);
    Command1->setObjectName(u"Command1"_s);
    Command1->setGeometry(rectTw(2715, 4755, 1290, 345));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace jxc
