/*
 * Loads and saves the settings of one installation, kept in a home folder as a key file and an ini
 * file whose secret values are enciphered with that key. load() reads the key first, because
 * SettingsReader needs it for its cipher, then fills the fields one by one. save() obtains the
 * key, creating it if there is none, and writes the same sections and keys through SettingsWriter.
 * A key name changed in one of the two must be changed in the other.
 */
#include "InstallationSettings.h"

#include "CipherError.h"
#include "IniFile.h"
#include "InstallationError.h"
#include "SettingsCipher.h"
#include "SixBitCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/rand.h>

namespace kv {

namespace {

constexpr int kProgramKeyBytes = 16;
// 128 bits at 6 bits a character make 21.33, rounded up to 22. It must change together with
// kProgramKeyBytes, or readKeyFile() refuses newly created keys.
constexpr int kProgramKeyLength = 22;  // 16 bytes in the 6-bit encoding

const QString kIdentity = QStringLiteral("Kimlik");
const QString kDatabase = QStringLiteral("Veritabani");
const QString kLogin = QStringLiteral("Giris");
const QString kMail = QStringLiteral("Posta");
const QString kAddresses = QStringLiteral("Adres");

// Names the place of a value for error messages, without the value itself.
std::string describe(const QString& section, const QString& key)
{
    return (InstallationSettings::FileName + " [" + section + "] " + key).toStdString();
}

// Reads one Kurulum.ini; every failure becomes an InstallationError naming the key.
class SettingsReader {
public:
    SettingsReader(const QString& path, const QString& programKey) : m_ini(path), m_cipher(programKey)
    {
        // IniFile treats a missing file as an empty one, so without this test the error would
        // blame the first required key instead.
        if (!QFileInfo::exists(path))
            throw InstallationError(InstallationSettings::FileName.toStdString() + " is missing");
    }

    QString text(const QString& section, const QString& key, const QString& defaultValue = {}) const
    {
        const std::optional<QString> value = m_ini.readString(section, key, defaultValue);
        if (!value)
            throw InstallationError(InstallationSettings::FileName.toStdString() + " cannot be read");
        return *value;
    }

    // A missing key arrives from text() as an empty text, so missing and empty are refused alike.
    QString required(const QString& section, const QString& key) const
    {
        const QString value = text(section, key);
        if (value.isEmpty())
            throw InstallationError(describe(section, key) + " is missing");
        return value;
    }

    // The default applies only when the key is missing. A key present with no value gives an empty
    // text, which toNumber() refuses.
    int integer(const QString& section, const QString& key, int defaultValue) const
    {
        return toNumber(text(section, key, QString::number(defaultValue)), section, key);
    }

    int requiredInteger(const QString& section, const QString& key) const
    {
        return toNumber(required(section, key), section, key);
    }

    // A missing key is passed to the cipher as an empty text and not reported as missing. Only
    // CipherError is translated; an InstallationError from text() passes through unchanged.
    QString secret(const QString& section, const QString& key) const
    {
        try {
            return m_cipher.decipherProfile(text(section, key));
        } catch (const CipherError& error) {
            throw InstallationError(describe(section, key) + ": " + error.what());
        }
    }

private:
    static int toNumber(const QString& value, const QString& section, const QString& key)
    {
        bool isNumber = false;
        // toInt() also fails for decimals and for numbers beyond the int range, so these are
        // reported as well.
        const int number = value.toInt(&isNumber);
        if (!isNumber)
            throw InstallationError(describe(section, key) + " is not a number");
        return number;
    }

    IniFile m_ini;
    SettingsCipher m_cipher;
};

// Each value written makes IniFile read and rewrite the whole file. When one fails, the values
// written before it stay in place.
class SettingsWriter {
public:
    SettingsWriter(const QString& path, const QString& programKey) : m_ini(path), m_cipher(programKey) {}

    void text(const QString& section, const QString& key, const QString& value) const
    {
        if (!m_ini.writeString(section, key, value))
            throw InstallationError(describe(section, key) + " cannot be written");
    }

    // Goes through text(), so the limits of writeString() hold for the enciphered form too.
    void secret(const QString& section, const QString& key, const QString& value) const
    {
        text(section, key, m_cipher.encipherProfile(value));
    }

private:
    IniFile m_ini;
    SettingsCipher m_cipher;
};

QString keyFilePath(const QString& homeFolder)
{
    return QDir(homeFolder).filePath(InstallationSettings::KeyFileName);
}

QString readKeyFile(const QString& path)
{
    const std::string name = InstallationSettings::KeyFileName.toStdString();
    if (!QFileInfo::exists(path))
        throw InstallationError(name + " is missing");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InstallationError(name + " cannot be read");
    // Trimming removes the line end that createKeyFile() writes. Length and alphabet are checked
    // here so that a damaged key is reported as such, before any value is deciphered with it.
    const QString key = QString::fromLatin1(file.readAll()).trimmed();
    if (key.size() != kProgramKeyLength || !SixBitCodec::isEncoded(key))
        throw InstallationError(name + " does not hold a program key");
    return key;
}

QString createKeyFile(const QString& path)
{
    // The bytes are undefined until RAND_bytes() fills them, so its result must be checked before
    // they are encoded; 1 means success.
    QByteArray random(kProgramKeyBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(random.data()), kProgramKeyBytes) != 1)
        throw InstallationError("no random bytes for the program key");
    const QString key = SixBitCodec::encode(random);
    QFile file(path);
    const QByteArray content = key.toLatin1() + '\n';
    // NewOnly makes the open fail if the file already exists: replacing a key would leave the
    // values enciphered with it unreadable. Access is limited to the owner from creation on. The
    // flush() brings out write errors that buffering would otherwise hide.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(content) != content.size() || !file.flush()) {
        throw InstallationError(InstallationSettings::KeyFileName.toStdString() + " cannot be written");
    }
    return key;
}

}  // namespace

