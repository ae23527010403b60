#include "program/InstallCommand.h"
#include "core/InstallationSettings.h"
#include "core/TProperties.h"
#include "program/HomeFolder.h"
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>
#include <cstdio>

namespace kv {

namespace {

// One row of the option table: the name without its leading dashes, and the text that --help
// prints for it.
struct OptionSpec {
    const char* name;
    const char* help;
};

const OptionSpec optionSpecs[] = {
    {"home", "Home folder of the installation (default: the one the client uses)"},
    {"kind", "Login kind: 0 representatives and staff, 1 a customer"},
    {"terminal", "Terminal number"},
    {"user", "The customer code or the representative's login code"},
    {"host", "Order-database server, or the embedded back end's data folder"},
    {"host-local", "Server used when \"Local\" is ticked at login"},
    {"port", "TCP port of the database server"},
    {"db-login", "Database login name"},
    {"db-password", "Database password ('-' reads it from standard input)"},
    {"db-name", "Database (catalogue) name"},
    {"initial-password", "Initial password that forces a password change ('-' reads stdin)"},
    {"mail-host", "Error-report mail server"},
    {"mail-user", "Error-report mail account (also the sender address)"},
    {"mail-password", "Error-report mail password ('-' reads stdin)"},
    {"support-mail", "Recipient of error reports"},
    {"remote-support", "Remote-support program"},
    {"web", "The distributor's web address"},
    {"update-server", "Base address of the update server"},
    {"chat", "Click-to-chat service address"},
    {"oem-web", "The OEM-price web site"},
};

// Secrets may come from standard input so that they never show in the process list.
QString secretValue(const QCommandLineParser& parser, const QString& name)
{
    // A lone dash is the marker for standard input; any other value is taken as the secret itself.
    const QString value = parser.value(name);
    if (value != QStringLiteral("-"))
        return value;
    static QTextStream in(stdin);  // one reader: a second one would miss what the first buffered
    // One line is used per secret; at the end of the input the result is empty.
    return in.readLine();
}

// The order of the calls below decides which input line goes where, not the order on the command
// line: with the three secrets all given as "-", the database password is read first, then the
// initial password, then the mail password.
void applyOptions(const QCommandLineParser& parser, InstallationSettings& settings)
{
    // The names must match the option table, since the parser treats an undeclared option as not
    // set.
    auto set = [&](const char* name, QString& field) {
        if (parser.isSet(QString::fromLatin1(name)))
            field = parser.value(QString::fromLatin1(name));
    };
    auto setSecret = [&](const char* name, QString& field) {
        if (parser.isSet(QString::fromLatin1(name)))
            field = secretValue(parser, QString::fromLatin1(name));
    };
    if (parser.isSet(QStringLiteral("kind")))
        settings.loginKind = parser.value(QStringLiteral("kind")).toInt();
    if (parser.isSet(QStringLiteral("terminal")))
        settings.terminalNo = parser.value(QStringLiteral("terminal")).toInt();
    if (parser.isSet(QStringLiteral("port")))
        settings.defaultPort = parser.value(QStringLiteral("port")).toInt();
    set("user", settings.userCode);
    set("db-login", settings.databaseLogin);
    setSecret("db-password", settings.databasePassword);
    set("db-name", settings.databaseName);
    setSecret("initial-password", settings.initialPassword);
    set("mail-host", settings.mailHost);
    set("mail-user", settings.mailUser);
    setSecret("mail-password", settings.mailPassword);
    set("support-mail", settings.supportMailAddress);
    set("remote-support", settings.remoteSupportProgram);
    set("web", settings.distributorWebAddress);
    set("update-server", settings.updateServerAddress);
    set("chat", settings.clickToChatAddress);
    set("oem-web", settings.oemPriceAddress);
}

// An existing installation keeps what the command does not change.
InstallationSettings currentSettings(const QString& home)
{
    // A failed load is no error here, unlike in runClient, because a first installation has to
    // start from default values.
    try {
        return InstallationSettings::load(home);
    } catch (const std::exception&) {
        return InstallationSettings();
    }
}

}  // namespace

int runInstallCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kaveltra installation"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("install"), QStringLiteral("install"));
    for (const OptionSpec& spec : optionSpecs)
        parser.addOption({QString::fromLatin1(spec.name), QString::fromLatin1(spec.help), QStringLiteral("value")});
    parser.process(arguments);
    QTextStream err(stderr);
    if (!parser.isSet(QStringLiteral("host"))) {
        err << "kaveltra install: --host is required\n";
        return 2;
    }
    // Without --home, the folder the client itself picks (the user's data folder for a package).
    const QString home = resolveHomeFolder(arguments);
    try {
        QDir().mkpath(home);
        InstallationSettings settings = currentSettings(home);
        applyOptions(parser, settings);
        settings.save(home);
        const InstallationSettings saved = InstallationSettings::load(home);
        const TProperties profile(home, saved);
        const QString host = parser.value(QStringLiteral("host"));
        const QString hostLocal = parser.isSet(QStringLiteral("host-local")) ? parser.value(QStringLiteral("host-local")) : host;
        if (!profile.WriteConnectionSettings(host, hostLocal, saved.defaultPort)) {
            err << "kaveltra install: Ayarlar.ini could not be written in " << home << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        err << "kaveltra install: " << error.what() << "\n";
        return 1;
    }
    QTextStream(stdout) << "Installed in " << home << "\n";
    return 0;
}

}  // namespace kv
