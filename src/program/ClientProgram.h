#pragma once
#include <QStringList>
#include <memory>
#include <optional>

namespace kv {

class Dialogs;
namespace db { class BackendRegistry; }
namespace platform { class SingleInstance; }

// The back ends of the client: SQL Server over ODBC and the embedded stand-in.
std::unique_ptr<db::BackendRegistry> makeBackends();

// The single-instance check at start: nothing when this copy goes on; otherwise, after telling
// the user, the exit code: 0 when another copy runs ("Program zaten çalışıyor"), 1 when the
// check itself fails (the system's error text).
std::optional<int> singleInstanceRefusal(platform::SingleInstance& instance, Dialogs& dialogs);

// The client's start: single-instance check, the long-lived windows, the program-wide
// error handler, the first showing and the message loop.
int runClient(const QStringList& arguments);

}  // namespace kv
