#pragma once
// An embedded back end with every procedure of the stand-in, on a data folder (header only, so
// kv_testsupport stays free of the server; the tests that include it link kv_server).
#include "server/engine/EmbeddedBackend.h"
#include "server/procedures/AllProcedures.h"
#include <memory>

namespace kv::test {

inline std::unique_ptr<server::EmbeddedBackend> openEmbeddedBackend(const QString& folder)
{
    auto registry = std::make_shared<server::ProcedureRegistry>();
    server::registerAllProcedures(*registry);
    auto backend =
        std::make_unique<server::EmbeddedBackend>(folder, server::EmbeddedBackend::Target::OrderDatabase, registry);
    backend->open();
    return backend;
}

}  // namespace kv::test
