#pragma once
#include "erpapi/ErpApi.h"
#include "reports/ReportDocument.h"

namespace kv {
class AppContext;
}

namespace kv::erp {

// The ERP's printout of a booked order (template NetsisSiparis.json) or dispatch note
// (NetsisIrsaliye.json, its lines naming the orders they deliver): what the stand-in ERP
// prints, shown in the print preview so the clerk sees the document the ERP would put on
// paper. The preview stands above the booking window.
reports::ReportDocument erpPrintoutLayout(const AppContext& context, const erpapi::Printout& printout);
void showErpPrintout(AppContext& context, const erpapi::Printout& printout);

}  // namespace kv::erp
