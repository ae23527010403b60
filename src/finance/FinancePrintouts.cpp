/*
 * Turns a finance printout into report data, lays it out on the template named after the printout
 * and hands the laid-out pages to the report viewer.
 */
#include "finance/FinancePrintouts.h"
#include "app/AppContext.h"
#include "reports/ReportLayout.h"
#include "reports/ReportViewer.h"

namespace kv::finance {

namespace {

// Variables keep their names and values, and each row becomes a record keyed by column name, so
// the template's names must match those of the query.
reports::ReportData dataOf(const Printout& printout)
{
    reports::ReportData data;
    for (auto it = printout.variables.cbegin(); it != printout.variables.cend(); ++it)
        data.variables.set(it.key(), it.value());
    const db::ResultSet& rows = printout.rows;
    for (int row = 0; row < rows.rowCount(); ++row) {
        reports::ReportRecord record;
        for (int column = 0; column < rows.columnCount(); ++column)
            record.set(rows.columns().at(column), rows.at(row, column));
        data.rows.append(record);
    }
    return data;
}

}  // namespace

void previewPrintout(AppContext& context, const Printout& printout, QWidget* parent)
{
    const reports::ReportTemplate report =
        reports::ReportTemplate::load(printout.name + QStringLiteral(".json"), context.homeFolder);
    context.reportViewer->preview(reports::ReportLayout::layout(report, dataOf(printout)), parent);
}

}  // namespace kv::finance
