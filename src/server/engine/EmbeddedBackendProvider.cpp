/*
 * Decides from the data source whether a connection is served by the embedded databases, creates
 * the backend for it and settles which ERP source belongs to an order database. The host part of
 * the connection options doubles as the folder path, and isDataFolder is the test the decisions
 * share.
 */
#include "server/engine/EmbeddedBackendProvider.h"
#include "server/engine/EmbeddedBackend.h"
#include "db/DbError.h"
#include <QDir>
#include <QFileInfo>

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
    // " netsis " selects the ERP database too; an empty catalog gives the order database. The
    // files are not touched until the backend's open().
    const auto target = options.initialCatalog.trimmed().compare(erpCatalog(), Qt::CaseInsensitive) == 0
        ? EmbeddedBackend::Target::ErpDatabase
        : EmbeddedBackend::Target::OrderDatabase;
    return std::make_unique<EmbeddedBackend>(options.host(), target, m_registry);
}

QString EmbeddedBackendProvider::networkHost(const QString& dataSource) const
{
    db::ConnectionOptions options;
    options.dataSource = dataSource;
    return isDataFolder(options.host()) ? QStringLiteral("127.0.0.1") : dataSource;
}

namespace {

// Resolves links and ".." so that two spellings of one folder compare equal. canonicalFilePath is
// empty for a path that does not exist, hence the cleaned absolute path.
QString folderIdentity(const QString& folder)
{
    const QFileInfo info(QDir::fromNativeSeparators(folder));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

QString EmbeddedBackendProvider::erpDataSource(const QString& orderDataSource, const QString& configured) const
{
    db::ConnectionOptions order;
    order.dataSource = orderDataSource;
    const QString ownFolder = order.host();
    db::ConnectionOptions erp;
    erp.dataSource = configured.trimmed();
    const QString named = erp.host();
    // Tested before isDataFolder: "." is a relative path and would otherwise be returned below as
    // a server name.
    if (named.isEmpty() || named == ownErpSetting())
        return ownFolder;
    if (!isDataFolder(named))
        return configured;
    if (folderIdentity(named) != folderIdentity(ownFolder))
        throw db::DbError(QStringLiteral("Sunucu ayarlarındaki ERP veritabanı başka bir veri klasörüne ait (%1); "
                                         "bu veri klasörü yalnız kendi ERP dosyasıyla açılır.")
                              .arg(QDir::toNativeSeparators(named)),
                          db::DbError::Kind::Connection);
    // Returns the order database's own spelling of the folder, even if the setting reached it
    // through another path.
    return ownFolder;
}

}  // namespace kv::server
