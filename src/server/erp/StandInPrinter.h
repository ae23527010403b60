#pragma once
#include "erpapi/ErpApi.h"

namespace kv::server {

class StandInCompany;

// The ERP's own printout of a booked document. The stand-in has no print design of the ERP:
// it checks that the document is booked and records the job in KV_BASKI.
class StandInPrinter : public erpapi::Printer {
public:
    explicit StandInPrinter(StandInCompany& company) : m_company(company) {}
    void print(erpapi::DocumentKind kind, const QString& documentNumber, const QString& customerCode) override;

private:
    StandInCompany& m_company;
};

}  // namespace kv::server
