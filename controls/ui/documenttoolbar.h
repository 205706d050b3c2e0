#pragma once

#include <QToolBar>

class QAction;
class QToolButton;

namespace jxc {

// The tool bar the trade documents, receipts and payments share: the list button (its face
// shows the open list; its menu switches between 未核单据 and 已核单据), 审核, 退单, 设置,
// 税率 and 关闭. The host sets the buttons' state after each change of list or record and
// answers the two signals:
//
//     auto *tools = new DocumentToolBar(this);
//     connect(tools, &DocumentToolBar::keyPressed, this, &Window::toolKey);
//     connect(tools, &DocumentToolBar::listChosen, this, &Window::listMenu);
//     tools->setState({.approve = …, .reverse = …, .listCaption = u"未核"_s});
//
// A host's own toolKey(key) compares the key without regard to case and acts only while the
// key's button would be enabled.
class DocumentToolBar : public QToolBar {
    Q_OBJECT
public:
    // The bar's height in the window's design, in twips.
    static constexpr int HeightTw = 360;

    struct State {
        bool approve = false;      // 审核
        bool reverse = false;      // 退单
        bool columns = false;      // 设置
        bool defaults = false;     // 税率
        QString listCaption;       // the list button's caption: 未核 or 已核
        bool approvedList = false; // the list button's picture: the approved list's or the other
    };

    explicit DocumentToolBar(QWidget *parent = nullptr);

    void setState(const State &state);

    QToolButton *listButton = nullptr; // 未核 / 已核 with its menu
    QAction *menuWHDJ = nullptr;       // 未核单据
    QAction *menuYHDJ = nullptr;       // 已核单据
    QAction *buttonSH = nullptr;       // 审核
    QAction *buttonTD = nullptr;       // 退单
    QAction *buttonLM = nullptr;       // 设置
    QAction *buttonCS = nullptr;       // 税率
    QAction *buttonExit = nullptr;     // 关闭

signals:
    // A button's key as named above ("SH", "TD", "LM", "CS", "Exit").
    void keyPressed(const QString &key);
    // A menu item of the list button: "WHDJ" or "YHDJ".
    void listChosen(const QString &key);
};

} // namespace jxc
