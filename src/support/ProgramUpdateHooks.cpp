/*
 * Gathers what the updater needs to know about the running program once, in the constructor; each
 * later check or wizard run builds a fresh ProgramUpdate from those settings.
 */
#include "support/ProgramUpdateHooks.h"
#include "app/AppContext.h"
#include "app/TfrmListeMain.h"
#include "core/ProgramVersion.h"
#include "platform/PackagedInstallation.h"
#include "support/WebUpdateWizard.h"
#include <QCoreApplication>
#include <QDir>

namespace kv::support {

ProgramUpdateHooks::ProgramUpdateHooks(const AppContext& context, const TfrmListeMain& shell)
{
    // Without a configured update server the control address stays empty, and the shell is not
    // asked for one.
    settings.controlAddress = context.installation.updateServerAddress.isEmpty() ? QString()
                                                                                 : shell.updateControlAddress();
    settings.programFolder = QCoreApplication::applicationDirPath();
    settings.programFile = QCoreApplication::applicationFilePath();
    // The first argument is by convention the program itself, so it is dropped and only the real
    // arguments remain.
    settings.arguments = QCoreApplication::arguments().mid(1);
    settings.runningVersion = ProgramVersion();
    settings.publicKeyPem = platform::ProgramUpdate::builtInPublicKey();
    settings.logFile = QDir(context.homeFolder).filePath(platform::UpdateLog::FileName);
    settings.packageManaged = platform::PackagedInstallation::isPackageManaged(settings.programFolder);
}

bool ProgramUpdateHooks::newerVersionAvailable()
{
    platform::ProgramUpdate update(settings);
    return update.newerVersionAvailable();
}

bool ProgramUpdateHooks::runWizard(QWidget* parent)
{
    platform::ProgramUpdate update(settings);
    // Only a restart counts as true; any other outcome of the wizard gives false.
    return WebUpdateWizard::run(update, parent) == WebUpdateWizard::Outcome::Restarted;
}

}  // namespace kv::support
