#pragma once

#include "controls/lookuptable.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;

namespace jxc {

class Database;

// A text field kept through a one-field lookup table: an editable drop-down whose list is read
// again from the table whenever it gets the focus. Leaving it, or opening its list, with a value
// that is not listed offers to add it ("是否添加新记录"), once for that value; Delete on a listed
// value offers to delete it from the table ("是否删除记录"). It is disabled until the host's
// record bar starts adding or editing.
//
// A host names the table once, then moves the value in and out:
//     ComBoXz1->setLookupTable(db, u"fzbmmc"_s, u"BMMC"_s);
//     ComBoXz1->setComBoValue(rs.text(u"BMMC"_s));      … ComBoXz1->ComBoValue()
//     ComBoXz1->PComBoEdit(true) in FsEdit, false in FsCx.
class ComBoXz : public QWidget {
    Q_OBJECT
public:
    explicit ComBoXz(QWidget *parent = nullptr);

    // The lookup table and its field (ComBoRs and ComBofd). Throws DbError for an unknown field.
    void setLookupTable(Database &db, const QString &table, const QString &field);
    QString ComBofd() const { return m_table ? m_table->field() : QString(); }

    QString ComBoValue() const;
    // Puts the text into the box without looking at the list or the table.
    void setComBoValue(const QString &value);
    // Rebuilds the list from the table; the text in the box stays.
    void IniComBo();
    void PComBoEdit(bool Pe);

    QComboBox *Combo1() const { return m_combo; }
    // The OK/Cancel question; tests replace it.
    std::function<bool(const QString &)> ask;

signals:
    // The combo got the focus; the list is read again from the table right after.
    void EvIniComBo();
    // A value was added to the table or deleted from it.
    void EvLoseFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Leaving the combo, or opening its list, with a value that is not listed.
    void offerToAdd();
    void deletePressed();

    QComboBox *m_combo;
    std::optional<LookupTable> m_table;
    // The value last asked about, until the host shows a value or the operator types.
    std::optional<QString> m_answered;
};

} // namespace jxc
