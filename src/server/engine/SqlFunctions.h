#pragma once

struct sqlite3;

namespace kv::server {

// The functions and the collation every connection of the stand-in has:
//   af_EngChange(text [, ignored])  Turkish and folded letters to plain ones
//   getdate()                      the local date and time, as stored date-times
//   kv_left(text, n), kv_right(text, n)   T-SQL LEFT / RIGHT (the adapter renames them)
//   len(text)                      T-SQL LEN: characters without trailing blanks
//   like(pattern, text [, escape]) T-SQL LIKE without letter case (replaces SQLite's)
//   COLLATE TRNOCASE               case-insensitive, Turkish-aware text comparison
//   COLLATE NOCASE                 SQLite's own order, compared faster (NocaseCollation.h)
void installBuiltinFunctions(sqlite3* handle);

}  // namespace kv::server
