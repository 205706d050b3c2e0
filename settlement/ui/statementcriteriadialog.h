#pragma once

#include "settlement/statementcriteria.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

struct AppState;
class CodePicker;
class UC_KH;
class UC_KS;
class UC_ZY;
class UC_date;

// The one design of the statement criteria dialogs FrmXs_Khdzbxz (客户交易表条件) and
// FrmCg_CsJybXz (厂商交易表): the kind, the date range, the partner code and name with "或", the
// staff member and the memo. Every opening starts from the defaults: the summary kind, the open
// period's first and last day, nothing else. Nothing is checked: empty criteria and a from-date
// after the to-date are accepted.
//
// The opener reads the five results after the dialog has closed; Bo_Cx is true only after 确定.
class StatementCriteriaDialog : public QDialog {
    Q_OBJECT
public:
    StatementCriteriaDialog(AppState &app, StatementSide side, QWidget *parent = nullptr);

    const StatementSpec &spec() const { return m_spec; }

    bool Bo_Cx = false;
    QString Str_Cxmc;
    QDate Date_Qc;
    QDate Date_Qm;
    QString Str_Where;     // the filter as text, for reading
    SqlFilter whereFilter; // the same filter with bound values: what the statement runs

    // What the boxes hold now.
    StatementCriteria criteria() const;

    QRadioButton *OpCx[2]{};
    UC_date *UC_date1 = nullptr;
    UC_date *UC_date2 = nullptr;
    UC_KH *UC_KH1 = nullptr;     // the customer side's picker
    UC_KS *UC_KS1 = nullptr;     // the supplier side's picker
    QLineEdit *Text1 = nullptr;  // the partner's name
    QCheckBox *Check1 = nullptr; // 或
    UC_ZY *UC_ZY1 = nullptr;
    QLineEdit *Text2 = nullptr; // 摘要
    QPushButton *CommandOK = nullptr;
    QPushButton *CommandCL = nullptr;

    CodePicker *partnerPicker() const;

    // 确定 and 取消.
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void partnerPicked();

    AppState &m_app;
    const StatementSpec &m_spec;
};

// The customer statement's criteria (task 应收帐款表).
class FrmXs_Khdzbxz : public StatementCriteriaDialog {
    Q_OBJECT
public:
    explicit FrmXs_Khdzbxz(AppState &app, QWidget *parent = nullptr)
        : StatementCriteriaDialog(app, StatementSide::Customer, parent)
    {
    }
};

// The supplier statement's criteria (task 应付帐款表).
class FrmCg_CsJybXz : public StatementCriteriaDialog {
    Q_OBJECT
public:
    explicit FrmCg_CsJybXz(AppState &app, QWidget *parent = nullptr)
        : StatementCriteriaDialog(app, StatementSide::Supplier, parent)
    {
    }
};

} // namespace jxc
