#include "server/procedures/CatalogueListQuery.h"
#include "server/engine/Database.h"
#include "server/procedures/CatalogueSearchIndex.h"
#include "server/procedures/CatalogueSearchQuery.h"
#include <QJsonArray>
#include <QJsonDocument>

namespace kv::server {

namespace {

// The customer's conditions (one row, zero rates for an unknown customer), the products the
// customer was invoiced this year and last year, and the selected products with their rank.
const char* const kWithSql =
    "WITH cari AS (SELECT c.kosul_kodu, ifnull(c.ISKONTO1, 0) AS i1, ifnull(c.ISKONTO2, 0) AS i2,"
    "   ifnull(c.ISKONTO3, 0) AS i3, CASE WHEN ifnull(c.kl_carpan, 0) > 0 THEN c.kl_carpan ELSE 1 END AS carpan"
    "   FROM (SELECT 1) LEFT JOIN tb_carisabit c ON c.cari_kod = :CARIKOD),"
    " alim AS MATERIALIZED (SELECT STOK_KODU, max(STHAR_TARIH >= :yearStart) AS buyil,"
    "   max(STHAR_TARIH < :yearStart) AS gecenyil FROM TBLSTHAR"
    "   WHERE STHAR_CARIKOD = :CARIKOD AND STHAR_GCKOD = 'C' AND STHAR_FTIRSIP = '1'"
    "   AND STHAR_TARIH >= :lastYearStart GROUP BY STOK_KODU),"
    " hit AS (%1)";

// Rates: 1-3 the customer's general discounts, 4 the price condition's discount for the
// brand, 5 a percentage campaign, 6 a net-price campaign as the rate that takes the list
// price to the campaign price (the customer's own rates do not apply to it), 7 unused.
const char* const kRowSql =
    " SELECT v.stok_kodu, v.stok_adi, CASE WHEN ifnull(v.STOK_NOTU, '') <> '' THEN 1 ELSE 0 END AS STOKNOT,"
    "  v.uretici_kodu, v.MARKA AS Marka, v.ACIKLAMA, v.ACIKLAMA1, v.ACIKLAMA2,"
    "  (CASE WHEN a.buyil THEN '1' ELSE '' END) || (CASE WHEN a.gecenyil THEN '2' ELSE '' END)"
    "   || (CASE WHEN EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = :CARIKOD AND b.stok_kodu = v.stok_kodu)"
    "       THEN '3' ELSE '' END) AS STOKICON,"
    "  v.arac_marka,"
    "  CASE WHEN v.MUADILID = 0 THEN 0"
    "   WHEN EXISTS (SELECT 1 FROM tb_stoksabit m JOIN TB_STOKDEPO d ON d.STOK_KODU = m.stok_kodu"
    "    WHERE m.MUADILID = v.MUADILID AND m.MUADILID <> 0 AND m.stok_kodu <> v.stok_kodu AND m.AKTIF = 'E' AND d.BAKIYE > 0) THEN 1"
    "   WHEN EXISTS (SELECT 1 FROM tb_stoksabit m"
    "    WHERE m.MUADILID = v.MUADILID AND m.MUADILID <> 0 AND m.stok_kodu <> v.stok_kodu AND m.AKTIF = 'E') THEN 2"
    "   ELSE 0 END AS muadil,"
    "  CASE WHEN v.MUADILID <> 0 THEN CAST(v.MUADILID AS TEXT) ELSE '' END AS muadil_kod,"
    "  CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = v.stok_kodu) THEN 1 ELSE 0 END"
    "   AS tamamlayici,"
    "  CASE WHEN v.KAMPANYA > 0 AND ifnull(v.KMP_ACIKLAMA, '') <> '' THEN 1 ELSE 0 END AS KMP_ACIKLAMA,"
    "  v.olcu_br1, v.br1_payda, v.br2_payda, v.stok_durum, v.stok_durum1, v.stok_durum2, v.TSTOKDURUM,"
    "  ifnull((SELECT sum(g.STHAR_GCMIK) FROM TBLSTHAR g WHERE g.STOK_KODU = v.stok_kodu"
    "   AND g.STHAR_TARIH >= :yearStart AND g.STHAR_GCKOD = 'G'), 0) AS GIRISMIK,"
    "  ifnull((SELECT sum(g.STHAR_GCMIK) FROM TBLSTHAR g WHERE g.STOK_KODU = v.stok_kodu"
    "   AND g.STHAR_TARIH >= :yearStart AND g.STHAR_GCKOD = 'C'), 0) AS CIKISMIK,"
    "  v.stok_bakiye, v.stok_bakiye1, v.stok_bakiye2, v.KAMPANYA, v.dov_fiat AS DOV_FIAT, v.DOVIZ_ACIKLAMA,"
    "  v.liste_fiat AS LISTE_FIAT, v.STOKPUAN,"
    "  CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE c.i1 END AS oran1,"
    "  CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE c.i2 END AS oran2,"
    "  CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE c.i3 END AS oran3,"
    "  CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE ifnull(k.ISKONTO, 0) END AS oran4,"
    "  CASE WHEN v.KAMPANYA = 2 THEN v.KMP_ORAN ELSE 0 END AS ORAN5,"
    "  CASE WHEN v.KAMPANYA = 1 AND v.liste_fiat > 0 AND v.KMP_FIYAT > 0"
    "   THEN (1 - v.KMP_FIYAT / v.liste_fiat) * 100 ELSE 0 END AS ORAN6,"
    "  0.0 AS ORAN7, v.raf_kodu,"
    "  CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.stok_kodu) THEN '1' ELSE '0' END AS IMG,"
    "  v.uretici_kodu AS ORJINAL_KOD, x.KULL1S, v.kdv_orani, c.carpan, h.sira"
    " FROM hit h JOIN VW_LISTE v ON v.stok_kodu = h.stok_kodu CROSS JOIN cari c"
    " LEFT JOIN TB_KOSULISKONTO k ON k.KOSUL_KODU = c.kosul_kodu AND k.MARKA = v.MARKA"
    " LEFT JOIN alim a ON a.STOK_KODU = v.stok_kodu"
    " LEFT JOIN TBLSTSABITEK x ON x.STOK_KODU = v.stok_kodu"
    " WHERE 1 %1";

const char* const kNetSql =
    "LISTE_FIAT * (1 - oran1 / 100.0) * (1 - oran2 / 100.0) * (1 - oran3 / 100.0) * (1 - oran4 / 100.0)"
    " * (1 - ORAN5 / 100.0) * (1 - ORAN6 / 100.0) * (1 - ORAN7 / 100.0)";

const QStringList kRowColumns = {
    "stok_kodu", "stok_adi", "STOKNOT", "uretici_kodu", "Marka", "ACIKLAMA", "ACIKLAMA1", "ACIKLAMA2", "STOKICON",
    "arac_marka", "muadil", "muadil_kod", "tamamlayici", "KMP_ACIKLAMA", "olcu_br1", "br1_payda", "br2_payda",
    "stok_durum", "stok_durum1", "stok_durum2", "TSTOKDURUM", "GIRISMIK", "CIKISMIK", "stok_bakiye", "stok_bakiye1",
    "stok_bakiye2", "KAMPANYA", "DOV_FIAT", "DOVIZ_ACIKLAMA", "LISTE_FIAT", "STOKPUAN", "oran1", "oran2", "oran3",
    "oran4", "ORAN5", "ORAN6", "ORAN7", "raf_kodu", "IMG", "ORJINAL_KOD", "KULL1S"};

const char* const kPricedSql =
    "round(netmaliyet * STOKPUAN / 100.0, 2) AS STOKPUANDEGER, netmaliyet,"
    " netmaliyet * (1 + kdv_orani / 100.0) AS KDVNETMALIYET,"
    " netmaliyet * (1 + kdv_orani / 100.0) * carpan AS sizin_fiat,"
    " LISTE_FIAT * (1 + kdv_orani / 100.0) AS LISTE_FIATKDV, LISTE_FIAT AS SATIS1, stok_bakiye1 AS S_YEDEK1";

const char* const kPictureSql =
    ", (SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = q.stok_kodu AND upper(kv_right(e.DOSYAADI, 3)) = 'JPG'"
    " ORDER BY e.ID LIMIT 1) AS STOK_IMG";

const char* const kAllProductsSql = "SELECT stok_kodu, 2 AS sira FROM tb_stoksabit";
const char* const kNoProductsSql = "SELECT stok_kodu, 2 AS sira FROM tb_stoksabit WHERE 0";

// Exact matches of the product's own codes first, then of its OEM numbers, then the rest.
const char* const kTextHitsSql =
    "SELECT i.stok_kodu, CASE"
    "  WHEN f.rowid IN (SELECT rowid FROM TB_STOKARAMA WHERE TB_STOKARAMA MATCH :exactCode) THEN 0"
    "  WHEN f.rowid IN (SELECT rowid FROM TB_STOKARAMA WHERE TB_STOKARAMA MATCH :exactOem) THEN 1"
    "  ELSE 2 END AS sira"
    " FROM TB_STOKARAMA f JOIN TB_STOKARAMA_ID i ON i.id = f.rowid WHERE TB_STOKARAMA MATCH :words";

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

}  // namespace

CatalogueListQuery::CatalogueListQuery(const CatalogueCriteria& criteria, View view, const QDate& today)
    : m_criteria(criteria), m_view(view), m_today(today)
{
}

db::ResultSet CatalogueListQuery::run(Database& db) const
{
    if (CatalogueSearchIndex::isStale(db))
        CatalogueSearchIndex::refresh(db);
    QVariantMap values{{QStringLiteral("CARIKOD"), m_criteria.customer},
                       {QStringLiteral("yearStart"), dateText(QDate(m_today.year(), 1, 1))},
                       {QStringLiteral("lastYearStart"), dateText(QDate(m_today.year() - 1, 1, 1))}};
    const QString hits = hitsSql(db, values);
    const QString filters = filtersSql(values);
    return db.query(sql(hits, filters), values);
}

QString CatalogueListQuery::hitsSql(Database& db, QVariantMap& values) const
{
    const CatalogueSearchQuery search(m_criteria.text, CatalogueSearchQuery::loadRobot(db));
    if (search.isBlank())
        return QString::fromLatin1(kAllProductsSql);
    if (!search.canMatch())
        return QString::fromLatin1(kNoProductsSql);
    values.insert(QStringLiteral("words"), search.matchExpression());
    values.insert(QStringLiteral("exactCode"), search.exactCodeExpression());
    values.insert(QStringLiteral("exactOem"), search.exactOemExpression());
    return QString::fromLatin1(kTextHitsSql);
}

QString CatalogueListQuery::filtersSql(QVariantMap& values) const
{
    const CatalogueCriteria& c = m_criteria;
    QString filters;
    const auto add = [&](const char* condition, const char* name = nullptr, const QVariant& value = {}) {
        filters += QStringLiteral(" AND ") + QString::fromLatin1(condition);
        if (name)
            values.insert(QString::fromLatin1(name), value);
    };
    if (!c.brand.isEmpty())
        add("v.MARKA = :marka COLLATE TRNOCASE", "marka", c.brand);
    if (!c.mainCategory.isEmpty())
        add("v.ana_kategori LIKE :anagrup", "anagrup", c.mainCategory);
    if (!c.subCategory.isEmpty())
        add("v.alt_kategori LIKE :altgrup1", "altgrup1", c.subCategory);
    if (!c.subCategory2.isEmpty())
        add("v.ACIKLAMA2 LIKE :altgrup2", "altgrup2", c.subCategory2);
    if (!c.vehicleMake.isEmpty() || !c.vehicleModel.isEmpty()) {
        add("EXISTS (SELECT 1 FROM TB_STOKARAC sa JOIN TB_ARACMODEL am ON am.ARACMODEL_ID = sa.ARACMODEL_ID"
            " JOIN TB_ARACMARKA ak ON ak.ARACMARKA_ID = am.ARACMARKA_ID WHERE sa.STOK_KODU = v.stok_kodu"
            " AND (:aracmarka = '' OR ak.ARAC_MARKA = :aracmarka COLLATE TRNOCASE)"
            " AND (:aracmodel = '' OR am.ARAC_MODEL = :aracmodel COLLATE TRNOCASE))");
        values.insert(QStringLiteral("aracmarka"), c.vehicleMake);
        values.insert(QStringLiteral("aracmodel"), c.vehicleModel);
    }
    if (!c.substituteGroup.isEmpty()) {
        bool isNumber = false;
        const qlonglong group = c.substituteGroup.toLongLong(&isNumber);
        add("v.MUADILID = :muadil AND v.MUADILID <> 0", "muadil", isNumber ? group : -1);
    }
    if (!c.complements.trimmed().isEmpty())
        add("v.stok_kodu IN (SELECT value FROM json_each(:tamamlayici))", "tamamlayici",
            QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(CatalogueCriteria::complementCodes(c.complements)))
                                  .toJson(QJsonDocument::Compact)));
    const QString status = CatalogueCriteria::statusCode(c.stockStatus);
    if (!status.isEmpty())
        add("v.stok_durum = :durum", "durum", status);
    if (c.campaignOnly)
        add("v.KAMPANYA > 0");
    if (c.newOnly)
        add("v.YENI = 'E'");
    return filters;
}

QString CatalogueListQuery::sql(const QString& hits, const QString& filters) const
{
    const QString picture = m_view == View::Catalogue ? QString::fromLatin1(kPictureSql) : QString();
    return QString::fromLatin1(kWithSql).arg(hits) + QStringLiteral(" SELECT ") + kRowColumns.join(QStringLiteral(", "))
         + QStringLiteral(", ") + QString::fromLatin1(kPricedSql) + picture + QStringLiteral(" FROM (SELECT *, ")
         + QString::fromLatin1(kNetSql) + QStringLiteral(" AS netmaliyet FROM (") + QString::fromLatin1(kRowSql).arg(filters)
         + QStringLiteral(") p) q ORDER BY q.sira, q.stok_kodu");
}

}  // namespace kv::server
