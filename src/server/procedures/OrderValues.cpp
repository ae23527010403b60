/*
 * Reads an order's note, branch and warehouse from the request, each through its column check.
 */
#include "server/procedures/OrderValues.h"
#include "server/procedures/ColumnChecks.h"
#include "server/engine/Procedure.h"

namespace kv::server {

OrderValues OrderValues::read(const ProcContext& context, const QString& table)
{
    OrderValues values;
    values.note = ColumnChecks::fitting(context, QStringLiteral("SIPARISNOT"), table, QStringLiteral("siparis_not"),
                                        NoteMaxLength);
    // Unlike the note, the two codes are checked without the table name.
    values.branch = ColumnChecks::wholeNumber(context, QStringLiteral("SUBEKODU"));
    values.warehouse = ColumnChecks::wholeNumber(context, QStringLiteral("DEPOKODU"));
    return values;
}

}  // namespace kv::server
