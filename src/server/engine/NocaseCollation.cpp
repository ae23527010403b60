#include "server/engine/NocaseCollation.h"
#include "server/engine/SqliteError.h"
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

namespace kv::server {
namespace {

constexpr int fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The lowest set byte of a word read from memory (little-endian) is its first byte.
int firstMarkedByte(std::uint64_t marks) { return std::countr_zero(marks) / 8; }

std::uint64_t zeroBytes(std::uint64_t word)
{
    return (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;  // exact up to the first zero
}

}  // namespace

int nocaseCompare(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    const int common = std::min(leftSize, rightSize);
    int at = 0;
    while (at + 8 <= common) {
        std::uint64_t wordA = 0, wordB = 0;
        std::memcpy(&wordA, a + at, 8);
        std::memcpy(&wordB, b + at, 8);
        const std::uint64_t differing = wordA ^ wordB, zeros = zeroBytes(wordA);
        if ((differing | zeros) == 0) {
            at += 8;
            continue;
        }
        at += firstMarkedByte(differing | zeros);
        const int difference = fold(a[at]) - fold(b[at]);
        if (difference != 0)
            return difference;
        if (a[at] == 0)  // SQLite stops at a NUL in the left text
            return leftSize - rightSize;
        ++at;  // the same letter in the other case
    }
    for (; at < common; ++at) {
        if (a[at] == b[at]) {
            if (a[at] == 0)
                break;
            continue;
        }
        const int difference = fold(a[at]) - fold(b[at]);
        if (difference != 0)
            return difference;
    }
    return leftSize - rightSize;
}

void installNocaseCollation(sqlite3* handle)
{
    const int rc = sqlite3_create_collation_v2(handle, "NOCASE", SQLITE_UTF8, nullptr, nocaseCompare, nullptr);
    if (rc != SQLITE_OK)
        SqliteError::raise(handle, rc);
}

}  // namespace kv::server
