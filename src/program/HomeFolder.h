#pragma once
#include <QStringList>

namespace kv {

// The program folder of an installation: --home DIR, else the executable's folder when it
// is writable, else the user's data folder.
QString resolveHomeFolder(const QStringList& arguments);

}  // namespace kv
