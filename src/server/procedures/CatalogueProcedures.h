#pragma once

namespace kv::server {

class ProcedureRegistry;

// The catalogue search: ap_Liste / ap_ListeNew, the criteria loaders (ap_Marka,
// ap_AracMarka, ap_AracModel, ap_AnaKategori, ap_AltKategori, ap_AltKategori2) and the
// product hints (ap_GetStokBilgi, ap_TedarikciStokAciklama, ap_GetStokOEM).
void registerCatalogueProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
