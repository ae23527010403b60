#pragma once

namespace kv::server {

class ProcedureRegistry;

// The customers' order balances and what is done with them: ap_MSiparisBak,
// ap_StokMusteriSiparis, ap_PlsSiparisBakiye, ap_SiparisBakiyeIslemleri, ap_SevkeHazirStok, the re-order
// ap_SiparisToSepet, and the watch lists ap_TakipListesi, ap_TakipListesiTum (BALANCES.md).
void registerBalanceProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
