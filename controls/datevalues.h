#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The conversions behind the date field and the period field.
namespace jxc {

// 2004/09/23: four-digit year, two-digit month and day.
QString date_mstr(const QDate &dms);

// A date typed or stored as text: year, month and day joined by "/", "-" or "." (2004/9/23,
// 2004-09-23); nullopt for anything else, or for a day that does not exist.
std::optional<QDate> readDateText(const QString &text);

// The period number of a period box as two digits: the number the text begins with (0 when it
// begins with none); 10 or more as it is, smaller with a "0" in front (3 → "03", "" → "00").
QString periodTwoDigits(const QString &periodText);

// The period code str_kjq after a change of the year box (the year text kept as typed) and after
// a change of the period box (the year text trimmed).
QString kjqAfterYearChange(const QString &yearText, const QString &periodText);
QString kjqAfterPeriodChange(const QString &yearText, const QString &periodText);

} // namespace jxc
