#pragma once

#include "period/systemrebuild.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace jxc {

struct AppState;

// 系统重建: empties the data tables by class as the chosen option says, after its question.
// Yes runs it and closes the window; No changes nothing and keeps the window open with the
// same choice; a failure is shown, everything rolled back, and the window stays open.
class FrmFz_SjQl : public QDialog {
    Q_OBJECT
public:
    explicit FrmFz_SjQl(AppState &state, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QRadioButton *Option1() const { return m_options[0]; }
    QRadioButton *Option2() const { return m_options[1]; }
    QRadioButton *Option3() const { return m_options[2]; }
    QPushButton *Command5() const { return m_rebuild; }
    QPushButton *Command2() const { return m_cancel; }
    QProgressBar *ProgressBar1() const { return m_progress; }

    // Progress values shown while a mode runs, in order (for the tests).
    QList<int> progressShown;

private:
    void Command5_Click();
    void setProgress(int value);

    AppState &m_state;
    QLabel *m_label = nullptr;
    QRadioButton *m_options[3] = {};
    QPushButton *m_rebuild = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_progress = nullptr;
};

} // namespace jxc