// Builds a fresh object, so a failure throws and the caller gets no half-filled settings. The
// identity values are required, while the plain mail and address texts may be missing.
InstallationSettings InstallationSettings::load(const QString& homeFolder)
{
    InstallationSettings settings;
    settings.m_programKey = readKeyFile(keyFilePath(homeFolder));
    const SettingsReader in(QDir(homeFolder).filePath(FileName), settings.m_programKey);

    settings.loginKind = in.requiredInteger(kIdentity, QStringLiteral("GirisTuru"));
    if (settings.loginKind != 0 && settings.loginKind != 1)
        throw InstallationError(describe(kIdentity, QStringLiteral("GirisTuru")) + " is not 0 or 1");
    settings.terminalNo = in.requiredInteger(kIdentity, QStringLiteral("TerminalNo"));
    settings.userCode = in.required(kIdentity, QStringLiteral("KullaniciKodu"));

    settings.databaseLogin = in.secret(kDatabase, QStringLiteral("Kullanici"));
    settings.databasePassword = in.secret(kDatabase, QStringLiteral("Sifre"));
    settings.databaseName = in.secret(kDatabase, QStringLiteral("Katalog"));
    // The field's initial value serves as the default, so a file without a port keeps it. The
    // remote support program below works the same way.
    settings.defaultPort = in.integer(kDatabase, QStringLiteral("Port"), settings.defaultPort);

    settings.initialPassword = in.secret(kLogin, QStringLiteral("IlkSifre"));

    settings.mailHost = in.text(kMail, QStringLiteral("Sunucu"));
    settings.mailUser = in.text(kMail, QStringLiteral("Kullanici"));
    settings.mailPassword = in.secret(kMail, QStringLiteral("Sifre"));
    settings.supportMailAddress = in.text(kMail, QStringLiteral("DestekAdresi"));

    settings.remoteSupportProgram = in.text(kAddresses, QStringLiteral("UzakDestek"), settings.remoteSupportProgram);
    settings.distributorWebAddress = in.text(kAddresses, QStringLiteral("BayiWeb"));
    settings.updateServerAddress = in.text(kAddresses, QStringLiteral("Guncelleme"));
    settings.clickToChatAddress = in.text(kAddresses, QStringLiteral("Sohbet"));
    settings.oemPriceAddress = in.text(kAddresses, QStringLiteral("OemFiyat"));
    return settings;
}

void InstallationSettings::save(const QString& homeFolder) const
{
    // The key comes from the target folder and not from m_programKey, so settings loaded from one
    // folder and saved to another are enciphered with the key of the second. It must exist before
    // the first secret is written.
    const SettingsWriter out(QDir(homeFolder).filePath(FileName), ensureProgramKey(homeFolder));

    out.text(kIdentity, QStringLiteral("GirisTuru"), QString::number(loginKind));
    out.text(kIdentity, QStringLiteral("TerminalNo"), QString::number(terminalNo));
    out.text(kIdentity, QStringLiteral("KullaniciKodu"), userCode);

    out.secret(kDatabase, QStringLiteral("Kullanici"), databaseLogin);
    out.secret(kDatabase, QStringLiteral("Sifre"), databasePassword);
    out.secret(kDatabase, QStringLiteral("Katalog"), databaseName);
    out.text(kDatabase, QStringLiteral("Port"), QString::number(defaultPort));

    out.secret(kLogin, QStringLiteral("IlkSifre"), initialPassword);

    out.text(kMail, QStringLiteral("Sunucu"), mailHost);
    out.text(kMail, QStringLiteral("Kullanici"), mailUser);
    out.secret(kMail, QStringLiteral("Sifre"), mailPassword);
    out.text(kMail, QStringLiteral("DestekAdresi"), supportMailAddress);

    out.text(kAddresses, QStringLiteral("UzakDestek"), remoteSupportProgram);
    out.text(kAddresses, QStringLiteral("BayiWeb"), distributorWebAddress);
    out.text(kAddresses, QStringLiteral("Guncelleme"), updateServerAddress);
    out.text(kAddresses, QStringLiteral("Sohbet"), clickToChatAddress);
    out.text(kAddresses, QStringLiteral("OemFiyat"), oemPriceAddress);
}

QString InstallationSettings::ensureProgramKey(const QString& homeFolder)
{
    const QString path = keyFilePath(homeFolder);
    // A key file that exists but is damaged makes readKeyFile() throw; it is not replaced, since a
    // new key could not decipher what the ini file already holds.
    return QFileInfo::exists(path) ? readKeyFile(path) : createKeyFile(path);
}

}  // namespace kv
