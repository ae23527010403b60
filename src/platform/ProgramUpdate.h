#pragma once
#include "platform/UpdateControlFile.h"
#include "platform/UpdateInstaller.h"
#include "platform/UpdateLog.h"
#include "platform/UpdateTransport.h"
#include <QSslCertificate>
#include <QStringList>

namespace kv::platform {

// Where updates come from and go to.
struct UpdateSettings {
    QString controlAddress;   // the control file on the update server
    QString programFolder;    // the folder whose files are replaced
    QString programFile;      // the program started after an update
    QStringList arguments;    // given to the started program
    QString runningVersion;
    QByteArray publicKeyPem;  // the key the control file is signed with
    QList<QSslCertificate> authorities;  // trusted besides the system's
    QString logFile;
    int checkTimeoutMs = 5000;
    bool packageManaged = false;  // the package manager updates this installation, never the program
};

// The program update: reads the signed control file, says whether it offers a newer
// version, installs the changed files and starts the updated program.
class ProgramUpdate {
public:
    static constexpr qint64 MaxControlFileBytes = 1 << 20;
    // The argument that makes a started copy wait for the one that started it.
    static inline const QString AfterUpdateArgument = QStringLiteral("--after-update");

    explicit ProgramUpdate(UpdateSettings settings);

    // The built-in key of this build (empty when the build accepts no updates).
    static QByteArray builtInPublicKey();

    // Throws UpdateError.
    UpdateControlFile fetchControlFile();
    // The check before login: false when the server is not configured, cannot be reached in
    // time or offers nothing newer and verified, or the installation is package-managed.
    bool newerVersionAvailable();
    QList<UpdateFile> changedFiles(const UpdateControlFile& control) const;
    // Throws UpdateError; the program folder is unchanged then. A package-managed installation
    // is never changed (UpdateError::Kind::Install).
    void install(const QList<UpdateFile>& files, const UpdateInstaller::Progress& progress);
    // Starts the updated program, told to wait for this copy to end. False when it cannot start.
    bool startUpdatedProgram();
    void cancel() { m_transport.cancel(); }

    const UpdateSettings& settings() const { return m_settings; }
    UpdateLog& log() { return m_log; }

    // The arguments of this run for the copy started after an update.
    static QStringList restartArguments(const QStringList& arguments, qint64 processId);
    // The id of the copy to wait for, from "--after-update ID"; 0 when absent.
    static qint64 earlierCopy(const QStringList& arguments);

private:
    UpdateSettings m_settings;
    UpdateLog m_log;
    UpdateTransport m_transport;
    UpdateInstaller m_installer;
};

}  // namespace kv::platform
