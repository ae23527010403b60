#pragma once
#include <QString>
#include <QVariant>

namespace kv::server {

class ProcContext;

// Procedure arguments checked as SQL Server's declared types would take them, refused with
// SQL Server's own wording (a DbError) before anything is read or written; a procedure never
// lets SQLite's lenient CAST or untyped columns take what SQL Server refuses.
namespace ColumnChecks {

// Text bound for an int: NULL when empty, else a whole number ("Conversion failed when
// converting the nvarchar value 'X' to data type int.").
QVariant wholeNumber(const ProcContext& context, const QString& parameter);

// Text stored in a column of at most maxLength characters ("String or binary data would be
// truncated in table 'T', column 'C'. Truncated value: '...'.").
QString fitting(const ProcContext& context, const QString& parameter, const QString& table, const QString& column,
                int maxLength);

}  // namespace ColumnChecks

}  // namespace kv::server
