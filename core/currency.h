#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace jxc {

// Thrown when an amount does not fit the 64-bit count of ten-thousandths. Callers that take
// amounts from the operator refuse the input instead of storing a wrong value.
class CurrencyOverflow : public std::overflow_error {
public:
    CurrencyOverflow() : std::overflow_error("currency overflow") {}
};

enum class Rounding {
    HalfEven,         // a half goes to the even neighbour (conversion to currency)
    HalfAwayFromZero, // a half goes away from zero (every "0.00" style format)
    Up,               // toward plus infinity
    Down,             // toward minus infinity
    TowardZero,
};

// value ÷ divisor rounded to a whole number by `mode`, exactly; divisor > 0. Every rounded
// quotient of money goes through here.
__int128 roundedQuotient(__int128 value, __int128 divisor, Rounding mode);

// Exact money: a signed 64-bit count of ten-thousandths, stored in the database as INTEGER.
// There is deliberately no constructor from double: every conversion names its rounding.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static Currency fromUnits(std::int64_t units);
    // The double's shortest decimal text, read exactly and rounded to four decimals.
    static Currency fromDouble(double value, Rounding mode = Rounding::HalfEven);
    // A plain decimal text: optional sign, digits, optional "." and digits, optional exponent.
    // Anything else gives nullopt. Digits past `decimals` (0 to 4) decimals are rounded by `mode`,
    // once, from the full text.
    static std::optional<Currency> parse(QStringView text, Rounding mode = Rounding::HalfEven, int decimals = 4);
    // Reads a stored INTEGER value; NULL or a value of another type gives 0. A whole number past
    // the range (a server's sum of many amounts) throws CurrencyOverflow.
    static Currency fromDb(const QVariant &value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    QVariant toDb() const { return QVariant::fromValue<qlonglong>(m_raw); }
    bool isZero() const { return m_raw == 0; }

    // Rounds to `decimals` (0 to 4) decimals.
    Currency rounded(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;
    // Whole part toward zero, and the fraction that remains.
    Currency wholePart() const { return Currency(m_raw - m_raw % Scale); }

    // this × factor, exact to the product's decimal value and rounded to four decimals.
    Currency times(double factor, Rounding mode = Rounding::HalfEven) const;
    // this ÷ divisor rounded to four decimals; a divisor of 0 throws CurrencyOverflow.
    Currency dividedBy(double divisor, Rounding mode = Rounding::HalfEven) const;

    // Plain text with as many decimals as needed (at least `minDecimals`), "." as point, no grouping.
    QString toString(int minDecimals = 0) const;
    // Grouped with "," and between minDecimals and maxDecimals decimals ("1,234.50").
    QString format(int minDecimals, int maxDecimals) const;

    Currency operator-() const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    constexpr explicit Currency(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};

} // namespace jxc

Q_DECLARE_METATYPE(jxc::Currency)
