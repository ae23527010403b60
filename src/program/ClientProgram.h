#pragma once
#include <QStringList>
#include <memory>

namespace kv {

namespace db { class BackendRegistry; }

// The back ends of the client: SQL Server over ODBC and the embedded stand-in.
std::unique_ptr<db::BackendRegistry> makeBackends();

// The client's start: single-instance check, the long-lived windows, the program-wide
// error handler, the first showing and the message loop.
int runClient(const QStringList& arguments);

}  // namespace kv
