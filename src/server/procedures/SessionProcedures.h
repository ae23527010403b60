#pragma once

namespace kv::server {

class ProcedureRegistry;

// ap_LoginKontrol: the login check of customers, representatives and office staff.
void registerSessionProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
