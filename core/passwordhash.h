#pragma once

#include <QString>
#include <QVariant>

namespace jxc {

// Salted, slow password hashes (Argon2id through libsodium). The stored text carries its own
// salt and cost; verification runs in constant time.
class PasswordHash {
public:
    static QString hash(const QString &password);
    // False for a NULL stored value or a text that is not one of our hashes.
    static bool verify(const QVariant &stored, const QString &password);
};

} // namespace jxc
