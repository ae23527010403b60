#pragma once
#include "erpapi/ErpApi.h"

namespace kv::server {

class StandInCompany;

// The ERP's own printout of a booked document: it checks that the document is booked, records
// the job in KV_BASKI and hands the document's header and lines, as its print design shows
// them, to the program (which lays them out in the print preview).
class StandInPrinter : public erpapi::Printer {
public:
    StandInPrinter(StandInCompany& company, erpapi::PrintoutShown shown = {}) : m_company(company), m_shown(std::move(shown)) {}
    void print(erpapi::DocumentKind kind, const QString& documentNumber, const QString& customerCode) override;

    // The booked document's printout: header values (the customer card's name and address
    // with them) and its lines in their order.
    static erpapi::Printout printout(StandInCompany& company, erpapi::DocumentKind kind, const QString& documentNumber,
                                     const QString& customerCode);

private:
    StandInCompany& m_company;
    erpapi::PrintoutShown m_shown;
};

}  // namespace kv::server
