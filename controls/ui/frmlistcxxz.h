#pragma once

#include "controls/criteriabuilder.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace jxc {

class CriteriaModel;

// 查询条件: the criteria builder window over the columns of a lookup definition. After exec()
// the caller reads Bo_Cx and, when it is true, result() (or its text, Str_PWhere).
class FrmListCxxz : public QDialog {
    Q_OBJECT
public:
    explicit FrmListCxxz(const LookupDefinition &RS_Cx, QWidget *parent = nullptr);

    // Empties the grid to one condition row and fills the lists.
    void IniBank();

    bool Bo_Cx = false;
    QString Str_PWhere;
    const CriteriaResult &result() const { return m_result; }

    CriteriaBuilder &builder() { return m_builder; }
    QTableView *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void confirm();

    LookupDefinition m_def;
    CriteriaBuilder m_builder;
    CriteriaResult m_result;
    CriteriaModel *m_model;
    QTableView *m_grid;
    QPushButton *m_cancel;
    QPushButton *m_ok;
};

} // namespace jxc
