#pragma once
#include <QString>

namespace kv::platform {

// Whether a web address answers: a fresh GET (no cache, redirects not followed) through the
// system's proxy settings; reachable only for HTTP status 200 or 302. Blocks the caller,
// running a local event loop, for at most the timeout.
class WebAddressCheck {
public:
    static constexpr auto AgentName = "InetURL:/1.0";
    static constexpr int DefaultTimeoutMs = 10000;

    explicit WebAddressCheck(int timeoutMs = DefaultTimeoutMs) : m_timeoutMs(timeoutMs) {}

    bool reachable(const QString& address) const;

    // "http://" in front unless the address starts with "http://" or "https://" (any case).
    static QString withScheme(const QString& address);

private:
    int m_timeoutMs;
};

}  // namespace kv::platform
