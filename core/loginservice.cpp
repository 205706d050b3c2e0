/*
 * Checks an operator's login against the FZUSE table. operatorNames lists the names to choose
 * from. login matches the chosen name exactly and verifies the trimmed password against the stored
 * hash. apply copies an accepted result into the application state. message words the two refusals
 * and gives empty text for any other outcome.
 */
#include "core/loginservice.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/passwordhash.h"

namespace jxc {

LoginService::LoginService(Database &db) : m_db(db) {}

QStringList LoginService::operatorNames() const
{
    QStringList names;
    for (const Row &r : m_db.select(QStringLiteral("SELECT USENAME FROM FZUSE ORDER BY rowid")))
        names.append(r.value(0).toString());
    return names;
}

LoginService::Result LoginService::login(const QString &chosenName, const QString &typedPassword) const
{
    Result result;
    if (chosenName.isEmpty()) {
        result.outcome = Outcome::NoUserChosen;
        return result;
    }
    // The name column ignores letter case, so the exact match is made here.
    const Rows rows =
        m_db.select(QStringLiteral("SELECT USENAME, KEY, GroupName FROM FZUSE WHERE USENAME = ?"), {chosenName});
    // Several rows may come back that differ only in letter case; if none matches exactly, the
    // Result is returned as it was constructed.
    for (const Row &r : rows) {
        if (r.value(0).toString() != chosenName)
            continue;
        // Only spaces at both ends are dropped before the check, so "  abc " is checked as "abc",
        // while tabs are kept.
        if (!PasswordHash::verify(r.value(1), normalisePassword(typedPassword))) {
            result.outcome = Outcome::WrongPassword;
            return result;
        }
        result.outcome = Outcome::Accepted;
        result.userName = chosenName;
        result.userGroup = r.isNull(2) ? QString() : r.value(2).toString();
        return result;
    }
    return result;
}

void LoginService::apply(AppState &state, const Result &result)
{
    // Any outcome but Accepted leaves the state untouched, so a failed attempt keeps the user
    // already logged in.
    if (result.outcome != Outcome::Accepted)
        return;
    state.Str_UserName = result.userName;
    state.Str_UserGroup = result.userGroup;
}

QString LoginService::normalisePassword(const QString &password)
{
    qsizetype begin = 0;
    qsizetype end = password.size();
    while (begin < end && password.at(begin) == u' ')
        ++begin;
    while (end > begin && password.at(end - 1) == u' ')
        --end;
    return password.mid(begin, end - begin);
}

QString LoginService::message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoUserChosen:
        return QStringLiteral("请选择用户！");
    case Outcome::WrongPassword:
        return QStringLiteral("密码错误，再试一次！");
    default:
        return {};
    }
}

QString LoginService::Title()
{
    return QStringLiteral("登录");
}

} // namespace jxc
