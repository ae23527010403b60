#include "server/procedures/CatalogueListCache.h"
#include "server/engine/Database.h"
#include "server/engine/ShortTransactions.h"
#include <QDate>

namespace kv::server {

namespace {

// Every row is rebuilt when either file asks for it or the year of the movements has passed.
const char* const kWholeSql =
    "SELECT (SELECT TAMAMI <> 0 OR HAREKET_YILI <> :yil FROM TB_STOKLISTE_DURUM)"
    " OR (SELECT TAMAMI <> 0 FROM erp.KV_STOKLISTE_DURUM)";

const char* const kStaleSql =
    "SELECT EXISTS (SELECT 1 FROM TB_STOKLISTE_KUYRUK) OR EXISTS (SELECT 1 FROM erp.KV_STOKLISTE_KUYRUK)"
    " OR (SELECT TAMAMI <> 0 OR HAREKET_YILI <> :yil FROM TB_STOKLISTE_DURUM)"
    " OR (SELECT TAMAMI <> 0 FROM erp.KV_STOKLISTE_DURUM)"
    " OR (SELECT SONRAKI_ID IS NOT NULL FROM TB_STOKLISTE_YENIDEN)";

const char* const kQueuedCodes =
    "SELECT stok_kodu FROM TB_STOKLISTE_KUYRUK UNION SELECT STOK_KODU FROM erp.KV_STOKLISTE_KUYRUK";

// One row per active product. Substitute marker: 0 no group or no other active member, 1 another
// member has stock in some warehouse, 2 none has. Movements: quantities in and out since 1 January.
// Then what the stock analyses read: the critical quantity and balance summed over the
// warehouses, the last outgoing movement's date, the net price of the latest purchase line
// (invoice or dispatch note: SQLite gives the bare STHAR_NF of the first line with the latest
// date, read in the index's order, as the report always read them), the quantities open on
// customer and supplier orders, the ERP card's category code and purchase price.
const char* const kRowsSql =
    "INSERT INTO TB_STOKLISTE SELECT i.id, v.stok_kodu, v.stok_adi,"
    "  CASE WHEN ifnull(v.STOK_NOTU, '') <> '' THEN 1 ELSE 0 END, v.uretici_kodu, v.MARKA, v.ana_kategori,"
    "  v.alt_kategori, v.ACIKLAMA, v.ACIKLAMA1, v.ACIKLAMA2, v.arac_marka, v.MUADILID,"
    "  CASE WHEN v.MUADILID = 0 THEN 0"
    "   WHEN EXISTS (SELECT 1 FROM tb_stoksabit m JOIN TB_STOKDEPO d ON d.STOK_KODU = m.stok_kodu"
    "    WHERE m.MUADILID = v.MUADILID AND m.MUADILID <> 0 AND m.stok_kodu <> v.stok_kodu AND m.AKTIF = 'E' AND d.BAKIYE > 0) THEN 1"
    "   WHEN EXISTS (SELECT 1 FROM tb_stoksabit m"
    "    WHERE m.MUADILID = v.MUADILID AND m.MUADILID <> 0 AND m.stok_kodu <> v.stok_kodu AND m.AKTIF = 'E') THEN 2"
    "   ELSE 0 END,"
    "  EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = v.stok_kodu),"
    "  CASE WHEN v.KAMPANYA > 0 AND ifnull(v.KMP_ACIKLAMA, '') <> '' THEN 1 ELSE 0 END,"
    "  v.olcu_br1, v.br1_payda, v.br2_payda, v.stok_durum, v.stok_durum1, v.stok_durum2, v.TSTOKDURUM,"
    "  ifnull((SELECT sum(g.STHAR_GCMIK) FROM TBLSTHAR g WHERE g.STOK_KODU = v.stok_kodu"
    "   AND g.STHAR_TARIH >= :yearStart AND g.STHAR_GCKOD = 'G'), 0),"
    "  ifnull((SELECT sum(g.STHAR_GCMIK) FROM TBLSTHAR g WHERE g.STOK_KODU = v.stok_kodu"
    "   AND g.STHAR_TARIH >= :yearStart AND g.STHAR_GCKOD = 'C'), 0),"
    "  v.stok_bakiye, v.stok_bakiye1, v.stok_bakiye2, v.KAMPANYA, v.KMP_ORAN, v.KMP_FIYAT, v.YENI, v.dov_fiat,"
    "  v.DOVIZ_ACIKLAMA, v.liste_fiat, v.kdv_orani, v.STOKPUAN, v.raf_kodu,"
    "  CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.stok_kodu) THEN '1' ELSE '0' END, x.KULL1S,"
    "  (SELECT t.KRITIK_MIKTAR FROM KV_STOK_TOPLAM t WHERE t.STOK_KODU = v.stok_kodu),"
    "  (SELECT t.BAKIYE FROM KV_STOK_TOPLAM t WHERE t.STOK_KODU = v.stok_kodu),"
    "  (SELECT max(g.STHAR_TARIH) FROM TBLSTHAR g WHERE g.STOK_KODU = v.stok_kodu AND g.STHAR_GCKOD = 'C'),"
    "  (SELECT p.STHAR_NF FROM (SELECT g.STHAR_NF, max(g.STHAR_TARIH) FROM TBLSTHAR g INDEXED BY IX_STHAR_STOK_GCKOD"
    "   WHERE g.STOK_KODU = v.stok_kodu AND g.STHAR_GCKOD = 'G' AND g.STHAR_FTIRSIP IN ('2', '4')) p),"
    "  (SELECT sum(s.STHAR_GCMIK - s.FIRMA_DOVTUT) FROM TBLSIPATRA s WHERE s.STOK_KODU = v.stok_kodu"
    "   AND s.STHAR_GCKOD = 'C' AND s.STHAR_HTUR = 'H' AND s.STHAR_GCMIK > s.FIRMA_DOVTUT AND s.STHAR_FTIRSIP IN ('6', '7')),"
    "  (SELECT sum(s.STHAR_GCMIK - s.FIRMA_DOVTUT) FROM TBLSIPATRA s WHERE s.STOK_KODU = v.stok_kodu"
    "   AND s.STHAR_GCKOD = 'G' AND s.STHAR_HTUR = 'H' AND s.STHAR_GCMIK > s.FIRMA_DOVTUT AND s.STHAR_FTIRSIP IN ('6', '7')),"
    "  e.KOD_2, e.ALIS_FIAT1"
    " FROM VW_LISTE v JOIN TB_STOKARAMA_ID i ON i.stok_kodu = v.stok_kodu"
    " LEFT JOIN TBLSTSABITEK x ON x.STOK_KODU = v.stok_kodu"
    " LEFT JOIN TBLSTSABIT e INDEXED BY UX_STSABIT_KOD_FIYAT ON e.STOK_KODU = v.stok_kodu";

QString yearStart(int year)
{
    return QDate(year, 1, 1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// A whole rebuild starts in one short transaction: the year is set, the queues are emptied
// (the rebuild covers them) and writes are queued again from now on, so a change to a row
// already rebuilt is not lost; the rows are then rebuilt range by range of their ids.
void startWholeRebuild(Database& db, int year)
{
    Database::Transaction transaction(db);
    const QVariantMap yearValue{{QStringLiteral("yil"), year}};
    if (!db.scalar(QString::fromLatin1(kWholeSql), yearValue).toBool())
        return;  // another connection started it meanwhile
    db.exec(QStringLiteral("DELETE FROM TB_STOKLISTE_KUYRUK"));
    db.exec(QStringLiteral("DELETE FROM erp.KV_STOKLISTE_KUYRUK"));
    db.exec(QStringLiteral("UPDATE TB_STOKLISTE_DURUM SET TAMAMI = 0, HAREKET_YILI = :yil"), yearValue);
    db.exec(QStringLiteral("UPDATE erp.KV_STOKLISTE_DURUM SET TAMAMI = 0"));
    db.exec(QStringLiteral("UPDATE TB_STOKLISTE_YENIDEN SET SONRAKI_ID = 0"));
    transaction.commit();
}

// Every product gets its row id (products written before the search index knew them).
void giveEveryProductAnId(Database& db)
{
    BatchSize batch;
    for (qint64 after = -1;;) {
        batch.started();
        Database::Transaction transaction(db);
        const QVariant last = db.scalar(
            QStringLiteral("SELECT max(r) FROM (SELECT rowid AS r FROM tb_stoksabit WHERE rowid > :after"
                           " ORDER BY rowid LIMIT :n)"),
            {{QStringLiteral("after"), after}, {QStringLiteral("n"), batch.rows()}});
        if (last.isNull())
            return;
        db.exec(QStringLiteral("INSERT OR IGNORE INTO TB_STOKARAMA_ID (stok_kodu)"
                               " SELECT stok_kodu FROM tb_stoksabit WHERE rowid > :after AND rowid <= :last"),
                {{QStringLiteral("after"), after}, {QStringLiteral("last"), last}});
        transaction.commit();
        after = last.toLongLong();
        batch.finished();
    }
}

// One range of ids per transaction, from where the rebuild stands; several connections may
// share the work, each range is taken inside the write lock.
void rebuildRanges(Database& db, const QString& yearStartText)
{
    BatchSize batch;
    for (;;) {
        batch.started();
        Database::Transaction transaction(db);
        const QVariant next = db.scalar(QStringLiteral("SELECT SONRAKI_ID FROM TB_STOKLISTE_YENIDEN"));
        if (next.isNull())
            return;
        const qint64 low = next.toLongLong();
        const qint64 high = low + batch.rows();
        const QVariantMap range{{QStringLiteral("lo"), low}, {QStringLiteral("hi"), high}};
        db.exec(QStringLiteral("DELETE FROM TB_STOKLISTE WHERE id >= :lo AND id < :hi"), range);
        QVariantMap values = range;
        values.insert(QStringLiteral("yearStart"), yearStartText);
        db.exec(QString::fromLatin1(kRowsSql) + QStringLiteral(" WHERE i.id >= :lo AND i.id < :hi"), values);
        const bool done = db.scalar(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM TB_STOKARAMA_ID WHERE id >= :hi)"),
                                    {{QStringLiteral("hi"), high}})
                              .toBool();
        db.exec(QStringLiteral("UPDATE TB_STOKLISTE_YENIDEN SET SONRAKI_ID = :next"),
                {{QStringLiteral("next"), done ? QVariant() : QVariant(high)}});
        transaction.commit();
        batch.finished();
    }
}

// A product's ERP movements change its balance, and with it its substitutes' marker "another
// member has stock": the group's other products are queued on the order side for a later batch.
// (m.MUADILID <> 0 lets the group's members be found through the partial substitute index.)
void queueSubstitutesOfErpChanges(Database& db, const QString& batchCodes)
{
    db.exec(QStringLiteral("INSERT OR IGNORE INTO TB_STOKLISTE_KUYRUK (stok_kodu)"
                           " SELECT m.stok_kodu FROM erp.KV_STOKLISTE_KUYRUK q"
                           " JOIN tb_stoksabit s ON s.stok_kodu = q.STOK_KODU AND s.MUADILID <> 0"
                           " JOIN tb_stoksabit m ON m.MUADILID = s.MUADILID AND m.MUADILID <> 0 AND m.stok_kodu <> s.stok_kodu"
                           " WHERE q.STOK_KODU IN (%1) AND m.stok_kodu NOT IN (%1)")
                .arg(batchCodes));
}

// The queued products, a batch per transaction, each batch taken off both queues.
void rebuildQueued(Database& db, const QString& yearStartText)
{
    db.execScript(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS KV_STOKLISTE_PARTI"
                                 " (stok_kodu TEXT NOT NULL PRIMARY KEY COLLATE NOCASE) WITHOUT ROWID;"));
    const QString batchCodes = QStringLiteral("SELECT stok_kodu FROM temp.KV_STOKLISTE_PARTI");
    BatchSize batch;
    for (;;) {
        batch.started();
        Database::Transaction transaction(db);
        db.exec(QStringLiteral("DELETE FROM temp.KV_STOKLISTE_PARTI"));
        const int taken = db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.KV_STOKLISTE_PARTI %1 LIMIT :n")
                                      .arg(QString::fromLatin1(kQueuedCodes)),
                                  {{QStringLiteral("n"), batch.rows()}});
        if (taken <= 0)
            return;
        queueSubstitutesOfErpChanges(db, batchCodes);
        db.exec(QStringLiteral("DELETE FROM TB_STOKLISTE WHERE stok_kodu IN (%1)").arg(batchCodes));
        db.exec(QStringLiteral("INSERT OR IGNORE INTO TB_STOKARAMA_ID (stok_kodu)"
                               " SELECT stok_kodu FROM tb_stoksabit WHERE stok_kodu IN (%1)").arg(batchCodes));
        db.exec(QString::fromLatin1(kRowsSql) + QStringLiteral(" WHERE v.stok_kodu IN (%1)").arg(batchCodes),
                {{QStringLiteral("yearStart"), yearStartText}});
        db.exec(QStringLiteral("DELETE FROM TB_STOKLISTE_KUYRUK WHERE stok_kodu IN (%1)").arg(batchCodes));
        db.exec(QStringLiteral("DELETE FROM erp.KV_STOKLISTE_KUYRUK WHERE STOK_KODU IN (%1)").arg(batchCodes));
        transaction.commit();
        batch.finished();
    }
}

}  // namespace

bool CatalogueListCache::isStale(Database& db, int year)
{
    return db.scalar(QString::fromLatin1(kStaleSql), {{QStringLiteral("yil"), year}}).toBool();
}

// No step holds the write lock for long: a basket line written on another terminal meanwhile
// waits for one batch at most.
void CatalogueListCache::refresh(Database& db, int year)
{
    const QVariantMap yearValue{{QStringLiteral("yil"), year}};
    if (db.scalar(QString::fromLatin1(kWholeSql), yearValue).toBool()) {
        startWholeRebuild(db, year);
        giveEveryProductAnId(db);
    }
    const QString yearStartText = yearStart(year);
    rebuildRanges(db, yearStartText);
    rebuildQueued(db, yearStartText);
}

}  // namespace kv::server
