/*
 * Creates the kernel for the data folder asked for at that moment, and fails early with an
 * ErpError when the ERP file is not there.
 */
#include "StandInErpLibrary.h"

#include "server/engine/Database.h"
#include "server/erp/StandInKernel.h"

#include <QDir>
#include <QFileInfo>

namespace kv::server {

std::unique_ptr<erpapi::Kernel> StandInErpLibrary::createKernel() {
    const QString folder = m_dataFolder ? m_dataFolder() : QString();
    // An empty folder is refused first, since QDir would take it as the current directory.
    if (folder.isEmpty() || !QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(Database::erpFileName))))
        throw erpapi::ErpError(QStringLiteral("NetOpenX kütüphanesi başlatılamadı: ERP veritabanı bulunamadı."));
    return std::make_unique<StandInKernel>(folder, m_printoutShown);
}

}  // namespace kv::server
