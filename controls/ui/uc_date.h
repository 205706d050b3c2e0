#pragma once

#include "controls/ui/datebox.h"

#include <QDate>
#include <QWidget>

namespace jxc {

// A date field that always holds a date and hands it over as text yyyy/mm/dd, what is typed in it
// judged first (DateBox). Writing an empty text puts today's date in; writing a text that is not
// a date is refused (false) and the field keeps its date.
class UC_date : public QWidget {
    Q_OBJECT
public:
    explicit UC_date(QWidget *parent = nullptr);

    QString C_MASK_DATE() const;
    bool setC_MASK_DATE(const QString &text);
    // The same value and effect as C_MASK_DATE.
    QString CMask_Str() const { return C_MASK_DATE(); }
    bool setCMask_Str(const QString &text) { return setC_MASK_DATE(text); }
    // Only stored: hosts set it while adding or editing; the field stays usable either way.
    bool C_MASKEdit_BO() const { return m_editFlag; }
    void setC_MASKEdit_BO(bool value) { m_editFlag = value; }

    QDate date() const;
    void setDate(const QDate &date);
    static QString date_mstr(const QDate &dms);

    DateBox *DTPicker1() const { return m_picker; }

signals:
    void dateChanged(const QDate &date);

private:
    DateBox *m_picker;
    bool m_editFlag = false;
};

} // namespace jxc
