#pragma once

namespace kv::server {

class ProcedureRegistry;

// The order lists of customers and office, the lines of one order and the representatives'
// list: ap_Siparis, ap_SiparisDetay, ap_BekleyenSiparis, ap_SiparisDetayKalem, ap_GetPlasiyer
// (ORDERS.md).
void registerOrderAdminProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
