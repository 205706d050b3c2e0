/*
 * Reads and writes the switch rows and the book name of SYSFZXX. load selects the seven rows by
 * SYSID and turns each SYSVAL into a check-box value; save writes them back in one transaction
 * after ShownRows confirms they are still as load read them, then reloads the settings cache.
 * Three switches are stored as 0 or 1 only, the other three keep a greyed 2, and the rounding mode
 * rides in the SYSTEXT of the 分销系统 row.
 */
#include "core/systemsettings.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "core/shownrows.h"
#include "core/valuehelpers.h"

namespace jxc {

namespace {

const QString kBookName = QStringLiteral("帐本名称");
const QString kPrtXz = QStringLiteral("打印状态板");
const QString kSysDx = QStringLiteral("代销系统");
const QString kJgbj = QStringLiteral("价格报警");
const QString kSysFkc = QStringLiteral("允许负库存");
const QString kJljg = QStringLiteral("记录交易价格");
const QString kSysFx = QStringLiteral("分销系统");

// These three rows store 1 for a greyed box as for a ticked one.
int tickedOrClear(int box)
{
    // A greyed box (2) is stored as 1, a clear one as 0.
    return box != 0 ? 1 : 0;
}

} // namespace

SystemSettings::SystemSettings(AppState &state) : m_state(state) {}

int SystemSettings::checkValue(const QVariant &sysval)
{
    if (sysval.isNull())
        return 0;
    const int v = sysval.toInt();
    // So 5 or -1 reads as ticked (1), while 0, 1 and 2 pass through unchanged.
    return (v >= 0 && v <= 2) ? v : 1;
}

SystemSettingsValues SystemSettings::load(ShownRows *shown) const
{
    SystemSettingsValues v;
    // Only the rows the window stores: the period rows, say, move on without it.
    const Rows rows = ShownRows::select(m_state.db(),
                                        QStringLiteral("SELECT SYSID, SYSVAL, SYSTEXT FROM SYSFZXX "
                                                       "WHERE SYSID IN (?, ?, ?, ?, ?, ?, ?) ORDER BY SYSID"),
                                        {kBookName, kPrtXz, kSysDx, kJgbj, kSysFkc, kJljg, kSysFx}, shown);
    // Each row is matched by its id, so a row missing from the table leaves its field at the
    // struct's default.
    for (const Row &r : rows) {
        const QString id = r.value(0).toString();
        const int box = checkValue(r.value(1));
        if (id == kBookName) {
            v.bookName = r.value(2).toString();
        } else if (id == kPrtXz) {
            v.prtXz = box;
        } else if (id == kSysDx) {
            v.sysDx = box;
        } else if (id == kJgbj) {
            v.jgbj = box;
        } else if (id == kSysFkc) {
            v.sysFkc = box;
        } else if (id == kJljg) {
            v.jljg = box;
        } else if (id == kSysFx) {
            v.sysFx = box;
            // The SYSTEXT is read as a number; anything but 0, 1 or 2, such as 1.5 or 3, becomes
            // -1, no mode chosen.
            const double mode = NzSng(r.value(2));
            v.roundingMode = (mode == 0 || mode == 1 || mode == 2) ? int(mode) : -1;
        }
    }
    return v;
}

std::optional<QString> SystemSettings::save(const SystemSettingsValues &v, const ShownRows &shown)
{
    Database &db = m_state.db();
    const QString setVal = QStringLiteral("UPDATE SYSFZXX SET SYSVAL = ? WHERE SYSID = ?");
    {
        Transaction tx(db);
        // The check runs inside the transaction, so rows changed since load throw before any
        // update, and the uncommitted transaction is dropped.
        shown.refuseChanged(db);
        db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSTEXT = ? WHERE SYSID = ?"),
                {v.bookName.left(BookNameLength), kBookName});
        db.exec(setVal, {tickedOrClear(v.prtXz), kPrtXz});
        db.exec(setVal, {v.sysDx, kSysDx});
        db.exec(setVal, {tickedOrClear(v.jgbj), kJgbj});
        db.exec(setVal, {v.sysFkc, kSysFkc});
        db.exec(setVal, {tickedOrClear(v.jljg), kJljg});
        db.exec(setVal, {v.sysFx, kSysFx});
        // With no rounding button chosen the stored mode stays as it was.
        if (v.roundingMode >= 0 && v.roundingMode <= 2)
            db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSTEXT = ? WHERE SYSID = ?"),
                    {QString::number(v.roundingMode), kSysFx});
        // Only this commit makes the writes stand; a throw from any exec above leaves the
        // transaction uncommitted.
        tx.commit();
    }
    // Stored: only what this workstation has read of the settings may now be stale.
    try {
        // The rows are already committed here, so a DbError from the reload comes back as text
        // instead of being thrown.
        Ini_SysXx(m_state);
        Ini_UserQx(m_state);
    } catch (const DbError &e) {
        return e.text();
    }
    return std::nullopt;
}

} // namespace jxc
