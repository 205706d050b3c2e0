#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace jxc {

struct AppState;

// The login dialog "登录": choose an operator, type the password. Shown modally at start-up
// and by 更换操作员; OK tells the caller whether an operator logged in through it.
class frmfzuseLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmfzuseLogin(AppState &state, QWidget *parent = nullptr);

    bool OK = false;

    QComboBox *Combo1 = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void showMessage(const QString &text);

    AppState &m_state;
};

} // namespace jxc
