/*
 * Sets up the Qt application and its version first, then lets ServerProgram run the command and
 * returns its exit code.
 */
#include "core/ProgramVersion.h"
#include "server/tools/ServerProgram.h"
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaveltra-server"));
    QCoreApplication::setApplicationVersion(kv::ProgramVersion());
    return kv::server::ServerProgram().run(QCoreApplication::arguments());
}
