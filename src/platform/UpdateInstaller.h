#pragma once
#include "platform/UpdateControlFile.h"
#include <QDir>
#include <QUrl>
#include <functional>

namespace kv::platform {

class UpdateLog;
class UpdateTransport;

// Puts the files of a version into the program folder. Every file is first downloaded next
// to its place ("<name>.kvnew", created new: an existing entry of that name is never opened,
// a link there is refused) and checked for size and SHA-256; only when all are there are they
// put in place by rename, each previous file kept as "<name>.kvold" until every rename
// succeeded. The renames are journaled (UpdateJournal): a failure leaves the folder as it
// was, a kill leaves a journal from which the next start finishes or rolls back the update.
class UpdateInstaller {
public:
    static inline const QString NewSuffix = QStringLiteral(".kvnew");
    static inline const QString OldSuffix = QStringLiteral(".kvold");

    // file index, bytes of that file so far, bytes of all files so far
    using Progress = std::function<void(int file, qint64 fileBytes, qint64 totalBytes)>;

    explicit UpdateInstaller(const QString& programFolder);

    // The files that are missing from the folder or differ from the listed size or digest.
    QList<UpdateFile> changedFiles(const QList<UpdateFile>& files) const;
    // Throws UpdateError; the folder is unchanged then.
    void install(const QUrl& controlAddress, const QList<UpdateFile>& files, UpdateTransport& transport,
                 UpdateLog& log, const Progress& progress);

    // The rename phase alone, for files already staged as "<name>.kvnew" and checked.
    void putInPlace(const QList<UpdateFile>& files, UpdateLog& log);

    // The address of a listed file: beside the control file.
    static QUrl fileAddress(const QUrl& controlAddress, const QString& name);

    // Called with 1, 2, ... before each change of the rename phase (journal, each rename,
    // the clean-up); the kill tests stop the process there.
    using StepHook = std::function<void(int step)>;
    static void setStepHook(StepHook hook);

private:
    QString targetPath(const QString& name) const;
    void stage(const QUrl& controlAddress, const UpdateFile& file, UpdateTransport& transport,
               const std::function<void(qint64)>& progress);
    void removeStaged(const QList<UpdateFile>& files);

    QDir m_folder;
};

}  // namespace kv::platform
