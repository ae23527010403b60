/*
 * Builds one SQL statement for the product list and turns its result into priced rows. The typed
 * text decides which product ids and ranks fill the hit table, the other criteria become
 * conditions on TB_STOKLISTE, and the customer code brings in the discount rates and the markers.
 * The search index and the list rows are refreshed first, because the statement reads both. SQL
 * returns the computed price columns as zeros, and withPrices() then fills them in place from
 * other columns of the same row.
 */
#include "server/procedures/CatalogueListQuery.h"
#include "server/engine/Database.h"
#include "server/procedures/CatalogueListCache.h"
#include "server/procedures/CatalogueSearchIndex.h"
#include "server/procedures/CatalogueSearchQuery.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace kv::server {

namespace {

// The customer's conditions (one row, zero rates for an unknown customer) and the selected
// products with their rank.
const char* const kWithSql =
    "WITH cari AS (SELECT c.kosul_kodu, ifnull(c.ISKONTO1, 0) AS i1, ifnull(c.ISKONTO2, 0) AS i2,"
    "   ifnull(c.ISKONTO3, 0) AS i3, CASE WHEN ifnull(c.kl_carpan, 0) > 0 THEN c.kl_carpan ELSE 1 END AS carpan"
    "   FROM (SELECT 1) LEFT JOIN tb_carisabit c ON c.cari_kod = :CARIKOD),"
    " hit AS (%1)";

// The products the customer was invoiced from a day on (and before another): the customer's
// own sales lines, read once per list through the customer index, as a list the rows look up.
#define KV_INVOICED(range)                                                                                   \
    " v.stok_kodu IN (SELECT STOK_KODU FROM TBLSTHAR WHERE STHAR_CARIKOD = :CARIKOD AND STHAR_GCKOD = 'C'" \
    " AND STHAR_FTIRSIP = '1' AND " range ")"

// Rates: 1-3 the customer's general discounts, 4 the price condition's discount for the
// brand, 5 a percentage campaign, 6 a net-price campaign as the rate that takes the list
// price to the campaign price (the customer's own rates do not apply to it), 7 unused. The
// rest of the row is the product's list row (TB_STOKLISTE).
const char* const kRowSql =
    " SELECT v.stok_kodu, v.stok_adi, v.STOKNOT, v.uretici_kodu, v.MARKA AS Marka, v.ACIKLAMA, v.ACIKLAMA1,"
    "  v.ACIKLAMA2,"
    "  (CASE WHEN" KV_INVOICED("STHAR_TARIH >= :yearStart") "THEN '1' ELSE '' END)"
    "   || (CASE WHEN" KV_INVOICED("STHAR_TARIH >= :lastYearStart AND STHAR_TARIH < :yearStart") "THEN '2' ELSE '' END)"
    "   || (CASE WHEN EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = :CARIKOD AND b.stok_kodu = v.stok_kodu)"
    "       THEN '3' ELSE '' END) AS STOKICON,"
    "  v.arac_marka, v.muadil, CASE WHEN v.MUADILID <> 0 THEN CAST(v.MUADILID AS TEXT) ELSE '' END AS muadil_kod,"
    "  v.tamamlayici, v.KMP_ACIKLAMA, v.olcu_br1, v.br1_payda, v.br2_payda, v.stok_durum, v.stok_durum1,"
    "  v.stok_durum2, v.TSTOKDURUM, v.GIRISMIK, v.CIKISMIK, v.stok_bakiye, v.stok_bakiye1, v.stok_bakiye2,"
    "  v.KAMPANYA, v.dov_fiat AS DOV_FIAT, v.DOVIZ_ACIKLAMA, v.liste_fiat AS LISTE_FIAT, v.STOKPUAN,"
    "  CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE c.i1 END AS oran1,"
    "  CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE c.i2 END AS oran2,"
    "  CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE c.i3 END AS oran3,"
    "  CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE ifnull(k.ISKONTO, 0) END AS oran4,"
    "  CASE WHEN v.KAMPANYA = 2 THEN v.KMP_ORAN ELSE 0 END AS ORAN5,"
    "  CASE WHEN v.KAMPANYA = 1 AND v.liste_fiat > 0 AND v.KMP_FIYAT > 0"
    "   THEN (1 - v.KMP_FIYAT / v.liste_fiat) * 100 ELSE 0 END AS ORAN6,"
    "  0.0 AS ORAN7, v.raf_kodu, v.IMG, v.uretici_kodu AS ORJINAL_KOD, v.KULL1S, v.kdv_orani, c.carpan, h.sira"
    " FROM hit h JOIN TB_STOKLISTE v ON v.id = h.id CROSS JOIN cari c"
    " LEFT JOIN TB_KOSULISKONTO k ON k.KOSUL_KODU = c.kosul_kodu AND k.MARKA = v.MARKA"
    " WHERE 1 %1";

// Names and order of the leading result columns. They are selected from the subquery that kRowSql
// forms, so a name added here needs a column or alias there. The rank, VAT rate and multiplier are
// left out because they are working values and not part of the answer.
const QStringList kRowColumns = {
    "stok_kodu", "stok_adi", "STOKNOT", "uretici_kodu", "Marka", "ACIKLAMA", "ACIKLAMA1", "ACIKLAMA2", "STOKICON",
    "arac_marka", "muadil", "muadil_kod", "tamamlayici", "KMP_ACIKLAMA", "olcu_br1", "br1_payda", "br2_payda",
    "stok_durum", "stok_durum1", "stok_durum2", "TSTOKDURUM", "GIRISMIK", "CIKISMIK", "stok_bakiye", "stok_bakiye1",
    "stok_bakiye2", "KAMPANYA", "DOV_FIAT", "DOVIZ_ACIKLAMA", "LISTE_FIAT", "STOKPUAN", "oran1", "oran2", "oran3",
    "oran4", "ORAN5", "ORAN6", "ORAN7", "raf_kodu", "IMG", "ORJINAL_KOD", "KULL1S"};

// The price columns: selected as placeholders that withPrices() fills from the rates of the row
// (see CATALOGUE.md), followed by the two inputs it drops afterwards.
const char* const kPriceSql =
    ", 0.0 AS STOKPUANDEGER, 0.0 AS netmaliyet, 0.0 AS KDVNETMALIYET, 0.0 AS sizin_fiat, 0.0 AS LISTE_FIATKDV,"
    " LISTE_FIAT AS SATIS1, stok_bakiye1 AS S_YEDEK1";
// These must stay the last columns of the statement and agree in number with kPriceInputCount,
// since withPrices() cuts that many off the end of the header and of the rows.
const char* const kPriceInputsSql = ", kdv_orani, carpan";
constexpr int kPriceInputCount = 2;
const QStringList kRateColumns = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};

