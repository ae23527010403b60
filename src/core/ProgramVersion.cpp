/*
 * Joins four build numbers with dots, without zero padding: 1, 2, 0, 15 give 1.2.0.15.
 */
#include "ProgramVersion.h"

#include "BuildInfo.h"

namespace kv {

QString ProgramVersion()
{
    return QString::asprintf("%d.%d.%d.%d", build::versionMajor, build::versionMinor,
                             build::versionRelease, build::versionBuild);
}

}  // namespace kv
