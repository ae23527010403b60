/*
 * Records a print job in KV_BASKI after checking that the document is booked for the given
 * customer. The lookup and the insert use the company's own database connection, and a failed
 * check throws before anything is recorded.
 */
#include "StandInPrinter.h"

#include "server/erp/StandInCompany.h"
#include "server/erp/StandInDocument.h"

namespace kv::server {

void StandInPrinter::print(erpapi::DocumentKind kind, const QString& documentNumber, const QString& customerCode) {
    Database& db = m_company.database();
    // Every kind other than CustomerOrder is looked up in TBLFATUIRS. The table name goes in
    // through arg() because a placeholder can bind a value but not an identifier.
    const QString table = kind == erpapi::DocumentKind::CustomerOrder ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS");
    const int found = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FTIRSIP = :F AND FATIRS_NO = :N AND CARI_KODU = :C").arg(table),
                                {{QStringLiteral("F"), StandInDocument::ftirsipOf(kind)},
                                 {QStringLiteral("N"), documentNumber},
                                 {QStringLiteral("C"), customerCode}})
                          .toInt();
    // The customer is part of the match, so a number booked for someone else counts as not found.
    if (found == 0)
        throw erpapi::ErpError(QStringLiteral("%1 numaralı belge %2 carisine kayıtlı değil.").arg(documentNumber, customerCode));
    db.exec(QStringLiteral("INSERT INTO KV_BASKI (FTIRSIP, FATIRS_NO, CARI_KODU, KULLANICI, TARIH) "
                           "VALUES (:F, :N, :C, :U, datetime('now','localtime'))"),
            {{QStringLiteral("F"), StandInDocument::ftirsipOf(kind)},
             {QStringLiteral("N"), documentNumber},
             {QStringLiteral("C"), customerCode},
             {QStringLiteral("U"), m_company.user()}});
}

}  // namespace kv::server
