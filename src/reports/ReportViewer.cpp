/*
 * Connects the viewer interface to the real preview window and printer dialog. Both calls block
 * until the user is done, so the window can live on the stack.
 */
#include "ReportViewer.h"

#include "reports/ReportPreview.h"
#include "reports/ReportPainter.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kv::reports {

void OnScreenReportViewer::preview(const ReportDocument& document, QWidget* parent) {
    ReportPreview window(document, m_dialogs, parent);
    window.exec();
}

void OnScreenReportViewer::printWithDialog(const ReportDocument& document, QWidget* parent) {
    ReportPreview::printWithDialog(document, parent);
}

}  // namespace kv::reports