// The subselect keeps a product without a JPG in the list, with a NULL picture; of several JPGs
// the one with the lowest ID is taken.
const char* const kPictureSql =
    ", (SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = q.stok_kodu AND upper(kv_right(e.DOSYAADI, 3)) = 'JPG'"
    " ORDER BY e.ID LIMIT 1) AS STOK_IMG";

const char* const kAllProductsSql = "SELECT id, 2 AS sira FROM TB_STOKLISTE";
const char* const kNoProductsSql = "SELECT id, 2 AS sira FROM TB_STOKLISTE WHERE 0";

// Exact matches of the product's own codes first, then of its OEM numbers, then the rest.
const char* const kTextHitsSql =
    "SELECT f.rowid AS id, CASE"
    "  WHEN f.rowid IN (SELECT rowid FROM TB_STOKARAMA WHERE TB_STOKARAMA MATCH :exactCode) THEN 0"
    "  WHEN f.rowid IN (SELECT rowid FROM TB_STOKARAMA WHERE TB_STOKARAMA MATCH :exactOem) THEN 1"
    "  ELSE 2 END AS sira"
    " FROM TB_STOKARAMA f WHERE TB_STOKARAMA MATCH :words";

// Midnight of the day as text, for example 2025-01-01 00:00:00. With year, month and day in
// falling order, comparing such texts gives the same result as comparing the dates.
QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

}  // namespace

// The day is handed in once and kept, so the freshness check and the year limits of the markers
// cannot fall on different years when a call runs over midnight.
CatalogueListQuery::CatalogueListQuery(const CatalogueCriteria& criteria, View view, const QDate& today)
    : m_criteria(criteria), m_view(view), m_today(today)
{
}

void CatalogueListQuery::bringUpToDate(Database& db, const QDate& today)
{
    if (CatalogueSearchIndex::isStale(db))
        CatalogueSearchIndex::refresh(db);
    if (CatalogueListCache::isStale(db, today.year()))
        CatalogueListCache::refresh(db, today.year());
}

