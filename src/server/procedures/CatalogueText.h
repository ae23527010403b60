#pragma once
#include <QString>

// How the catalogue search reads text: upper case with Turkish letters folded to plain
// Latin ones, so "şanzıman", "ŞANZIMAN" and "SANZIMAN" read alike.
namespace kv::server::cataloguetext {

QString folded(const QString& text);
// A code as the index keeps it: folded, with every character but letters and digits removed,
// so "0 986-452.041" and "0986452041" read alike.
QString compactCode(const QString& code);

}  // namespace kv::server::cataloguetext
