#include "EngChange.h"

#include <array>
#include <utility>

namespace kv {

namespace {

// Ş becomes small þ and ş capital Þ: that is how the server stores them.
constexpr std::array<std::pair<char16_t, char16_t>, 6> kFolding = {{
    {u'Ş', u'þ'}, {u'ş', u'Þ'}, {u'İ', u'Ý'}, {u'ı', u'ý'}, {u'Ğ', u'Ð'}, {u'ğ', u'ð'},
}};

}  // namespace

QString EngChange(const QString& text)
{
    QString folded = text;
    for (const auto& [letter, replacement] : kFolding)
        folded.replace(QChar(letter), QChar(replacement));
    return folded;
}

}  // namespace kv
