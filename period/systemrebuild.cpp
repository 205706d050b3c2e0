#include "period/systemrebuild.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

constexpr int DocumentClass = 5;
constexpr int MasterClass = 0;
// The second mode knows the stock ledger by this exact text.
const QString LedgerName = u"Kc_Kczz"_s;

// Empties the catalogue's tables one by one and moves the bar on by 10 after each, to 90.
class Walk {
public:
    Walk(Database &db, const QList<SystemRebuild::CatalogueRow> &rows, const std::function<void(int)> &progress)
        : m_db(db), m_rows(rows), m_progress(progress)
    {
        report(10);
    }

    void emptyClass(int lb, const QString &except = QString())
    {
        for (const SystemRebuild::CatalogueRow &r : m_rows) {
            if (r.LB != lb || (!except.isNull() && r.TableName == except))
                continue;
            // The name comes from a table's rows: it enters the statement only as a quoted
            // identifier.
            QString quoted = r.TableName;
            quoted.replace(u'"', u"\"\""_s);
            m_db.exec(u"DELETE FROM \"%1\""_s.arg(quoted));
            if (m_value < 90)
                report(m_value + 10);
        }
    }

private:
    void report(int value)
    {
        m_value = value;
        if (m_progress)
            m_progress(value);
    }

    Database &m_db;
    const QList<SystemRebuild::CatalogueRow> &m_rows;
    const std::function<void(int)> &m_progress;
    int m_value = 0;
};

} // namespace

QString SystemRebuild::question(Mode mode)
{
    switch (mode) {
    case Mode::ClearDj:
        return u"将清理库存，单据，继续吗? "_s;
    case Mode::ClearDjKeepQc:
        return u"将清理单据和历史库存，还继续吗? "_s;
    case Mode::ClearAll:
        break;
    }
    return u"将清理所有数据，还继续吗? "_s;
}

SystemRebuild::SystemRebuild(AppState &state) : m_state(state) {}

QList<SystemRebuild::CatalogueRow> SystemRebuild::catalogue(Database &db)
{
    QList<CatalogueRow> rows;
    for (const Row &r : db.select(u"SELECT TableName, MS, LB, XH FROM SysFzTable ORDER BY XH"_s))
        rows.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toInt(), r.value(3).toInt()});
    return rows;
}

PeriodOutcome SystemRebuild::run(Mode mode, const std::function<void(int)> &progress)
{
    Database &db = m_state.db();
    {
        Transaction tx(db);
        const QList<CatalogueRow> rows = catalogue(db);
        Walk walk(db, rows, progress);
        switch (mode) {
        case Mode::ClearDj:
            walk.emptyClass(DocumentClass);
            break;
        case Mode::ClearDjKeepQc:
            walk.emptyClass(DocumentClass, LedgerName);
            // Whether or not the catalogue names the ledger; the open period's rows stay.
            db.exec(u"DELETE FROM Kc_kczz WHERE QJ <> 0"_s);
            break;
        case Mode::ClearAll:
            walk.emptyClass(DocumentClass);
            walk.emptyClass(MasterClass);
            break;
        }
        // SetZbzt: the book state; the book name stays.
        db.exec(u"UPDATE SYSFZXX SET SYSVAL = 1 WHERE SYSID = ?"_s, {u"帐本名称"_s});
        tx.commit();
    }
    if (progress)
        progress(100);
    PeriodOutcome outcome;
    outcome.done = true;
    reloadAfterCommit(m_state, outcome, m_reload ? m_reload : SettingsReload([](AppState &state) {
                          Ini_SysXx(state);
                          Ini_UserQx(state);
                      }));
    return outcome;
}

} // namespace jxc
