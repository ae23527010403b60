#pragma once
#include <QChar>
#include <QString>

namespace kv {

// Replaces every occurrence of one character in place.
void ReplaceChar(QString& text, QChar oldChar, QChar newChar);

}  // namespace kv
