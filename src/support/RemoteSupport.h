#pragma once
#include <QString>

namespace kv {

// Starts the remote-support program by its absolute path, from the program folder or else
// the home folder, and only when it exists there (a program of that name in the current
// folder or on the search path never runs). Nothing is reported when it cannot start;
// the result says whether it started.
bool startRemoteSupport(const QString& program, const QString& programFolder, const QString& homeFolder);

}  // namespace kv
