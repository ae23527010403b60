#pragma once
#include <QString>

namespace kv {

// The LIKE pattern of a "contains" search for typed text: the text after the Turkish letter
// folding, between "%" signs. The LIKE wildcards % and _ and the set bracket [ that the
// user types are put in brackets ([%], [_], [[]), so they match themselves.
QString ContainsPattern(const QString& typed);

}  // namespace kv
