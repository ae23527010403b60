/*
 * Gathers the register functions of the separate procedure areas behind one call, so that a caller
 * needs only this header and a registry. Nothing is kept here between the calls.
 */
#include "server/procedures/AllProcedures.h"
#include "server/procedures/BalanceProcedures.h"
#include "server/procedures/AnalysisProcedures.h"
#include "server/procedures/BasketProcedures.h"
#include "server/procedures/CatalogueProcedures.h"
#include "server/procedures/CatalogueExtraProcedures.h"
#include "server/procedures/NotificationProcedures.h"
#include "server/procedures/FinanceProcedures.h"
#include "server/procedures/OnlineProcedures.h"
#include "server/procedures/OrderAdminProcedures.h"
#include "server/procedures/OrderProcedures.h"
#include "server/procedures/SessionProcedures.h"
#include "server/procedures/SupportProcedures.h"

namespace kv::server {

// The same registry passes through each function in turn. An area left out of this list is not
// registered by this call, so a new one needs both its header above and its line here.
void registerAllProcedures(ProcedureRegistry& registry)
{
    registerSessionProcedures(registry);
    registerOnlineProcedures(registry);
    registerCatalogueProcedures(registry);
    registerBasketProcedures(registry);
    registerOrderProcedures(registry);
    registerCatalogueExtraProcedures(registry);
    registerOrderAdminProcedures(registry);
    registerNotificationProcedures(registry);
    registerSupportProcedures(registry);
    registerFinanceProcedures(registry);
    registerBalanceProcedures(registry);
    registerAnalysisProcedures(registry);
}

}  // namespace kv::server
