#pragma once
#include <QByteArray>

namespace kv {

// MD5 through OpenSSL: the digest of the cipher key and of the password digest.
class Md5 {
public:
    static QByteArray hash(const QByteArray& data);
};

}  // namespace kv
