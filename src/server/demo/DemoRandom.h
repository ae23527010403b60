#pragma once
#include <QtGlobal>
#include <span>
#include <string>

namespace kv::server::demo {

// The demo generator's only source of chance: a PCG32 stream, so a seed always gives
// the same data on every platform and standard library.
class DemoRandom {
public:
    explicit DemoRandom(quint64 seed);

    quint32 next();
    int below(int bound);             // 0 .. bound-1
    int between(int low, int high);   // low .. high, both included
    double real(double low, double high);
    bool chance(double probability);

    template <typename T>
    const T& pick(std::span<const T> items)
    {
        return items[size_t(below(int(items.size())))];
    }

    // Fills a pattern: '#' a digit, '@' a capital letter, anything else stays.
    std::string fill(std::string_view pattern);

private:
    quint64 m_state = 0;
    quint64 m_increment = 0;
};

}  // namespace kv::server::demo
