/*
 * Keeps an optional date as a tick box plus a picker: the tick says whether there is a date, the
 * picker holds it, and NoDate, the picker's lowest value, stands for none. showState keeps the
 * picker enabled only while ticked and puts it back to NoDate when unticked, so date() knows an
 * empty field by the tick or by NoDate.
 */
#include "masterdata/ui/optionaldatefield.h"

#include "controls/datevalues.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace jxc {

namespace {
// The picker's lowest date stands for "no date" and shows as a blank.
const QDate NoDate(1899, 12, 31);
} // namespace

OptionalDateField::OptionalDateField(QWidget *parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_picker(new DateBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_picker, 1);
    // With NoDate as the minimum, QDateEdit shows the special text, a blank, whenever the value
    // sits at NoDate.
    m_picker->setMinimumDate(NoDate);
    m_picker->setSpecialValueText(QStringLiteral(" "));
    m_picker->setDate(NoDate);
    setFocusProxy(m_picker);

    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        // Ticking an empty field fills in today, so a ticked field does not read as empty.
        if (on && m_picker->date() == NoDate)
            m_picker->setDate(QDate::currentDate());
        showState();
        emit dateChanged(date());
    });
    connect(m_picker, &QDateEdit::dateChanged, this, [this] {
        // Unticked, picker changes such as showState's reset to NoDate are not reported.
        if (m_check->isChecked())
            emit dateChanged(date());
    });
    showState();
}

void OptionalDateField::showState()
{
    m_picker->setEnabled(m_check->isChecked());
    if (!m_check->isChecked())
        m_picker->setDate(NoDate);
}

QDate OptionalDateField::date() const
{
    if (!m_check->isChecked())
        return QDate();
    const QDate held = m_picker->heldDate();
    return held <= NoDate ? QDate() : held;
}

void OptionalDateField::setDate(const QDate &date)
{
    // Keeps the toggled handler from running, so no today is filled in and the tick emits nothing;
    // a null date or 1899-12-31 leaves the field unticked and blank.
    const QSignalBlocker block(m_check);
    const bool known = date.isValid() && date > NoDate;
    m_check->setChecked(known);
    m_picker->setDate(known ? date : NoDate);
    showState();
}

void OptionalDateField::setReadOnly(bool readOnly)
{
    m_check->setEnabled(!readOnly);
    m_picker->setReadOnly(readOnly);
}

QString OptionalDateField::text() const
{
    const QDate d = date();
    return d.isValid() ? date_mstr(d) : QString();
}

} // namespace jxc
