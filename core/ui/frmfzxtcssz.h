#pragma once

#include "core/shownrows.h"

#include <QCheckBox>
#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

struct AppState;

// A check box the operator can only clear or tick. A greyed state read from the table shows as
// such until the operator clicks it.
class SettingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    // 0 clear, 1 ticked, 2 greyed.
    void setValue(int value);
    int value() const;

protected:
    void nextCheckState() override;
};

// 系统参数设置: the book name and the program switches. 确定 stores them and reloads the
// settings cache, so they take effect at once; when only the reload fails, it says the settings
// were saved and asks for a new login, and closes as after any save.
class Frmfzxtcssz : public QDialog {
    Q_OBJECT
public:
    explicit Frmfzxtcssz(AppState &state, QWidget *parent = nullptr);

    QLineEdit *Text1() const { return m_book; }
    SettingCheckBox *ChkPrtXz() const { return m_prtXz; }
    SettingCheckBox *CheSysDx() const { return m_sysDx; }
    SettingCheckBox *ChkJGBJ() const { return m_jgbj; }
    SettingCheckBox *CheSysFkc() const { return m_sysFkc; }
    SettingCheckBox *ChkJLJG() const { return m_jljg; }
    SettingCheckBox *CheSysFx() const { return m_sysFx; }
    QRadioButton *Option1(int index) const { return m_option[index]; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }

private:
    // Fills the window with the settings as stored.
    void showStored();
    void Command1_Click();

    AppState &m_state;
    ShownRows m_shown; // the rows the window was filled with
    QLineEdit *m_book = nullptr;
    SettingCheckBox *m_prtXz = nullptr;
    SettingCheckBox *m_sysDx = nullptr;
    SettingCheckBox *m_jgbj = nullptr;
    SettingCheckBox *m_sysFkc = nullptr;
    SettingCheckBox *m_jljg = nullptr;
    SettingCheckBox *m_sysFx = nullptr;
    QRadioButton *m_option[3] = {};
    QButtonGroup *m_rounding = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace jxc
