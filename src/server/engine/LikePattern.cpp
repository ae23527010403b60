/*
 * Matches text against a LIKE pattern that is turned into tokens once. The constructor parses from
 * left to right, with parseSet() taking the bracketed parts, and matches() then walks tokens and
 * text together, one UTF-16 unit at a time. Pattern letters are folded while parsing and text
 * while matching, so both sides must keep using the same foldCase().
 */
#include "server/engine/LikePattern.h"
#include "server/engine/TurkishText.h"

namespace kv::server {

using turkishtext::foldCase;

LikePattern::Token LikePattern::letterToken(char16_t c)
{
    Token token(Token::Kind::Letter);
    token.letter = foldCase(c);
    return token;
}

LikePattern::LikePattern(QStringView pattern, char16_t escape)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i].unicode();
        // An escaped character becomes a plain letter: with the escape '!', "!%" matches a percent
        // sign. An escape at the very end has nothing to protect and falls through to the tests
        // below.
        if (escape && c == escape && i + 1 < pattern.size()) {
            m_tokens.push_back(letterToken(pattern[++i].unicode()));
        } else if (c == u'%') {
            if (m_tokens.empty() || m_tokens.back().kind != Token::Kind::AnyText)
                m_tokens.push_back(Token(Token::Kind::AnyText));
        } else if (c == u'_') {
            m_tokens.push_back(Token(Token::Kind::OneChar));
        } else if (const qsizetype after = c == u'[' ? parseSet(pattern, i) : -1; after > 0) {
            // The loop's own ++i then lands just after the ']'. A '[' that is not closed gives -1
            // and is taken as a letter.
            i = after - 1;
        } else {
            m_tokens.push_back(letterToken(c));
        }
    }
}

qsizetype LikePattern::parseSet(QStringView pattern, qsizetype open)
{
    // The first ']' closes the set, so "[]" matches no character and "[^]" matches any one.
    const qsizetype close = pattern.indexOf(u']', open + 1);
    if (close < 0)
        return -1;
    Token set(Token::Kind::Set);
    qsizetype i = open + 1;
    if (i < close && pattern[i] == u'^') {
        set.negated = true;
        ++i;
    }
    for (; i < close; ++i) {
        const char16_t from = foldCase(pattern[i].unicode());
        // A range needs an end inside the brackets: "[a-f]" gives a to f, while in "[a-]" the 'a'
        // and the hyphen each stand for themselves.
        const bool range = i + 2 < close && pattern[i + 1] == u'-';
        const char16_t to = range ? foldCase(pattern[i + 2].unicode()) : from;
        set.ranges.emplace_back(from, to);
        if (range)
            i += 2;
    }
    m_tokens.push_back(std::move(set));
    return close + 1;
}

bool LikePattern::matchesChar(const Token& token, char16_t folded)
{
    switch (token.kind) {
    case Token::Kind::OneChar:
        return true;
    case Token::Kind::Letter:
        return token.letter == folded;
    case Token::Kind::Set: {
        bool inSet = false;
        for (const auto& [from, to] : token.ranges)
            inSet = inSet || (folded >= from && folded <= to);
        return inSet != token.negated;
    }
    case Token::Kind::AnyText:
        break;
    }
    return false;
}

// Greedy matching that goes back to the last % when the rest does not fit.
bool LikePattern::matches(QStringView text) const
{
    // One past the last token serves as "no % met so far".
    const size_t none = m_tokens.size();
    size_t token = 0;
    size_t lastAny = none;
    qsizetype resume = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        if (token < m_tokens.size() && m_tokens[token].kind == Token::Kind::AnyText) {
            lastAny = token++;
            resume = at;
        } else if (token < m_tokens.size() && matchesChar(m_tokens[token], foldCase(text[at].unicode()))) {
            ++token;
            ++at;
        } else if (lastAny != none) {
            // Lets the last % swallow one more character and tries the rest again. For "%ab" on
            // "aab", the 'b' fails at index 1, resume goes from 0 to 1, and "ab" then fits from
            // there.
            token = lastAny + 1;
            at = ++resume;
        } else {
            return false;
        }
    }
    // The text is used up, and only a % can match the nothing that is left.
    while (token < m_tokens.size() && m_tokens[token].kind == Token::Kind::AnyText)
        ++token;
    return token == m_tokens.size();
}

}  // namespace kv::server
