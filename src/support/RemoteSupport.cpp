/*
 * Looks for the program in two folders in turn and starts the first match detached, in its own
 * folder.
 */
#include "support/RemoteSupport.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kv {

bool startRemoteSupport(const QString& program, const QString& programFolder, const QString& homeFolder)
{
    // Drops any path: "tools/help.exe" becomes "help.exe".
    const QString name = QFileInfo(program).fileName();
    if (name.isEmpty())
        return false;
    for (const QString& folder : {programFolder, homeFolder}) {
        // QDir takes an empty path as the current folder.
        if (folder.isEmpty())
            continue;
        const QFileInfo candidate(QDir(folder).absoluteFilePath(name));
        if (candidate.isFile())
            return QProcess::startDetached(candidate.absoluteFilePath(), {}, candidate.absolutePath());
    }
    return false;
}

}  // namespace kv
