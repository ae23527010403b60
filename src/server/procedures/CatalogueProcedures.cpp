/*
 * Ties the procedure names of the catalogue to the functions that answer them. A body reads its
 * arguments from the call's context and returns a result set. Fixed lookups share one wrapper
 * around a literal statement, while the two product lists share their parameters and body and
 * differ only in the view. Those two also carry a preparation step that refreshes the search index
 * and the list rows. The SQL functions of the search index are registered along with the
 * procedures.
 */
#include "core/Clock.h"
#include "server/procedures/CatalogueProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/CatalogueListQuery.h"
#include "server/procedures/CatalogueSearchIndex.h"

namespace kv::server {

namespace {

using db::ParamType;

ProcParam text(const char* name) { return {QString::fromLatin1(name), ParamType::Text}; }
ProcParam flag(const char* name) { return {QString::fromLatin1(name), ParamType::Bool}; }

// The list procedures' parameters, in the order the search panel sends them.
std::vector<ProcParam> listParameters()
{
    return {text("METIN"),     text("MARKA"),     text("CARIKOD"),   text("ANAGRUP"), text("ALTGRUP1"),
            text("ALTGRUP2"),  text("ARACMARKA"), text("ARACMODEL"), text("MUADIL"),  text("TAMAMLAYICI"),
            text("STOKDURUM"), flag("KMP"),       flag("YENI"),      flag("ISPLASIYER")};
}

// The view is fixed at registration, while the criteria and today's date are read anew at each
// call, so a server that runs past midnight moves on to the new day.
ProcedureBody listBody(CatalogueListQuery::View view)
{
    return [view](ProcContext& context) {
        return CatalogueListQuery(CatalogueCriteria::fromArguments(context), view, Clock::today()).run(context.db());
    };
}

// The body keeps the pointer and not a copy of the text, so sql must outlive the registry; pass
// string literals only.
ProcedureBody plainQuery(const char* sql)
{
    return [sql](ProcContext& context) { return context.db().query(QString::fromLatin1(sql)); };
}

// The make is trimmed and compared under TRNOCASE. An unknown or empty make is no error and simply
// finds no models for it.
db::ResultSet vehicleModels(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT m.ARAC_MODEL FROM TB_ARACMODEL m JOIN TB_ARACMARKA a ON a.ARACMARKA_ID = m.ARACMARKA_ID"
                       " WHERE a.ARAC_MARKA = :marka COLLATE TRNOCASE ORDER BY m.ARAC_MODEL"),
        {{QStringLiteral("marka"), context.text(QStringLiteral("MARKA")).trimmed()}});
}

// KOD is used as a LIKE pattern: '01%' lists the codes that start with 01, while '01' finds only
// that code.
db::ResultSet subCategories(ProcContext& context)
{
    return context.db().query(QStringLiteral("SELECT KOD, ACIKLAMA FROM TB_ALTKATEGORI WHERE KOD LIKE :kod ORDER BY KOD"),
                              {{QStringLiteral("kod"), context.text(QStringLiteral("KOD"))}});
}

// An empty or NULL note gives no row at all, so the caller can take any row as a note worth
// showing.
db::ResultSet productNote(ProcContext& context)
{
    return context.db().query(QStringLiteral("SELECT STOK_NOTU AS BILGI FROM tb_stoksabit"
                                             " WHERE stok_kodu = :kod AND ifnull(STOK_NOTU, '') <> ''"),
                              {{QStringLiteral("kod"), context.text(QStringLiteral("STOKKODU"))}});
}

// Whether the supplier has the product; representatives also see the supplier and its lead time.
db::ResultSet supplierStock(ProcContext& context)
{
    // The left joins keep the answer for a product whose brand or supplier has no row; the
    // supplier sentence is then left off. A NULL TSTOKDURUM falls to ELSE and reads as not in
    // stock. An unknown product code returns no row.
    return context.db().query(
        QStringLiteral("SELECT CASE WHEN s.TSTOKDURUM = 1 THEN 'Tedarikçi stoğunda mevcut.' ELSE 'Tedarikçi stoğunda yok.' END"
                       "  || CASE WHEN :plasiyer AND t.TEDARIKCI_ADI IS NOT NULL"
                       "   THEN ' ' || t.TEDARIKCI_ADI || ', temin süresi ' || t.TEMIN_SURESI || ' gün.' ELSE '' END AS ACIKLAMA"
                       " FROM tb_stoksabit s LEFT JOIN tb_marka m ON m.MARKA = s.marka"
                       " LEFT JOIN tb_tedarikci t ON t.TEDARIKCI_KODU = m.TEDARIKCI_KODU WHERE s.stok_kodu = :kod"),
        {{QStringLiteral("kod"), context.text(QStringLiteral("STOKKODU"))},
         {QStringLiteral("plasiyer"), context.toBool(QStringLiteral("PLASIYERMI"))}});
}

