#pragma once

#include "reports/stockledgerquery.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

struct AppState;
class LookupList;
class UC_DateQJ;

// 库存台帐汇总: the criteria of the stock ledger summary. 确定 runs the summary itself and
// closes with Bo_RS true and the rows in Rs_frm; 取消 and the close box leave Bo_RS false.
// A period field whose year is not a number is refused with "会计期间无效", and a database error
// is shown; either way the dialog stays open and hands nothing over.
class Frmkcslzzxz : public QDialog {
    Q_OBJECT
public:
    explicit Frmkcslzzxz(AppState &app, QWidget *parent = nullptr);

    // Results, read after the dialog has closed.
    bool Bo_RS = false;
    QList<StockLedgerRow> Rs_frm;
    QString Str_Hw;
    bool BO_FL = false;

    UC_DateQJ *UC_DateQJ1() const { return m_period; }
    QComboBox *Combo1() const { return m_location; }
    QComboBox *Combo2() const { return m_category; }
    QLineEdit *Text2() const { return m_goodsCode; }
    QCheckBox *Check1() const { return m_either; } // shown, read by nothing
    QLineEdit *Text3() const { return m_goodsName; }
    QRadioButton *FL(int index) const { return index == 0 ? m_flat : m_grouped; }
    QPushButton *CommandOK() const { return m_ok; }
    QPushButton *CommandCL() const { return m_cancel; }

    // The criteria as the boxes hold them.
    StockLedgerCriteria criteria() const;
    // The goods lookup of a double-click on the goods code: marks rows; the topmost marked
    // goods fill the code and name boxes.
    void ShowSp();

    // The screens, replaced by tests: a message, and the modal lookup list.
    std::function<void(const QString &text)> showError;
    std::function<void(LookupList &list)> showList;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ok();

    AppState &m_app;
    UC_DateQJ *m_period;
    QComboBox *m_location;
    QComboBox *m_category;
    QLineEdit *m_goodsCode;
    QCheckBox *m_either;
    QLineEdit *m_goodsName;
    QRadioButton *m_flat;
    QRadioButton *m_grouped;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace jxc
