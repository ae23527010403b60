#pragma once

struct sqlite3;

namespace kv::server {

// SQLite's NOCASE ordering (ASCII letters folded, compared byte by byte up to the shorter length
// or a NUL in the left text, then by length), computed eight bytes at a time across the equal
// stretches that codes such as "120.01.001" or order numbers share. The order is exactly the
// built-in one, so indexes made by any connection stay valid; the connection's NOCASE is replaced.
int nocaseCompare(void* unused, int leftSize, const void* left, int rightSize, const void* right);
void installNocaseCollation(sqlite3* handle);

}  // namespace kv::server
