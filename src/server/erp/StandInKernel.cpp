/*
 * Opens companies on the data folder's ERP file and makes the documents, queries and printers that
 * work on them. Each factory method first checks that the kernel has not been released, then
 * brings the company it is given back to its own type through StandInCompany::of.
 */
#include "StandInKernel.h"

#include "server/erp/StandInCompany.h"
#include "server/erp/StandInDocument.h"
#include "server/erp/StandInPrinter.h"
#include "server/erp/StandInQuery.h"

namespace kv::server {

// The cast goes through a pointer, so a company of another library gives null and an ErpError
// instead of std::bad_cast.
StandInCompany& StandInCompany::of(erpapi::Company& company) {
    auto* standIn = dynamic_cast<StandInCompany*>(&company);
    if (!standIn) throw erpapi::ErpError(QStringLiteral("Şirket bu kütüphaneye ait değil."));
    return *standIn;
}

void StandInKernel::requireLive() const {
    if (m_released) throw erpapi::ErpError(QStringLiteral("Kütüphane serbest bırakıldı."));
}

std::unique_ptr<erpapi::Company> StandInKernel::openCompany(const erpapi::Credentials& credentials) {
    requireLive();
    // The company name is only checked for blanks; the file opened below depends on the data
    // folder alone.
    if (credentials.companyDatabase.trimmed().isEmpty())
        throw erpapi::ErpError(QStringLiteral("Şirket adı boş olamaz."));
    if (credentials.erpUser.trimmed().isEmpty())
        throw erpapi::ErpError(QStringLiteral("Netsis kullanıcı adı boş olamaz."));
    try {
        return std::make_unique<StandInCompany>(Database::openErp(m_dataFolder), credentials.branch, credentials.erpUser);
    } catch (const std::exception& error) {
        // Failures to open the file are rethrown as ErpError, so callers have one error type to
        // handle.
        throw erpapi::ErpError(QStringLiteral("Şirket açılamadı: %1").arg(QString::fromUtf8(error.what())));
    }
}

std::unique_ptr<erpapi::Document> StandInKernel::newDocument(erpapi::Company& company, erpapi::DocumentKind kind) {
    requireLive();
    return std::make_unique<StandInDocument>(StandInCompany::of(company), kind);
}

std::unique_ptr<erpapi::Query> StandInKernel::newQuery(erpapi::Company& company) {
    requireLive();
    return std::make_unique<StandInQuery>(StandInCompany::of(company));
}

// The printer keeps a reference to the company, so the company must outlive it.
std::unique_ptr<erpapi::Printer> StandInKernel::newPrinter(erpapi::Company& company) {
    requireLive();
    return std::make_unique<StandInPrinter>(StandInCompany::of(company), m_printoutShown);
}

}  // namespace kv::server
