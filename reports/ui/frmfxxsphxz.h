#pragma once

#include "reports/salesrankingfilter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

struct AppState;
class UC_date;
class UC_KH;
class UC_ListSP;
class UC_ZY;

// 销售排行: the criteria of the sales ranking. 确定 builds the condition, with the location whose
// stock the ranking shows, and closes with Bo_Cx true; it writes nothing. 取消 and the close box
// leave Bo_Cx false. The dates start on the month open as stored when the dialog opens.
class Frmfxxsphxz : public QDialog {
    Q_OBJECT
public:
    explicit Frmfxxsphxz(AppState &app, QWidget *parent = nullptr);

    // Results, read after the dialog has closed.
    bool Bo_Cx = false;
    QString Str_Cxmc;
    QString Str_WhereSql;            // the condition as the operator reads it
    RankingCondition whereCondition; // the same condition as the rankings run it
    bool BO_FL = false;

    QRadioButton *OpCx(int index) const; // 0, 1, 2, 3, 5
    UC_date *UC_date1() const { return m_from; }
    UC_date *UC_date2() const { return m_to; }
    UC_ZY *UC_ZY1() const { return m_staff; }
    QComboBox *Combo2() const { return m_location; }
    UC_KH *UC_KH1() const { return m_customer; }
    QCheckBox *Check1() const { return m_customerOr; }
    QLineEdit *Text1() const { return m_customerName; }
    UC_ListSP *UC_ListSP1() const { return m_goods; }
    QCheckBox *Check2() const { return m_goodsOr; }
    QLineEdit *Text3() const { return m_goodsName; }
    QComboBox *Combo3() const { return m_category; }
    QComboBox *Combo5() const { return m_colour; }
    QRadioButton *OpSh(int index) const { return m_approval[index]; }
    QRadioButton *OpTh(int index) const { return m_returns[index]; }
    QRadioButton *FL(int index) const { return m_grouping[index]; }
    QPushButton *CommandOK() const { return m_ok; }
    QPushButton *CommandCL() const { return m_cancel; }

    // The criteria as the controls hold them.
    SalesRankingCriteria criteria() const;

private:
    void ok();

    QRadioButton *m_dimension[6] = {};
    UC_date *m_from;
    UC_date *m_to;
    UC_ZY *m_staff;
    QComboBox *m_location;
    UC_KH *m_customer;
    QCheckBox *m_customerOr;
    QLineEdit *m_customerName;
    UC_ListSP *m_goods;
    QCheckBox *m_goodsOr;
    QLineEdit *m_goodsName;
    QComboBox *m_category;
    QComboBox *m_colour;
    QRadioButton *m_approval[3] = {};
    QRadioButton *m_returns[3] = {};
    QRadioButton *m_grouping[2] = {};
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace jxc
