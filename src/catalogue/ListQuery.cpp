/*
 * Runs the product search as a stored procedure and logs searches. open() first turns the criteria
 * into three category values, binds them with the other criteria and the session's customer code,
 * keeps a copy of statement and parameters, and returns the rows. logSearch() is a separate call,
 * because it needs the row count that is known only after open().
 */
#include "catalogue/ListQuery.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "db/Query.h"

namespace kv::catalogue {

ListQuery::ListQuery(AppContext& context) : m_context(context) {}

bool ListQuery::isRepresentative() const { return m_context.user->Plasiyermi == QStringLiteral("E"); }

// The category values: a main category matches by its prefix; two editions search the
// original and group codes in their place, one edition has a single engine switch.
ListQuery::Groups ListQuery::groupsOf(const SearchCriteria& criteria) const
{
    Groups groups;
    // Index 0 counts as no choice for the main category, while the two subcategories below accept
    // index 0 and drop only negative ones. A chosen value "AB" is sent as "AB%".
    groups.ana = criteria.ana.index <= 0 ? QString() : criteria.ana.value + QStringLiteral("%");
    groups.alt1 = criteria.alt1.index < 0 ? QString() : criteria.alt1.value;
    groups.alt2 = criteria.alt2.index < 0 ? QString() : criteria.alt2.value;
    const QString& edition = m_context.properties->FCompanyBr;
    // For these editions the typed codes replace the category choices entirely, and the original
    // code is sent without the added percent sign. The second subcategory is left as chosen.
    if (edition == QStringLiteral("Sarvo") || edition == QStringLiteral("torvesk")) {
        groups.ana = criteria.orjinalKodu;
        groups.alt1 = criteria.grupKodu;
    }
    // The switch overrides any choice in the second subcategory: on sends MOTOR, off sends an
    // empty text.
    if (edition == QStringLiteral("Tivel"))
        groups.alt2 = criteria.ldYedek ? QStringLiteral("MOTOR") : QString();
    return groups;
}

db::ResultSet ListQuery::open(const SearchCriteria& criteria)
{
    const Groups groups = groupsOf(criteria);
    db::Query query(m_context.data->dbSirket());
    // The arguments are passed by position, so the order of the placeholders must match the
    // parameter order of both procedures. The procedure name becomes part of the text and has to
    // be one of the two names in the header.
    query.add(QStringLiteral("EXEC ") + m_procedure +
              QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
                             ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
    query.setText(QStringLiteral("METIN"), criteria.hizliArama)
        .setText(QStringLiteral("MARKA"), criteria.marka)
        .setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu)
        .setText(QStringLiteral("ANAGRUP"), groups.ana)
        .setText(QStringLiteral("ALTGRUP1"), groups.alt1)
        .setText(QStringLiteral("ALTGRUP2"), groups.alt2)
        .setText(QStringLiteral("ARACMARKA"), criteria.aracMarka)
        .setText(QStringLiteral("ARACMODEL"), criteria.aracModel)
        .setText(QStringLiteral("MUADIL"), criteria.muadil)
        .setText(QStringLiteral("TAMAMLAYICI"), criteria.tamamlayici)
        .setText(QStringLiteral("STOKDURUM"), criteria.durum.index < 0 ? QString() : criteria.durum.value)
        .setBool(QStringLiteral("KMP"), criteria.kampanya)
        .setBool(QStringLiteral("YENI"), criteria.yeni)
        .setBool(QStringLiteral("ISPLASIYER"), isRepresentative());
    // Copied before the query runs, so the statement and its parameters can still be read when
    // open() fails with a database error.
    m_statement = query.text();
    m_params = query.params();
    return query.open();
}

void ListQuery::logSearch(const SearchCriteria& criteria, int rowCount, int activeMinutes)
{
    const TProgramUser& user = *m_context.user;
    db::Query insert(m_context.data->dbSirket());
    insert.add(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)"));
    insert.add(QStringLiteral("VALUES (:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"));
    // Representatives are logged under PlasiyerKodu, even though the search itself was run with
    // CariKodu; other users are logged under CariKodu.
    insert.setText(QStringLiteral("KULLID"), isRepresentative() ? user.PlasiyerKodu : user.CariKodu)
        .setInt(QStringLiteral("TERMINALNO"), user.TerninalNo)
        .setText(QStringLiteral("KISIT1"), criteria.logText())
        .setInt(QStringLiteral("SONUC"), rowCount)
        .setDouble(QStringLiteral("AKTIFSURE"), activeMinutes);
    insert.execute();
}

}  // namespace kv::catalogue
