#pragma once

#include "core/messageicon.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace jxc {

class Database;

// The key help list of the till: 26 lines, each key in a field 17 columns wide (a double-width
// character counts two), separators after every fourth entry.
QStringList TillKeyHelpLines();

// One cashier of XSPOS_USER. MM holds a salted slow hash (PasswordHash), never the password.
struct TillCashier {
    QString ID;
    QString USER;
    QVariant MM;
};

// The outcome of 确定 in the cashier log-in.
struct TillLoginResult {
    bool Bo_Cx = false;
    QString JQBH;    // the machine chosen; set as soon as one is chosen
    QString message; // a refusal; empty on success
    MessageIcon icon = MessageIcon::None;
};

// The cashier log-in Frmxs_PosXz without its widgets: the machines and cashiers read once when
// it opens, and the checks of 确定 in their order. The log-in changes neither the cashier shown
// nor the rights: the till only takes the machine.
class TillLogin {
public:
    // Reads the machine codes (XSPOS_SZ.LSQZ ascending) and the cashiers (by ID).
    explicit TillLogin(const Database &db);
    TillLogin(QStringList machines, QList<TillCashier> cashiers)
        : m_machines(std::move(machines)), m_cashiers(std::move(cashiers))
    {
    }

    const QStringList &machines() const { return m_machines; }

    // 确定: `machine` is the chosen entry, null when none is chosen. The number is compared
    // exactly (letter case counts, nothing trimmed) and only the first cashier of that number
    // counts; the password is verified against its hash.
    TillLoginResult check(const QString &machine, const QString &number, const QString &password) const;

private:
    QStringList m_machines;
    QList<TillCashier> m_cashiers;
};

} // namespace jxc
