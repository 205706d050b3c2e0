#include "core/numbering.h"

#include "core/appstate.h"
#include "core/database.h"

#include <QDir>

namespace jxc {

namespace {

constexpr int CodeWidth = 7;

struct NumberingRow {
    QString qz;
    QString qzmc;
    qint64 bhz = 0;
};

// The row of exactly that type code. QZ compares without regard to letter case in the
// database, so the exact comparison is made here.
std::optional<NumberingRow> findRow(Database &db, const QString &key)
{
    for (const Row &r : db.select(QStringLiteral("SELECT QZ, QZMC, BHZ FROM SysFzBh WHERE QZ = ?"), {key})) {
        if (r.value(0).toString() == key)
            return NumberingRow{r.value(0).toString(), r.value(1).toString(), r.value(2).toLongLong()};
    }
    return std::nullopt;
}

} // namespace

QString FormatBH(qint64 number)
{
    const QString text = QString::number(number);
    if (text.size() > CodeWidth)
        return QStringLiteral("溢出编号");
    return QString(CodeWidth - text.size(), u'0') + text;
}

QString NumberOverflowMessage()
{
    return QStringLiteral("编号溢出");
}

QString GetCurBH(Database &db, const QString &key, bool *overflowed)
{
    const auto row = findRow(db, key);
    if (!row)
        return QString();
    if (overflowed)
        *overflowed = QString::number(row->bhz + 1).size() > CodeWidth;
    return row->qzmc + FormatBH(row->bhz + 1);
}

NewBH GetNewBH(Database &db, const QString &key)
{
    NewBH result;
    Transaction tx(db);
    // Read again under the write lock: the counter another workstation just raised counts.
    const auto row = findRow(db, key);
    if (!row)
        return result; // nothing written; the guard ends the empty transaction
    db.exec(QStringLiteral("UPDATE SysFzBh SET BHZ = BHZ + 1 WHERE QZ = ?"), {row->qz});
    const auto taken = findRow(db, key);
    try {
        tx.commit();
    } catch (const DbError &e) {
        // On its own the take comes before anything of the caller's save: when its commit was
        // cut, the number may be spent or not, but nothing else was stored, and the caller has
        // no number to store it under.
        if (e.kind() != DbErrorKind::OutcomeUnknown)
            throw;
        throw DbError(DbErrorKind::ConnectionLost, dbErrorMessage(DbErrorKind::ConnectionLost), e.detail());
    }
    result.overflowed = QString::number(taken->bhz).size() > CodeWidth;
    result.code = taken->qzmc + FormatBH(taken->bhz);
    return result;
}

QString ReportFileName(const AppState &state, const QString &code)
{
    const QVariant name =
        state.db().scalar(QStringLiteral("SELECT PrintName FROM SysFzDjPrint WHERE QZ = ? ORDER BY XH"), {code});
    if (!name.isValid())
        return QString();
    return QDir(state.reportDir()).filePath(name.toString());
}

} // namespace jxc
