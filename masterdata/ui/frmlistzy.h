#pragma once

#include "masterdata/pickerlookup.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLabel;
class QTableWidget;

namespace jxc {

struct AppState;

// "职员列表": every member of staff with code, name and department. A click on a row closes
// the list with that row as the pick; closing it otherwise picks nothing.
class FrmlistZY : public QDialog {
    Q_OBJECT
public:
    explicit FrmlistZY(AppState &app, QWidget *parent = nullptr);

    // The row clicked, once the list has closed; nullopt when it was closed without a click.
    const std::optional<StaffListRow> &picked() const { return m_picked; }
    // A click on data row `row` (from 0).
    void pickRow(int row);

    QTableWidget *MSFlexGrid1 = nullptr;
    QLabel *Label[3] = {};

private:
    QString longestCode() const;

    QList<StaffListRow> m_rows;
    std::optional<StaffListRow> m_picked;
};

} // namespace jxc
