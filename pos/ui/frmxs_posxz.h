#pragma once

#include "pos/tilllogin.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace jxc {

class Database;

// The cashier log-in "收银员登录" of the till (F3): choose a till machine, type a cashier number
// and password. Bo_Cx is true only after a log-in; JQBH is the machine chosen at the last 确定.
// Neither button is the default or the cancel button, so Enter and Esc press none.
class Frmxs_PosXz : public QDialog {
    Q_OBJECT
public:
    explicit Frmxs_PosXz(const Database &db, QWidget *parent = nullptr);

    bool Bo_Cx = false;
    QString JQBH;

    QComboBox *Combo1 = nullptr;     // the machines; none chosen at first
    QLineEdit *Text1 = nullptr;      // cashier number
    QLineEdit *Text2 = nullptr;      // password, shown as "*"
    QPushButton *Command1 = nullptr; // &O 确定
    QPushButton *Command2 = nullptr; // &C 取消

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Command1_Click();

    TillLogin m_login;
};

} // namespace jxc
