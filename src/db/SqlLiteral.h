#pragma once
#include <QString>

namespace kv::db {

// The one quoting helper: a value the client itself must put into statement text (a piece
// of a restriction list) becomes a string literal that no quote inside can end.
QString quotedLiteral(const QString& value);

}  // namespace kv::db
