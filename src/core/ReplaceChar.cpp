/*
 * Swaps characters inside the caller's string, case-sensitively; its length stays the same.
 */
#include "ReplaceChar.h"

namespace kv {

void ReplaceChar(QString& text, QChar oldChar, QChar newChar)
{
    text.replace(oldChar, newChar);
}

}  // namespace kv
