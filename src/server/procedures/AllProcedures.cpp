#include "server/procedures/AllProcedures.h"
#include "server/procedures/AnalysisProcedures.h"
#include "server/procedures/BasketProcedures.h"
#include "server/procedures/CatalogueProcedures.h"
#include "server/procedures/NotificationProcedures.h"
#include "server/procedures/OnlineProcedures.h"
#include "server/procedures/OrderAdminProcedures.h"
#include "server/procedures/OrderProcedures.h"
#include "server/procedures/SessionProcedures.h"

namespace kv::server {

void registerAllProcedures(ProcedureRegistry& registry)
{
    registerSessionProcedures(registry);
    registerOnlineProcedures(registry);
    registerCatalogueProcedures(registry);
    registerBasketProcedures(registry);
    registerOrderProcedures(registry);
    registerOrderAdminProcedures(registry);
    registerNotificationProcedures(registry);
    registerAnalysisProcedures(registry);
}

}  // namespace kv::server
