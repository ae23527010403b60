/*
 * Reads and writes the column settings in one of two tables, chosen by the kind of login. The
 * table, the key column and the key value each ask representative(), so they always point to the
 * same record. Both readers go through select(), and write() updates the title, the multiplier and
 * the settings from kolonAyarSettings() together.
 */
#include "catalogue/KolonAyarRecord.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "catalogue/KolonAyarTable.h"
#include "db/Query.h"

namespace kv::catalogue {

KolonAyarRecord::KolonAyarRecord(AppContext& context) : m_context(context) {}

// Only the exact text "E" counts; any other value, an empty one included, leads to the customer
// record.
bool KolonAyarRecord::representative() const { return m_context.user->Plasiyermi == QStringLiteral("E"); }

QString KolonAyarRecord::table() const
{
    return representative() ? QStringLiteral("tb_plasiyer") : QStringLiteral("tb_carisabit");
}

QString KolonAyarRecord::keyColumn() const
{
    return representative() ? QStringLiteral("plasiyer_giris_kodu") : QStringLiteral("cari_kod");
}

QString KolonAyarRecord::code() const
{
    return representative() ? m_context.user->KullaniciKodu : m_context.user->CariKodu;
}

std::optional<db::ResultSet> KolonAyarRecord::select(const QString& columns) const
{
    db::Query query(m_context.data->dbSirket());
    // Names are put into the text and the code is bound as a parameter. A representative's full
    // read becomes "select * from tb_plasiyer where plasiyer_giris_kodu=:kodu".
    query.add(QStringLiteral("select %1 from %2 where %3=:kodu").arg(columns, table(), keyColumn()));
    query.setText(QStringLiteral("kodu"), code());
    db::ResultSet& row = query.open();
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

std::optional<db::ResultSet> KolonAyarRecord::readAll() const { return select(QStringLiteral("*")); }

std::optional<db::ResultSet> KolonAyarRecord::read(const QStringList& settings) const
{
    return select(settings.join(u','));
}

void KolonAyarRecord::write(const QString& baslik, double carpan, const QHash<QString, int>& values) const
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("UPDATE ") + table());
    query.add(QStringLiteral("SET kl_baslik = :kl_baslik,"));
    query.add(QStringLiteral("kl_carpan = :kl_carpan,"));
    const auto& settings = kolonAyarSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const QString& name = settings[i].name;
        // The last assignment gets no comma, because WHERE follows it directly.
        const QString separator = i + 1 < settings.size() ? QStringLiteral(",") : QString();
        // Each name serves as both column and parameter, giving for example "kl_resim =
        // :kl_resim,".
        query.add(QStringLiteral("%1 = :%1%2").arg(name, separator));
        // A setting missing from values is stored as 2, which hides its column.
        query.setInt(name, values.value(name, 2));
    }
    query.add(QStringLiteral(" WHERE %1=:kod").arg(keyColumn()));
    query.setText(QStringLiteral("kl_baslik"), baslik);
    query.setDouble(QStringLiteral("kl_carpan"), carpan);
    query.setText(QStringLiteral("kod"), code());
    query.execute();
}

}  // namespace kv::catalogue
