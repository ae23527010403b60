#pragma once
#include <QString>

namespace kv {

// The LIKE pattern of a "contains" search for typed text: the text after the Turkish letter
// folding, between "%" signs. Wildcards the user types (%, _, [...]) work as wildcards; the
// pattern is always a parameter value, never part of the statement.
QString ContainsPattern(const QString& typed);

}  // namespace kv
