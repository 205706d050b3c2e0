/*
 * Implements fixed-point money held as a 64-bit count of ten-thousandths (Scale); every step that
 * would overflow throws CurrencyOverflow. Values come in from whole units, doubles, text and
 * database values. Doubles are first read as their shortest decimal form, so 0.1 is one tenth and
 * not its binary neighbour. Text parsing rounds the dropped digits through roundsAway, while
 * rounded, times and dividedBy share roundedQuotient on 128-bit integers. format and toString
 * round half away from zero for display.
 */
#include "core/currency.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace jxc {

namespace {

using i64 = std::int64_t;

// These GCC/Clang builtins report signed overflow as a result instead of leaving it undefined.
bool addOverflows(i64 a, i64 b, i64 *out)
{
    return __builtin_add_overflow(a, b, out);
}
bool mulOverflows(i64 a, i64 b, i64 *out)
{
    return __builtin_mul_overflow(a, b, out);
}

// Decides whether to step away from the truncated value. `digitsAfter` is the first dropped
// digit, `restNonZero` whether any later dropped digit is non-zero.
bool roundsAway(Rounding mode, bool negative, int firstDropped, bool restNonZero, bool lastKeptOdd)
{
    const bool anyDropped = firstDropped != 0 || restNonZero;
    switch (mode) {
    case Rounding::HalfEven:
        // With four decimals, 0.00015 keeps 1, which is odd, so it rounds to 0.0002; 0.00025 keeps
        // 2, which is even, so it stays 0.0002.
        if (firstDropped > 5 || (firstDropped == 5 && restNonZero))
            return true;
        if (firstDropped == 5 && !restNonZero)
            return lastKeptOdd;
        return false;
    case Rounding::HalfAwayFromZero:
        return firstDropped >= 5;
    // The truncated value is a magnitude, so Up steps it away from zero only for positive values
    // and Down only for negative ones, giving rounding toward plus and minus infinity.
    case Rounding::Up:
        return anyDropped && !negative;
    case Rounding::Down:
        return anyDropped && negative;
    case Rounding::TowardZero:
        return false;
    }
    return false;
}

} // namespace

Currency Currency::fromUnits(i64 units)
{
    i64 raw;
    if (mulOverflows(units, Scale, &raw))
        throw CurrencyOverflow();
    return Currency(raw);
}

namespace {

// The ten-thousandths of a double with at most four decimals, as its shortest decimal form reads:
// below 2^38 two such numbers lie further apart than the double's precision, so the one whose
// quotient by 10,000 gives the double back is that form. Others (more decimals, larger) have none.
std::optional<i64> tenThousandthsOf(double value)
{
    // Beyond ±2^38, or for NaN, the test fails and the value takes the slower text route.
    if (!(std::abs(value) < 274877906944.0)) // 2^38
        return std::nullopt;
    const double scaled = std::round(value * 10000.0);
    // The round trip rejects values with more than four decimals: 0.12345 scales and rounds to
    // 1235, and 1235 / 10000 is not 0.12345.
    if (scaled / 10000.0 != value)
        return std::nullopt;
    return i64(scaled);
}

} // namespace

Currency Currency::fromDouble(double value, Rounding mode)
{
    if (!std::isfinite(value))
        throw CurrencyOverflow();
    if (const auto t = tenThousandthsOf(value))
        return Currency(*t);
    // Such values are parsed from their shortest text, so the rounding mode applies to their
    // decimal digits.
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    auto c = parse(text, mode);
    if (!c)
        throw CurrencyOverflow();
    return *c;
}

