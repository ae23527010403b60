#pragma once
#include <QString>

namespace kv {
class ClientWindows;
}

namespace kv::test {

// Shows the main window and logs in through the real login window with the demo password;
// a representative or office user then picks the first customer of the lookup. True when the
// first showing completed and the main window is open.
bool startSession(ClientWindows& client, const QString& code);

}  // namespace kv::test
