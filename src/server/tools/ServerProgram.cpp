/*
 * Runs one command of a command-line program against a data folder: it prepares the databases,
 * loads demo data, serves presence or executes a statement. run() parses the arguments, settles
 * help, version and missing options, then hands over to a command method, which reads its own
 * options from the shared parser and returns the exit code. Results go to standard output and
 * problems to standard error. A wrong command line gives exit code 2, a failure during the work
 * gives 1.
 */
#include "server/tools/ServerProgram.h"
#include "core/Clock.h"
#include "db/DbError.h"
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "server/presence/PresenceService.h"
#include "server/procedures/AllProcedures.h"
#include "server/tools/CommandLineParam.h"
#include "server/tools/ResultPrinter.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace kv::server {
namespace {

const QCommandLineOption kData({"d", "data"}, "The data folder.", "DIR");
const QCommandLineOption kScale("scale", "Demo catalogue size in products.", "N");
const QCommandLineOption kSeed("seed", "Demo random seed.", "S");
const QCommandLineOption kToday("today", "The day (and time) the demo is written as of: YYYY-MM-DD[THH:MM].", "DAY");
const QCommandLineOption kPort("port", "Presence service port (10255).", "P");
const QCommandLineOption kQuery({"q", "query"}, "The statement to run.", "STATEMENT");
const QCommandLineOption kParam({"p", "param"}, "A parameter: NAME=VALUE, NAME:int=N, NAME:bool=true, "
                                                "NAME:float=X, NAME:datetime=..., NAME:hex=..., NAME:null.", "PARAM");

// The schema name becomes part of the statement text, since a bound parameter cannot stand for a
// name; pass only fixed names, as init() does with main and erp.
int schemaVersion(Database& db, const QString& schema)
{
    return db.scalar(QStringLiteral("SELECT MAX(version) FROM %1.schema_version").arg(schema)).toInt();
}

// A whole number option, or the default when it is not given.
int numberOption(const QCommandLineParser& parser, const QCommandLineOption& option, int fallback)
{
    // The default is returned unchecked. A given value must fit an int and not be negative, so 0
    // passes while -1, 2.5 and 3000000000 throw, which run() turns into the usage text.
    if (!parser.isSet(option))
        return fallback;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < 0)
        throw std::invalid_argument(QStringLiteral("--%1 takes a whole number").arg(option.names().last()).toStdString());
    return value;
}

}  // namespace

ServerProgram::ServerProgram() : m_out(stdout), m_err(stderr)
{
    m_parser.setApplicationDescription(QStringLiteral("The stand-in for the distributor's servers on one machine."));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("init, demo, presence or sql"));
    m_parser.addOptions({kData, kScale, kSeed, kToday, kPort, kQuery, kParam});
}

int ServerProgram::run(const QStringList& arguments)
{
    // parse() only reports a problem, where process() would end the program itself, so run() keeps
    // control of the exit code.
    if (!m_parser.parse(arguments))
        return usage(m_parser.errorText());
    // Help and version come before the checks below, so they work without a command or a data
    // folder.
    if (m_parser.isSet(QStringLiteral("help"))) {
        m_out << m_parser.helpText();
        return 0;
    }
    if (m_parser.isSet(QStringLiteral("version"))) {
        m_out << "kaveltra-server " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    const QStringList positional = m_parser.positionalArguments();
    if (positional.size() != 1)
        return usage(QStringLiteral("name one command"));
    if (!m_parser.isSet(kData))
        return usage(QStringLiteral("--data DIR is required"));
    const QString command = positional.first();
    // std::invalid_argument is a std::exception, so its handler has to stand before the general
    // one; otherwise a wrong option would give exit code 1 without the usage text.
    try {
        if (command == u"init")
            return init();
        if (command == u"demo")
            return demo();
        if (command == u"presence")
            return presence();
        if (command == u"sql")
            return sql();
    } catch (const std::invalid_argument& error) {
        return usage(QString::fromUtf8(error.what()));
    } catch (const db::DbError& error) {
        m_err << error.message() << '\n';
        return 1;
    } catch (const std::exception& error) {
        m_err << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
    return usage(QStringLiteral("unknown command \"%1\"").arg(command));
}

int ServerProgram::usage(const QString& problem)
{
    m_err << problem << "\n\n" << m_parser.helpText();
    return 2;
}

QString ServerProgram::dataFolder() const
{
    return QDir(m_parser.value(kData)).absolutePath();
}

int ServerProgram::init()
{
    Database db = Database::openFolder(dataFolder());
    m_out << QStringLiteral("Data folder %1 is ready: order database version %2, ERP database version %3.")
                 .arg(QDir::toNativeSeparators(dataFolder()))
                 .arg(schemaVersion(db, QStringLiteral("main")))
                 .arg(schemaVersion(db, QStringLiteral("erp")))
          << '\n';
    return 0;
}

int ServerProgram::demo()
{
    DemoOptions options;
    options.scale = numberOption(m_parser, kScale, options.scale);
    options.seed = quint32(numberOption(m_parser, kSeed, int(options.seed)));
    if (m_parser.isSet(kToday)) {
        const QDateTime moment = Clock::parseMoment(m_parser.value(kToday));
        if (!moment.isValid())
            throw std::invalid_argument("--today takes a day as YYYY-MM-DD or YYYY-MM-DDTHH:MM");
        // The clock is set before the data is loaded, so that loading runs as of the chosen day. A
        // malformed day has already thrown by then, before the folder is opened.
        Clock::setNow(moment);
    }
    Database db = Database::openFolder(dataFolder());
    const DemoLogins logins = loadDemoData(db, options);
    printDemoLogins(logins, m_out);
    return 0;
}

int ServerProgram::presence()
{
    const int port = numberOption(m_parser, kPort, PresenceService::defaultPort);
    // Checked before the cast to quint16, which would silently turn 70000 into 4464.
    if (port > 65535)
        throw std::invalid_argument("--port takes a port number");
    PresenceService service(Database::openFolder(dataFolder()));
    if (!service.listen(quint16(port))) {
        m_err << QStringLiteral("cannot listen on port %1: %2").arg(port).arg(service.errorString()) << '\n';
        return 1;
    }
    // Qt::endl flushes the stream; without it the line could stay in the buffer for as long as
    // exec() runs.
    m_out << QStringLiteral("Presence service listening on port %1.").arg(service.port()) << Qt::endl;
    return QCoreApplication::exec();
}

int ServerProgram::sql()
{
    if (!m_parser.isSet(kQuery))
        return usage(QStringLiteral("sql needs -q STATEMENT"));
    db::Command command;
    command.text = m_parser.value(kQuery);
    command.timeoutSeconds = 0;
    // Each -p adds one parameter, in the order given; a malformed one throws here, before the
    // backend is opened.
    for (const QString& param : m_parser.values(kParam))
        command.params.push_back(parseCommandLineParam(param));

    auto registry = std::make_shared<ProcedureRegistry>();
    registerAllProcedures(*registry);
    EmbeddedBackend backend(dataFolder(), EmbeddedBackend::Target::OrderDatabase, registry);
    backend.open();
    printResult(backend.run(command), m_out);
    return 0;
}

}  // namespace kv::server
