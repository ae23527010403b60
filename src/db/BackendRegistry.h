#pragma once
#include "db/Backend.h"
#include <memory>
#include <vector>

namespace kv::db {

// The back ends this program knows. SQL Server over ODBC answers every connection text
// no other provider accepts; the program entry adds the embedded stand-in.
class BackendRegistry {
public:
    BackendRegistry();
    ~BackendRegistry();

    void add(std::unique_ptr<BackendProvider> provider);
    const BackendProvider& providerFor(const ConnectionOptions& options) const;
    std::unique_ptr<Backend> create(const ConnectionOptions& options) const;
    QString networkHost(const QString& dataSource) const;
    // Asks the order connection's provider; see BackendProvider::erpDataSource.
    QString erpDataSource(const QString& orderDataSource, const QString& configured) const;

private:
    std::vector<std::unique_ptr<BackendProvider>> m_providers;
    std::unique_ptr<BackendProvider> m_fallback;
};

}  // namespace kv::db