// What was queued since the call's preparation is brought up to date inside the call.
db::ResultSet CatalogueListQuery::run(Database& db) const
{
    bringUpToDate(db, m_today);
    // With today at 2025-03-10 the limits are 2025-01-01 and 2024-01-01. An invoice of 2024-12-31
    // then adds '2' to STOKICON and one of 2025-01-01 adds '1'; a product with both that is also
    // in the basket reads '123'.
    QVariantMap values{{QStringLiteral("CARIKOD"), m_criteria.customer},
                       {QStringLiteral("yearStart"), dateText(QDate(m_today.year(), 1, 1))},
                       {QStringLiteral("lastYearStart"), dateText(QDate(m_today.year() - 1, 1, 1))}};
    // hitsSql() and filtersSql() also insert their parameters into values, so both have to be
    // finished before the query is started.
    const QString hits = hitsSql(db, values);
    const QString filters = filtersSql(values);
    return withPrices(db.query(sql(hits, filters), values));
}

// Returns the statement for the hit table and binds the match expressions only when the returned
// text names them.
QString CatalogueListQuery::hitsSql(Database& db, QVariantMap& values) const
{
    const CatalogueSearchQuery search(m_criteria.text, CatalogueSearchQuery::loadRobot(db));
    // Nothing typed means no restriction by text, so the other criteria choose from the whole
    // table.
    if (search.isBlank())
        return QString::fromLatin1(kAllProductsSql);
    // Typed text without a letter or digit, such as "--", finds no product; it must not fall
    // through to the full list or reach MATCH without a word.
    if (!search.canMatch())
        return QString::fromLatin1(kNoProductsSql);
    values.insert(QStringLiteral("words"), search.matchExpression());
    values.insert(QStringLiteral("exactCode"), search.exactCodeExpression());
    values.insert(QStringLiteral("exactOem"), search.exactOemExpression());
    return QString::fromLatin1(kTextHitsSql);
}

