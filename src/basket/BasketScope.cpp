/*
 * Takes a snapshot of the session's customer, representative and terminal and passes it to the
 * database, either as stored procedure parameters or as named query values. Both routes carry the
 * same five values, so a field added to one belongs in the other too.
 */
#include "basket/BasketScope.h"
#include "core/TProgramUser.h"
#include "db/Query.h"

namespace kv::basket {

BasketScope BasketScope::ofSession(const TProgramUser& user, bool tumu)
{
    // The values are matched to the members by position, so they must follow the declaration order
    // in the struct.
    return {user.CariKodu, user.Plasiyermi, user.PlasiyerKodu, user.TerninalNo, tumu};
}

// Only "E" selects the representative's code; any other value, including an empty one, gives the
// customer's.
QString BasketScope::gonderenId() const { return plasiyermi == QStringLiteral("E") ? plasiyerKodu : cariKodu; }

void BasketScope::addParams(db::StoredProc& procedure) const
{
    using db::ParamType;
    procedure.addParam(QStringLiteral("@CARIKOD"), ParamType::Text, db::ParamDirection::Input, cariKodu);
    procedure.addParam(QStringLiteral("@PLASIYERMI"), ParamType::Text, db::ParamDirection::Input, plasiyermi);
    procedure.addParam(QStringLiteral("@PLASIYERKODU"), ParamType::Text, db::ParamDirection::Input, plasiyerKodu);
    procedure.addParam(QStringLiteral("@TERMINALNO"), ParamType::Int32, db::ParamDirection::Input, terminalNo);
    procedure.addParam(QStringLiteral("@TUMU"), ParamType::Bool, db::ParamDirection::Input, tumu);
}

void BasketScope::bind(db::Query& query) const
{
    query.setText(QStringLiteral("CARIKOD"), cariKodu)
        .setText(QStringLiteral("PLASIYERMI"), plasiyermi)
        .setText(QStringLiteral("PLASIYERKODU"), plasiyerKodu)
        .setInt(QStringLiteral("TERMINALNO"), terminalNo)
        .setBool(QStringLiteral("TUMU"), tumu);
}

}  // namespace kv::basket
