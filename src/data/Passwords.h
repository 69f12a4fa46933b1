#pragma once

#include <QString>

namespace hotel {

// Operator and card passwords are kept only as Argon2id hashes (libsodium's string form).
QString hashPassword(const QString &plain);
bool verifyPassword(const QString &storedHash, const QString &plain);

} // namespace hotel
