/*
 * Builds the tool bar shared by document windows and turns its clicks into two string signals. The
 * list button's two menu items each carry a key in their data, which listChosen sends. Each other
 * action is named by its key, which keyPressed sends. The host calls setState after each change to
 * enable the keys and set the list button's caption and picture.
 */
#include "controls/ui/documenttoolbar.h"

#include "controls/ui/documenttoolicons.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace jxc {

DocumentToolBar::DocumentToolBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(u"Toolbar1"_s);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont small(u"宋体"_s);
    small.setPointSizeF(9);
    setFont(small);

    listButton = new QToolButton(this);
    listButton->setObjectName(u"listButton"_s);
    listButton->setPopupMode(QToolButton::MenuButtonPopup);
    listButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *menu = new QMenu(listButton);
    menuWHDJ = menu->addAction(u"未核单据"_s);
    menuWHDJ->setData(u"WHDJ"_s);
    menuYHDJ = menu->addAction(u"已核单据"_s);
    menuYHDJ->setData(u"YHDJ"_s);
    listButton->setMenu(menu);
    connect(menu, &QMenu::triggered, this, [this](QAction *a) { emit listChosen(a->data().toString()); });
    // A click on the face of the list button does nothing; only its menu acts.

    addSeparator();
    addWidget(listButton);
    addSeparator();
    // Adds an action with its picture and caption, names it by key and sends that key on every
    // trigger; the name is captured by value so each lambda keeps its own.
    auto key = [this](const QString &caption, const QString &name, DocumentToolPicture picture) {
        QAction *a = addAction(documentToolIcon(picture), caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, name] { emit keyPressed(name); });
        return a;
    };
    buttonSH = key(u"审核"_s, u"SH"_s, DocumentToolPicture::Approve);
    buttonTD = key(u"退单"_s, u"TD"_s, DocumentToolPicture::Reverse);
    addSeparator();
    buttonLM = key(u"设置"_s, u"LM"_s, DocumentToolPicture::Columns);
    buttonCS = key(u"税率"_s, u"CS"_s, DocumentToolPicture::Defaults);
    addSeparator();
    buttonExit = key(u"关闭"_s, u"Exit"_s, DocumentToolPicture::Close);
}

// setState never changes buttonExit or the two menu items, so they keep their enabled state.
void DocumentToolBar::setState(const State &state)
{
    buttonSH->setEnabled(state.approve);
    buttonTD->setEnabled(state.reverse);
    buttonLM->setEnabled(state.columns);
    buttonCS->setEnabled(state.defaults);
    listButton->setText(state.listCaption);
    listButton->setIcon(
        documentToolIcon(state.approvedList ? DocumentToolPicture::ApprovedList : DocumentToolPicture::UnapprovedList));
}

} // namespace jxc
