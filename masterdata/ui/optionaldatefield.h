#pragma once

#include "controls/ui/datebox.h"

#include <QDate>
#include <QWidget>

class QCheckBox;

namespace jxc {

// A date field that may be left empty: a tick box in front of a date picker. Unticked, the
// field is empty and shows no date; ticking it puts today's date in, ready to be changed. The
// staff file keeps birth, hire and leaving dates in it, any of which may be unknown.
class OptionalDateField : public QWidget {
    Q_OBJECT
public:
    explicit OptionalDateField(QWidget *parent = nullptr);

    // The date, what is typed in it judged first; a null QDate while the field is empty.
    QDate date() const;
    // A null or invalid date empties the field.
    void setDate(const QDate &date);
    // yyyy/mm/dd, or an empty text.
    QString text() const;
    // Read-only, neither the tick nor the date can be changed.
    void setReadOnly(bool readOnly);

    QCheckBox *CheckBox() const { return m_check; }
    DateBox *DTPicker1() const { return m_picker; }

signals:
    void dateChanged(const QDate &date);

private:
    void showState();

    QCheckBox *m_check;
    DateBox *m_picker;
};

} // namespace jxc
