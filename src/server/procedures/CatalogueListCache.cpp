#include "server/procedures/CatalogueListCache.h"
#include "server/engine/Database.h"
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
    " OR (SELECT TAMAMI <> 0 FROM erp.KV_STOKLISTE_DURUM)";

const char* const kQueuedCodes =
    "SELECT stok_kodu FROM TB_STOKLISTE_KUYRUK UNION SELECT STOK_KODU FROM erp.KV_STOKLISTE_KUYRUK";

// One row per active product. Substitute marker: 0 no group or no other active member, 1 another
// member has stock in some warehouse, 2 none has. Movements: quantities in and out since 1 January.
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
    "  CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.stok_kodu) THEN '1' ELSE '0' END, x.KULL1S"
    " FROM VW_LISTE v JOIN TB_STOKARAMA_ID i ON i.stok_kodu = v.stok_kodu"
    " LEFT JOIN TBLSTSABITEK x ON x.STOK_KODU = v.stok_kodu";

QString yearStart(int year)
{
    return QDate(year, 1, 1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

void rebuildAll(Database& db, const QVariantMap& values)
{
    db.exec(QStringLiteral("DELETE FROM TB_STOKLISTE"));
    db.exec(QStringLiteral("INSERT OR IGNORE INTO TB_STOKARAMA_ID (stok_kodu) SELECT stok_kodu FROM tb_stoksabit"));
    db.exec(QString::fromLatin1(kRowsSql), values);
}

void rebuildQueued(Database& db, const QVariantMap& values)
{
    const QString queued = QString::fromLatin1(kQueuedCodes);
    db.exec(QStringLiteral("DELETE FROM TB_STOKLISTE WHERE stok_kodu IN (%1)").arg(queued));
    db.exec(QStringLiteral("INSERT OR IGNORE INTO TB_STOKARAMA_ID (stok_kodu)"
                           " SELECT stok_kodu FROM tb_stoksabit WHERE stok_kodu IN (%1)").arg(queued));
    db.exec(QString::fromLatin1(kRowsSql) + QStringLiteral(" WHERE v.stok_kodu IN (%1)").arg(queued), values);
}

}  // namespace

bool CatalogueListCache::isStale(Database& db, int year)
{
    return db.scalar(QString::fromLatin1(kStaleSql), {{QStringLiteral("yil"), year}}).toBool();
}

void CatalogueListCache::refresh(Database& db, int year)
{
    Database::Transaction transaction(db);
    const QVariantMap yearValue{{QStringLiteral("yil"), year}};
    if (!db.scalar(QString::fromLatin1(kStaleSql), yearValue).toBool())
        return;  // another connection refreshed it meanwhile
    const QVariantMap values{{QStringLiteral("yearStart"), yearStart(year)}};
    if (db.scalar(QString::fromLatin1(kWholeSql), yearValue).toBool())
        rebuildAll(db, values);
    else
        rebuildQueued(db, values);
    db.exec(QStringLiteral("DELETE FROM TB_STOKLISTE_KUYRUK"));
    db.exec(QStringLiteral("DELETE FROM erp.KV_STOKLISTE_KUYRUK"));
    db.exec(QStringLiteral("UPDATE TB_STOKLISTE_DURUM SET TAMAMI = 0, HAREKET_YILI = :yil"), yearValue);
    db.exec(QStringLiteral("UPDATE erp.KV_STOKLISTE_DURUM SET TAMAMI = 0"));
    transaction.commit();
}

}  // namespace kv::server