// Returns a chain of " AND ..." conditions that follows the "WHERE 1" of kRowSql, so an empty
// chain is valid too. Criteria values travel as bound parameters and never become part of the SQL
// text.
QString CatalogueListQuery::filtersSql(QVariantMap& values) const
{
    const CatalogueCriteria& c = m_criteria;
    QString filters;
    // Appends one condition and, when a name is given, binds its value; conditions without a
    // parameter leave the name out.
    const auto add = [&](const char* condition, const char* name = nullptr, const QVariant& value = {}) {
        filters += QStringLiteral(" AND ") + QString::fromLatin1(condition);
        if (name)
            values.insert(QString::fromLatin1(name), value);
    };
    if (!c.brand.isEmpty())
        add("v.MARKA = :marka COLLATE TRNOCASE", "marka", c.brand);
    // The categories are compared with LIKE, so % and _ in the value work as wildcards; without
    // them the value has to match the whole column.
    if (!c.mainCategory.isEmpty())
        add("v.ana_kategori LIKE :anagrup", "anagrup", c.mainCategory);
    if (!c.subCategory.isEmpty())
        add("v.alt_kategori LIKE :altgrup1", "altgrup1", c.subCategory);
    if (!c.subCategory2.isEmpty())
        add("v.ACIKLAMA2 LIKE :altgrup2", "altgrup2", c.subCategory2);
    // Make and model share one EXISTS, so they have to hold for the same vehicle model linked to
    // the product. EXISTS also keeps a product linked to several matching models from appearing
    // more than once.
    if (!c.vehicleMake.isEmpty() || !c.vehicleModel.isEmpty()) {
        add("EXISTS (SELECT 1 FROM TB_STOKARAC sa JOIN TB_ARACMODEL am ON am.ARACMODEL_ID = sa.ARACMODEL_ID"
            " JOIN TB_ARACMARKA ak ON ak.ARACMARKA_ID = am.ARACMARKA_ID WHERE sa.STOK_KODU = v.stok_kodu"
            " AND (:aracmarka = '' OR ak.ARAC_MARKA = :aracmarka COLLATE TRNOCASE)"
            " AND (:aracmodel = '' OR am.ARAC_MODEL = :aracmodel COLLATE TRNOCASE))");
        // The condition names both parameters, so both are bound even if only one of them was
        // filled in.
        values.insert(QStringLiteral("aracmarka"), c.vehicleMake);
        values.insert(QStringLiteral("aracmodel"), c.vehicleModel);
    }
    if (!c.substituteGroup.isEmpty()) {
        // A failed conversion yields 0, which is the value of products without a substitute group.
        // Such text is therefore searched as -1, and the condition excludes group 0 even when 0 is
        // typed.
        bool isNumber = false;
        const qlonglong group = c.substituteGroup.toLongLong(&isNumber);
        add("v.MUADILID = :muadil AND v.MUADILID <> 0", "muadil", isNumber ? group : -1);
    }
    // The codes travel as one JSON array, so a single parameter serves a list of any length. If
    // the text yields no codes, the array is empty and so is the product list.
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

// The two %1 marks are filled separately, hits in kWithSql and filters in kRowSql, before the
// parts are joined. The picture stands after the price columns and before the price inputs, so
// neither the offsets nor the cut in withPrices() depend on the view.
QString CatalogueListQuery::sql(const QString& hits, const QString& filters) const
{
    const QString picture = m_view == View::Catalogue ? QString::fromLatin1(kPictureSql) : QString();
    return QString::fromLatin1(kWithSql).arg(hits) + QStringLiteral(" SELECT ") + kRowColumns.join(QStringLiteral(", "))
         + QString::fromLatin1(kPriceSql) + picture + QString::fromLatin1(kPriceInputsSql) + QStringLiteral(" FROM (")
         + QString::fromLatin1(kRowSql).arg(filters) + QStringLiteral(") q ORDER BY q.sira, q.stok_kodu");
}

// Fills the price columns of every row, chained from the list price and the seven rates, and
// drops the VAT rate and multiplier they were computed with.
db::ResultSet CatalogueListQuery::withPrices(db::ResultSet fetched)
{
    using db::ResultSet;
    const auto column = [&](const char* name) { return size_t(fetched.requireColumn(QString::fromLatin1(name))); };
    // Only the first price column is looked up by name; the next four are reached by offset.
    // STOKPUANDEGER, netmaliyet, KDVNETMALIYET, sizin_fiat and LISTE_FIATKDV must therefore stay
    // adjacent and in this order in kPriceSql.
    const size_t listPrice = column("LISTE_FIAT"), points = column("STOKPUAN"), vat = column("kdv_orani"),
                 multiplier = column("carpan"), firstPrice = column("STOKPUANDEGER");
    std::vector<size_t> rates;
    for (const QString& rate : kRateColumns)
        rates.push_back(size_t(fetched.requireColumn(rate)));
    // The header is shortened by the same number of trailing columns as the rows below, which
    // keeps names and values aligned.
    const QStringList columns = fetched.columns().mid(0, fetched.columnCount() - kPriceInputCount);

    std::vector<ResultSet::Row> rows = fetched.takeRows();
    for (ResultSet::Row& row : rows) {
        const double list = ResultSet::doubleOf(row[listPrice]);
        double net = list;
        // The rates apply one after the other and are not added up: a list price of 100 with rates
        // 10 and 5 gives 90 and then 85.5. A net-price campaign of 150 on a list price of 200
        // arrives as ORAN6 = 25 with the other rates at 0, so the net is 150 again.
        for (const size_t rate : rates)
            net *= 1 - ResultSet::doubleOf(row[rate]) / 100.0;
        // A VAT rate of 20 becomes the factor 1.2.
        const double vatFactor = 1 + ResultSet::doubleOf(row[vat]) / 100.0;
        // The points act as a percentage of the net price, rounded to two decimals: a net of 12.34
        // with 10 points gives 123.4, rounded to 123 and stored as 1.23.
        row[firstPrice] = std::round(net * ResultSet::doubleOf(row[points])) / 100.0;  // STOKPUANDEGER, in kuruş
        row[firstPrice + 1] = net;
        row[firstPrice + 2] = net * vatFactor;                                          // KDVNETMALIYET
        row[firstPrice + 3] = net * vatFactor * ResultSet::doubleOf(row[multiplier]);   // sizin_fiat
        row[firstPrice + 4] = list * vatFactor;                                         // LISTE_FIATKDV
        // Runs last in the loop because the VAT rate and the multiplier are read from the cells it
        // removes.
        row.resize(row.size() - kPriceInputCount);
    }
    return ResultSet(columns, std::move(rows));
}

}  // namespace kv::server
