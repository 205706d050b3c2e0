/*
 * Reads the open accounting period either from the SYSFZXX row 当前会计期 or from the AppState cache,
 * in the same shape, so the two can be compared. storedOpenPeriod returns the stored period and
 * reloads the cache through Ini_SysXx whenever the cached copy differs from it.
 */
#include "core/openperiod.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"

using namespace Qt::StringLiterals;

namespace jxc {

bool OpenPeriod::contains(const QDate &date) const
{
    // An invalid date, meaning no date, passes.
    if (!date.isValid())
        return true;
    return !(date < first || date > last);
}

OpenPeriod readOpenPeriod(const Database &db)
{
    OpenPeriod period;
    const std::optional<Row> row =
        db.selectOne(u"SELECT SYSDATE, SYSVAL, SYSTEXT FROM SYSFZXX WHERE SYSID = ?"_s, {u"当前会计期"_s});
    if (!row)
        return period;
    // Read as the settings cache reads the row (Ini_SysXx), so that the two compare.
    if (!row->value(0).isNull())
        period.first = QDate::fromString(row->value(0).toString().left(10), Qt::ISODate);
    period.last = PeriodEnd(period.first);
    period.number = row->value(1).isNull() ? 0 : row->value(1).toInt();
    period.year = row->value(2).isNull() ? QString() : row->value(2).toString().trimmed();
    return period;
}

OpenPeriod cachedOpenPeriod(const AppState &state)
{
    return OpenPeriod{state.Date_CurQc, state.Date_CurQm, state.Int_CurQj, state.Str_CurNd};
}

OpenPeriod storedOpenPeriod(AppState &state)
{
    const OpenPeriod stored = readOpenPeriod(state.db());
    // The defaulted == compares all four fields, so a change in any of them reloads the settings.
    if (stored != cachedOpenPeriod(state))
        Ini_SysXx(state);
    return stored;
}

} // namespace jxc
