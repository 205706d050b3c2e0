/*
 * Converts dates to and from their stored text, and builds the period code from a year text and a
 * period number. The two code builders differ only in whether the year text is trimmed, and both
 * rely on periodTwoDigits for the padding.
 */
#include "controls/datevalues.h"

#include "core/valuehelpers.h"

#include <QLocale>
#include <QRegularExpression>

namespace jxc {

QString date_mstr(const QDate &dms)
{
    // Each part is zero-padded to its width, so 2004-9-3 gives 2004/09/03; arg pads but never
    // cuts, so a longer part keeps all its digits.
    return QStringLiteral("%1/%2/%3")
        .arg(dms.year(), 4, 10, QLatin1Char('0'))
        .arg(dms.month(), 2, 10, QLatin1Char('0'))
        .arg(dms.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> readDateText(const QString &text)
{
    // The second separator must repeat the first through \2, so 2004/9-23 is refused; anything
    // after a space or a T, such as a time, is ignored.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})([/.-])(\\d{1,2})\\2(\\d{1,2})(?:[ T].*)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate rejects a day that does not exist, such as 2023/2/30, and the validity check below
    // turns it into nullopt.
    const QDate d(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString periodTwoDigits(const QString &periodText)
{
    const double n = ValNumber(periodText);
    const QString digits = QLocale::c().toString(n, 'g', QLocale::FloatingPointShortest);
    // Only values below 10 get the leading zero: 3 gives "03" and 12 gives "12".
    return n >= 10 ? digits : QStringLiteral("0") + digits;
}

QString kjqAfterYearChange(const QString &yearText, const QString &periodText)
{
    return yearText + periodTwoDigits(periodText);
}

QString kjqAfterPeriodChange(const QString &yearText, const QString &periodText)
{
    return yearText.trimmed() + periodTwoDigits(periodText);
}

} // namespace jxc