std::optional<Currency> Currency::parse(QStringView text, Rounding mode, int decimals)
{
    // decimals limits the kept places; the dropped ones still round, and the result is scaled back
    // to ten-thousandths at the end.
    decimals = std::clamp(decimals, 0, 4);
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits; // all significant digits, integer part then fraction
    qsizetype intDigits = 0;
    bool seenPoint = false, anyDigit = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // Only ASCII digits count; any other digit stops the scan and then fails the parse at the
        // end-of-text check.
        if (c.isDigit() && c.unicode() < 128) {
            digits.append(c);
            anyDigit = true;
            if (!seenPoint)
                ++intDigits;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNeg = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            expNeg = text[i] == u'-';
            ++i;
        }
        bool expDigit = false;
        for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            expDigit = true;
            exponent = exponent * 10 + (text[i].unicode() - u'0');
            // The exponent is capped at 400, beyond any value that fits, so a long exponent text
            // cannot overflow the int.
            if (exponent > 400)
                exponent = 400;
        }
        if (!expDigit)
            return std::nullopt;
        if (expNeg)
            exponent = -exponent;
    }
    // Trailing text of any kind, spaces included, makes the parse fail.
    if (i != n)
        return std::nullopt;

    // Decimal point position after applying the exponent.
    qsizetype point = intDigits + exponent;
    // keep counts the digits that make up raw. For 12.345e1 with four decimals: intDigits 2 plus
    // exponent 1 gives point 3 and keep 7, so the digits 1234500 give raw 1234500, that is 123.45.
    const qsizetype keep = point + decimals;
    i64 raw = 0;
    for (qsizetype k = 0; k < keep; ++k) {
        // Positions past the last significant digit read as zero.
        const int d = (k >= 0 && k < digits.size()) ? digits[k].unicode() - u'0' : 0;
        if (mulOverflows(raw, 10, &raw) || addOverflows(raw, d, &raw))
            return raw == 0 && d == 0 ? std::optional<Currency>(Currency(0)) : std::nullopt;
    }
    int firstDropped = 0;
    bool restNonZero = false;
    // Digits from keep on are the dropped ones: the first is kept apart for the half test, and the
    // rest only matter as zero or not.
    for (qsizetype k = std::max<qsizetype>(keep, 0); k < digits.size(); ++k) {
        const int d = digits[k].unicode() - u'0';
        if (k == std::max<qsizetype>(keep, 0) && keep >= 0)
            firstDropped = d;
        else if (d != 0)
            restNonZero = true;
    }
    // For 5e-6 with four decimals, keep is -1, so no digit is first dropped and only restNonZero
    // is set: Up gives 0.0001 and HalfEven gives 0.
    if (keep < 0) {
        // Every digit lies beyond the fourth decimal, with zeros in between.
        firstDropped = 0;
        restNonZero = false;
        for (QChar c : digits)
            restNonZero = restNonZero || c != u'0';
    }
    // raw is still the unsigned magnitude, so its parity is that of the last kept digit for
    // HalfEven.
    if (roundsAway(mode, negative, firstDropped, restNonZero, raw % 2 != 0)) {
        if (addOverflows(raw, 1, &raw))
            return std::nullopt;
    }
    // This scales back to ten-thousandths when fewer decimals were kept: 1.25 with one decimal
    // keeps 12 (HalfEven leaves 12.5 at 12), and three steps give 12000, that is 1.2.
    for (int k = decimals; k < 4; ++k)
        if (mulOverflows(raw, 10, &raw))
            return std::nullopt;
    return Currency(negative ? -raw : raw);
}

Currency Currency::fromDb(const QVariant &value)
{
    if (value.isNull())
        return Currency();
    // A number too large for 64 bits says so rather than reading as 0 or as some other number.
    if (value.typeId() == QMetaType::Double && std::abs(value.toDouble()) >= 9.2e18)
        throw CurrencyOverflow();
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    if (ok)
        return Currency(v);
    // A value toLongLong cannot read is tried as a double only to throw on a magnitude of 9.2e18
    // or more. Any other such value, such as a non-numeric text, reads as a default Currency.
    bool number = false;
    const double d = value.toDouble(&number);
    if (number && std::abs(d) >= 9.2e18)
        throw CurrencyOverflow();
    return Currency();
}

Currency Currency::rounded(int decimals, Rounding mode) const
{
    decimals = std::clamp(decimals, 0, 4);
    i64 step = 1;
    // step is the power of ten of the dropped places. Two decimals give step 100, so raw 12345
    // (1.2345) gives quotient 123 with HalfEven, then 12300, that is 1.23.
    for (int k = decimals; k < 4; ++k)
        step *= 10;
    if (step == 1)
        return *this;
    // Rounding up near the 64-bit limit can leave the range, so the product is checked in 128
    // bits.
    const __int128 out = roundedQuotient(m_raw, step, mode) * step;
    if (out > std::numeric_limits<i64>::max() || out < std::numeric_limits<i64>::min())
        throw CurrencyOverflow();
    return Currency(i64(out));
}

