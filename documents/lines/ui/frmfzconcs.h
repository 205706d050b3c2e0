#pragma once

#include "documents/lines/documentdefaults.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

// "单据缺省": the document defaults of one document type (location, price level, tax rate,
// discount, prices with or without tax).
class FrmFzConCs : public QDialog {
    Q_OBJECT
public:
    // Reads the defaults rows of the type as stored now: what the dialog shows.
    using ReadDefaults = std::function<QList<DocumentDefaultsRow>()>;
    // Stores the values into the type's rows and says which rows it found. Throws RecordChanged,
    // having stored nothing, when the rows are no longer as `read` last gave them: the dialog
    // then shows them as stored.
    using SaveDefaults = std::function<DefaultsSaveResult(const DocumentDefaults &)>;

    // locations: the location names in the table's order.
    FrmFzConCs(ReadDefaults read, const QStringList &locations, SaveDefaults save, QWidget *parent = nullptr);

    // True after 确定 stored at least one row.
    bool Bo_Save = false;
    // What the dialog shows now.
    DocumentDefaultsForm form() const;

    QComboBox *Combo1;     // location
    QComboBox *Combo2;     // price level
    QLineEdit *Text1;      // tax rate
    QLineEdit *Text2;      // discount
    QRadioButton *Option1; // 含税
    QRadioButton *Option2; // 不含税
    QPushButton *Command1; // 确定
    QPushButton *Command2; // 取消

private:
    // Fills the boxes from the rows as `read` gives them.
    void showStored();
    void confirm();

    ReadDefaults m_read;
    SaveDefaults m_save;
};

} // namespace jxc
