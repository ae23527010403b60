#pragma once

namespace kv::server {

class Database;

// Keeps TB_STOKLISTE, the customer-independent part of every catalogue list row, up to date.
// Triggers queue the products a write touches (TB_STOKLISTE_KUYRUK in the order file,
// KV_STOKLISTE_KUYRUK in the ERP file) or mark the whole table for rebuilding; refresh()
// rebuilds what is queued, or every row when so marked or when the year of the movement
// columns is not the given one. It needs the search index refreshed first (the row ids).
class CatalogueListCache {
public:
    static bool isStale(Database& db, int year);
    static void refresh(Database& db, int year);
};

}  // namespace kv::server
