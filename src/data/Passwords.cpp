/*
 * Hashes and checks passwords with libsodium's crypto_pwhash string functions at the interactive
 * cost limits, initialising the library once on first use. Hashing returns an empty string when
 * the library cannot start or hashing fails. Verification returns false then, and for an empty
 * stored hash.
 */
#include "data/Passwords.h"

#include <sodium.h>

namespace hotel {

namespace {
bool ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString hashPassword(const QString &plain)
{
    if (!ensureSodium())
        return {};
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &storedHash, const QString &plain)
{
    if (!ensureSodium() || storedHash.isEmpty())
        return false;
    const QByteArray hash = storedHash.toLatin1();
    const QByteArray bytes = plain.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) == 0;
}

} // namespace hotel
