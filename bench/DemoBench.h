#pragma once
// What the benchmarks on the demo distributor share: its data folder, loaded once per program,
// and an embedded back end with every procedure on it (kv::test::openEmbeddedBackend).
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "support/EmbeddedServer.h"
#include <QTemporaryDir>
#include <memory>

namespace kv::bench {

// The demo folder with the given number of products, made by the first call; every later call
// returns the same folder. The files are checkpointed, so every benchmark reads the same state.
inline const QString& demoFolder(int products)
{
    static QTemporaryDir dir;
    static const bool filled = [products] {
        server::Database db = server::Database::openFolder(dir.path());
        server::loadDemoData(db, server::DemoOptions{products, 1});
        db.execScript("PRAGMA main.wal_checkpoint(TRUNCATE); PRAGMA erp.wal_checkpoint(TRUNCATE);");
        return true;
    }();
    Q_UNUSED(filled);
    static const QString path = dir.path();
    return path;
}

}  // namespace kv::bench
