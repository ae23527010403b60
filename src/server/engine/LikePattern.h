#pragma once
#include <QString>
#include <QStringView>
#include <vector>

namespace kv::server {

// A pattern of SQL Server's LIKE: % any text, _ one character, [abc] [a-f] [^abc] sets, an
// optional escape character; letters compare without case, as the server's default collation.
class LikePattern {
public:
    explicit LikePattern(QStringView pattern, char16_t escape = 0);
    bool matches(QStringView text) const;

private:
    struct Token {
        enum class Kind { AnyText, OneChar, Letter, Set };
        explicit Token(Kind k) : kind(k) {}
        Kind kind;
        char16_t letter = 0;                              // Letter, case-folded
        std::vector<std::pair<char16_t, char16_t>> ranges;  // Set, case-folded
        bool negated = false;
    };
    static Token letterToken(char16_t c);
    static bool matchesChar(const Token& token, char16_t folded);
    qsizetype parseSet(QStringView pattern, qsizetype open);  // index after ']', or -1

    std::vector<Token> m_tokens;
};

}  // namespace kv::server
