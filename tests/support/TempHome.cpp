/*
 * Makes a uniquely named folder below the system's temporary path.
 */
#include "TempHome.h"

namespace kv::test {

TempHome::TempHome() : m_dir(QDir::tempPath() + "/kaveltra-test-XXXXXX") {}

}  // namespace kv::test
