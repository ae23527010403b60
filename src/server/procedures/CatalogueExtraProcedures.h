#pragma once

namespace kv::server {

class ProcedureRegistry;

// The catalogue's side windows: the substitutes of a group priced for a customer
// (ap_MuadilStok), the maintenance search of products (ap_HizliStok) and a product's stock
// movements of one year (ap_GetStokHareket). Rules in CATALOGUE.md.
void registerCatalogueExtraProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
