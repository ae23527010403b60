#pragma once
#include "platform/UpdateControlFile.h"
#include <QDir>
#include <QList>
#include <optional>

namespace kv::platform {

class UpdateLog;

// The record of an update's rename phase ("KVupdate.journal" in the program folder): written
// whole (saved beside and renamed) after every new file is staged as "<name>.kvnew" and before
// the first rename, removed after the last ".kvold" is gone. At the next start, a journal
// left behind by a killed update is finished from it: every staged file that still matches its
// size and SHA-256 is put in place; when one does not, or a rename fails, every file goes back
// to the previous release. So a kill at any point leaves the old or the new release whole.
class UpdateJournal {
public:
    static inline const QString FileName = QStringLiteral("KVupdate.journal");

    struct Entry {
        UpdateFile file;
        bool hadPrevious = false;  // the previous file waits as "<name>.kvold" once renamed
    };

    // Writes the journal of entries; throws UpdateError (Install) when it cannot be written.
    static void write(const QDir& folder, const QList<Entry>& entries);
    static void remove(const QDir& folder);
    // The journal of the folder; nullopt when there is none or it cannot be read.
    static std::optional<QList<Entry>> read(const QDir& folder);

    // Finishes or rolls back an interrupted update and removes what an update leaves behind
    // ("*.kvnew" downloads, "*.kvold" backups). Needs no window; true when the folder holds a
    // whole release afterwards (nothing was interrupted, or it was finished or rolled back).
    static bool recover(const QString& programFolder, const UpdateLog& log);
    // Puts the previous files back for the entries (new files removed); false when one could
    // not be restored.
    static bool rollBack(const QDir& folder, const QList<Entry>& entries, const UpdateLog& log);
};

}  // namespace kv::platform
