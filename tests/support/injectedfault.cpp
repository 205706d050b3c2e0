/*
 * Makes chosen writes fail for a test by installing a trigger, and takes it away again. The
 * constructor names each fault uniquely and builds either a SQLite trigger that aborts, with the
 * optional WHEN clause, or a plpgsql function that raises, called by a row trigger. remove drops
 * them only once, and the destructor calls it, ignoring DbError. text writes the fault out for a
 * trace.
 */
#include "injectedfault.h"

namespace jxc::test {

namespace {

QString writeWord(Write write)
{
    switch (write) {
    case Write::Insert:
        return QStringLiteral("INSERT");
    case Write::Update:
        return QStringLiteral("UPDATE");
    case Write::Delete:
        break;
    }
    // Delete leaves the switch to reach this return, which also answers any value outside the
    // enum.
    return QStringLiteral("DELETE");
}

} // namespace

QString WriteFault::text() const
{
    QString s = QStringLiteral("BEFORE %1 ON %2").arg(writeWord(write), table);
    if (!when.isEmpty())
        s += QStringLiteral(" WHEN ") + when;
    return s;
}

InjectedFault::InjectedFault(Database &db, const WriteFault &fault) : m_db(db), m_table(fault.table)
{
    // Each fault gets its own name (the first is jxc_injected_fault_1), so two faults alive at
    // once, even on one table, do not clash.
    static int counter = 0;
    m_name = QStringLiteral("jxc_injected_fault_%1").arg(++counter);
    const QString write = writeWord(fault.write);
    if (db.engine() == DbEngine::SQLite) {
        const QString when = fault.when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + fault.when;
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3%4 BEGIN SELECT RAISE(ABORT, 'injected fault'); END")
                    .arg(m_name, write, fault.table, when));
        return;
    }
    // A server's trigger condition may not hold a subquery, so the function tests it; a row
    // trigger that returns its row lets the write go on.
    const QString when = fault.when.isEmpty() ? QStringLiteral("true") : fault.when;
    // A delete has no NEW row, so OLD is returned; a BEFORE row trigger returning null would skip
    // the row silently.
    const QString row = fault.write == Write::Delete ? QStringLiteral("OLD") : QStringLiteral("NEW");
    db.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $fault$ BEGIN "
                           "IF %2 THEN RAISE EXCEPTION 'injected fault'; END IF; RETURN %3; END $fault$")
                .arg(m_name, when, row));
    db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                .arg(m_name, write, fault.table));
}

InjectedFault::~InjectedFault()
{
    try {
        remove();
    } catch (const DbError &) {
        // The fixture's database is going too.
    }
}

void InjectedFault::remove()
{
    if (!m_active)
        return;
    // Cleared before dropping, so a drop that throws is not tried again by the destructor.
    m_active = false;
    if (m_db.engine() == DbEngine::SQLite) {
        m_db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(m_name));
        return;
    }
    // The trigger goes before the function it calls, which cannot be dropped while the trigger
    // still uses it.
    m_db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(m_name, m_table));
    m_db.exec(QStringLiteral("DROP FUNCTION IF EXISTS %1()").arg(m_name));
}

} // namespace jxc::test
