#include "period/periodcalendar.h"

#include "core/valuehelpers.h"

#include <cmath>
#include <stdexcept>

namespace jxc {

namespace {

// To the nearest whole number, a half to the even one (the default rounding mode).
double whole(double v)
{
    return std::nearbyint(v);
}

// Far enough outside the calendar's years that no carry brings a value back in.
constexpr double Limit = 1e7;

} // namespace

QDate PeriodDate(double year, double month, double day, double addDays)
{
    for (double v : {year, month, day, addDays})
        if (!std::isfinite(v) || std::abs(v) > Limit)
            return {};
    const long long y = (long long)whole(year);
    const long long m = (long long)whole(month);
    const long long d = (long long)whole(day);
    const long long n = (long long)whole(addDays);
    // Months counted from January of year 0, so a month of 0 or below carries backwards.
    const long long months = y * 12 + (m - 1);
    const long long carriedYear = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int carriedMonth = int(months - carriedYear * 12) + 1;
    if (carriedYear < 1 || carriedYear > 9999)
        return {};
    const QDate first(int(carriedYear), carriedMonth, 1);
    const QDate result = first.addDays(d - 1 + n);
    if (!result.isValid() || result.year() < 1 || result.year() > 9999)
        return {};
    return result;
}

double ReadBox(const QString &text)
{
    try {
        return ValNumber(text);
    } catch (const std::exception &) {
        return 0;
    }
}

int PeriodCode(int year, int month)
{
    return year * 100 + month;
}

QString RangeText(double y, double p, double n, double k)
{
    const double m = k > 1 ? 1 + k * (p - 1) : k * p;
    const QDate start = PeriodDate(y, m, 1, n);
    if (!start.isValid())
        return {};
    const QDate end = PeriodDate(start.year(), start.month() + whole(k), start.day(), -1);
    if (!end.isValid())
        return {};
    auto text = [](const QDate &d) {
        return QString::number(d.year()) + QStringLiteral("年") + QString::number(d.month()) + QStringLiteral("月") +
               QString::number(d.day()) + QStringLiteral("日");
    };
    return text(start) + QStringLiteral(" — ") + text(end);
}

} // namespace jxc
