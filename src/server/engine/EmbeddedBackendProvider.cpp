/*
 * Decides from the host of the connection options whether a connection gets an embedded backend,
 * and makes that backend. accepts() and networkHost() share the isDataFolder() test, so they agree
 * on what a folder is. create() neither repeats the test nor opens the backend, so a missing
 * database shows only at open().
 */
#include "server/engine/EmbeddedBackendProvider.h"
#include "server/engine/EmbeddedBackend.h"
#include <QDir>

namespace kv::server {

EmbeddedBackendProvider::EmbeddedBackendProvider(std::shared_ptr<const ProcedureRegistry> registry)
    : m_registry(std::move(registry))
{
}

bool EmbeddedBackendProvider::isDataFolder(const QString& host)
{
    return !host.isEmpty() && QDir::isAbsolutePath(QDir::fromNativeSeparators(host));
}

bool EmbeddedBackendProvider::accepts(const db::ConnectionOptions& options) const
{
    return isDataFolder(options.host());
}

std::unique_ptr<db::Backend> EmbeddedBackendProvider::create(const db::ConnectionOptions& options) const
{
    // Blanks around the name and letter case do not matter: " netsis " also selects the ERP
    // database.
    const auto target = options.initialCatalog.trimmed().compare(erpCatalog(), Qt::CaseInsensitive) == 0
        ? EmbeddedBackend::Target::ErpDatabase
        : EmbeddedBackend::Target::OrderDatabase;
    return std::make_unique<EmbeddedBackend>(options.host(), target, m_registry);
}

QString EmbeddedBackendProvider::networkHost(const QString& dataSource) const
{
    // Filled only so that host() reads the data source exactly as it does for accepts().
    db::ConnectionOptions options;
    options.dataSource = dataSource;
    return isDataFolder(options.host()) ? QStringLiteral("127.0.0.1") : dataSource;
}

}  // namespace kv::server
