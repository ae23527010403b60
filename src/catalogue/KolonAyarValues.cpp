/*
 * Loads the user's settings into a lookup that answers whether a column is shown. read() selects
 * the title, the multiplier and the settings in one query, and shows() works on the stored numbers
 * without touching the database.
 */
#include "catalogue/KolonAyarValues.h"
#include "catalogue/KolonAyarRecord.h"
#include "catalogue/KolonAyarTable.h"

namespace kv::catalogue {

namespace {
QStringList settingColumns()
{
    // kl_TedarikciDurum is added by hand because the editable list lacks it although it governs a
    // grid column. The first two entries must stay the title and the multiplier, since read()
    // skips them by position.
    QStringList columns{QStringLiteral("kl_baslik"), QStringLiteral("kl_carpan"), QStringLiteral("kl_TedarikciDurum")};
    for (const KolonAyarSetting& setting : kolonAyarSettings())
        columns << setting.name;
    return columns;
}
}  // namespace

bool KolonAyarValues::shows(const QString& setting) const
{
    // Lower-cased here and in read(), so KL_KOLIADEDI and kl_koliadedi find the same entry.
    const int value = m_values.value(setting.toLower(), 0);
    return value != 0 && value != 2;
}

KolonAyarValues KolonAyarValues::read(AppContext& context)
{
    KolonAyarValues values;
    const QStringList columns = settingColumns();
    const std::optional<db::ResultSet> row = KolonAyarRecord(context).read(columns);
    if (!row)
        return values;
    values.baslik = row->text(QStringLiteral("kl_baslik"));
    for (const QString& column : columns.mid(2))
        values.m_values.insert(column.toLower(), row->toInt(column));
    return values;
}

}  // namespace kv::catalogue
