#pragma once
#include <QString>

namespace kv {

// The build's version as "major.minor.release.build".
QString ProgramVersion();

}  // namespace kv
