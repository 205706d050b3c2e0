#pragma once

#include "reports/reportcriteria.h"
#include "reports/reportfamily.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

struct AppState;
class CodePicker;
class UC_date;
class UC_ListSP;
class UC_ZY;

// The criteria dialog of a summary-report family (销货报表, 进货报表): dates, salesperson,
// location, partner code and name, goods code and name, category, colour, approval and returns.
// Every opening starts from the defaults: the open period, "(全部)" in the lists, nothing else
// chosen, approved bills only. 确定 sets Bo_Cx and the results and closes; 取消 or the title
// bar's close leave Bo_Cx false. Nothing is validated.
class ReportCriteriaDialog : public QDialog {
    Q_OBJECT
public:
    ReportCriteriaDialog(AppState &app, const ReportFamily &family, QWidget *parent = nullptr);

    // Results, read by the opener once the dialog has closed.
    bool Bo_Cx = false;
    ReportFilter Str_WhereSql;
    QDate Date_Qc;
    QDate Date_Qm;
    bool BO_FL = false;

    const ReportFamily &family() const { return m_family; }
    // The choices as they stand.
    ReportCriteria criteria() const;

    UC_date *UC_date1() const { return m_from; }
    UC_date *UC_date2() const { return m_to; }
    UC_ZY *UC_ZY1() const { return m_staff; }
    QComboBox *Combo2() const { return m_location; }
    CodePicker *UC_KH1() const { return m_partner; } // UC_KS1 for the purchase reports
    QLineEdit *Text1() const { return m_partnerName; }
    QCheckBox *Check1() const { return m_partnerOr; }
    UC_ListSP *UC_ListSP1() const { return m_goods; }
    QLineEdit *Text3() const { return m_goodsName; }
    QCheckBox *Check2() const { return m_goodsOr; }
    QComboBox *Combo3() const { return m_category; }
    QComboBox *Combo5() const { return m_colour; }
    QRadioButton *OpSh(int i) const { return m_approval[i]; }
    QRadioButton *OpTh(int i) const { return m_returns[i]; }
    QPushButton *CommandOK() const { return m_ok; }
    QPushButton *CommandCL() const { return m_cancel; }

private:
    void IniCombo();
    void MakeWhereSql();
    // SHOWKH / ShowKS and SHOWSP: the picked row's name into the name box.
    void takeName(QLineEdit *box, const QVariant &name);

    AppState &m_app;
    const ReportFamily &m_family;
    UC_date *m_from;
    UC_date *m_to;
    UC_ZY *m_staff;
    QComboBox *m_location;
    CodePicker *m_partner;
    QLineEdit *m_partnerName;
    QCheckBox *m_partnerOr;
    UC_ListSP *m_goods;
    QLineEdit *m_goodsName;
    QCheckBox *m_goodsOr;
    QComboBox *m_category;
    QComboBox *m_colour;
    QRadioButton *m_approval[3];
    QRadioButton *m_returns[3];
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// The sales reports' criteria dialog "销货报表".
class FrmXs_RepXsHzxz : public ReportCriteriaDialog {
    Q_OBJECT
public:
    explicit FrmXs_RepXsHzxz(AppState &app, QWidget *parent = nullptr)
        : ReportCriteriaDialog(app, ReportFamily::sales(), parent)
    {
    }
};

// The purchase reports' criteria dialog "进货报表".
class Frmcg_Repcgtjxz : public ReportCriteriaDialog {
    Q_OBJECT
public:
    explicit Frmcg_Repcgtjxz(AppState &app, QWidget *parent = nullptr)
        : ReportCriteriaDialog(app, ReportFamily::purchase(), parent)
    {
    }
};

} // namespace jxc
