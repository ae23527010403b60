#pragma once
#include "reports/ReportDocument.h"

#include <QImage>
#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace kv::reports {

// Draws the page model: the one drawing routine behind preview, printer, PDF and images.
// A box to mark on one page (the preview's find), in millimetres of the page.
struct PageHighlight {
    int page = -1;
    QRectF rectMm;
};

class ReportPainter {
public:
    using Highlight = PageHighlight;

    // Draws one page on a painter whose device has the page's full size (no margins).
    static void paintPage(QPainter& painter, const ReportPage& page, const QRectF* highlightMm = nullptr);
    // Every page, a new device page between them. A page whose paper or margins differ from
    // the printout's (the preview's page setup) gets the pages shrunk or grown to fit inside
    // its margins, proportions kept.
    static void paintAll(QPagedPaintDevice& device, const ReportDocument& document, const Highlight& highlight = PageHighlight());

    // On the printer's own page setup (full page: the margins are those of its page layout).
    static void print(QPrinter& printer, const ReportDocument& document);
    // Throws ReportError when the file cannot be written.
    static void writePdf(const ReportDocument& document, const QString& path);
    // One page as a picture; on paper of its own when given (the page fitted inside its margins).
    static QImage pageImage(const ReportDocument& document, int pageIndex, int dpi = 100,
                            const QPageLayout& paper = QPageLayout());
};

}  // namespace kv::reports
