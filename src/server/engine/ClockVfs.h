#pragma once

namespace kv::server {

// Makes SQLite's 'now' (date('now'), datetime('now', 'localtime'), the tables' default stamps)
// read the program's clock: a VFS that forwards every call to the platform's own VFS but the
// current time, registered as the default before the first connection opens.
void installClockVfs();

}  // namespace kv::server
