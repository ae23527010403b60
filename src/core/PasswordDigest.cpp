/*
 * Encodes, hashes and hex-prints a password; an empty password still gives 32 digits.
 */
#include "PasswordDigest.h"

#include "Md5.h"
#include "Windows1254.h"

namespace kv {

QString PasswordDigest(const QString& password)
{
    return QString::fromLatin1(Md5::hash(Windows1254::fromUnicode(password)).toHex().toUpper());
}

}  // namespace kv
