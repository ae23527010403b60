/*
 * Reads the order note and the branch and warehouse codes from a call's text arguments and checks
 * them, so that callers get a complete set or a DbError.
 */
#include "server/procedures/OrderValues.h"
#include "db/DbError.h"
#include "server/engine/Procedure.h"

namespace kv::server {

namespace {

QVariant wholeNumber(const ProcContext& context, const QString& parameter)
{
    const QString text = context.text(parameter).trimmed();
    // Blank text becomes NULL, " 12 " becomes 12, and "3.5", "1a" or a number beyond the int range
    // throws.
    if (text.isEmpty())
        return {};
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (!isNumber)
        throw db::DbError(
            QStringLiteral("Conversion failed when converting the nvarchar value '%1' to data type int.").arg(text));
    return value;
}

}  // namespace

OrderValues OrderValues::read(const ProcContext& context, const QString& table)
{
    OrderValues values;
    values.note = context.text(QStringLiteral("SIPARISNOT"));
    // 280 characters pass and 281 throw. Both texts go into one arg call, so a "%1" typed in the
    // note is left as it is.
    if (values.note.size() > NoteMaxLength)
        throw db::DbError(QStringLiteral("String or binary data would be truncated in table '%1', column "
                                         "'siparis_not'. Truncated value: '%2'.")
                              .arg(table, values.note.left(NoteMaxLength)));
    values.branch = wholeNumber(context, QStringLiteral("SUBEKODU"));
    values.warehouse = wholeNumber(context, QStringLiteral("DEPOKODU"));
    return values;
}

}  // namespace kv::server
