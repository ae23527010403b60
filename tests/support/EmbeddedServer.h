#pragma once
// An embedded back end with every procedure of the stand-in on a data folder, and the calls the
// tests send it (header only, so kv_testsupport stays free of the server).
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

// The rows of one statement with its parameters, as the client sends it.
inline db::ResultSet runCommand(server::EmbeddedBackend& backend, const QString& text, const db::ParamList& params)
{
    db::Command command;
    command.text = text;
    command.params = params;
    return backend.run(command).rows;
}

// ap_Liste as the search page sends it for a quick-search text and a customer, every other
// criterion empty.
inline db::Command quickSearchCommand(const QString& text, const QString& customer)
{
    db::Command command;
    command.text = QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                                  ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
    for (const char* name : {"METIN", "MARKA", "CARIKOD", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL",
                             "MUADIL", "TAMAMLAYICI", "STOKDURUM"})
        command.params.push_back({name, db::ParamType::Text, db::ParamDirection::Input, QString()});
    command.params[0].value = text;
    command.params[2].value = customer;
    for (const char* name : {"KMP", "YENI", "ISPLASIYER"})
        command.params.push_back({name, db::ParamType::Bool, db::ParamDirection::Input, false});
    return command;
}

}  // namespace kv::test
