#pragma once
#include "server/engine/SqlFunctionDef.h"
#include <vector>

namespace kv::server {

class Database;

// Keeps the full-text index TB_STOKARAMA up to date. Writes to products and OEM numbers
// queue the product in TB_STOKARAMA_KUYRUK (triggers); refresh() re-indexes the queued
// products in one pass and empties the queue.
class CatalogueSearchIndex {
public:
    // kv_kodlar(...): each argument's codes (several separated by U+001F) compacted, joined
    // by blanks; kv_kelimeler(...): the arguments folded and joined by blanks.
    static std::vector<SqlFunctionDef> functions();
    static void installFunctions(Database& db);

    static bool isStale(Database& db);
    static void refresh(Database& db);
};

}  // namespace kv::server
