/*
 * Builds the cashier log-in dialog, fills its machine list from TillLogin and, on 确定, hands the
 * three entries to TillLogin::check, whose result decides whether the dialog closes. Bo_Cx and
 * JQBH are written only by the two buttons, so the caller reads them after exec() returns. A
 * failed check keeps the dialog open and shows the check's message with its icon.
 */
#include "pos/ui/frmxs_posxz.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "masterdata/ui/filewindowparts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace jxc {

Frmxs_PosXz::Frmxs_PosXz(const Database &db, QWidget *parent) : QDialog(parent), m_login(db)
{
    setWindowTitle(u"收银员登录"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(4740), twips(1980) - 30);
    setModal(true);
    setFont(filewindow::songTi(9));

    const QFont caption = filewindow::songTi(10.5);
    auto label = [&](const QString &text, int top) {
        auto *l = new QLabel(text, this);
        l->setFont(caption);
        l->move(twips(90), twips(top));
        l->adjustSize();
    };
    label(u"  机器代码："_s, 315);
    label(u"收银员编号："_s, 690);
    label(u"  密    码："_s, 1095);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->setEditable(false);
    // The combo keeps its own natural height; only its position and width follow the design.
    Combo1->setGeometry(twips(1305), twips(240), twips(1770), Combo1->sizeHint().height());
    Combo1->addItems(m_login.machines());
    // No machine is selected at first, so a 确定 pressed without choosing one passes a null machine
    // to the check.
    Combo1->setCurrentIndex(-1);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setGeometry(rectTw(1305, 630, 1755, 300));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(u"Text2"_s);
    Text2->setGeometry(rectTw(1305, 1020, 1755, 315));
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setStyleSheet(u"lineedit-password-character: 42"_s); // "*"

    Command1 = new QPushButton(u"&O 确定"_s, this);
    Command1->setObjectName(u"Command1"_s);
    Command1->setGeometry(rectTw(3390, 255, 1200, 360));
    Command2 = new QPushButton(u"&C 取消"_s, this);
    Command2->setObjectName(u"Command2"_s);
    Command2->setGeometry(rectTw(3390, 750, 1200, 360));
    // Neither button may turn Enter into a click, whichever widget has the focus.
    for (QPushButton *b : {Command1, Command2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, &Frmxs_PosXz::Command1_Click);
    // 取消 always leaves Bo_Cx false, whatever an earlier 确定 set.
    connect(Command2, &QPushButton::clicked, this, [this] {
        Bo_Cx = false;
        reject();
    });
    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);
    Combo1->setFocus();
}

void Frmxs_PosXz::keyPressEvent(QKeyEvent *event)
{
    // A dialog answers Enter with its default button and Esc with 取消; this one has neither.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Frmxs_PosXz::Command1_Click()
{
    // With no machine chosen, the check gets a null text rather than whatever the combo currently
    // shows.
    const QString machine = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
    const TillLoginResult r = m_login.check(machine, Text1->text(), Text2->text());
    // JQBH changes only when the check returns a machine code, so a failed 确定 that returns none
    // keeps the previous one.
    if (!r.JQBH.isNull())
        JQBH = r.JQBH;
    Bo_Cx = r.Bo_Cx;
    // Only a successful log-in closes the dialog; otherwise it stays open for another try.
    if (r.Bo_Cx) {
        accept();
        return;
    }
    showMessage(this, r.message, r.icon);
}

} // namespace jxc
