#pragma once

namespace kv::server {

class ProcedureRegistry;

// ap_SiparisKaydetDepo, ap_OdemeyeYonlendir, ap_OdemeIstekKaydet and
// ap_CariSepetSevkTipiGetir (BASKET.md).
void registerOrderProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
