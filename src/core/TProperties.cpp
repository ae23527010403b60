/*
 * Holds the company profile and gives access to the enciphered connection settings. The
 * constructor copies the installation's values and enciphers the database credentials; host and
 * port are read from the file and deciphered at each call, so a changed file takes effect at once.
 * Reads go through ReadSetting, which reports a failure to the handler, and FLocalConnection
 * decides which host key GetHostName uses. ConnectionSettingsProblem runs the same steps but turns
 * their exceptions into texts.
 */
#include "TProperties.h"

#include "BuildInfo.h"
#include "CipherError.h"
#include "ConversionError.h"
#include "IniFile.h"
#include "SixBitCodec.h"

#include <QDir>

namespace kv {

namespace {

const QString kConnect = QStringLiteral("Connect");
const QString kHost = QStringLiteral("Host");
const QString kHostLocal = QStringLiteral("Host_Local");
const QString kPort = QStringLiteral("Port");
const QString kBelkon = QStringLiteral("Belkon");

}  // namespace

// The installation must already be loaded, because its program key keys the profile cipher. Later
// changes to the caller's object do not reach this copy.
TProperties::TProperties(QString programFolder, const InstallationSettings& installation)
    : FCompanyBr(QString::fromUtf8(build::companyBr)),
      FCompanyWeb(installation.distributorWebAddress),
      FProgramKey(installation.programKey()),
      FEmailPass(SixBitCodec::encodeText(installation.mailPassword)),
      QORHost(build::qorHost),
      m_programFolder(std::move(programFolder)),
      m_installation(installation)
{
    const SettingsCipher profileCipher(FProgramKey);
    FUserName = profileCipher.encipherProfile(installation.databaseLogin);
    FPassword = profileCipher.encipherProfile(installation.databasePassword);
    FDatabase = profileCipher.encipherProfile(installation.databaseName);
}

// A read error ends as an empty host, not as an exception, since an empty text deciphers to an
// empty one.
QString TProperties::GetHostName() const
{
    const QString& key = FLocalConnection ? kHostLocal : kHost;
    return cipher().decipherSetting(ReadSetting(kConnect, key, QString()).value_or(QString()));
}

int TProperties::GetPort() const
{
    const SettingsCipher settingsCipher = cipher();
    // The default is enciphered first so that a stored port and a missing one take the same way:
    // 1433 is enciphered, deciphered and parsed. After a read error the text is empty and the
    // parse below throws.
    const QString defaultPort = settingsCipher.encipherSetting(QString::number(m_installation.defaultPort));
    const QString port = settingsCipher.decipherSetting(ReadSetting(kConnect, kPort, defaultPort).value_or(QString()));
    bool isNumber = false;
    const int number = port.toInt(&isNumber);
    if (!isNumber)
        throw ConversionError("'" + port.toStdString() + "' is not a valid integer value");
    return number;
}

QString TProperties::GetServisHost() const
{
    const QString host = GetHostName();
    if (FCompanyBr != kBelkon)
        return host;
    // With the host srv\sql the backslash is at 3, so srv is returned.
    const qsizetype backslash = host.indexOf(u'\\');
    return backslash < 0 ? host : host.left(backslash);
}

void TProperties::SetLocalConnection(bool local)
{
    // Must be set before the read, which picks its key by this flag. If the read throws, the flag
    // keeps its new value.
    FLocalConnection = local;
    GetServisHost();
}

// Takes the box state as a parameter and leaves FLocalConnection alone, so a choice can be tested
// before it is applied. The first problem found is returned, host before port.
QString TProperties::ConnectionSettingsProblem(bool local) const
{
    const QString hostKey = local ? kHostLocal : kHost;
    const std::optional<QString> host = ReadSetting(kConnect, hostKey, QString());
    if (!host)
        return QStringLiteral("dosya okunamıyor");
    QString plainHost;
    try {
        plainHost = cipher().decipherSetting(*host);
    } catch (const CipherError&) {
        return QStringLiteral("[%1] %2 değeri çözülemiyor, dosya başka bir kuruluma ait olabilir").arg(kConnect, hostKey);
    }
    if (plainHost.trimmed().isEmpty())
        return QStringLiteral("[%1] %2 değeri yok").arg(kConnect, hostKey);
    try {
        const int port = GetPort();
        // GetPort accepts any integer, so 0 or 70000 gets through there and is refused here.
        if (port < 1 || port > 65535)
            return QStringLiteral("[%1] %2 değeri %3 geçerli bir port değil").arg(kConnect, kPort).arg(port);
    } catch (const CipherError&) {
        return QStringLiteral("[%1] %2 değeri çözülemiyor, dosya başka bir kuruluma ait olabilir").arg(kConnect, kPort);
    } catch (const ConversionError&) {
        return QStringLiteral("[%1] %2 değeri bir sayı değil").arg(kConnect, kPort);
    }
    return {};
}

std::optional<QString> TProperties::ReadSetting(const QString& section, const QString& key,
                                                const QString& defaultValue) const
{
    std::optional<QString> value = IniFile(settingsFilePath()).readString(section, key, defaultValue);
    if (!value && m_readErrorHandler)
        m_readErrorHandler(ReadErrorText, ReadErrorTitle);
    return value;
}

bool TProperties::WriteSetting(const QString& section, const QString& key, const QString& value) const
{
    return IniFile(settingsFilePath()).writeString(section, key, value);
}

// Stops at the first failed write, and keys written before it stay in the file. An empty host is
// still stored as a padded block and deciphers to empty again.
bool TProperties::WriteConnectionSettings(const QString& host, const QString& hostLocal, int port) const
{
    const SettingsCipher settingsCipher = cipher();
    return WriteSetting(kConnect, kHost, settingsCipher.encipherSetting(host))
        && WriteSetting(kConnect, kHostLocal, settingsCipher.encipherSetting(hostLocal))
        && WriteSetting(kConnect, kPort, settingsCipher.encipherSetting(QString::number(port)));
}

QString TProperties::settingsFilePath() const
{
    return QDir(m_programFolder).filePath(SettingsFileName);
}

}  // namespace kv
