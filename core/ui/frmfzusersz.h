#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace jxc {

struct AppState;

// 权限设置: adds an operator to a group (Bo_Add) or changes an operator's password.
class FrmFzUserSz : public QDialog {
    Q_OBJECT
public:
    // Add mode takes the new operator's group; change mode the operator whose password changes.
    FrmFzUserSz(AppState &state, bool Bo_Add, const QString &nameOrGroup, QWidget *parent = nullptr);

    const bool Bo_Add;
    const QString Ini_GroupName; // add mode: the group of the new operator

    QLineEdit *Text4() const { return m_user; } // user name
    QLineEdit *Text1() const { return m_old; }  // old password
    QLineEdit *Text2() const { return m_new; }  // new password
    QLineEdit *Text3() const { return m_repeat; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }

private:
    void Command1_Click();

    AppState &m_state;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_old = nullptr;
    QLineEdit *m_new = nullptr;
    QLineEdit *m_repeat = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace jxc
