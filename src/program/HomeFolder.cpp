#include "program/HomeFolder.h"
#include "platform/PackagedInstallation.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv {

QString resolveHomeFolder(const QStringList& arguments)
{
    const int index = arguments.indexOf(QStringLiteral("--home"));
    if (index >= 0 && index + 1 < arguments.size())
        return QDir(arguments[index + 1]).absolutePath();
    const QString programFolder = QCoreApplication::applicationDirPath();
    // A packaged program folder belongs to the package manager, even where it is writable (root).
    if (QFileInfo(programFolder).isWritable() && !platform::PackagedInstallation::isPackageManaged(programFolder))
        return programFolder;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataFolder);
    return dataFolder;
}

}  // namespace kv
