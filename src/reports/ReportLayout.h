#pragma once
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportTemplate.h"

namespace kv::reports {

// Lays a template out over its data into pages. [Page#] and [TotalPages#] give the page's
// number and the page count; every other [Name] is taken from the row being printed, then from
// the variables. A name found in neither raises a ReportError.
class ReportLayout {
public:
    static ReportDocument layout(const ReportTemplate& report, const ReportData& data);
};

}  // namespace kv::reports
