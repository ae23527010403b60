#pragma once

namespace kv::server {

class ProcedureRegistry;

// ap_Sepet, ap_SepetDelete, ap_SepetDeleteID, ap_BekleyenSiparisMiktar and the SQL function
// af_IskontoKisiti (BASKET.md).
void registerBasketProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
