#include "support/RemoteSupport.h"
#include <QProcess>

namespace kv {

void startRemoteSupport(const QString& program)
{
    if (!program.isEmpty())
        QProcess::startDetached(program, {});
}

}  // namespace kv
