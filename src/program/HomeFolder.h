#pragma once
#include <QStringList>

namespace kv {

// The home folder of an installation: --home DIR, else the executable's folder when it is
// writable and not installed by the package manager, else the user's data folder.
QString resolveHomeFolder(const QStringList& arguments);

}  // namespace kv
