#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace jxc {

struct AppState;

// 反结帐: takes the last month-end closing back. 确定 runs the reversal and closes the window;
// a refusal or a failure is shown and the window stays open, nothing changed. 取消 closes it.
class FrmFzglfjz : public QWidget {
    Q_OBJECT
public:
    explicit FrmFzglfjz(AppState &state, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }

private:
    void FjzRun();
    // The reversal; false when it was refused or failed (its message shown).
    bool Fjz();

    AppState &m_state;
    QLabel *m_label = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace jxc
