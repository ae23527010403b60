/*
 * Replaces program files in two phases. First stage() downloads each file beside its target under
 * NewSuffix and checks size and digest; only when the whole list has passed does putInPlace()
 * rename the old files to OldSuffix and the new ones to their final names. A journal written
 * before the first rename records what was there, so a failed run can be rolled back. Failures
 * travel as UpdateError, which install() and putInPlace() log and throw again after cleaning up.
 */
#include "platform/UpdateInstaller.h"
#include "platform/UpdateJournal.h"
#include "platform/UpdateLog.h"
#include "platform/UpdateTransport.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kv::platform {

namespace {

// A file that cannot be opened gives an empty result, which differs from any 32-byte digest and so
// counts as a mismatch.
QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

bool matches(const QString& path, const UpdateFile& file)
{
    const QFileInfo info(path);
    // The cheap size test comes first, so a file of another length is never read through.
    return info.isFile() && info.size() == file.size && sha256Of(path) == file.sha256;
}

[[noreturn]] void installFailed(const QString& text) { throw UpdateError(UpdateError::Kind::Install, text); }

// One hook for the whole process, shared by every installer.
UpdateInstaller::StepHook& stepHook()
{
    static UpdateInstaller::StepHook hook;
    return hook;
}

// The hook gets the number of the step about to happen. Replacing one existing file gives 1 before
// the journal, 2 before the backup, 3 before the new file goes in, 4 before the backup is deleted
// and 5 before the journal is removed.
void step(int& number)
{
    ++number;
    if (stepHook())
        stepHook()(number);
}

// The update's own names beside a file must not be links: a link there could make a write or a
// rename reach outside the program folder.
void refuseLink(const QString& path)
{
    if (QFileInfo(path).isSymLink())
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("program klasöründe bağlantı: %1").arg(path));
}

}  // namespace

UpdateInstaller::UpdateInstaller(const QString& programFolder) : m_folder(programFolder) {}

void UpdateInstaller::setStepHook(StepHook hook) { stepHook() = std::move(hook); }

QUrl UpdateInstaller::fileAddress(const QUrl& controlAddress, const QString& name)
{
    QUrl address = controlAddress.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    const QString path = address.path();
    // Replaces what follows the last slash: "/a/control?x=1" with the name "bin/p" gives the path
    // "/a/bin/p".
    address.setPath(path.left(path.lastIndexOf(u'/') + 1) + name);
    return address;
}

QList<UpdateFile> UpdateInstaller::changedFiles(const QList<UpdateFile>& files) const
{
    QList<UpdateFile> changed;
    for (const UpdateFile& file : files) {
        // A name that leaves the folder is reported as changed without touching the disk, so
        // install refuses it later instead of it being dropped silently.
        if (!isConfinedFileName(file.name) || !matches(m_folder.filePath(file.name), file))
            changed << file;
    }
    return changed;
}

// The place of a listed file; its folder is made when missing and must lie inside the
// program folder also after links are followed.
QString UpdateInstaller::targetPath(const QString& name) const
{
    if (!isConfinedFileName(name))
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("program klasörü dışında dosya adı: %1").arg(name));
    const QString target = m_folder.filePath(name);
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        installFailed(QStringLiteral("klasör oluşturulamadı: %1").arg(parent));
    const QString root = m_folder.canonicalPath();
    const QString real = QFileInfo(parent).canonicalFilePath();
    // The added slash matters: without it "/opt/kv2" would pass as lying inside "/opt/kv".
    if (real != root && !real.startsWith(root + u'/'))
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("program klasörü dışında dosya adı: %1").arg(name));
    return target;
}

void UpdateInstaller::install(const QUrl& controlAddress, const QList<UpdateFile>& files, UpdateTransport& transport,
                              UpdateLog& log, const Progress& progress)
{
    // Bytes of the files already finished. With files of 100 and 50 bytes, 20 bytes into the
    // second one progress gets (1, 20, 120).
    qint64 before = 0;
    try {
        for (int i = 0; i < files.size(); ++i) {
            log.write(QStringLiteral("İndiriliyor: %1 (%2 bayt)").arg(files[i].name).arg(files[i].size));
            stage(controlAddress, files[i], transport, [&](qint64 bytes) {
                if (progress)
                    progress(i, bytes, before + bytes);
            });
            before += files[i].size;
        }
    } catch (const UpdateError& error) {
        log.write(QStringLiteral("İndirme başarısız: %1").arg(QString::fromUtf8(error.what())));
        // The program's own files are still untouched at this point, so deleting the downloads is
        // enough.
        removeStaged(files);
        throw;
    }
    putInPlace(files, log);
}

