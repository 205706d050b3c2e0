#pragma once

#include "core/shownrows.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

namespace jxc {

struct AppState;

// 本公司信息: the company row. Storing needs the 修改 right of "公司设置"; without it the
// window only shows the data.
class Frmfzgsxx : public QDialog {
    Q_OBJECT
public:
    explicit Frmfzgsxx(AppState &state, QWidget *parent = nullptr);

    QLineEdit *Text1(int index) const { return m_text.at(index); }
    QPushButton *CommandOK() const { return m_ok; }
    QPushButton *CommandCL() const { return m_cancel; }

private:
    // Fills the boxes with the row as stored.
    void showStored();
    void CommandOK_Click();

    AppState &m_state;
    ShownRows m_shown; // the row the boxes were filled with
    QList<QLineEdit *> m_text;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace jxc
