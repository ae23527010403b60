#pragma once
#include <QString>

namespace kv {

// Folds the Turkish letters Ş ş İ ı Ğ ğ to þ Þ Ý ý Ð ð, the form the server's
// dbo.af_EngChange compares against.
QString EngChange(const QString& text);

}  // namespace kv