void UpdateInstaller::stage(const QUrl& controlAddress, const UpdateFile& file, UpdateTransport& transport,
                            const std::function<void(qint64)>& progress)
{
    const QString target = targetPath(file.name);
    const QString staged = target + NewSuffix;
    refuseLink(staged);
    refuseLink(target + OldSuffix);
    if (QFileInfo::exists(staged) && !QFile::remove(staged))  // a download an earlier run left
        installFailed(QStringLiteral("%1 silinemedi").arg(staged));
    QFile out(staged);
    // Created new (O_CREAT | O_EXCL): a link or file put there meanwhile makes this fail.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        installFailed(QStringLiteral("%1 açılamadı: %2").arg(staged, out.errorString()));
    transport.download(fileAddress(controlAddress, file.name), out, file.size, progress);
    // Buffered bytes must reach the file before matches() reads it again by its path.
    if (!out.flush())
        installFailed(QStringLiteral("%1 yazılamadı: %2").arg(staged, out.errorString()));
    out.close();
    if (!matches(staged, file))
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("boyut veya SHA-256 tutmuyor: %1").arg(file.name));
}

// Expects every file to be staged already. Up to the journal only leftovers and permissions are
// touched; from then on each file goes through two renames.
void UpdateInstaller::putInPlace(const QList<UpdateFile>& files, UpdateLog& log)
{
    QList<UpdateJournal::Entry> entries;
    int number = 0;
    bool journaled = false;
    try {
        for (const UpdateFile& file : files) {
            const QString target = m_folder.filePath(file.name);
            const QString old = target + OldSuffix;
            refuseLink(target + NewSuffix);
            refuseLink(old);
            // QFile::rename does not overwrite, so an old backup left in place would make the
            // later backup fail.
            if (QFileInfo::exists(old) && !QFile::remove(old))
                installFailed(QStringLiteral("eski yedek silinemedi: %1").arg(old));
            // exists() follows links and is false for a dangling one, yet the name is taken and
            // has to be moved away.
            const bool hadPrevious = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
            // The download was created with default permissions; copying the old ones keeps a
            // program file executable.
            if (hadPrevious)
                QFile::setPermissions(target + NewSuffix, QFile::permissions(target));
            entries << UpdateJournal::Entry{file, hadPrevious};
        }
        step(number);
        // Must come before the first rename, or an interruption between renames would leave no
        // record of what to restore.
        UpdateJournal::write(m_folder, entries);
        // Before this point no file has been renamed, so the catch block has nothing to roll back.
        journaled = true;
        for (const UpdateJournal::Entry& entry : entries) {
            const QString target = m_folder.filePath(entry.file.name);
            if (entry.hadPrevious) {
                step(number);
                if (!QFile::rename(target, target + OldSuffix))
                    installFailed(QStringLiteral("yedeklenemedi: %1").arg(entry.file.name));
            }
            step(number);
            if (!QFile::rename(target + NewSuffix, target))
                installFailed(QStringLiteral("yerine konamadı: %1").arg(entry.file.name));
            log.write(QStringLiteral("Yerine kondu: %1").arg(entry.file.name));
        }
    } catch (const UpdateError& error) {
        log.write(QStringLiteral("Yükleme başarısız: %1").arg(QString::fromUtf8(error.what())));
        if (journaled && UpdateJournal::rollBack(m_folder, entries, log))
            UpdateJournal::remove(m_folder);  // else the next start tries again from the journal
        removeStaged(files);
        throw;
    }
    // All files are in place now. This part is outside the try block, so a backup that cannot be
    // deleted no longer undoes the update.
    step(number);
    for (const UpdateJournal::Entry& entry : entries)
        QFile::remove(m_folder.filePath(entry.file.name) + OldSuffix);  // a running program file may stay until the next start
    // The journal goes last, so the record still exists while backups are being deleted.
    step(number);
    UpdateJournal::remove(m_folder);
}

void UpdateInstaller::removeStaged(const QList<UpdateFile>& files)
{
    // Also called for files that were never staged or already moved; remove() just returns false
    // for those. Names outside the folder are skipped so that nothing there is deleted.
    for (const UpdateFile& file : files) {
        if (isConfinedFileName(file.name))
            QFile::remove(m_folder.filePath(file.name) + NewSuffix);
    }
}

}  // namespace kv::platform
