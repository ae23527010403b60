#pragma once
#include <QString>

namespace kv::platform {

// An installation from a distribution package (.deb): its program folder belongs to the
// package manager, so the program keeps its files in the user's data folder and never
// replaces its own files. The package ships a marker file beside its data,
// <prefix>/share/kaveltra/package-managed, for a program file in <prefix>/bin.
struct PackagedInstallation {
    static inline const QString MarkerPath = QStringLiteral("../share/kaveltra/package-managed");

    // True when the program file in `programFolder` was installed by the package manager.
    static bool isPackageManaged(const QString& programFolder);
};

}  // namespace kv::platform
