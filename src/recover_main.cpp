// kaveltra-recover [PROGRAM_FOLDER]: finishes or rolls back an update that was stopped in its
// rename phase, without a window and without the program file (which may be the file the
// update was replacing). The folder defaults to this file's own; the log goes to stdout.
#include "platform/UpdateJournal.h"
#include "platform/UpdateLog.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString folder = arguments.size() > 1 ? arguments[1] : QCoreApplication::applicationDirPath();
    const QString log = QDir(folder).filePath(kv::platform::UpdateLog::FileName);
    const bool whole = kv::platform::UpdateJournal::recover(folder, kv::platform::UpdateLog(log));
    std::fputs(whole ? "Program klasörü tamam.\n" : "Program klasörü onarılamadı; UPDATE.LOG dosyasına bakınız.\n",
               whole ? stdout : stderr);
    return whole ? 0 : 1;
}
