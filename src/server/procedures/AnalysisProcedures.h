#pragma once

namespace kv::server {

class ProcedureRegistry;

// The analysis pages' procedures (ANALYSES.md): the representatives' order, bonus, brand,
// payment, search and dispatch-note analyses, and the stock lists of the office and the
// products area.
void registerRepresentativeAnalyses(ProcedureRegistry& registry);
void registerStockAnalyses(ProcedureRegistry& registry);
void registerAnalysisProcedures(ProcedureRegistry& registry);

}  // namespace kv::server
