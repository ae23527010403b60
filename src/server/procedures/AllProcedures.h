#pragma once

namespace kv::server {

class ProcedureRegistry;

// Registers every stand-in procedure and SQL function of the order database.
void registerAllProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
