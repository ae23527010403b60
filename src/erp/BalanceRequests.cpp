/*
 * Closes a customer's open balance requests and removes awaiting rows once a dispatch note has
 * delivered their order lines. finishBookedDispatches first reads what was delivered, then writes
 * all changes in one transaction and returns the dispatch note numbers. closeBalanceRequest also
 * serves a single request, and requestKeysOfLines finds the request keys that belong to chosen
 * rows of a result.
 */
#include "BalanceRequests.h"

#include "db/Query.h"
#include "db/ResultSet.h"
#include "db/Transaction.h"

#include <QSet>

namespace kv::erp {

namespace {

// A dispatch note line of the customer that delivers the order line of the request or the
// awaiting row (%1: its table).
const QString DispatchLine = QStringLiteral(
    "SELECT MAX(H.FISNO) FROM TBLSTHAR H WHERE H.STHAR_FTIRSIP = '3' AND H.STHAR_CARIKOD = :CARI AND "
    "H.STHAR_SIPNUM = %1.siparis_no AND H.STOK_KODU = %1.stok_kodu");

// The subquery stands twice because WHERE cannot use the IRSALIYE_NO alias. A request stays open
// while a matching TBLSIPATRA line has STHAR_GCMIK above FIRMA_DOVTUT: 10 against 8 keeps it, 10
// against 10 does not.
const QString RequestsDelivered = QStringLiteral(
    "SELECT R.inc_key_no, (%1) AS IRSALIYE_NO FROM tb_siparisbakiyeislem R "
    "WHERE R.cari_kod = :CARI2 AND R.durum = 'A' AND R.islem = 'SEVK' AND (%1) IS NOT NULL AND NOT EXISTS "
    "(SELECT 1 FROM TBLSIPATRA T WHERE T.FISNO = R.siparis_no AND T.STOK_KODU = R.stok_kodu AND T.STHAR_GCKOD = 'C' "
    "AND T.STHAR_HTUR = 'H' AND T.STHAR_GCMIK > T.FIRMA_DOVTUT)");

// The dispatch line does not hold siparis_no itself: TBLSIPAMAS links them, with siparis_no as
// text in ACIKLAMA and the other number in FATIRS_NO. Undelivered rows come back too, with a null
// IRSALIYE_NO.
const QString AwaitingDelivered = QStringLiteral(
    "SELECT W.siparis_no, W.stok_kodu, (SELECT MAX(H.FISNO) FROM TBLSTHAR H, TBLSIPAMAS M WHERE H.STHAR_FTIRSIP = '3' "
    "AND H.STHAR_CARIKOD = :CARI AND M.FTIRSIP = '6' AND M.FATIRS_NO = H.STHAR_SIPNUM AND M.CARI_KODU = :CARI2 AND "
    "H.STOK_KODU = W.stok_kodu AND M.ACIKLAMA = CAST(W.siparis_no AS VARCHAR(20))) AS IRSALIYE_NO "
    "FROM tb_siparis_temp W WHERE W.siparis_no IN (SELECT siparis_no FROM tb_siparis WHERE kayit_carikodu = :CARI3)");

}  // namespace

// The durum = 'A' condition makes a second call change nothing, so the first closing user and date
// stay.
void closeBalanceRequest(db::Connection& connection, int incKeyNo, const QString& closingUser) {
    db::Query query(connection);
    query.add(QStringLiteral("UPDATE tb_siparisbakiyeislem"))
        .add(QStringLiteral("   SET durum ='K'"))
        .add(QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"))
        .add(QStringLiteral("      ,kapatma_tarihi    = GETDATE()"))
        .add(QStringLiteral(" WHERE inc_key_no=:inc_key_no AND durum = 'A'"));
    query.setText(QStringLiteral("kapatan_kullanici"), closingUser).setInt(QStringLiteral("inc_key_no"), incKeyNo);
    query.execute();
}

std::vector<int> requestKeysOfLines(const db::ResultSet& rows, const std::vector<int>& lineRows) {
    const int key = rows.columnIndex(QStringLiteral("INC_KEY_NO"));
    const int order = rows.columnIndex(QStringLiteral("FISNO"));
    const int line = rows.columnIndex(QStringLiteral("STRA_SIPKONT"));
    std::vector<int> keys;
    if (key < 0 || order < 0 || line < 0) return keys;
    const auto lineOf = [&](int row) { return rows.at(row, order).toString() + u'/' + rows.at(row, line).toString(); };
    QSet<QString> lines;
    for (int row : lineRows) lines.insert(lineOf(row));
    for (int row = 0; row < rows.rowCount(); ++row)
        if (!rows.at(row, key).isNull() && lines.contains(lineOf(row))) keys.push_back(db::ResultSet::intOf(rows.at(row, key)));
    return keys;
}

QStringList finishBookedDispatches(db::Connection& orders, const QString& customer, const QString& closingUser) {
    db::Query requests(orders);
    requests.add(RequestsDelivered.arg(DispatchLine.arg(QStringLiteral("R"))))
        .setText(QStringLiteral("CARI"), customer)
        .setText(QStringLiteral("CARI2"), customer);
    const db::ResultSet delivered = requests.open();
    db::Query awaiting(orders);
    awaiting.add(AwaitingDelivered)
        .setText(QStringLiteral("CARI"), customer)
        .setText(QStringLiteral("CARI2"), customer)
        .setText(QStringLiteral("CARI3"), customer);
    const db::ResultSet rows = awaiting.open();
    QStringList numbers;
    // Both results are fully fetched by now, so the writes below cannot change what is looped
    // over. An error on the way rolls back all of them.
    db::Transaction transaction(orders);
    for (int row = 0; row < delivered.rowCount(); ++row) {
        closeBalanceRequest(orders, db::ResultSet::intOf(delivered.at(row, 0)), closingUser);
        numbers << delivered.at(row, 1).toString();
    }
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.at(row, 2).isNull()) continue;
        db::Query remove(orders);
        remove.add(QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu"))
            .setInt(QStringLiteral("siparis_no"), db::ResultSet::intOf(rows.at(row, 0)))
            .setText(QStringLiteral("stok_kodu"), rows.at(row, 1).toString());
        remove.execute();
        numbers << rows.at(row, 2).toString();
    }
    transaction.commit();
    // One note may deliver several lines, so its number can come up more than once.
    numbers.removeDuplicates();
    numbers.sort();
    return numbers;
}

}  // namespace kv::erp
