#pragma once

#include "core/database.h"

#include <QString>

namespace jxc::test {

// Which write of a row a fault refuses.
enum class Write { Insert, Update, Delete };

// A failure to inject part-way through a multi-step write: every `write` of a row of `table`
// for which `when` holds fails, as a full disk or a lost server would. `when` is a condition on
// the row, naming its columns as NEW.column (insert, update) and OLD.column (update, delete);
// it may hold a subquery. Empty: every such write fails.
struct WriteFault {
    Write write;
    QString table;
    QString when = {};
    // "BEFORE UPDATE ON Kc_kczz WHEN NEW.QJ = 0", for a test's trace.
    QString text() const;
};

// A fault made to happen in a database on either engine, for as long as the object lives: a
// trigger raising an error on the file, a trigger and a plpgsql function raising an exception on
// the server. The failing statement then throws DbError (kind Other) as any refused write does.
// Usage: make the fixture first, then the fault, so that the fault goes first.
class InjectedFault {
public:
    InjectedFault(Database &db, const WriteFault &fault);
    ~InjectedFault();
    InjectedFault(const InjectedFault &) = delete;
    InjectedFault &operator=(const InjectedFault &) = delete;
    // Takes the fault away now; the same writes then go through.
    void remove();

private:
    Database &m_db;
    QString m_name;
    QString m_table;
    bool m_active = true;
};

} // namespace jxc::test
