/*
 * Joins the parts of an update: the transport fetches, the control file parser verifies, the
 * installer replaces files and the log records the result. The usual path is fetchControlFile,
 * then changedFiles on its result, install with that list, and startUpdatedProgram.
 * newerVersionAvailable turns an UpdateError into false, while fetchControlFile and install let it
 * reach the caller.
 */
#include "platform/ProgramUpdate.h"
#include "UpdatePublicKey.h"
#include <QCoreApplication>
#include <QProcess>

namespace kv::platform {

// The log and the installer read m_settings, not the moved-from parameter, so m_settings must stay
// declared before them in the class.
ProgramUpdate::ProgramUpdate(UpdateSettings settings)
    : m_settings(std::move(settings)), m_log(m_settings.logFile), m_installer(m_settings.programFolder)
{
    m_transport.setExtraAuthorities(m_settings.authorities);
}

// Trimming makes a key of nothing but white space empty, which is what fetchControlFile tests for.
QByteArray ProgramUpdate::builtInPublicKey() { return QByteArray(build::updatePublicKeyPem).trimmed(); }

UpdateControlFile ProgramUpdate::fetchControlFile()
{
    // Without a key no signature could be checked, so this ends before the network is used.
    if (m_settings.publicKeyPem.isEmpty())
        throw UpdateError(UpdateError::Kind::Unreachable, QStringLiteral("bu sürümde güncelleme anahtarı yok"));
    const QUrl address(m_settings.controlAddress);
    if (!UpdateTransport::isAllowedAddress(address))
        throw UpdateError(UpdateError::Kind::Unreachable,
                          QStringLiteral("güncelleme adresi geçersiz: %1").arg(m_settings.controlAddress));
    const QByteArray text = m_transport.get(address, m_settings.checkTimeoutMs, MaxControlFileBytes);
    UpdateControlFile control = UpdateControlFile::parse(text, m_settings.publicKeyPem);
    m_log.write(QStringLiteral("Kontrol dosyası okundu: sürüm %1").arg(control.version));
    return control;
}

bool ProgramUpdate::newerVersionAvailable()
{
    if (m_settings.packageManaged)
        return false;
    try {
        // The version is compared only after parse has accepted the signature; a refused file
        // lands in the catch below.
        const bool newer = isNewerVersion(fetchControlFile().version, m_settings.runningVersion);
        m_log.write(newer ? QStringLiteral("Yeni sürüm mevcut.") : QStringLiteral("Yeni sürüm mevcut değil."));
        return newer;
    } catch (const UpdateError& error) {
        m_log.write(QStringLiteral("Kontrol yapılamadı: %1").arg(QString::fromUtf8(error.what())));
        return false;
    }
}

QList<UpdateFile> ProgramUpdate::changedFiles(const UpdateControlFile& control) const
{
    return m_installer.changedFiles(control.files);
}

void ProgramUpdate::install(const QList<UpdateFile>& files, const UpdateInstaller::Progress& progress)
{
    // Checked here again because install can be called without newerVersionAvailable.
    if (m_settings.packageManaged)
        throw UpdateError(UpdateError::Kind::Install, QStringLiteral("the package manager updates this installation"));
    m_installer.install(QUrl(m_settings.controlAddress), files, m_transport, m_log, progress);
    m_log.write(QStringLiteral("Güncelleme tamamlandı"));
}

bool ProgramUpdate::startUpdatedProgram()
{
    const QStringList arguments = restartArguments(m_settings.arguments, QCoreApplication::applicationPid());
    const bool started = QProcess::startDetached(m_settings.programFile, arguments, m_settings.programFolder);
    m_log.write(started ? QStringLiteral("Program yeniden başlatıldı: %1").arg(m_settings.programFile)
                        : QStringLiteral("Program başlatılamadı: %1").arg(m_settings.programFile));
    return started;
}

// Drops an earlier wait argument with its value before adding the new one, so repeated updates
// don't pile them up: "-x --after-update 12" with process 34 gives "-x --after-update 34".
QStringList ProgramUpdate::restartArguments(const QStringList& arguments, qint64 processId)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == AfterUpdateArgument)
            ++i;  // and its value
        else
            kept << arguments[i];
    }
    return kept << AfterUpdateArgument << QString::number(processId);
}

qint64 ProgramUpdate::earlierCopy(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(AfterUpdateArgument);
    // A missing value gives 0, and so does one that is not a number, because toLongLong returns 0
    // for it.
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toLongLong() : 0;
}

}  // namespace kv::platform
