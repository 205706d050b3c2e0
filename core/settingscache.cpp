/*
 * Loads program-wide settings into the shared AppState. Each loader runs its own select through
 * state.db(), converts nullable columns with the small helpers at the top and stores the rows in
 * an Rs_ member. Ini_SysXx also unpacks known setting rows into typed fields and derives the open
 * period's end with PeriodEnd; Ini_GsXx may first insert a blank company row when the database is
 * writable; Ini_UserQx only collects the operator's function names.
 */
#include "core/settingscache.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/valuehelpers.h"

namespace jxc {

namespace {

QDate dateOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Takes the first ten characters, the yyyy-MM-dd part, so a value stored with a time such as
    // "2005-01-31 12:00:00" still parses; text that does not parse gives an invalid QDate, as NULL
    // does.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

int intOf(const QVariant &value)
{
    // NULL gives 0; non-numeric text also gives 0, as QVariant::toInt returns on failure.
    return value.isNull() ? 0 : value.toInt();
}

} // namespace

QDate PeriodEnd(const QDate &start)
{
    // An invalid start, such as a NULL or unparsed date, gives an invalid end. Worked example:
    // 2005-01-15 gives the first of February, plus 14 days is 2005-02-15, less one day is
    // 2005-02-14.
    if (!start.isValid())
        return {};
    // Day one of the next month, moved on by the start's day less one, lets a day such as
    // 31 February carry over instead of being clamped.
    return QDate(start.year(), start.month(), 1).addMonths(1).addDays(start.day() - 1).addDays(-1);
}

void Ini_SysXx(AppState &state)
{
    // If a SYSID occurs in more than one row, the loop below applies each in turn and the last row
    // read wins.
    const Rows rows = state.db().select(QStringLiteral("SELECT SYSID, SYSDATE, SYSVAL, SYSTEXT FROM SYSFZXX"));
    if (rows.isEmpty())
        throw DbError(DbErrorKind::Other, QStringLiteral("设置表 SYSFZXX 没有记录"));

    QList<SysSettingRow> cache;
    cache.reserve(rows.size());
    for (const Row &r : rows)
        cache.append({textOf(r.value(0)), dateOf(r.value(1)), r.value(2), textOf(r.value(3))});
    // The whole list is replaced at once and the loop reads from the stored copy.
    state.Rs_SysXx = cache;

    for (const SysSettingRow &r : std::as_const(state.Rs_SysXx)) {
        const int val = intOf(r.SYSVAL);
        if (r.SYSID == u"当前会计期") {
            state.Date_CurQc = r.SYSDATE;
            state.Int_CurQj = val;
            state.Str_CurQj = Pad2(val).trimmed();
            state.Str_CurNd = r.SYSTEXT.trimmed();
        } else if (r.SYSID == u"结帐日期") {
            state.Int_JzRq = val;
        } else if (r.SYSID == u"分销系统") {
            state.Bo_SysFx = val == 1;
            const double mode = NzSng(r.SYSTEXT);
            // Only 0, 1 or 2 is taken; any other number in SYSTEXT leaves Int_QzFs as it was.
            if (mode == 0 || mode == 1 || mode == 2)
                state.Int_QzFs = int(mode);
        } else if (r.SYSID == u"允许负库存") {
            state.Bo_SysFkc = val == 1;
        } else if (r.SYSID == u"代销系统") {
            state.Bo_SysDx = val == 1;
        } else if (r.SYSID == u"打印状态板") {
            // Unlike the three flags above, which need exactly 1, these treat any non-zero value
            // as on, so 2 turns them on as well.
            state.Bo_PrtXz = val != 0;
        } else if (r.SYSID == u"价格报警") {
            state.Bo_JGBJ = val != 0;
        } else if (r.SYSID == u"调用交易价格") {
            state.Bo_DYJG = val != 0;
        } else if (r.SYSID == u"记录交易价格") {
            state.Bo_JLJG = val != 0;
        } else if (r.SYSID == u"调用商品折扣") {
            state.Bo_DYZK = val != 0;
        }
    }
    // The closing-day offset takes no part: the period ends one month after its stored start.
    state.Date_CurQm = PeriodEnd(state.Date_CurQc);
}

void Ini_PosSys(AppState &state)
{
    const Rows rows = state.db().select(QStringLiteral("SELECT SYSID, ID, SYSDATE, SYSVAL, SYSTEXT FROM XSPOS_Sysxx"));
    QList<PosSettingRow> list;
    list.reserve(rows.size());
    for (const Row &r : rows)
        list.append({textOf(r.value(0)), r.value(1), dateOf(r.value(2)), r.value(3), textOf(r.value(4))});
    state.Rs_PosSys = list;
}

void Ini_GsXx(AppState &state)
{
    static const QString select =
        QStringLiteral("SELECT GSMC, YWMC, GSDZ, YWDZ, TEL, FAX, LXR, YZBM, e_Mail, Net, FRDB, ZJL, SJ, YHZH, NSRH "
                       "FROM FZGsXx ORDER BY rowid");
    Database &db = state.db();
    std::optional<Row> row = db.selectOne(select);
    // A file that can only be read keeps the empty row in memory.
    if (!row && !db.readOnly()) {
        // Counted again inside the write lock: two workstations starting on an empty table
        // must not add two company rows.
        Transaction tx(db);
        if (db.scalar(QStringLiteral("SELECT count(*) FROM FZGsXx")).toInt() == 0)
            db.exec(QStringLiteral("INSERT INTO FZGsXx (GSMC, YWMC, GSDZ, YWDZ, TEL, FAX, LXR, YZBM, e_Mail, Net, "
                                   "FRDB, ZJL, SJ, YHZH, NSRH) VALUES ('', '', '', '', '', '', '', '', '', '', "
                                   "'', '', '', '', '')"));
        // Commits even when another workstation inserted first and nothing was written here,
        // ending the transaction either way.
        tx.commit();
        // Read again after the commit to get whichever row now comes first by rowid, this one's or
        // another workstation's.
        row = db.selectOne(select);
    }
    CompanyRow c;
    // Without a row, as in a read-only database with an empty table, every field stays an empty
    // QString.
    if (row) {
        // Pointers in the same order as the SELECT's fifteen columns, so value(i) lands in the
        // matching field; the select, this list and the loop count must change together.
        QString *fields[] = {&c.GSMC,   &c.YWMC, &c.GSDZ, &c.YWDZ, &c.TEL, &c.FAX,  &c.LXR, &c.YZBM,
                             &c.e_Mail, &c.Net,  &c.FRDB, &c.ZJL,  &c.SJ,  &c.YHZH, &c.NSRH};
        for (int i = 0; i < 15; ++i)
            *fields[i] = textOf(row->value(i));
    }
    state.Rs_GsXx = c;
}

QStringList Ini_UserQx(AppState &state)
{
    // The LEFT JOINs keep the user's row even with no group or no rights rows, giving one row
    // whose XTMC is NULL; an unknown user name gives no rows at all.
    const Rows rows = state.db().select(
        QStringLiteral("SELECT FzUserQx.XTMC FROM (FZUSE LEFT JOIN FzUserGroup ON FZUSE.GroupName = "
                       "FzUserGroup.GroupName) LEFT JOIN FzUserQx ON FzUserGroup.GroupName = FzUserQx.GroupName "
                       "WHERE FZUSE.USENAME = ? ORDER BY FzUserQx.SXH"),
        {state.Str_UserName});
    QStringList names;
    for (const Row &r : rows) {
        const QString name = textOf(r.value(0));
        // Drops those NULL results and empty names, so a user without rights yields an empty list.
        if (!name.isEmpty())
            names.append(name); // the per-function hook restricts nothing
    }
    return names;
}

} // namespace jxc