// The client folds the code's Turkish letters before asking; a code not found as sent is
// looked up folded.
db::ResultSet oemNumbers(ProcContext& context)
{
    // The code is tried as sent first, which keeps the usual lookup free of the folding comparison
    // over tb_stoksabit.
    const QString sent = context.text(QStringLiteral("STOKKODU"));
    const QString oemSql = QStringLiteral("SELECT ifnull(ARAC_MARKA || ': ', '') || OEM_KODU AS BILGI FROM TB_STOKOEM"
                                          " WHERE STOK_KODU = :kod ORDER BY ARAC_MARKA, OEM_KODU");
    db::ResultSet numbers = context.db().query(oemSql, {{QStringLiteral("kod"), sent}});
    if (!numbers.isEmpty())
        return numbers;
    // Both sides are folded, so it does not matter which of them carries the Turkish letters. If
    // several codes fold alike, the first in code order is taken, which keeps the answer the same
    // from call to call.
    const QVariant code = context.db().scalar(
        QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE af_EngChange(stok_kodu) = af_EngChange(:kod) COLLATE TRNOCASE"
                       " ORDER BY stok_kodu LIMIT 1"),
        {{QStringLiteral("kod"), sent}});
    // Without a match the empty first result is returned, which still has its BILGI column.
    return code.isNull() ? numbers : context.db().query(oemSql, {{QStringLiteral("kod"), code}});
}

}  // namespace

void registerCatalogueProcedures(ProcedureRegistry& registry)
{
    // Only the two list procedures are given this step; the other lookups do not read the search
    // index or TB_STOKLISTE.
    const auto upToDate = &CatalogueListQuery::bringUpToDateToday;
    registry.add({QStringLiteral("ap_Liste"), listParameters(), listBody(CatalogueListQuery::View::List), upToDate});
    registry.add({QStringLiteral("ap_ListeNew"), listParameters(), listBody(CatalogueListQuery::View::Catalogue), upToDate});
    registry.add({QStringLiteral("ap_Marka"), {}, plainQuery("SELECT DISTINCT marka AS MARKA FROM tb_stoksabit WHERE ifnull(marka, '') <> '' ORDER BY 1")});
    registry.add({QStringLiteral("ap_AracMarka"), {}, plainQuery("SELECT ARAC_MARKA FROM TB_ARACMARKA ORDER BY ARAC_MARKA")});
    registry.add({QStringLiteral("ap_AracModel"), {text("MARKA")}, vehicleModels});
    registry.add({QStringLiteral("ap_AnaKategori"), {}, plainQuery("SELECT KOD, ACIKLAMA FROM TB_ANAKATEGORI ORDER BY KOD")});
    registry.add({QStringLiteral("ap_AltKategori"), {text("KOD")}, subCategories});
    registry.add({QStringLiteral("ap_AltKategori2"), {},
                  plainQuery("SELECT DISTINCT ACIKLAMA2 AS KOD, ACIKLAMA2 AS ACIKLAMA FROM tb_stoksabit"
                             " WHERE AKTIF = 'E' AND ifnull(ACIKLAMA2, '') <> '' ORDER BY 1")});
    registry.add({QStringLiteral("ap_GetStokBilgi"), {text("STOKKODU")}, productNote});
    registry.add({QStringLiteral("ap_TedarikciStokAciklama"), {text("STOKKODU"), flag("PLASIYERMI")}, supplierStock});
    registry.add({QStringLiteral("ap_GetStokOEM"), {text("STOKKODU")}, oemNumbers});
    // The loop variable is a copy by value, which is what allows it to be moved into the registry.
    for (SqlFunctionDef function : CatalogueSearchIndex::functions())
        registry.addFunction(std::move(function));
}

}  // namespace kv::server
