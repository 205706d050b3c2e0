/*
 * Wraps libsodium's Argon2id string hashing. hash produces the self-describing text that is
 * stored, and verify checks a password against that text. Both start libsodium once before use.
 */
#include "core/passwordhash.h"

#include <sodium.h>

#include <stdexcept>

namespace jxc {

namespace {
void ensureSodium()
{
    // As a static local, sodium_init runs only on the first call. A failure is remembered, and
    // every later call throws.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("libsodium could not start");
}
} // namespace

QString PasswordHash::hash(const QString &password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: fast enough for a login dialog, slow for an attacker.
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The hash string is NUL-terminated ASCII, so reading it as Latin-1 keeps it intact.
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QVariant &stored, const QString &password)
{
    if (stored.isNull() || !stored.isValid())
        return false;
    ensureSodium();
    const QByteArray h = stored.toString().trimmed().toLatin1();
    // A text as long as the buffer or longer cannot be a NUL-terminated hash string, so it is
    // rejected before libsodium reads it.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0;
}

} // namespace jxc
