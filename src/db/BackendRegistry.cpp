/*
 * Picks the database engine for a connection text: added providers are asked in turn, and ODBC
 * takes whatever they all decline. The host and ERP lookups choose the same way, but from options
 * holding only a data source.
 */
#include "db/BackendRegistry.h"
#include "db/OdbcBackend.h"

namespace kv::db {

BackendRegistry::BackendRegistry() : m_fallback(std::make_unique<OdbcBackendProvider>()) {}

BackendRegistry::~BackendRegistry() = default;

void BackendRegistry::add(std::unique_ptr<BackendProvider> provider)
{
    m_providers.push_back(std::move(provider));
}

const BackendProvider& BackendRegistry::providerFor(const ConnectionOptions& options) const
{
    // The first provider that accepts wins, so the order of add() calls decides between
    // overlapping ones.
    for (const auto& provider : m_providers) {
        if (provider->accepts(options))
            return *provider;
    }
    // The fallback's own accepts() is not consulted.
    return *m_fallback;
}

std::unique_ptr<Backend> BackendRegistry::create(const ConnectionOptions& options) const
{
    return providerFor(options).create(options);
}

QString BackendRegistry::networkHost(const QString& dataSource) const
{
    ConnectionOptions options;
    options.dataSource = dataSource;
    return providerFor(options).networkHost(dataSource);
}

QString BackendRegistry::erpDataSource(const QString& orderDataSource, const QString& configured) const
{
    ConnectionOptions options;
    options.dataSource = orderDataSource;
    return providerFor(options).erpDataSource(orderDataSource, configured);
}

}  // namespace kv::db
