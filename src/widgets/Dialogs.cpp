/*
 * Calls qFatal with the dialog's text when Connection counts at least one open transaction.
 */
#include "widgets/Dialogs.h"
#include "db/Connection.h"

#include <QtGlobal>

namespace kv {

void Dialogs::requireNoTransaction(const QString& text)
{
    if (db::Connection::openTransactions() > 0)
        qFatal("A dialog opened while a database transaction is open: %s", qPrintable(text));
}

}  // namespace kv
