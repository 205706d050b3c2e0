/*
 * Converts values between the text that fields and grid cells show, Currency amounts and doubles,
 * with a fixed fallback wherever a value cannot be read. textOf gives the display text that
 * IsNotBlank, NzStr and formatMoney work from. groupedWholeEnd recognises a whole part written in
 * groups of three, and two readers share it: withoutThousandsSeparators, which needs the whole
 * text to be a number, and leadingNumber, which takes only the number a text begins with.
 * readNumber is the strict reader behind NzCur and formatMoney. A CurrencyOverflow is caught and
 * turned into a fallback everywhere except ValCur and ValCur2, which throw it.
 */
#include "core/valuehelpers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace jxc {

namespace {

// The text of a value the way a field or box shows it.
QString textOf(const QVariant &value)
{
    // Null or invalid gives empty text, so IsNotBlank is false and NzStr gives " ".
    if (value.isNull() || !value.isValid())
        return QString();
    // Currency is a custom meta type and is checked before the built-in ids, so it keeps its own
    // text form.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toString();
    // Doubles go through PlainNumber and never show in exponent form: 1e-5 shows as "0.00001".
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        return PlainNumber(value.toDouble());
    if (value.metaType().id() == QMetaType::QDate)
        return DateText(value.toDate());
    return value.toString();
}

// Where the whole part that begins at `from` ends when it is written in groups of three: a first
// group of one to three digits not beginning with 0, then one or more groups of a "," and three
// digits, the last not followed by another digit ("1,234,567"). -1 when it is not so written.
qsizetype groupedWholeEnd(QStringView t, qsizetype from)
{
    // Reading past the end gives false, so the lookaheads below need no bounds checks of their
    // own.
    const auto digitAt = [&t](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    qsizetype i = from;
    while (digitAt(i))
        ++i;
    // A first run of four digits ("1234,567") or a leading 0 ("0,5") is not grouped. The
    // short-circuit reads t[from] only when at least one digit was found.
    if (i - from < 1 || i - from > 3 || t[from] == u'0')
        return -1;
    bool grouped = false;
    // The !digitAt(i + 4) test rejects a group of four ("1,2345"). For "1,234,567", i moves from 1
    // to 5 to 9.
    while (i < t.size() && t[i] == u',' && digitAt(i + 1) && digitAt(i + 2) && digitAt(i + 3) && !digitAt(i + 4)) {
        i += 4;
        grouped = true;
    }
    // Digits with no "," group give -1, so a plain "123" is read by the ordinary digit loop in
    // leadingNumber.
    return grouped ? i : -1;
}

// The number that begins `text`, as the leading-number rule reads it. With `separators` a ","
// between groups of three in the whole part is a thousands separator (money texts); any other
// "," ends the number like any other character.
QString leadingNumber(const QString &text, bool separators = true)
{
    QString t = text;
    // Every U+0020 is dropped, not only the leading ones, so "1 2" reads as 12.
    t.remove(u' ');
    QString out;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        out.append(t[i++]);
    bool point = false, digit = false;
    // The grouped part is copied without its commas. It is never followed by a digit, so the loop
    // below goes on only with a fraction: "1,234.50" gives "1234" and then ".50".
    if (const qsizetype end = separators ? groupedWholeEnd(t, i) : -1; end >= 0) {
        for (; i < end; ++i) {
            if (t[i] != u',')
                out.append(t[i]);
        }
        digit = true;
    }
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            out.append(c);
            digit = true;
        } else if (c == u'.' && !point) {
            out.append(c);
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point with no digit ("-", ".") gives empty text, which every caller reads as 0.
    if (!digit)
        return QString();
    // The exponent is kept only when a digit follows it, so "2e" and "2e+" both read as 2.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            exp.append(t[j++]);
        bool expDigit = false;
        for (; j < t.size() && t[j] >= u'0' && t[j] <= u'9'; ++j) {
            exp.append(t[j]);
            expDigit = true;
        }
        if (expDigit)
            out += exp;
    }
    return out;
}

} // namespace

