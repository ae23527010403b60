/*
 * Closes a balance request with a single UPDATE by its key; the closing time comes from the
 * database server's clock, and a key that matches no row changes nothing and is not reported.
 */
#include "BalanceRequests.h"

#include "db/Query.h"

namespace kv::erp {

void closeBalanceRequest(db::Connection& connection, int incKeyNo, const QString& closingUser) {
    db::Query query(connection);
    query.add(QStringLiteral("UPDATE tb_siparisbakiyeislem"))
        .add(QStringLiteral("   SET durum ='K'"))
        .add(QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"))
        .add(QStringLiteral("      ,kapatma_tarihi    = GETDATE()"))
        .add(QStringLiteral(" WHERE inc_key_no=:inc_key_no"));
    query.setText(QStringLiteral("kapatan_kullanici"), closingUser).setInt(QStringLiteral("inc_key_no"), incKeyNo);
    query.execute();
}

}  // namespace kv::erp
