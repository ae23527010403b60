/*
 * Hashes bytes in one OpenSSL call and returns the raw 16-byte digest; empty input has a digest
 * too, and a failed call throws CipherError.
 */
#include "Md5.h"

#include "CipherError.h"

#include <openssl/evp.h>

namespace kv {

QByteArray Md5::hash(const QByteArray& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t size = 0;
    if (!EVP_Q_digest(nullptr, "MD5", nullptr, data.constData(), static_cast<std::size_t>(data.size()),
                      digest, &size)) {
        throw CipherError("MD5 digest failed");
    }
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(size));
}

}  // namespace kv
