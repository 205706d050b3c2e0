#pragma once

#include "core/useradmin.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace jxc {

class Database;

// A cashier as the cashier command lists it; the stored password hash never leaves here.
struct CashierEntry {
    QString ID;
    QString USER;
};

// A till machine of XSPOS_SZ with the last receipt number it shows.
struct TillMachine {
    QString LSQZ;
    qint64 LSDH = 0;
};

// The till's cashiers (XSPOS_USER), which no window of the program keeps: the cashier command
// (jxc-cashier) lists, adds, renames, changes the password of and removes them, on the file or
// on a server. A cashier is named by its number exactly as the till's log-in compares it (letter
// case counts, nothing trimmed); a new number is refused when the table holds it already,
// letter case aside, as every key of the database ignores case. A number, name or password
// holding a control character is refused: the till's boxes keep them out, so such a cashier
// could never log in. Passwords are stored only as salted hashes (PasswordHash), the form the
// log-in verifies. Each step is one statement, or one transaction.
class CashierAdmin {
public:
    explicit CashierAdmin(Database &db) : m_db(db) {}

    static constexpr int IdWidth = 10;   // XSPOS_USER.ID
    static constexpr int NameWidth = 30; // XSPOS_USER.USER

    // By number (rows of one number in the order they were entered).
    QList<CashierEntry> cashiers() const;
    // By machine code, as the log-in lists them.
    QList<TillMachine> machines() const;

    AdminOutcome add(const QString &id, const QString &name, const QString &password);
    AdminOutcome rename(const QString &id, const QString &name);
    AdminOutcome setPassword(const QString &id, const QString &password);
    // Removes every row of the number.
    AdminOutcome remove(const QString &id);

private:
    // Runs one change of the rows of exactly `id`; "没有编号为 … 的收银员" when it touched none.
    AdminOutcome changeRows(const QString &id, const QString &sql, const QVariantList &params);

    Database &m_db;
};

} // namespace jxc