std::optional<QString> withoutThousandsSeparators(const QString &text)
{
    if (!text.contains(u','))
        return text;
    qsizetype start = 0;
    // Leading blanks and a sign are skipped to find the first digit, and they stay in the returned
    // text.
    while (start < text.size() && text[start].isSpace())
        ++start;
    if (start < text.size() && (text[start] == u'+' || text[start] == u'-'))
        ++start;
    const qsizetype end = groupedWholeEnd(text, start);
    // Any "," after the grouped part rejects the text: in "1,234,5" the grouped part ends at index
    // 5 and another "," follows.
    if (end < 0 || text.indexOf(u',', end) >= 0)
        return std::nullopt;
    // The grouped span is rebuilt without its commas. For "-12,345.50", start is 1 and end is 7,
    // and "12345" replaces "12,345".
    QString plain = text;
    plain.remove(start, end - start);
    QString digits = text.mid(start, end - start);
    digits.remove(u',');
    plain.insert(start, digits);
    return plain;
}

std::optional<Currency> readNumber(const QVariant &value, Rounding mode)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    // A Currency is only rounded to four decimals in the caller's mode.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().rounded(4, mode);
    try {
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return Currency::fromUnits(value.toLongLong());
        case QMetaType::Bool:
            // True reads as -1, false as 0.
            return Currency::fromUnits(value.toBool() ? -1 : 0);
        case QMetaType::Double:
        case QMetaType::Float:
            return Currency::fromDouble(value.toDouble(), mode);
        default:
            break;
        }
        // Every other type is read as trimmed text. A misplaced "," gives nothing, not a partial
        // number.
        const std::optional<QString> t = withoutThousandsSeparators(value.toString().trimmed());
        if (!t)
            return std::nullopt;
        return Currency::parse(*t, mode);
    } catch (const CurrencyOverflow &) {
        return std::nullopt;
    }
}

QString PlainNumber(double value)
{
    // -0 == 0 holds, so -0 also gives "0".
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString withoutControlCharacters(const QString &text, ControlsKept kept)
{
    const auto control = [kept](QChar c) {
        if (kept != ControlsKept::None && (c == u'\n' || c == u'\r'))
            return false;
        if (kept == ControlsKept::LineBreaksAndTabs && c == u'\t')
            return false;
        return c.unicode() < 0x20 || c.unicode() == 0x7f;
    };
    // When nothing has to go, the text is returned without a copy.
    if (std::none_of(text.begin(), text.end(), control))
        return text;
    QString cleaned = text;
    cleaned.removeIf(control);
    return cleaned;
}

bool IsNotBlank(const QVariant &value)
{
    return !textOf(value).trimmed().isEmpty();
}

QString NzStr(const QVariant &value)
{
    const QString t = textOf(value);
    // Blank as trimmed() sees it, without making the trimmed copy.
    const bool blank = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isSpace(); });
    return blank ? QStringLiteral(" ") : t;
}

Currency NzCur(const QVariant &value)
{
    return readNumber(value, Rounding::HalfEven).value_or(Currency());
}

Currency NzCur2(const QVariant &value)
{
    // Converted to currency first (four decimals), then rounded to two: the stored rule.
    try {
        // Rounding to two decimals can overflow near the end of the range; the result is then 0.
        return NzCur(value).rounded(2, Rounding::HalfAwayFromZero);
    } catch (const CurrencyOverflow &) {
        return Currency();
    }
}

double NzSng(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    bool isNumber = false;
    double d = 0;
    // UInt, ULongLong, Bool and every other type go through the text reading below.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        d = value.toDouble();
        isNumber = true;
        break;
    default:
        break;
    }
    if (!isNumber) {
        const std::optional<QString> t = withoutThousandsSeparators(value.metaType() == QMetaType::fromType<Currency>()
                                                                        ? value.value<Currency>().toString()
                                                                        : value.toString().trimmed());
        bool ok = false;
        if (t)
            d = QLocale::c().toDouble(*t, &ok);
        if (!ok)
            return 0;
    }
    if (!std::isfinite(d))
        return 0;
    // Whole values are returned as they are, even beyond the Currency range.
    if (d == std::trunc(d))
        return d;
    try {
        // A fraction is rounded by passing through Currency: 1.23456 gives 1.2346.
        return Currency::fromDouble(d, Rounding::HalfAwayFromZero).toDouble();
    } catch (const CurrencyOverflow &) {
        // Beyond the Currency range the same four-decimal rounding is done in double arithmetic.
        return std::round(d * 1e4) / 1e4;
    }
}

