/*
 * Waits for another process to end, through a process handle on Windows and by repeated probing
 * elsewhere.
 */
#include "platform/ProcessWait.h"
#include <QDeadlineTimer>
#include <QThread>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <signal.h>
#endif

namespace kv::platform {

bool waitForProcessEnd(qint64 processId, int timeoutMs)
{
    // Besides meaning "nobody to wait for", such ids would make kill() address process groups.
    if (processId <= 0)
        return true;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(processId));
    if (!process)
        return true;
    const DWORD outcome = WaitForSingleObject(process, DWORD(timeoutMs));
    CloseHandle(process);
    return outcome != WAIT_TIMEOUT;
#else
    const QDeadlineTimer deadline(timeoutMs);
    // Signal 0 merely tests existence; EPERM means the process exists but belongs to someone else.
    while (kill(pid_t(processId), 0) == 0 || errno == EPERM) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
#endif
}

}  // namespace kv::platform
