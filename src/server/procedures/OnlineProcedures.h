#pragma once

namespace kv::server {

class ProcedureRegistry;

// ap_OnlineMusteri: the terminals connected to the presence service, with their searches.
void registerOnlineProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
