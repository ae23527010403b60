/*
 * Runs the installation command under a console application object when the first argument is
 * "install", and otherwise prepares the web view, creates the window application and runs the
 * client.
 */
#include "app/KaveltraApplication.h"
#include "platform/WebView.h"
#include "program/ClientProgram.h"
#include "program/InstallCommand.h"
#include <cstring>

int main(int argc, char** argv)
{
    // Static settings, made before either application object exists so that both paths share them.
    QCoreApplication::setApplicationName(QStringLiteral("Kaveltra"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kaveltra"));
    // The installation command needs no display.
    if (argc > 1 && std::strcmp(argv[1], "install") == 0) {
        QCoreApplication application(argc, argv);
        return kv::runInstallCommand(QCoreApplication::arguments());
    }
    kv::platform::WebView::prepareProcess();
    kv::KaveltraApplication application(argc, argv);
    return kv::runClient(QCoreApplication::arguments());
}
