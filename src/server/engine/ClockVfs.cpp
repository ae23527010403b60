/*
 * Puts a thin layer over SQLite's default VFS so that SQLite takes the current time from the
 * program's Clock. Installation looks up the platform VFS, fills a static table with forwarding
 * functions and registers it as the new default. Afterwards the two time functions answer from
 * Clock, and the other calls go to the saved platform VFS.
 */
#include "server/engine/ClockVfs.h"
#include "core/Clock.h"
#include <sqlite3.h>
#include <mutex>
#include <stdexcept>

namespace kv::server {

namespace {

sqlite3_vfs* g_platform = nullptr;
// SQLite keeps a pointer to this structure after registration, so it must live as long as the
// program.
sqlite3_vfs g_clockVfs;

// SQLite counts time in milliseconds since noon of 24 November 4714 BC (the Julian day epoch).
constexpr sqlite3_int64 kUnixEpochJulianMSecs = 210866760000000LL;

// At Unix time 0 this yields 210866760000000, which is Julian day 2440587.5 in vfsCurrentTime.
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* julianMSecs)
{
    *julianMSecs = kUnixEpochJulianMSecs + Clock::now().toMSecsSinceEpoch();
    return SQLITE_OK;
}

int vfsCurrentTime(sqlite3_vfs* vfs, double* julianDay)
{
    sqlite3_int64 msecs = 0;
    vfsCurrentTimeInt64(vfs, &msecs);
    *julianDay = double(msecs) / 86400000.0;
    return SQLITE_OK;
}

// The platform gets its own VFS pointer, since it may keep private data there. It also installs
// its own file methods, so later reads, writes and locks bypass this layer.
int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    return g_platform->xOpen(g_platform, name, file, flags, outFlags);
}
int vfsRemove(sqlite3_vfs*, const char* name, int syncDir) { return g_platform->xDelete(g_platform, name, syncDir); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return g_platform->xAccess(g_platform, name, flags, result);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_platform->xFullPathname(g_platform, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return g_platform->xDlOpen(g_platform, name); }
void vfsDlError(sqlite3_vfs*, int size, char* message) { g_platform->xDlError(g_platform, size, message); }
void (*vfsDlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return g_platform->xDlSym(g_platform, library, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* library) { g_platform->xDlClose(g_platform, library); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return g_platform->xRandomness(g_platform, size, out); }
int vfsSleep(sqlite3_vfs*, int microseconds) { return g_platform->xSleep(g_platform, microseconds); }
int vfsLastError(sqlite3_vfs*, int size, char* message)
{
    return g_platform->xGetLastError ? g_platform->xGetLastError(g_platform, size, message) : 0;
}
int vfsSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call)
{
    return g_platform->xSetSystemCall(g_platform, name, call);
}
sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs*, const char* name) { return g_platform->xGetSystemCall(g_platform, name); }
const char* vfsNextSystemCall(sqlite3_vfs*, const char* name) { return g_platform->xNextSystemCall(g_platform, name); }

void registerClockVfs()
{
    // Must run before the registration below; a later lookup would return this layer itself and
    // every forwarded call would recurse.
    g_platform = sqlite3_vfs_find(nullptr);
    if (!g_platform)
        throw std::runtime_error("SQLite has no default VFS");
    g_clockVfs = sqlite3_vfs{};
    g_clockVfs.iVersion = 3;
    // SQLite allocates this many bytes for each file object, and the platform's xOpen fills them,
    // so the size must be the platform's.
    g_clockVfs.szOsFile = g_platform->szOsFile;
    g_clockVfs.mxPathname = g_platform->mxPathname;
    g_clockVfs.zName = "kaveltra-clock";
    g_clockVfs.xOpen = vfsOpen;
    g_clockVfs.xDelete = vfsRemove;
    g_clockVfs.xAccess = vfsAccess;
    g_clockVfs.xFullPathname = vfsFullPathname;
    g_clockVfs.xDlOpen = vfsDlOpen;
    g_clockVfs.xDlError = vfsDlError;
    g_clockVfs.xDlSym = vfsDlSym;
    g_clockVfs.xDlClose = vfsDlClose;
    g_clockVfs.xRandomness = vfsRandomness;
    g_clockVfs.xSleep = vfsSleep;
    g_clockVfs.xCurrentTime = vfsCurrentTime;
    g_clockVfs.xGetLastError = vfsLastError;
    g_clockVfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // Older VFS structures end before these three members, so they are read only from version 3 on
    // and otherwise stay null.
    if (g_platform->iVersion >= 3) {
        g_clockVfs.xSetSystemCall = vfsSetSystemCall;
        g_clockVfs.xGetSystemCall = vfsGetSystemCall;
        g_clockVfs.xNextSystemCall = vfsNextSystemCall;
    }
    if (sqlite3_vfs_register(&g_clockVfs, 1) != SQLITE_OK)
        throw std::runtime_error("cannot register the clock VFS");
}

}  // namespace

void installClockVfs()
{
    static std::once_flag once;
    // If registration throws, the flag stays unset and the next call tries again.
    std::call_once(once, registerClockVfs);
}

}  // namespace kv::server