namespace {

using i128 = __int128;

struct Decimal {
    i64 mantissa = 0; // value = mantissa × 10^exponent
    int exponent = 0;
};

// The double's shortest round-trip decimal form, so 0.1 is exactly one tenth.
Decimal decimalOf(double value)
{
    // Short values take the exact ten-thousandths path. Others are split from scientific text:
    // 1.5e-07 gives mantissa 15 and exponent -8.
    if (const auto t = tenThousandthsOf(value))
        return Decimal{*t, -4};
    QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(u'e');
    int exponent = text.mid(e + 1).toInt();
    QString mant = text.left(e);
    const qsizetype point = mant.indexOf(u'.');
    if (point >= 0) {
        exponent -= int(mant.size() - point - 1);
        mant.remove(point, 1);
    }
    return Decimal{mant.toLongLong(), exponent};
}

i128 pow10(int k)
{
    i128 p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

i64 checkedRaw(i128 v)
{
    if (v > i128(std::numeric_limits<i64>::max()) || v < i128(std::numeric_limits<i64>::min()))
        throw CurrencyOverflow();
    return i64(v);
}

// This leaves headroom below the 128-bit maximum while the product is multiplied up by tens.
constexpr i128 Int128Limit = i128(1) << 120;

} // namespace

i128 roundedQuotient(i128 value, i128 divisor, Rounding mode)
{
    const bool negative = value < 0;
    // The modes are decided on the magnitude's non-negative remainder and the sign is restored
    // afterwards; Up and Down still test the sign itself.
    const i128 mag = negative ? -value : value;
    i128 q = mag / divisor;
    const i128 r = mag % divisor;
    bool away = false;
    switch (mode) {
    case Rounding::HalfEven:
        // Ties go to an even quotient: 25 / 10 gives 2, and 35 / 10 gives 4.
        away = 2 * r > divisor || (2 * r == divisor && q % 2 != 0);
        break;
    case Rounding::HalfAwayFromZero:
        away = 2 * r >= divisor;
        break;
    case Rounding::Up:
        away = r != 0 && !negative;
        break;
    case Rounding::Down:
        away = r != 0 && negative;
        break;
    case Rounding::TowardZero:
        break;
    }
    if (away)
        ++q;
    return negative ? -q : q;
}

Currency Currency::times(double factor, Rounding mode) const
{
    if (!std::isfinite(factor))
        throw CurrencyOverflow();
    const Decimal d = decimalOf(factor);
    // Both factors are 64-bit, so their product always fits 128 bits.
    i128 prod = i128(m_raw) * i128(d.mantissa);
    if (d.exponent >= 0) {
        for (int k = 0; k < d.exponent; ++k) {
            if (prod > Int128Limit / 10 || prod < -Int128Limit / 10)
                throw CurrencyOverflow();
            prod *= 10;
        }
        return Currency(checkedRaw(prod));
    }
    // Below 10^-36 the product is first cut by truncation, so that pow10 stays within 128 bits;
    // only the last 36 places are rounded by mode.
    if (d.exponent < -36)
        return Currency(checkedRaw(roundedQuotient(prod / pow10(-d.exponent - 36), pow10(36), mode)));
    // Example: raw 10000 (1.0) times 0.15, which is mantissa 1500 and exponent -4, gives 15000000
    // / 10^4 = 1500, that is 0.15.
    return Currency(checkedRaw(roundedQuotient(prod, pow10(-d.exponent), mode)));
}

Currency Currency::dividedBy(double divisor, Rounding mode) const
{
    if (divisor == 0 || !std::isfinite(divisor))
        throw CurrencyOverflow();
    // The power of ten moves to whichever side keeps integers: 10.0 (raw 100000) / 0.25 (2500 ×
    // 10^-4) is 100000 × 10^4 / 2500 = 400000, that is 40.
    Decimal d = decimalOf(divisor);
    i128 num = m_raw;
    i128 den = d.mantissa;
    // The sign moves to the numerator so that roundedQuotient sees a positive divisor.
    if (den < 0) {
        den = -den;
        num = -num;
    }
    if (d.exponent >= 0) {
        if (d.exponent > 30)
            return Currency();
        den *= pow10(d.exponent);
    } else {
        const int k = -d.exponent;
        if (k > 19) // divisors this small only overflow money anyway
            throw CurrencyOverflow();
        num *= pow10(k);
    }
    return Currency(checkedRaw(roundedQuotient(num, den, mode)));
}

QString Currency::toString(int minDecimals) const
{
    // toString is format with up to four decimals and no thousands separators.
    return format(minDecimals, 4).remove(u',');
}

QString Currency::format(int minDecimals, int maxDecimals) const
{
    // The value is rounded before it is split, so -0.0001 at two decimals becomes 0 and shows with
    // no sign.
    const Currency r = rounded(maxDecimals, Rounding::HalfAwayFromZero);
    const bool negative = r.m_raw < 0;
    // The magnitude is taken as unsigned, so negating the most negative value cannot overflow.
    const std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(r.m_raw) : std::uint64_t(r.m_raw);
    QString units = QString::number(qulonglong(mag / Scale));
    QString frac = QStringLiteral("%1").arg(qulonglong(mag % Scale), 4, 10, QLatin1Char('0'));
    frac.truncate(std::clamp(maxDecimals, 0, 4));
    // Trailing zeros are cut down to minDecimals: 1.5000 shows as 1.50 with minDecimals 2 and as
    // 1.5 with 0.
    while (frac.size() > minDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    QString grouped;
    for (qsizetype k = 0; k < units.size(); ++k) {
        // A comma goes before each digit that starts a group of three counted from the right:
        // 1234567 becomes 1,234,567.
        if (k > 0 && (units.size() - k) % 3 == 0)
            grouped.append(u',');
        grouped.append(units[k]);
    }
    QString out = negative && (mag != 0) ? QStringLiteral("-") : QString();
    out += grouped;
    if (!frac.isEmpty())
        out += u'.' + frac;
    return out;
}

Currency Currency::operator-() const
{
    // The most negative raw value has no positive counterpart in 64 bits.
    if (m_raw == std::numeric_limits<i64>::min())
        throw CurrencyOverflow();
    return Currency(-m_raw);
}

Currency &Currency::operator+=(Currency other)
{
    if (addOverflows(m_raw, other.m_raw, &m_raw))
        throw CurrencyOverflow();
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    if (__builtin_sub_overflow(m_raw, other.m_raw, &m_raw))
        throw CurrencyOverflow();
    return *this;
}

} // namespace jxc
