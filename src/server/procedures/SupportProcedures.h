#pragma once

namespace kv::server {

class ProcedureRegistry;

// ap_KatalogListesi: the distributor's catalogue links (SUPPORT.md).
void registerSupportProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
