#pragma once

#include "core/shownrows.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace jxc {

struct AppState;
class UC_DateKJQ;

// 系统启用设置: the book name and the period set-up, starting from the defaults. 确认 enables
// the books (periods, name, settings cache) and closes; 取消 writes nothing.
class Frmfzglqyxt : public QDialog {
    Q_OBJECT
public:
    explicit Frmfzglqyxt(AppState &state, QWidget *parent = nullptr);

    QPlainTextEdit *Text1() const { return m_notes; }
    QLineEdit *Text4() const { return m_name; }
    UC_DateKJQ *UC_DateKJQ1() const { return m_periods; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }

private:
    void Command1_Click();

    AppState &m_state;
    ShownRows m_shown; // the name as the box was filled with it
    QPlainTextEdit *m_notes = nullptr;
    QLineEdit *m_name = nullptr;
    UC_DateKJQ *m_periods = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace jxc
