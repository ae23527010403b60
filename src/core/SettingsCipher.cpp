/*
 * Turns texts into Base64 ciphertext and back under one key, derived once in the constructor. The
 * public methods for settings and for the profile differ in the algorithm they hand to the shared
 * helpers encipher and decipher. The way back checks Base64, length, padding and UTF-8 in that
 * order, and a failed check throws CipherError. Fetched algorithms are kept for the whole program
 * run, while a cipher context lives for a single runCipher call.
 */
#include "SettingsCipher.h"

#include "CipherError.h"
#include "Md5.h"
#include "SixBitCodec.h"

#include <QStringDecoder>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

namespace kv {

namespace {

// Constant of the keyed digest step; programs that share settings must share it.
constexpr char kDerivationConstant[] = "Kaveltra/ayar-anahtari/1";

struct CipherFree {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER, CipherFree>;
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

CipherPtr fetchCipher(const char* name)
{
    return CipherPtr(EVP_CIPHER_fetch(nullptr, name, nullptr));
}

// Throws outside the static initialisers of the callers, so a failed fetch is remembered as null
// and reported again on each use. The returned pointer is borrowed from the static owner.
const EVP_CIPHER* available(const CipherPtr& cipher)
{
    if (!cipher)
        throw CipherError("cipher algorithm not available in OpenSSL");
    return cipher.get();
}

const EVP_CIPHER* aes128Ecb()
{
    static const CipherPtr cipher = fetchCipher("AES-128-ECB");
    return available(cipher);
}

// Two-key Triple DES lives in the default provider of OpenSSL 3; builds that moved it
// to the legacy provider get that provider loaded (keeping the default one).
const EVP_CIPHER* desEdeEcb()
{
    static const CipherPtr cipher = [] {
        CipherPtr fetched = fetchCipher("DES-EDE-ECB");
        if (!fetched && OSSL_PROVIDER_try_load(nullptr, "legacy", 1))
            fetched = fetchCipher("DES-EDE-ECB");
        return fetched;
    }();
    return available(cipher);
}

// The key must hold 16 bytes: OpenSSL takes the length from the cipher, not from the array. The IV
// is null because ECB uses none.
QByteArray runCipher(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& input, bool encrypt)
{
    const ContextPtr context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex2(context.get(), cipher,
                                       reinterpret_cast<const unsigned char*>(key.constData()),
                                       nullptr, encrypt ? 1 : 0, nullptr) != 1) {
        throw CipherError("cipher initialisation failed");
    }
    // Padding adds between one byte and a full block, so the output needs one block more than the
    // input: with AES, 16 bytes become 32 and an empty input becomes 16.
    QByteArray output(input.size() + EVP_CIPHER_get_block_size(cipher), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1
        || EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        // Drops OpenSSL's queued errors, which would otherwise be seen by a later, unrelated error
        // check on this thread.
        ERR_clear_error();
        throw CipherError(encrypt ? "enciphering failed" : "enciphered value has bad padding");
    }
    output.truncate(written + finalWritten);
    return output;
}

QString encipher(const EVP_CIPHER* cipher, const QByteArray& key, const QString& plain)
{
    return QString::fromLatin1(runCipher(cipher, key, plain.toUtf8(), true).toBase64());
}

QByteArray base64Blocks(const QString& enciphered, const EVP_CIPHER* cipher)
{
    // Characters outside Latin-1 become question marks, which are not Base64 and so are refused as
    // well.
    const auto decoded = QByteArray::fromBase64Encoding(enciphered.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw CipherError("enciphered value is not Base64");
    // 24 decoded bytes are three Triple DES blocks but no whole number of AES blocks, so the same
    // text can pass for one cipher and fail for the other.
    if (decoded.decoded.isEmpty() || decoded.decoded.size() % EVP_CIPHER_get_block_size(cipher) != 0)
        throw CipherError("enciphered value has a wrong length");
    return decoded.decoded;
}

QString decipher(const EVP_CIPHER* cipher, const QByteArray& key, const QString& enciphered)
{
    if (enciphered.isEmpty())
        return QString();
    const QByteArray plain = runCipher(cipher, key, base64Blocks(enciphered, cipher), false);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(plain);
    // A wrong key can by chance leave valid padding; this check catches such results when their
    // bytes are not UTF-8.
    if (utf8.hasError())
        throw CipherError("deciphered value is not valid text");
    return text;
}

}  // namespace

SettingsCipher::SettingsCipher(const QString& programKey) : m_key(deriveKey(programKey)) {}

QString SettingsCipher::encipherSetting(const QString& plain) const
{
    return encipher(aes128Ecb(), m_key, plain);
}

QString SettingsCipher::decipherSetting(const QString& enciphered) const
{
    return decipher(aes128Ecb(), m_key, enciphered);
}

QString SettingsCipher::encipherProfile(const QString& plain) const
{
    return encipher(desEdeEcb(), m_key, plain);
}

QString SettingsCipher::decipherProfile(const QString& enciphered) const
{
    return decipher(desEdeEcb(), m_key, enciphered);
}

// The constant is the HMAC key and the decoded program key is the message. Changing any step here
// makes values already stored undecipherable.
QByteArray SettingsCipher::deriveKey(const QString& programKey)
{
    const QByteArray keyBytes = SixBitCodec::decode(programKey);
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t digestSize = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, kDerivationConstant,
                   sizeof kDerivationConstant - 1,
                   reinterpret_cast<const unsigned char*>(keyBytes.constData()),
                   static_cast<std::size_t>(keyBytes.size()), digest, sizeof digest, &digestSize)) {
        throw CipherError("key derivation failed");
    }
    // The digits are hashed as text, so their upper case matters. MD5 brings the 16 characters to
    // the 16 bytes that both ciphers need.
    const QByteArray hexText = QByteArray(reinterpret_cast<const char*>(digest), 8).toHex().toUpper();
    return Md5::hash(hexText);
}

}  // namespace kv
