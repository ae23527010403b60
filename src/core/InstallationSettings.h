#pragma once
#include <QString>

namespace kv {

// What differs between installations and is kept in the home folder: the installation
// identity, the database credentials, the initial password, the mail account and the
// addresses of the distributor's services. Kurulum.ini holds them, the secrets enciphered
// with the profile cipher under the key of kaveltra.key (a random key made at installation).
class InstallationSettings {
public:
    static inline const QString FileName = QStringLiteral("Kurulum.ini");
    static inline const QString KeyFileName = QStringLiteral("kaveltra.key");

    // Reads the key file and Kurulum.ini. Throws InstallationError when the key file, the
    // identity or an enciphered value is missing or broken.
    static InstallationSettings load(const QString& homeFolder);
    // Writes Kurulum.ini, making the key file first when it is missing. Throws
    // InstallationError when a file cannot be written.
    void save(const QString& homeFolder) const;
    // The text of the home folder's key file, made from random bytes (mode 0600) when
    // missing. Throws InstallationError when the file is broken or cannot be made.
    static QString ensureProgramKey(const QString& homeFolder);

    // The key of the home folder these settings were loaded from (empty before a load).
    const QString& programKey() const { return m_programKey; }

    // Installation identity: 0 = representatives and staff log in here, 1 = a customer.
    int loginKind = 1;
    int terminalNo = 0;
    // The customer code, or the representative's login code.
    QString userCode;

    // Order database.
    QString databaseLogin;
    QString databasePassword;
    QString databaseName;
    int defaultPort = 1433;

    // A password equal to it forces the password change after login.
    QString initialPassword;

    // Error-report mail account.
    QString mailHost;
    QString mailUser;
    QString mailPassword;
    QString supportMailAddress;

    QString remoteSupportProgram = QStringLiteral("zezudozuvaVURA.exe");
    QString distributorWebAddress;
    QString updateServerAddress;
    QString clickToChatAddress;
    QString oemPriceAddress;  // the OEM-price web site

private:
    QString m_programKey;
};

}  // namespace kv
