#pragma once
#include <QString>
#include <QStringView>
#include <optional>

namespace kv::server {

// The identity line a terminal sends to the presence service: user code + ".t" + terminal
// number + ".v" + program version, e.g. "120.01.001.t3.v2.4.0.17". It is read from the right,
// since a user code may itself hold dots; the version may be empty.
struct SessionIdentity {
    QString userCode;
    int terminal = 0;
    QString version;

    static std::optional<SessionIdentity> parse(QStringView line);
};

}  // namespace kv::server
