#pragma once
#include <QString>

namespace kv {

// MD5 of the password's Windows-1254 bytes as 32 upper-case hexadecimal digits: what
// travels to the server in place of the password.
QString PasswordDigest(const QString& password);

}  // namespace kv
