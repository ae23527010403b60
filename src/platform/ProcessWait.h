#pragma once
#include <QtGlobal>

namespace kv::platform {

// Waits until the process with this id has ended, for at most timeoutMs. True when it has.
bool waitForProcessEnd(qint64 processId, int timeoutMs);

}  // namespace kv::platform
