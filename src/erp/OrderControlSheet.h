#pragma once
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"

class QWidget;

namespace kv {
class AppContext;
}

namespace kv::erp {

// "S İ P A R İ Ş  K O N T R O L  F İ Ş İ": a booked dispatch note's lines by shelf, read from
// the ERP database and printed with the printer dialog (template SiparisKontrolFisi.json).
class OrderControlSheet {
public:
    explicit OrderControlSheet(AppContext& context) : m_context(context) {}

    // False (after telling the user) when the dispatch note is not found.
    bool print(const QString& dispatchNumber, const QString& customerCode, QWidget* parent);
    // The laid-out sheet; empty pages when the note is not found.
    reports::ReportDocument layout(const QString& dispatchNumber, const QString& customerCode);

    // The statement of the sheet's lines (:FISNO, :STHAR_CARIKOD), on the ERP database.
    static QString linesQuery();

private:
    AppContext& m_context;
    bool collect(const QString& dispatchNumber, const QString& customerCode, reports::ReportData& data);
};

}  // namespace kv::erp
