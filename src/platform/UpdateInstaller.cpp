/*
 * Replaces program files in two passes, so that a failed or altered download never touches a file
 * in use. install first stages each listed file beside its place, checking name, size and digest,
 * then hands the list to putInPlace, which swaps the files by rename and records each swap for
 * rollBack. Failures travel as UpdateError: each pass logs the reason, cleans up what it made and
 * throws the error on. changedFiles uses the same comparison as the staging check to find the
 * files that need replacing.
 */
#include "platform/UpdateInstaller.h"
#include "platform/UpdateLog.h"
#include "platform/UpdateTransport.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kv::platform {

namespace {

QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// The size is compared first, so a file of the wrong length is not hashed. A file that cannot be
// opened yields an empty digest, which differs from any real 32-byte one.
bool matches(const QString& path, const UpdateFile& file)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() == file.size && sha256Of(path) == file.sha256;
}

[[noreturn]] void installFailed(const QString& text) { throw UpdateError(UpdateError::Kind::Install, text); }

}  // namespace

UpdateInstaller::UpdateInstaller(const QString& programFolder) : m_folder(programFolder) {}

// Drops query and fragment, then replaces what follows the last slash: the control path
// /kv/list.txt with the name bin/app gives /kv/bin/app.
QUrl UpdateInstaller::fileAddress(const QUrl& controlAddress, const QString& name)
{
    QUrl address = controlAddress.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    const QString path = address.path();
    address.setPath(path.left(path.lastIndexOf(u'/') + 1) + name);
    return address;
}

// A name that fails isConfinedFileName counts as changed without its file being read; installing
// the list then refuses it in targetPath.
QList<UpdateFile> UpdateInstaller::changedFiles(const QList<UpdateFile>& files) const
{
    QList<UpdateFile> changed;
    for (const UpdateFile& file : files) {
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
    // A canonical path is empty for a folder that does not exist, so mkpath has to run before this
    // comparison.
    const QString root = m_folder.canonicalPath();
    const QString real = QFileInfo(parent).canonicalFilePath();
    // The slash matters: with the root /opt/kv, the folder /opt/kv2 shares the prefix but must be
    // refused.
    if (real != root && !real.startsWith(root + u'/'))
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("program klasörü dışında dosya adı: %1").arg(name));
    return target;
}

void UpdateInstaller::install(const QUrl& controlAddress, const QList<UpdateFile>& files, UpdateTransport& transport,
                              UpdateLog& log, const Progress& progress)
{
    // Sum of the sizes of the finished files: with files of 100 and 50 bytes, 20 bytes into the
    // second one progress gets 1, 20 and 120.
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
        removeStaged(files);
        throw;
    }
    // Outside the try block because putInPlace logs its own failures and removes the staged files
    // itself.
    putInPlace(files, log);
}

void UpdateInstaller::stage(const QUrl& controlAddress, const UpdateFile& file, UpdateTransport& transport,
                            const std::function<void(qint64)>& progress)
{
    const QString staged = targetPath(file.name) + NewSuffix;
    QFile out(staged);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        installFailed(QStringLiteral("%1 açılamadı: %2").arg(staged, out.errorString()));
    transport.download(fileAddress(controlAddress, file.name), out, file.size, progress);
    // matches reads the file again by its path, so the buffered bytes must be written out first.
    // The explicit flush also reports a write error, which close does not return.
    if (!out.flush())
        installFailed(QStringLiteral("%1 yazılamadı: %2").arg(staged, out.errorString()));
    out.close();
    // download refuses answers that are too long; a short or altered one is caught here.
    if (!matches(staged, file))
        throw UpdateError(UpdateError::Kind::Refused, QStringLiteral("boyut veya SHA-256 tutmuyor: %1").arg(file.name));
}

void UpdateInstaller::putInPlace(const QList<UpdateFile>& files, UpdateLog& log)
{
    QList<Placed> placed;
    try {
        for (const UpdateFile& file : files) {
            const QString target = m_folder.filePath(file.name);
            const QString old = target + OldSuffix;
            const bool hadPrevious = QFileInfo::exists(target);
            if (hadPrevious) {
                // QFile::rename does not overwrite, so a backup left by an earlier update has to
                // go first.
                if (QFileInfo::exists(old) && !QFile::remove(old))
                    installFailed(QStringLiteral("eski yedek silinemedi: %1").arg(old));
                // The new file takes over the permissions of the one it replaces, such as the
                // execute bit, while that one is still at its place.
                QFile::setPermissions(target + NewSuffix, QFile::permissions(target));
                if (!QFile::rename(target, old))
                    installFailed(QStringLiteral("yedeklenemedi: %1").arg(file.name));
            }
            // Recorded before the second rename: if that one fails, the previous file has already
            // been moved away and rollBack must bring it back.
            placed << Placed{target, hadPrevious, false};
            if (!QFile::rename(target + NewSuffix, target))
                installFailed(QStringLiteral("yerine konamadı: %1").arg(file.name));
            placed.last().newInPlace = true;
            log.write(QStringLiteral("Yerine kondu: %1").arg(file.name));
        }
    } catch (const UpdateError& error) {
        log.write(QStringLiteral("Yükleme başarısız: %1").arg(QString::fromUtf8(error.what())));
        rollBack(placed, log);
        removeStaged(files);
        throw;
    }
    for (const Placed& entry : placed)
        QFile::remove(entry.target + OldSuffix);  // a running program file may stay until the next update
}

void UpdateInstaller::rollBack(const QList<Placed>& placed, UpdateLog& log)
{
    for (auto entry = placed.crbegin(); entry != placed.crend(); ++entry) {
        // The new file has to make room, since the rename below fails while the target exists.
        if (entry->newInPlace)
            QFile::remove(entry->target);
        if (entry->hadPrevious && !QFile::rename(entry->target + OldSuffix, entry->target))
            log.write(QStringLiteral("Geri alınamadı: %1").arg(entry->target));
        else
            log.write(QStringLiteral("Geri alındı: %1").arg(entry->target));
    }
}

void UpdateInstaller::removeStaged(const QList<UpdateFile>& files)
{
    for (const UpdateFile& file : files) {
        // The whole list is walked, including files never staged, for which remove merely returns
        // false; an unconfined name must not lead to a deletion outside the folder.
        if (isConfinedFileName(file.name))
            QFile::remove(m_folder.filePath(file.name) + NewSuffix);
    }
}

}  // namespace kv::platform
