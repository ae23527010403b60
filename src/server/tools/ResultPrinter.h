#pragma once
#include "db/Backend.h"
#include <QTextStream>

namespace kv::server {

// Writes a command's result as tab-separated text: a header line and the rows (NULL for
// null, date-times as stored, tabs and line breaks escaped), or "(N rows affected)" for a
// statement without rows; then one "@NAME<TAB>value" line per output parameter.
void printResult(const db::CommandResult& result, QTextStream& out);

}  // namespace kv::server
