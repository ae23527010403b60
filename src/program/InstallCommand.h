#pragma once
#include <QStringList>

namespace kv {

// "kaveltra install --home DIR ...": gives an installation its identity, its settings and
// the enciphered database host and port of Ayarlar.ini. Returns the process exit code.
int runInstallCommand(const QStringList& arguments);

}  // namespace kv
