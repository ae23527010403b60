#pragma once
#include "server/demo/DemoModel.h"
#include <vector>

struct sqlite3;

namespace kv::server::demo {

class DemoRandom;

// Writes what the catalogue search shows besides the catalogue itself: the wrong spellings
// of tb_robot and open basket lines of a few customers (the "in the basket" marker and the
// open-basket lookups).
class SearchAidWriter {
public:
    SearchAidWriter(sqlite3* handle, DemoRandom& random);

    void writeRobotWords();
    void writeBaskets(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products);

private:
    sqlite3* m_handle;
    DemoRandom& m_random;
};

}  // namespace kv::server::demo
