#pragma once
#include "reports/ReportDocument.h"

#include <QImage>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace kv::reports {

// Draws the page model: the one drawing routine behind preview, printer, PDF and images.
class ReportPainter {
public:
    // Draws one page on a painter whose device has the page's full size (no margins).
    static void paintPage(QPainter& painter, const ReportPage& page);
    // Every page, a new device page between them.
    static void paintAll(QPagedPaintDevice& device, const ReportDocument& document);

    static void print(QPrinter& printer, const ReportDocument& document);
    // Throws ReportError when the file cannot be written.
    static void writePdf(const ReportDocument& document, const QString& path);
    static QImage pageImage(const ReportDocument& document, int pageIndex, int dpi = 100);
};

}  // namespace kv::reports
