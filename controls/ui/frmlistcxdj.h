#pragma once

#include <QDialog>

class QTableView;
class QPushButton;

namespace jxc {

class LookupList;
class LookupListModel;

// 单项查询: the lookup list window over a LookupList set up by its caller. exec() loads the
// list (its messages shown first) and returns when the window has closed; the caller then reads
// the list's results.
class FrmListCxDJ : public QDialog {
    Q_OBJECT
public:
    explicit FrmListCxDJ(LookupList &list, QWidget *parent = nullptr);

    int exec() override;
    QTableView *grid() const { return m_grid; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *queryButton() const { return m_query; }
    QPushButton *okButton() const { return m_ok; }

private:
    void gridClicked(int row);
    void criteriaSearch();
    void showMessageIfAny(const QString &message);

    LookupList &m_list;
    LookupListModel *m_model;
    QTableView *m_grid;
    QPushButton *m_cancel;
    QPushButton *m_query;
    QPushButton *m_ok;
};

} // namespace jxc
