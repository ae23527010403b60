#pragma once
#include <QStringView>
#include <vector>

namespace kv::server {

// One piece of T-SQL text. Literals, quoted names and comments are whole tokens, so
// rewriting never reaches inside them.
struct SqlToken {
    enum class Kind {
        Space,
        Comment,      // -- to the end of the line, or /* ... */
        String,       // '...' with '' inside
        NString,      // N'...'
        QuotedName,   // "..."
        BracketName,  // [...]
        Word,         // names and keywords
        Number,
        Parameter,    // :name or @name
        Symbol
    };
    Kind kind;
    QStringView text;  // a view into the tokenized text

    bool isWord(QStringView word) const;  // a Word equal to word, letter case ignored
    bool isSymbol(char16_t symbol) const;
    bool isBlank() const { return kind == Kind::Space || kind == Kind::Comment; }
    QStringView name() const;  // the name of a Word, a quoted name or a parameter, unquoted
};

std::vector<SqlToken> tokenizeSql(QStringView text);

}  // namespace kv::server
