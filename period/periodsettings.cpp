/*
 * Reads and writes the period rows of SYSFZXX, found by SYSID. Brush fills the set-up boxes from
 * those rows; checkSetup and SaveSz validate the boxes and then write the first period, which is
 * also the open one, together with the offset, the interval and the sequence rows. YJ and FJ first
 * re-read the open period, then move it one month on or back, rewriting its start date and the
 * stock sequence row. Every refusal returns before the first write, so a refused call leaves the
 * rows as they were.
 */
#include "period/periodsettings.h"

#include "core/database.h"
#include "core/openperiod.h"
#include "core/settingscache.h"
#include "core/valuehelpers.h"
#include "period/periodcalendar.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace jxc {

const QString PeriodSettings::InvalidSetup = u"会计期间设置无效"_s;
const QString PeriodSettings::InvalidOpen = u"当前会计期间无效，不能结转"_s;
const QString PeriodSettings::PeriodChanged = u"会计期间已改变，请重新打开月结窗口"_s;
const QString PeriodSettings::InvalidReopen = u"当前会计期间无效，不能反结帐"_s;
const QString PeriodSettings::StartPeriod = u"当前会计期间为启用期间，不能反结帐"_s;

namespace {

// SYSID keys of the period rows; each UPDATE below edits a row only where it already exists.
const QString OpenPeriodId = u"当前会计期"_s;
const QString FirstPeriod = u"启用会计期"_s;
const QString ClosingDay = u"结帐日期"_s;
const QString Interval = u"会计期间隔"_s;
const QString StockSequence = u"库存记帐顺序"_s;
// SaveSz resets all four sequence rows; YJ and FJ restamp only the first of them.
const QString SequenceRows[] = {StockSequence, u"现金银行记帐顺序"_s, u"应收记帐顺序"_s, u"应付记帐顺序"_s};

// Binds, in order: the start date, the month, the year as text, and the SYSID.
const QString SetPeriodSql = u"UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID = ?"_s;
const QString SetValueSql = u"UPDATE SYSFZXX SET SYSVAL = ? WHERE SYSID = ?"_s;
const QString SetSequenceSql = u"UPDATE SYSFZXX SET SYSVAL = 0, SYSTEXT = ? WHERE SYSID = ?"_s;

bool isWhole(double v)
{
    return std::isfinite(v) && v == std::floor(v);
}

bool wholeIn(double v, int low, int high)
{
    return isWhole(v) && v >= low && v <= high;
}

// The year and month of a period row as a code; 0 when the row is missing or holds no valid
// year and month.
int rowCode(const std::optional<Row> &row)
{
    // Column 0 is SYSVAL, the month; column 1 is SYSTEXT, the year. A SYSVAL of 9 with a SYSTEXT
    // of "2004" gives 200409.
    if (!row || row->value(0).isNull() || row->value(1).isNull())
        return 0;
    const double month = row->value(0).toDouble();
    const double year = ReadBox(row->value(1).toString());
    if (!wholeIn(year, 1000, 9999) || !wholeIn(month, 1, 12))
        return 0;
    return PeriodCode(int(year), int(month));
}

// Null or invalid values become empty text, so an unset field shows as an empty box.
QString plain(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return value.toString();
}

} // namespace

PeriodSettings::PeriodSettings(Database &db) : m_db(db) {}

PeriodBoxes PeriodSettings::IniBank(const QDate &today)
{
    PeriodBoxes b;
    b.Text1 = QString::number(today.year());
    b.Text2 = QString::number(today.month());
    b.Text3 = u"0"_s;
    b.Text5 = u"1"_s;
    return b;
}

PeriodBoxes PeriodSettings::Brush() const
{
    PeriodBoxes b;
    const Rows rows = m_db.select(u"SELECT SYSID, SYSVAL, SYSTEXT FROM SYSFZXX WHERE SYSID IN (?, ?, ?, ?)"_s,
                                  {FirstPeriod, ClosingDay, Interval, OpenPeriodId});
    // Rows may come back in any order; each SYSID fills its own boxes, and a missing row leaves
    // them empty.
    for (const Row &r : rows) {
        const QString id = r.value(0).toString();
        const QString val = plain(r.value(1));
        const QString text = plain(r.value(2));
        if (id == FirstPeriod) {
            b.Text1 = text;
            b.Text2 = val;
        } else if (id == ClosingDay) {
            b.Text3 = val;
        } else if (id == Interval) {
            b.Text5 = val;
        } else if (id == OpenPeriodId) {
            b.Text4 = text;
            b.Text6 = val;
        }
    }
    return b;
}

QString PeriodSettings::ShowRange(const PeriodBoxes &b)
{
    return RangeText(ReadBox(b.Text1), ReadBox(b.Text2), ReadBox(b.Text3), ReadBox(b.Text5));
}

std::optional<QString> PeriodSettings::checkSetup(const PeriodBoxes &b)
{
    // Text that is not a number reads as 0. That fails the year, month and interval ranges, but an
    // empty offset passes as 0.
    if (!wholeIn(ReadBox(b.Text1), 1000, 9999) || !wholeIn(ReadBox(b.Text2), 1, 12) ||
        !wholeIn(ReadBox(b.Text3), -15, 15) || !wholeIn(ReadBox(b.Text5), 1, 12))
        return InvalidSetup;
    return std::nullopt;
}

