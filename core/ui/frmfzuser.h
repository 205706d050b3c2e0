#pragma once

#include "core/shownrows.h"
#include "core/useradmin.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jxc {

struct AppState;

// One group's rights as a grid. Add mode (Bo_Add) makes a new group from the administrator
// group's rows; edit mode edits GroupName's rows. A double-click on a right swaps 可用 and 禁止;
// nothing is stored before 添加 or 保存.
class FrmFzUser : public QDialog {
    Q_OBJECT
public:
    FrmFzUser(AppState &state, bool Bo_Add, const QString &GroupName, QWidget *parent = nullptr);

    const bool Bo_Add;
    const QString GroupName;

    QLineEdit *Text1() const { return m_name; }
    QPushButton *Command4() const { return m_add; }  // 添加
    QPushButton *Command1() const { return m_save; } // 保存
    QPushButton *Command2() const { return m_cancel; }
    QTableWidget *MSFlexGrid2() const { return m_grid; }

    // The grid's rows with the values its cells show.
    QList<RightsRow> gridRows() const;

signals:
    // A group was added under this name.
    void AddGroup(const QString &name);

private:
    void IniGrid();
    void FillGrid(const QList<RightsRow> &rows);
    void toggleCell(int row, int column);
    void Command4_Click();
    void Command1_Click();
    void showOutcome(const AdminOutcome &outcome);

    AppState &m_state;
    QList<RightsRow> m_rows;
    ShownRows m_shown; // edit mode: the group's rows as the grid shows them
    QLineEdit *m_name = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QTableWidget *m_grid = nullptr;
};

} // namespace jxc
