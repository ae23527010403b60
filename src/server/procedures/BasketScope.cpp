/*
 * Turns a call's scope arguments into an SQL condition and the values it binds, for statements
 * that give tb_sepet the alias b. condition() and values() branch on the same wholeCustomer flag
 * and must be used together.
 */
#include "server/procedures/BasketScope.h"
#include "server/engine/Procedure.h"

namespace kv::server {

BasketScope BasketScope::fromArguments(const ProcContext& context)
{
    BasketScope scope;
    scope.customer = context.text(QStringLiteral("CARIKOD"));
    scope.representativeFlag = context.text(QStringLiteral("PLASIYERMI"));
    scope.representativeCode = context.text(QStringLiteral("PLASIYERKODU"));
    scope.terminal = context.toInt(QStringLiteral("TERMINALNO"));
    scope.wholeCustomer = context.toBool(QStringLiteral("TUMU"));
    return scope;
}

QString BasketScope::condition() const
{
    QString sql = QStringLiteral("b.cari_kodu = :scope_cari");
    // A line stored with a NULL plasiyer_kodu matches an empty code, which a plain comparison with
    // NULL would never do.
    if (!wholeCustomer)
        sql += QStringLiteral(" AND b.plasiyermi = :scope_plasiyermi AND ifnull(b.plasiyer_kodu, '') = :scope_plasiyer"
                              " AND b.terminal_no = :scope_terminal");
    return sql;
}

QVariantMap BasketScope::values() const
{
    QVariantMap values{{QStringLiteral("scope_cari"), customer}};
    // Binds exactly the placeholders condition() wrote; a placeholder added there needs its value
    // here.
    if (!wholeCustomer) {
        values.insert(QStringLiteral("scope_plasiyermi"), representativeFlag);
        values.insert(QStringLiteral("scope_plasiyer"), representativeCode);
        values.insert(QStringLiteral("scope_terminal"), terminal);
    }
    return values;
}

}  // namespace kv::server
