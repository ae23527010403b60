#pragma once
#include <QByteArray>
#include <QString>

namespace kv {

// The two ciphers of the stored values, both keyed by a 16-byte key built from the
// program key: AES-128-ECB for the values of Ayarlar.ini (host, local host, port) and
// two-key Triple DES ECB for the profile's database credentials. Enciphered values are
// Base64 texts of PKCS#7-padded blocks. An empty text deciphers to an empty text (a
// missing value); any other text that is not a valid enciphered value throws CipherError.
class SettingsCipher {
public:
    explicit SettingsCipher(const QString& programKey);

    QString encipherSetting(const QString& plain) const;
    QString decipherSetting(const QString& enciphered) const;
    QString encipherProfile(const QString& plain) const;
    QString decipherProfile(const QString& enciphered) const;

    // Program key -> 6-bit decode -> HMAC-SHA256, first 8 bytes -> 16 hex digits -> MD5.
    static QByteArray deriveKey(const QString& programKey);

private:
    QByteArray m_key;
};

}  // namespace kv
