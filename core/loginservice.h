#pragma once

#include <QString>
#include <QStringList>

namespace jxc {

class Database;
struct AppState;

// Logging an operator in: the names to choose from and the password check. Passwords are kept
// in FZUSE.KEY only as salted slow hashes (PasswordHash) of the password trimmed of blanks.
class LoginService {
public:
    enum class Outcome {
        NoUserChosen,  // "请选择用户！"
        WrongPassword, // "密码错误，再试一次！"
        NotFound,      // the chosen name is no longer an operator: nothing happens
        Accepted,
    };
    struct Result {
        Outcome outcome = Outcome::NotFound;
        QString userName;
        QString userGroup; // empty when the operator has none
    };

    explicit LoginService(Database &db);

    // The operators' names in the table's order.
    QStringList operatorNames() const;
    // Checks the typed password of the chosen operator (exact name, case and all). Both the
    // stored and the typed password are taken without leading and trailing blanks; letter case
    // counts; an operator without a stored password never gets in.
    Result login(const QString &chosenName, const QString &typedPassword) const;

    // Makes the accepted operator the program's current one.
    static void apply(AppState &state, const Result &result);
    // The password as it is hashed and compared: leading and trailing blanks removed. The
    // administration windows hash exactly this text.
    static QString normalisePassword(const QString &password);
    // The message of an outcome that shows one; empty otherwise. Its box title is Title().
    static QString message(Outcome outcome);
    static QString Title();

private:
    Database &m_db;
};

} // namespace jxc
