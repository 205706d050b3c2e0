#pragma once

#include "reports/salesrankingquery.h"

#include "output/ui/reportwindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace jxc {

// 销售排行分析: the sales ranking under the condition its criteria dialog handed over. The
// opener sets Str_Cxmc, Str_WhereSql, whereCondition and BO_FL, then Load() selects the dimension,
// which runs the first ranking. Every change of dimension, measure, direction or 合计 runs the
// ranking again under the same condition; a run that fails leaves no ranking until one succeeds.
// 销售数量, 平均单价, 销售额 and 库存数量 exclude each other.
class Frmfxxsph : public ReportWindow {
    Q_OBJECT
public:
    explicit Frmfxxsph(AppState &app, QWidget *parent = nullptr);

    QString Str_Cxmc;
    QString Str_WhereSql;
    RankingCondition whereCondition;
    bool BO_FL = false;

    void Load();
    // Runs the ranking of a dimension text (compared without regard to letter case).
    void PH_Show(const QString &text);
    // The measure's ordering term as the operator reads it (empty while 库存数量 is chosen).
    QString Str_OrderBy() const;

    QRadioButton *Option1(int index) const { return m_measure[index]; } // 1 to 6; 4 to 6 hidden
    QRadioButton *Option3() const { return m_stock; }
    QRadioButton *Option2(int index) const { return m_direction[index]; } // 0 to 2; 2 hidden
    QComboBox *Combo1() const { return m_dimension; }
    QCheckBox *Check1() const { return m_totals; }

private:
    void IniCombo();
    void rerun();

    AppState &m_app;
    QRadioButton *m_measure[7] = {};
    QRadioButton *m_stock;
    QRadioButton *m_direction[3] = {};
    QLabel *m_label;
    QComboBox *m_dimension;
    QCheckBox *m_totals;
};

} // namespace jxc
