/*
 * Wraps a DateBox in a margin-free layout, starts it on today's date and forwards its date
 * changes. The text value reads and writes the box's held date as yyyy/mm/dd through the shared
 * date helpers.
 */
#include "controls/ui/uc_date.h"

#include "controls/datevalues.h"

#include <QVBoxLayout>

namespace jxc {

UC_date::UC_date(QWidget *parent) : QWidget(parent), m_picker(new DateBox(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picker);
    // Today is set before the signal is connected, so construction forwards no dateChanged from
    // this widget.
    m_picker->setDate(QDate::currentDate());
    connect(m_picker, &QDateEdit::dateChanged, this, &UC_date::dateChanged);
}

QString UC_date::date_mstr(const QDate &dms)
{
    return jxc::date_mstr(dms);
}

QString UC_date::C_MASK_DATE() const
{
    return date_mstr(m_picker->heldDate());
}

bool UC_date::setC_MASK_DATE(const QString &text)
{
    if (text.isEmpty()) {
        m_picker->setDate(QDate::currentDate());
        return true;
    }
    const auto d = readDateText(text);
    if (!d)
        return false;
    m_picker->setDate(*d);
    return true;
}

QDate UC_date::date() const
{
    return m_picker->heldDate();
}

void UC_date::setDate(const QDate &date)
{
    m_picker->setDate(date.isValid() ? date : QDate::currentDate());
}

} // namespace jxc
