#include "server/presence/SessionIdentity.h"
#include <QRegularExpression>

namespace kv::server {
namespace {

bool isPrintable(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() && c != QChar::ReplacementCharacter;
    });
}

}  // namespace

std::optional<SessionIdentity> SessionIdentity::parse(QStringView line)
{
    // The greedy code takes every ".t" but the last one that a terminal number and a version follow.
    static const QRegularExpression identity(QStringLiteral(R"(^(.+)\.t(\d{1,9})\.v(\d+(?:\.\d+)*)?$)"));
    const QStringView text = line.trimmed();
    if (!isPrintable(text))
        return std::nullopt;
    const QRegularExpressionMatch match = identity.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return SessionIdentity{match.captured(1), match.captured(2).toInt(), match.captured(3)};
}

}  // namespace kv::server
