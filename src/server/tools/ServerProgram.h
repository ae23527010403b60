#pragma once
#include <QCommandLineParser>
#include <QTextStream>

namespace kv::server {

// kaveltra-server: the stand-in for the distributor's servers on one machine.
//   init --data DIR                          create or upgrade the databases
//   demo --data DIR [--scale N] [--seed S]   load the demo data, print its logins
//   presence --data DIR [--port P]           run the presence service
//   sql --data DIR -q STATEMENT [-p PARAM]...  run one statement as the client does
class ServerProgram {
public:
    ServerProgram();
    int run(const QStringList& arguments);  // the exit code

private:
    int init();
    int demo();
    int presence();
    int sql();
    int usage(const QString& problem);
    QString dataFolder() const;

    QCommandLineParser m_parser;
    QTextStream m_out;
    QTextStream m_err;
};

}  // namespace kv::server
