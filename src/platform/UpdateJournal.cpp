/*
 * Keeps a text record of an update's renames and, after an interruption, brings the folder back to
 * one whole release. recover() reads the record, checks each listed file, then renames forward or
 * hands over to rollBack(). Progress itself is not recorded: which of a target, its ".kvnew" and
 * its ".kvold" exist tells how far that file got, so recovery can be interrupted and run again.
 * The journal therefore has to be deleted after the files it describes.
 */
#include "platform/UpdateJournal.h"
#include "platform/UpdateInstaller.h"
#include "platform/UpdateLog.h"
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kv::platform {

namespace {

const QByteArray Header = QByteArrayLiteral("Kaveltra-Journal: 1");

// A link whose target is gone counts too: QFileInfo::exists() follows links and would report false
// although the name is taken.
bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool matches(const QString& path, const UpdateFile& file)
{
    // The size is compared first, so a file of the wrong length is turned down without being
    // hashed. A link fails even when it leads to the right content.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != file.size)
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&in);
    return hash.result() == file.sha256;
}

// A name of the journal is used only when it stays inside the folder.
bool usable(const UpdateJournal::Entry& entry) { return isConfinedFileName(entry.file.name); }

// Puts each staged file in place; false as soon as one rename fails.
bool rollForward(const QDir& folder, const QList<UpdateJournal::Entry>& entries, const UpdateLog& log)
{
    for (const UpdateJournal::Entry& entry : entries) {
        const QString target = folder.filePath(entry.file.name);
        const QString staged = target + UpdateInstaller::NewSuffix;
        const QString old = target + UpdateInstaller::OldSuffix;
        // recover() has already checked that where no staged file is left the target matches, so
        // files renamed before the interruption are passed over.
        if (!exists(staged))
            continue;  // already in place
        if (exists(target)) {
            const bool moved = exists(old) ? QFile::remove(target) : QFile::rename(target, old);
            if (!moved)
                return false;
        }
        if (!QFile::rename(staged, target))
            return false;
        log.write(QStringLiteral("Yarım kalan güncelleme tamamlandı: %1").arg(entry.file.name));
    }
    return true;
}

void removeLeftovers(const QDir& folder)
{
    // Without FollowSymlinks the walk stays out of linked folders; System also lists links whose
    // target is gone.
    QDirIterator it(folder.path(), QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(UpdateInstaller::NewSuffix) || path.endsWith(UpdateInstaller::OldSuffix))
            QFile::remove(path);  // a link is removed itself, never what it names
    }
}

}  // namespace

void UpdateJournal::write(const QDir& folder, const QList<Entry>& entries)
{
    QSaveFile out(folder.filePath(FileName));
    QByteArray text = Header + '\n';
    for (const Entry& entry : entries)
        text += "File: " + entry.file.sha256.toHex() + ' ' + QByteArray::number(entry.file.size) + ' '
            + (entry.hadPrevious ? '1' : '0') + ' ' + entry.file.name.toUtf8() + '\n';
    // The journal takes its final name only in commit(), so a failure in any of the three calls
    // leaves no half-written one.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw UpdateError(UpdateError::Kind::Install,
                          QStringLiteral("güncelleme kaydı yazılamadı: %1").arg(out.errorString()));
}

void UpdateJournal::remove(const QDir& folder) { QFile::remove(folder.filePath(FileName)); }

std::optional<QList<UpdateJournal::Entry>> UpdateJournal::read(const QDir& folder)
{
    QFile in(folder.filePath(FileName));
    if (QFileInfo(in.fileName()).isSymLink() || !in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = in.readAll().split('\n');
    if (lines.isEmpty() || lines.first() != Header)
        return std::nullopt;
    QList<Entry> entries;
    for (const QByteArray& line : lines.mid(1)) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 5 || parts[0] != "File:")
            return std::nullopt;
        Entry entry;
        entry.file.sha256 = QByteArray::fromHex(parts[1]);
        entry.file.size = parts[2].toLongLong();
        entry.hadPrevious = parts[3] == "1";
        // The name comes last and is cut from the whole line, so spaces in it survive the split.
        // With a 64-digit digest, size 120 and flag 1 it starts at 5 + 64 + 3 + 1 + 4 = 77, the 4
        // being the separators.
        entry.file.name = QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + parts[2].size() + parts[3].size() + 4));
        entries << entry;
    }
    return entries;
}

bool UpdateJournal::rollBack(const QDir& folder, const QList<Entry>& entries, const UpdateLog& log)
{
    bool whole = true;
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        if (!usable(*entry))
            continue;
        const QString target = folder.filePath(entry->file.name);
        const QString old = target + UpdateInstaller::OldSuffix;
        QFile::remove(target + UpdateInstaller::NewSuffix);
        // With no backup but hadPrevious set, the target was not moved yet and is still the
        // previous file, so neither branch touches it. Without hadPrevious the target can only be
        // the new file, which is removed.
        if (exists(old)) {
            if (exists(target))
                QFile::remove(target);
            if (!QFile::rename(old, target)) {
                log.write(QStringLiteral("Geri alınamadı: %1").arg(entry->file.name));
                whole = false;
                continue;
            }
        } else if (!entry->hadPrevious && exists(target)) {
            QFile::remove(target);
        }
        log.write(QStringLiteral("Geri alındı: %1").arg(entry->file.name));
    }
    return whole;
}

bool UpdateJournal::recover(const QString& programFolder, const UpdateLog& log)
{
    const QDir folder(programFolder);
    bool whole = true;
    if (exists(folder.filePath(FileName))) {
        const std::optional<QList<Entry>> entries = read(folder);
        if (!entries) {
            log.write(QStringLiteral("Güncelleme kaydı okunamadı: %1").arg(folder.filePath(FileName)));
            return false;  // nothing is touched without knowing which files belong together
        }
        bool complete = true;
        for (const Entry& entry : *entries) {
            const QString target = folder.filePath(entry.file.name);
            // Each entry must be either staged with the right content or already in place; a
            // single failure sends the whole set back.
            if (!usable(entry)
                || !(matches(target + UpdateInstaller::NewSuffix, entry.file)
                     || (!exists(target + UpdateInstaller::NewSuffix) && matches(target, entry.file))))
                complete = false;
        }
        log.write(QStringLiteral("Yarım kalan güncelleme bulundu (%1 dosya)").arg(entries->size()));
        if (!complete || !rollForward(folder, *entries, log))
            whole = rollBack(folder, *entries, log);
        if (!whole)
            return false;  // the journal and backups stay for the next try
    }
    // The journal goes last: after a kill during the clean-up the next start still finds it and
    // repeats the check.
    removeLeftovers(folder);
    remove(folder);
    return whole;
}

}  // namespace kv::platform
