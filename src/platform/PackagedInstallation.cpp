/*
 * Tells a package-managed installation by a marker file looked up relative to the program folder.
 */
#include "platform/PackagedInstallation.h"
#include <QDir>
#include <QFileInfo>

namespace kv::platform {

bool PackagedInstallation::isPackageManaged(const QString& programFolder)
{
    // QDir takes an empty name as the current folder, hence the first test.
    return !programFolder.isEmpty() && QFileInfo(QDir(programFolder).filePath(MarkerPath)).isFile();
}

}  // namespace kv::platform
