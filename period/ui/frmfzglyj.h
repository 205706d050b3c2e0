#pragma once

#include <QWidget>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace jxc {

struct AppState;
class UC_DateKJQ;

// 月结: the warning, the stored period set-up (read-only) and 确认/取消. 确认 closes the open
// period the window shows, then offers the tidy dialog and closes; 取消 writes nothing.
class Frmfzglyj : public QWidget {
    Q_OBJECT
public:
    // The warning text, three pieces joined without line breaks.
    static const QString WarningText;

    explicit Frmfzglyj(AppState &state, QWidget *parent = nullptr);

    QPlainTextEdit *Text1() const { return m_warning; }
    QFrame *Frame1() const { return m_frame; }
    UC_DateKJQ *UC_DateKJQ1() const { return m_periods; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }

private:
    void Command1_Click();
    // The tidy dialog, modal over this window.
    void ShowClearZb();

    AppState &m_state;
    QPlainTextEdit *m_warning = nullptr;
    QFrame *m_frame = nullptr;
    UC_DateKJQ *m_periods = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace jxc
