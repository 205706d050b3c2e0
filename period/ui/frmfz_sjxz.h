#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace jxc {

struct AppState;

// 修正数据: rebuilds the open period's stock movement from the posted documents. 开始修正 runs
// the repair, showing its progress, and closes the window; a refusal or a failure is shown
// and the window stays open, nothing changed. 退出 closes it.
class Frmfz_SJXZ : public QDialog {
    Q_OBJECT
public:
    static const QString Advice; // "修正数据前，请先将数据备份"

    explicit Frmfz_SJXZ(AppState &state, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QProgressBar *ProgressBar1() const { return m_progress; }
    QPushButton *Command1() const { return m_start; }
    QPushButton *Command2() const { return m_quit; }

    // Progress values shown while the repair runs, in order (for the tests).
    QList<int> progressShown;

private:
    void Command1_Click();
    // The repair; false when it was refused or failed (its message shown).
    bool SJXZ();
    void setProgress(int value);

    AppState &m_state;
    QLabel *m_label = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_quit = nullptr;
};

} // namespace jxc
