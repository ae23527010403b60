/*
 * Reads procedure arguments and either returns a value that fits its declared type or throws a
 * DbError.
 */
#include "server/procedures/ColumnChecks.h"
#include "db/DbError.h"
#include "server/engine/Procedure.h"

namespace kv::server::ColumnChecks {

QVariant wholeNumber(const ProcContext& context, const QString& parameter)
{
    if (context.isNull(parameter))
        return {};
    const QString text = context.text(parameter).trimmed();
    if (text.isEmpty())
        return {};
    bool isNumber = false;
    // toInt() also refuses fractions and numbers beyond the int range, so "12.5" and "3000000000"
    // both end in the error below.
    const int value = text.toInt(&isNumber);
    if (!isNumber)
        throw db::DbError(
            QStringLiteral("Conversion failed when converting the nvarchar value '%1' to data type int.").arg(text));
    return value;
}

QString fitting(const ProcContext& context, const QString& parameter, const QString& table, const QString& column,
                int maxLength)
{
    const QString text = context.text(parameter);
    // The length counts UTF-16 units and includes blanks at either end, as the text is not
    // trimmed; exactly maxLength still fits.
    if (text.size() > maxLength)
        throw db::DbError(QStringLiteral("String or binary data would be truncated in table '%1', column '%2'. "
                                         "Truncated value: '%3'.")
                              .arg(table, column, text.left(maxLength)));
    return text;
}

}  // namespace kv::server::ColumnChecks
