#include "server/procedures/SupportProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"

namespace kv::server {

namespace {

// The active links in their order; the client shows the name and opens the address.
db::ResultSet katalogListesi(ProcContext& context)
{
    return context.db().query(QStringLiteral("SELECT katalogisim, katalogadres FROM TB_KATALOG WHERE AKTIF = 1"
                                             " ORDER BY SIRA, katalogisim"));
}

}  // namespace

void registerSupportProcedures(ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ap_KatalogListesi"), {}, katalogListesi});
}

}  // namespace kv::server