Currency ValCur(const QString &text)
{
    const QString n = leadingNumber(text);
    if (n.isEmpty())
        return Currency();
    // An empty reading gives 0. A failed parse of a read number is reported as CurrencyOverflow.
    const auto c = Currency::parse(n, Rounding::HalfEven);
    if (!c)
        throw CurrencyOverflow();
    return *c;
}

Currency ValCur2(const QString &text)
{
    const QString n = leadingNumber(text);
    if (n.isEmpty())
        return Currency();
    const auto c = Currency::parse(n, Rounding::HalfAwayFromZero, 2);
    if (!c)
        throw CurrencyOverflow();
    return *c;
}

namespace {
double leadingDouble(const QString &text, bool separators)
{
    const QString n = leadingNumber(text, separators);
    if (n.isEmpty())
        return 0;
    bool ok = false;
    QString t = n;
    // A trailing point, as in "12.", is chopped before the conversion.
    if (t.endsWith(u'.'))
        t.chop(1);
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? d : 0;
}
} // namespace

double ValNumber(const QString &text)
{
    // With separators, "1,234" gives 1234; Val below gives 1 for the same text.
    return leadingDouble(text, true);
}

double Val(const QString &text)
{
    return leadingDouble(text, false);
}

namespace {
QString formatMoney(const QVariant &value, int maxDecimals)
{
    // The display rounds a half away from zero, while NzCur rounds it to even.
    const auto c = readNumber(value, Rounding::HalfAwayFromZero);
    if (!c) {
        // Beyond the currency range: still show the number rather than nothing.
        bool ok = false;
        const std::optional<QString> t = withoutThousandsSeparators(textOf(value).trimmed());
        const double d = t ? QLocale::c().toDouble(*t, &ok) : 0;
        if (ok && std::isfinite(d) && d != 0) {
            QLocale loc = QLocale::c();
            // The C locale omits group separators by default; the default options put them back,
            // so 1e20 shows grouped with two decimals.
            loc.setNumberOptions(QLocale::DefaultNumberOptions);
            return loc.toString(d, 'f', 2);
        }
        return QStringLiteral("0.00");
    }
    // Zero shows as "0.00" in both FmtMoney and FmtMoney4.
    if (c->isZero())
        return QStringLiteral("0.00");
    return c->format(2, maxDecimals);
}
} // namespace

QString FmtMoney(const QVariant &value)
{
    return formatMoney(value, 2);
}

QString FmtMoney4(const QVariant &value)
{
    return formatMoney(value, 4);
}

QString DateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QDate isoDate(const QString &text)
{
    const auto digit = [&text](int i) { return text.at(i).unicode() - u'0'; };
    const auto isDigit = [&text](int i) { return text.at(i) >= u'0' && text.at(i) <= u'9'; };
    // Only an exact yyyy-MM-dd takes the fast path. A year of 0000 and any other form fall through
    // to the general parser.
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-' && isDigit(0) && isDigit(1) && isDigit(2) &&
        isDigit(3) && isDigit(5) && isDigit(6) && isDigit(8) && isDigit(9)) {
        const int year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
        if (year > 0)
            return QDate(year, digit(5) * 10 + digit(6), digit(8) * 10 + digit(9));
    }
    return QDate::fromString(text, Qt::ISODate);
}

QDate storedDate(const QVariant &value)
{
    // Only text is parsed here; dates and dates with times are converted by toDate.
    if (value.metaType().id() == QMetaType::QString)
        return isoDate(value.toString());
    return value.toDate();
}

QString Pad2(int number)
{
    return number < 10 ? QStringLiteral("0") + QString::number(number) : QString::number(number);
}

QString PadSpace(const QString &text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

Currency QzBySetting(Currency amount, int mode)
{
    switch (mode) {
    case 0:
        return amount.rounded(0, Rounding::HalfAwayFromZero);
    case 1:
        return amount.rounded(0, Rounding::Up);
    case 2:
        return amount.rounded(0, Rounding::Down);
    default:
        // Every mode other than 0, 1 and 2 gives a zero amount, not the amount unchanged.
        return Currency();
    }
}

} // namespace jxc
