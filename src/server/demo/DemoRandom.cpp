/*
 * Turns one seed into a repeatable stream of numbers. The helpers draw through next(), which
 * advances m_state, so adding or reordering a draw changes the results after it.
 */
#include "server/demo/DemoRandom.h"

namespace kv::server::demo {

// The increment must be odd for the generator to run through its full period.
DemoRandom::DemoRandom(quint64 seed) : m_increment((seed << 1u) | 1u)
{
    next();
    m_state += 0x853c49e6748fea9bULL + seed;
    next();
}

quint32 DemoRandom::next()
{
    const quint64 old = m_state;
    m_state = old * 6364136223846793005ULL + m_increment;
    const auto xorShifted = quint32(((old >> 18u) ^ old) >> 27u);
    // With rotation 0 the mask turns the left shift of 32, which would be undefined, into 0.
    const auto rotation = quint32(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int DemoRandom::below(int bound)
{
    // Returns without drawing, so the stream does not move.
    if (bound <= 1)
        return 0;
    // Scales the draw to the bound: 3221225472 with bound 6 gives 4.
    return int((quint64(next()) * quint64(bound)) >> 32u);
}

int DemoRandom::between(int low, int high) { return low + below(high - low + 1); }

double DemoRandom::real(double low, double high)
{
    return low + (high - low) * (double(next()) / 4294967296.0);
}

bool DemoRandom::chance(double probability) { return real(0.0, 1.0) < probability; }

std::string DemoRandom::fill(std::string_view pattern)
{
    std::string out;
    out.reserve(pattern.size());
    for (const char c : pattern) {
        if (c == '#')
            out += char('0' + below(10));
        else if (c == '@')
            out += char('A' + below(26));
        else
            out += c;
    }
    return out;
}

}  // namespace kv::server::demo
