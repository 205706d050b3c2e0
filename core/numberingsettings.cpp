/*
 * Reads and writes the SysFzBh numbering rows, and the system prefix kept in the 系统识别 settings
 * row, for the numbering window. Numbers from the boxes are checked before any write: they are
 * rounded and held to the long-integer range, and bad input throws NumberingInputError with
 * nothing stored. saveRow needs a ShownRows that row() filled. It refuses the write when the row
 * has changed since then, and afterwards hands back the row as stored. applySystemValues writes
 * both tables in one transaction and then updates the cached settings row to match.
 */
#include "core/numberingsettings.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/shownrows.h"
#include "core/sqldialect.h"
#include "core/valuehelpers.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace jxc {

namespace {

// Columns are taken by position in the order the SELECTs below name them: LB, BHMC, QZ, QZMC, QCZ,
// BHZ.
NumberingRow rowOf(const Row &r)
{
    return NumberingRow{r.value(0).toInt(),    r.value(1).toString(),   r.value(2).toString(),
                        r.value(3).toString(), r.value(4).toLongLong(), r.value(5).toLongLong()};
}

const QString SystemPrefixRow = QStringLiteral("系统识别");

// Counters are long integers; a value beyond them cannot be stored.
constexpr double CounterLimit = 2147483647.0;

// Rounds to the nearest whole number (under the default rounding mode, 2.5 gives 2). It throws
// when the result is infinite, NaN or outside -2147483648..2147483647.
qint64 checkedCounter(double value)
{
    const double whole = std::nearbyint(value);
    if (!std::isfinite(whole) || whole > CounterLimit || whole < -CounterLimit - 1)
        throw NumberingInputError(QStringLiteral("数值超出范围"));
    return qint64(whole);
}

} // namespace

NumberingInputError::NumberingInputError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

NumberingSettingsService::NumberingSettingsService(AppState &state) : m_state(state) {}

QList<NumberingRow> NumberingSettingsService::rows() const
{
    QList<NumberingRow> list;
    for (const Row &r :
         m_state.db().select(QStringLiteral("SELECT LB, BHMC, QZ, QZMC, QCZ, BHZ FROM SysFzBh ORDER BY LB, ") +
                             SqlDialect::orderTerm(QStringLiteral("BHMC")) + QStringLiteral(", QZ")))
        list.append(rowOf(r));
    return list;
}

std::optional<NumberingRow> NumberingSettingsService::row(const QString &qz, ShownRows *shown) const
{
    for (const Row &r : ShownRows::select(
             m_state.db(), QStringLiteral("SELECT LB, BHMC, QZ, QZMC, QCZ, BHZ FROM SysFzBh WHERE QZ = ?"), {qz},
             shown))
        if (r.value(2).toString() == qz)
            return rowOf(r);
    return std::nullopt;
}

QString NumberingSettingsService::systemPrefix() const
{
    const SysSettingRow *r = m_state.sysRow(SystemPrefixRow);
    return r && IsNotBlank(r->SYSTEXT) ? r->SYSTEXT : QString();
}

qint64 NumberingSettingsService::boxNumber(const QString &text)
{
    return checkedCounter(ValNumber(text));
}

void NumberingSettingsService::saveRow(const QString &qz, const QString &prefix, const QString &startValue,
                                       const QString &currentValue, ShownRows &shown)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    // The pattern admits only an optional sign and digits with blanks around them, so "12.5" or an
    // empty box fail here. toLongLong then catches digits too long for qint64.
    bool ok = whole.match(currentValue).hasMatch();
    const qint64 current = ok ? currentValue.trimmed().toLongLong(&ok) : 0;
    if (!ok || current > qint64(CounterLimit) || current < -qint64(CounterLimit) - 1)
        throw NumberingInputError(QStringLiteral("当前值必须是整数"));
    // A start box of "100" stores QCZ 99.
    const qint64 start = checkedCounter(ValNumber(startValue) - 1);
    Database &db = m_state.db();
    // The check, the update and the reread share one transaction, so no other write lands between
    // them.
    Transaction tx(db);
    // A counter shown before another workstation took a number would hand that number out again.
    shown.refuseChanged(db);
    db.exec(QStringLiteral("UPDATE SysFzBh SET QZMC = ?, QCZ = ?, BHZ = ? WHERE QZ = ?"), {prefix, start, current, qz});
    ShownRows stored = shown.readAgain(db);
    tx.commit();
    // The caller's ShownRows is replaced only after the commit succeeds, so a failed commit leaves
    // it as it was read.
    shown = std::move(stored);
}

void NumberingSettingsService::reinitialise()
{
    // This runs as one statement with no ShownRows check: every row is set whatever the window
    // showed.
    m_state.db().exec(QStringLiteral("UPDATE SysFzBh SET QZMC = QZ, BHZ = QCZ"));
}

void NumberingSettingsService::applySystemValues(const QString &systemPrefix, const QString &systemNumber)
{
    // The number is checked first, so a bad box throws before any transaction begins.
    const qint64 number = boxNumber(systemNumber);
    // A blank prefix is stored as one space, while the rows get the trimmed prefix. For example, "
    // " makes each QZMC equal to its QZ, and systemPrefix() later reports "".
    const QString stored = IsNotBlank(systemPrefix) ? systemPrefix : QStringLiteral(" ");
    Database &db = m_state.db();
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SysFzBh SET QZMC = ? || QZ, BHZ = ?"), {systemPrefix.trimmed(), number});
    db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSTEXT = ? WHERE SYSID = ?"), {stored, SystemPrefixRow});
    tx.commit();
    // The cached settings row is the one edited, so the window shows the new prefix next time.
    if (SysSettingRow *r = m_state.sysRow(SystemPrefixRow))
        r->SYSTEXT = stored;
}

} // namespace jxc
