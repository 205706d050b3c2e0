#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace jxc {

struct AppState;

// 整理帐本: asks whether to delete the ledger rows whose quantities are all 0. 是 deletes them
// (showing the progress) and closes; 否 closes without deleting.
class FrmfzglClearZb : public QDialog {
    Q_OBJECT
public:
    static const QString Question;

    explicit FrmfzglClearZb(AppState &state, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QProgressBar *ProgressBar1() const { return m_progress; }
    QPushButton *Command1() const { return m_yes; }
    QPushButton *Command2() const { return m_no; }

    // Progress values shown while 是 runs, in order (for the tests).
    QList<int> progressShown;

private:
    void ClearZb();
    void setProgress(int value);

    AppState &m_state;
    QLabel *m_label = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
};

} // namespace jxc
