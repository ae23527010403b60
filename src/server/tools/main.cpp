/*
 * Sets up a Qt application without windows and returns run()'s result as exit code.
 */
#include "server/tools/ServerProgram.h"
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaveltra-server"));
    return kv::server::ServerProgram().run(QCoreApplication::arguments());
}
