#pragma once
#include <QString>

namespace kv {

// Starts the remote-support program named by the installation; nothing is reported when it
// cannot start.
void startRemoteSupport(const QString& program);

}  // namespace kv
