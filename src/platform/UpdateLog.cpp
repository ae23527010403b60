/*
 * Appends time-stamped UTF-8 lines to the log, opening and closing the file for each one; an empty
 * path turns logging off, and failures are silent.
 */
#include "core/Clock.h"
#include "platform/UpdateLog.h"
#include <QDateTime>
#include <QFile>

namespace kv::platform {

void UpdateLog::write(const QString& line) const
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;  // the log never stops an update
    const QString stamp = Clock::now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    file.write((stamp + u' ' + line + u'\n').toUtf8());
}

}  // namespace kv::platform
