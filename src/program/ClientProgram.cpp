/*
 * Takes the client from its command line to the end of its message loop. runClient settles first
 * whether this copy may run, then repairs an interrupted update, reads the installation and only
 * then builds the back ends and windows. Each of the early checks tells the user what is wrong and
 * yields an exit code instead of letting an exception out.
 */
#include "program/ClientProgram.h"
#include "app/KaveltraApplication.h"
#include "db/BackendRegistry.h"
#include "platform/UpdateJournal.h"
#include "platform/UpdateLog.h"
#include "platform/ProcessWait.h"
#include "platform/ProgramUpdate.h"
#include "platform/SingleInstance.h"
#include "program/ClientWindows.h"
#include "program/HomeFolder.h"
#include "server/engine/EmbeddedBackendProvider.h"
#include "server/procedures/AllProcedures.h"
#include "support/ProgramUpdateHooks.h"
#include "widgets/WidgetDialogs.h"
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace kv {

std::unique_ptr<db::BackendRegistry> makeBackends()
{
    auto procedures = std::make_shared<server::ProcedureRegistry>();
    // The registry is filled before the provider receives its shared pointer, so the provider
    // starts with the procedures in place.
    server::registerAllProcedures(*procedures);
    auto backends = std::make_unique<db::BackendRegistry>();
    backends->add(std::make_unique<server::EmbeddedBackendProvider>(procedures));
    return backends;
}

namespace {

// Reads the installation; without one nobody can log in and the program ends.
std::optional<InstallationSettings> loadInstallation(const QString& home, Dialogs& dialogs)
{
    try {
        return InstallationSettings::load(home);
    } catch (const std::exception& error) {
        dialogs.message(QStringLiteral("Kurulum bilgileri okunamadı (%1). Satıcınızı arayın.")
                            .arg(QString::fromUtf8(error.what())),
                        MessageKind::Caution);
        return std::nullopt;
    }
}

// Maximised also where no window manager does it (a bare X server, a kiosk session).
void showMaximized(QWidget& window)
{
    // The geometry is set first, so the window already fills the free screen area if the maximise
    // request has no effect; without a screen only the request remains.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
}

}  // namespace

std::optional<int> singleInstanceRefusal(platform::SingleInstance& instance, Dialogs& dialogs)
{
    try {
        if (instance.acquire() == platform::SingleInstance::Outcome::Started)
            return std::nullopt;
        dialogs.message(QStringLiteral("Program zaten çalışıyor"), MessageKind::Caution);
        return 0;
    } catch (const std::exception& error) {
        dialogs.message(QString::fromUtf8(error.what()), MessageKind::Warning);
        return 1;
    }
}

int runClient(const QStringList& arguments)
{
    const QString home = resolveHomeFolder(arguments);
    widgets::WidgetDialogs dialogs;
    // A copy started by an update waits for the one that started it, or it would count as a second copy.
    platform::waitForProcessEnd(platform::ProgramUpdate::earlierCopy(arguments),
                                support::ProgramUpdateHooks::EarlierCopyWaitMs);
    platform::SingleInstance instance(QCoreApplication::applicationFilePath());
    // A refused copy returns here, before the journal is touched, so it cannot disturb the files
    // of the copy that runs.
    if (const std::optional<int> exitCode = singleInstanceRefusal(instance, dialogs))
        return *exitCode;
    // An update killed in its rename phase is finished or rolled back before anything else.
    platform::UpdateJournal::recover(QCoreApplication::applicationDirPath(),
                                     platform::UpdateLog(QDir(home).filePath(platform::UpdateLog::FileName)));
    const std::optional<InstallationSettings> installation = loadInstallation(home, dialogs);
    if (!installation)
        return 1;

    const auto backends = makeBackends();
    // The windows keep references to the dialogs and back ends; declared last, they are destroyed
    // first.
    ClientWindows windows(home, *installation, dialogs, *backends);
    // The cast is unchecked: the caller must have created the application object as a
    // KaveltraApplication before calling runClient.
    auto* application = static_cast<KaveltraApplication*>(QCoreApplication::instance());
    application->setErrorHandler(
        [&windows](QObject* sender, const std::exception& error) { windows.errors.handle(sender, error); });
    instance.setWindow(&windows.shell);
    showMaximized(windows.shell);
    const int exitCode = QCoreApplication::exec();
    // The handler refers to the local windows, so it is removed before they go out of scope and a
    // late error cannot reach destroyed objects.
    application->setErrorHandler({});
    return exitCode;
}

}  // namespace kv