std::optional<QString> PeriodSettings::SaveSz(const PeriodBoxes &b)
{
    if (auto refusal = checkSetup(b))
        return refusal;
    const int y = int(ReadBox(b.Text1));
    const int p = int(ReadBox(b.Text2));
    const int n = int(ReadBox(b.Text3));
    const int k = int(ReadBox(b.Text5));
    // The interval plays no part in the stored start: it lies in month p.
    const QDate start = PeriodDate(y, p, 1, n);
    const QString year = QString::number(y);
    for (const QString &id : {OpenPeriodId, FirstPeriod})
        m_db.exec(SetPeriodSql, {start, p, year, id});
    m_db.exec(SetValueSql, {n, ClosingDay});
    m_db.exec(SetValueSql, {k, Interval});
    const QString code = year + Pad2(p);
    for (const QString &id : SequenceRows)
        m_db.exec(SetSequenceSql, {code, id});
    return std::nullopt;
}

PeriodStep PeriodSettings::YJ(const PeriodBoxes &shown)
{
    PeriodStep step;
    const std::optional<Row> open =
        m_db.selectOne(u"SELECT SYSVAL, SYSTEXT FROM SYSFZXX WHERE SYSID = ?"_s, {OpenPeriodId});
    const std::optional<Row> offset = m_db.selectOne(u"SELECT SYSVAL FROM SYSFZXX WHERE SYSID = ?"_s, {ClosingDay});
    // A missing offset row is taken as 0 below, but a row that exists with a null value refuses
    // the step.
    if (!open || open->value(0).isNull() || open->value(1).isNull() || (offset && offset->value(0).isNull())) {
        step.refusal = InvalidOpen;
        return step;
    }
    const double year = ReadBox(open->value(1).toString());
    const double month = open->value(0).toDouble();
    if (!wholeIn(year, 1000, 9999) || !wholeIn(month, 1, 12)) {
        step.refusal = InvalidOpen;
        return step;
    }
    // The boxes are compared as numbers, so a box reading "09" matches a stored month of 9.
    if (ReadBox(shown.Text4) != year || ReadBox(shown.Text6) != month) {
        step.refusal = PeriodChanged;
        return step;
    }
    int y = int(year);
    int p = int(month);
    step.LCurQj = PeriodCode(y, p);
    // Closing 200412 gives 200412 as LCurQj and 200501 as LNextQj.
    if (p < 12) {
        ++p;
    } else {
        ++y;
        p = 1;
    }
    step.LNextQj = PeriodCode(y, p);
    const int n = offset ? offset->value(0).toInt() : 0;
    const QDate start = PeriodDate(y, p, 1, n);
    if (!start.isValid()) {
        // The codes were already set above, so the step is reset to show no period moved; nothing
        // has been written yet.
        step = PeriodStep{InvalidOpen, 0, 0};
        return step;
    }
    m_db.exec(SetPeriodSql, {start, p, QString::number(y), OpenPeriodId});
    m_db.exec(SetSequenceSql, {QString::number(step.LNextQj), StockSequence});
    return step;
}

PeriodBack PeriodSettings::FJ()
{
    PeriodBack back;
    const QString rowSql = u"SELECT SYSVAL, SYSTEXT FROM SYSFZXX WHERE SYSID = ?"_s;
    const int open = rowCode(m_db.selectOne(rowSql, {OpenPeriodId}));
    const int first = rowCode(m_db.selectOne(rowSql, {FirstPeriod}));
    // The bounds of the period being left are read here, before the open row is overwritten
    // further down.
    const auto days = openDays();
    if (open == 0 || first == 0 || !days) {
        back.refusal = InvalidReopen;
        return back;
    }
    // A code is year * 100 + month, so comparing codes as numbers follows calendar order.
    if (open <= first) {
        back.refusal = StartPeriod;
        return back;
    }
    int y = open / 100;
    // From 200501 the month becomes 0, which wraps to 12 of 2004, giving 200412.
    int p = open % 100 - 1;
    if (p == 0) {
        p = 12;
        --y;
    }
    const std::optional<Row> offset = m_db.selectOne(u"SELECT SYSVAL FROM SYSFZXX WHERE SYSID = ?"_s, {ClosingDay});
    const int n = offset ? offset->value(0).toInt() : 0;
    const QDate start = PeriodDate(y, p, 1, n);
    if (!start.isValid()) {
        back.refusal = InvalidReopen;
        return back;
    }
    back.code = PeriodCode(y, p);
    back.leftCode = open;
    back.leftStart = days->first;
    back.leftEnd = days->second;
    m_db.exec(SetPeriodSql, {start, p, QString::number(y), OpenPeriodId});
    m_db.exec(SetSequenceSql, {QString::number(back.code), StockSequence});
    return back;
}

int PeriodSettings::openCode() const
{
    return rowCode(m_db.selectOne(u"SELECT SYSVAL, SYSTEXT FROM SYSFZXX WHERE SYSID = ?"_s, {OpenPeriodId}));
}

std::optional<std::pair<QDate, QDate>> PeriodSettings::openDays() const
{
    // An invalid first day means the row or its start date is unusable.
    const OpenPeriod open = readOpenPeriod(m_db);
    if (!open.first.isValid())
        return std::nullopt;
    return std::pair{open.first, open.last};
}

} // namespace jxc
