#pragma once

namespace kv::server {

class ProcedureRegistry;

// The account statement, aging, invoice, visit, POS and other finance procedures, and the
// function af_EBelge (FINANCE.md).
void registerFinanceProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
