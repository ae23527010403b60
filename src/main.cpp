#include "app/KaveltraApplication.h"
#include "core/ProgramVersion.h"
#include "platform/WebView.h"
#include "program/ClientProgram.h"
#include "program/InstallCommand.h"
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Kaveltra"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kaveltra"));
    QCoreApplication::setApplicationVersion(kv::ProgramVersion());
    // The version, for the package manager's scripts and the support line; no display needed.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kaveltra %s\n", qPrintable(kv::ProgramVersion()));
        return 0;
    }
    // The installation command needs no display.
    if (argc > 1 && std::strcmp(argv[1], "install") == 0) {
        QCoreApplication application(argc, argv);
        return kv::runInstallCommand(QCoreApplication::arguments());
    }
    kv::platform::WebView::prepareProcess();
    kv::KaveltraApplication application(argc, argv);
    return kv::runClient(QCoreApplication::arguments());
}
