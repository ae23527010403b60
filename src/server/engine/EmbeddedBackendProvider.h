#pragma once
#include "db/Backend.h"
#include "server/engine/Procedure.h"
#include <memory>

namespace kv::server {

// Chooses the embedded stand-in for a connection whose Data Source is a data folder (an
// absolute path; on Windows also C:\... and \\server\share), not a server name like SRV\INST.
// The Initial Catalog "NETSIS" opens the ERP database alone; any other the order database.
class EmbeddedBackendProvider : public db::BackendProvider {
public:
    explicit EmbeddedBackendProvider(std::shared_ptr<const ProcedureRegistry> registry);

    bool accepts(const db::ConnectionOptions& options) const override;
    std::unique_ptr<db::Backend> create(const db::ConnectionOptions& options) const override;
    QString networkHost(const QString& dataSource) const override;  // a data folder: "127.0.0.1"
    // Beside an order database in a data folder the ERP database is that folder's own ERP file:
    // "." or an empty setting names it, as does the folder's own path; another folder is refused.
    QString erpDataSource(const QString& orderDataSource, const QString& configured) const override;
    // The ERP setting a data folder carries: its own ERP file, whatever path it is copied to.
    static QString ownErpSetting() { return QStringLiteral("."); }

    static bool isDataFolder(const QString& host);
    static QString erpCatalog() { return QStringLiteral("NETSIS"); }

private:
    std::shared_ptr<const ProcedureRegistry> m_registry;
};

}  // namespace kv::server
