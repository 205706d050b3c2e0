#pragma once

#include "core/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The small conversions through which windows move values between fields, boxes, grid cells
// and the database. Most never fail: a value that cannot be converted gives a fixed fallback.
namespace jxc {

// True when the value's text, trimmed, is not empty. Null gives false.
bool IsNotBlank(const QVariant &value);
// The value's text unchanged when its trimmed text is not empty, else one blank " ".
QString NzStr(const QVariant &value);
// The value as Currency (four decimals, a half to even); Null, blank or not a number gives 0.
// Texts may carry thousands separators as withoutThousandsSeparators takes them ("1,234.5").
Currency NzCur(const QVariant &value);
// As NzCur, then rounded to two decimals, a half away from zero.
Currency NzCur2(const QVariant &value);
// The value as a quantity; a fractional value is rounded to at most four decimals (a half away
// from zero). Null, blank or not a number gives 0. Computed exactly, not in single precision.
double NzSng(const QVariant &value);
// Blanks skipped, then the number the text begins with ("12abc" is 12, "abc" is 0), to four
// decimals with a half to even. A "," between groups of three in its whole part separates
// thousands ("1,234.50" is 1234.5); any other "," ends the number ("1,5" is 1). Throws
// CurrencyOverflow past the range.
Currency ValCur(const QString &text);
// As ValCur, rounded to two decimals with a half away from zero.
Currency ValCur2(const QString &text);
// The leading number of a text as a double, by the same reading as ValCur ("12.5abc" is 12.5).
double ValNumber(const QString &text);
// The leading number of a typed text: blanks skipped, and any other character that cannot
// continue the number ends it, a "," included ("1,5" is 1, "3*" is 3, "" is 0).
double Val(const QString &text);
// A number as plain decimal text with every digit the double holds, never in exponent form
// ("12345678", "0.00001", "-2.5"); 0, -0 and a value that is not finite give "0".
QString PlainNumber(double value);
// "##,###,###,##0.00": grouped, exactly two decimals; zero or not a number gives "0.00".
QString FmtMoney(const QVariant &value);
// "##,###,###,##0.00##": grouped, two to four decimals.
QString FmtMoney4(const QVariant &value);
// 2004/09/23.
QString DateText(const QDate &date);
// A stored date as QDate::fromString(text, Qt::ISODate) reads it; the common "2026-09-23" is
// read without the general parser (a report reads one per row).
QDate isoDate(const QString &text);
// A date column's value as QVariant::toDate reads it: a date, a date and time, or a text read
// as isoDate reads it.
QDate storedDate(const QVariant &value);
// 9 gives "09", 12 gives "12".
QString Pad2(int number);
// Which control characters a text keeps when the others are dropped.
enum class ControlsKept {
    None,              // a one-line box
    LineBreaks,        // CR and LF: a record's field, which a box of several lines may fill
    LineBreaksAndTabs, // CR, LF and TAB: a memo, typed in a box of several lines
};
// The text without control characters (NUL, the other C0 codes and DEL), which no box means to
// hold and one engine cannot store, but those `kept`.
QString withoutControlCharacters(const QString &text, ControlsKept kept = ControlsKept::None);
// Blanks in front until the text is `width` long; a longer text is unchanged.
QString PadSpace(const QString &text, int width);
// Makes an amount whole: mode 0 a half away from zero, 1 up, 2 down; any other mode gives 0.
Currency QzBySetting(Currency amount, int mode);

// The text with its thousands separators dropped, when every "," in it stands between the
// groups of a number's whole part: a first group of one to three digits not beginning with 0,
// then groups of three ("-12,345.50" gives "-12345.50"; blanks and a sign may come first). Any
// other "," ("1,5", "1,2,3", ",123", "1,,234", "1234,567", "0,5") gives nothing: the text is not
// a number. A text without "," comes back as it is. Every box that reads a whole number goes
// through here.
std::optional<QString> withoutThousandsSeparators(const QString &text);

// Reads a value as a number by the usual rules (thousands separators as
// withoutThousandsSeparators takes them, "." as the point, whole text must be the number). Used
// by the Nz helpers; exposed for the data layer.
std::optional<Currency> readNumber(const QVariant &value, Rounding mode);

} // namespace jxc
