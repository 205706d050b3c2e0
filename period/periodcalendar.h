#pragma once

#include <QDate>
#include <QString>

// The arithmetic of accounting periods: dates built with carry, the numbers read from the
// period boxes, the period code and the range shown for a set-up.
namespace jxc {

// The date (year, month, day) with carry: each part is first made whole (to the nearest, a half
// to the even number); a month above 12 runs on into the following years, a month of 0 or below
// back into the years before, and a day beyond its month's length into the next month (2005,
// 2, 31 is 2005/03/03). Then `addDays` whole days are added. Invalid when the year leaves
// 1 to 9999 or a part is not a finite number.
QDate PeriodDate(double year, double month, double day, double addDays = 0);

// A period box read as a number: the number its text begins with, blanks ignored; a text that
// does not begin with a number, or one too large to read, gives 0.
double ReadBox(const QString &text);

// year * 100 + month (2004 and 9 give 200409).
int PeriodCode(int year, int month);

// The date range of a period set-up as shown beside it: the period p of year y with the
// closing-day offset n and the interval k in months, as "2004年9月1日 — 2004年9月30日" (an em
// dash between two blanks). The start month is 1 + k * (p - 1) when k is above 1, else k * p;
// the start is its first day plus n days; the end lies k months after the start, less one
// day. Empty when a date cannot be formed.
QString RangeText(double y, double p, double n, double k);

} // namespace jxc
