/*
 * Draws laid-out report pages onto a Qt paint device: a printer, a PDF writer or an image. Every
 * route ends in paintPage, which draws in TextMeasure::Dpi units and lets the painter's transform
 * bring them to the device's resolution. paintAll and pageImage first work out a target rectangle
 * in millimetres, and paintFitted scales and moves the page into it. Painter state is saved and
 * restored around each page, so no transform leaks into the next one.
 */
#include "ReportPainter.h"

#include "reports/ReportError.h"
#include "reports/TextMeasure.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace kv::reports {

namespace {

constexpr double MmPerInch = 25.4;

// Positions and pen widths arrive in millimetres and are multiplied by pxPerMm here. Pen, brush
// and font changes stay on the painter afterwards; only the text clip is undone.
void paintItem(QPainter& painter, const PlacedItem& item, double pxPerMm) {
    const QRectF rect(item.rect.x() * pxPerMm, item.rect.y() * pxPerMm, item.rect.width() * pxPerMm,
                      item.rect.height() * pxPerMm);
    switch (item.kind) {
    case TemplateItem::Kind::Text: {
        painter.setFont(TextMeasure::fontOf(item.font));
        const int flags = static_cast<int>(item.align) | (item.wrap ? Qt::TextWordWrap : 0);
        painter.save();
        // Text that overflows its box is cut off at the edge. The clip sits between save and
        // restore because it would otherwise hide the items drawn after this one.
        painter.setClipRect(rect);
        painter.drawText(rect, flags, item.text);
        painter.restore();
        break;
    }
    case TemplateItem::Kind::Line:
        painter.setPen(QPen(Qt::black, item.penWidth * pxPerMm));
        // A line is its box's diagonal, so a height of 0 gives a horizontal line and a width of 0
        // a vertical one.
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case TemplateItem::Kind::Frame:
        painter.setPen(QPen(Qt::black, item.penWidth * pxPerMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        break;
    case TemplateItem::Kind::Image: {
        // The picture keeps its proportions inside its box, placed by the box's alignment.
        if (item.image.isNull()) break;
        // A 400 x 200 picture in a 100 x 100 box becomes 100 x 50; centred vertically it then
        // starts 25 below the top of the box.
        const QSizeF size = QSizeF(item.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        const double x = item.align & Qt::AlignRight     ? rect.right() - size.width()
                         : item.align & Qt::AlignHCenter ? rect.center().x() - size.width() / 2
                                                         : rect.left();
        const double y = item.align & Qt::AlignBottom    ? rect.bottom() - size.height()
                         : item.align & Qt::AlignVCenter ? rect.center().y() - size.height() / 2
                                                         : rect.top();
        painter.drawImage(QRectF(QPointF(x, y), size), item.image);
        break;
    }
    }
}

// Where the printout's page goes on the device's page, in millimetres: inside the margins,
// scaled to fit, centred across and at the top.
QRectF fittedRect(const QSizeF& pageMm, const QRectF& targetMm) {
    // The smaller ratio wins so that both sides fit. A 210 x 297 page on a 277 x 190 target gets
    // min(1.319, 0.640) = 0.640, about 134 x 190, and is moved right by half of the 143 left over.
    const double scale = qMin(targetMm.width() / pageMm.width(), targetMm.height() / pageMm.height());
    const QSizeF size = pageMm * scale;
    return {QPointF(targetMm.left() + (targetMm.width() - size.width()) / 2, targetMm.top()), size};
}

void paintFitted(QPainter& painter, const ReportPage& page, const QSizeF& pageMm, const QRectF& targetMm,
                 const QRectF* highlightMm) {
    const QRectF fitted = fittedRect(pageMm, targetMm);
    const double pxPerMmX = painter.device()->logicalDpiX() / MmPerInch;
    const double pxPerMmY = painter.device()->logicalDpiY() / MmPerInch;
    painter.save();
    // The move comes before the scale, so the offset is in plain device pixels and isn't shrunk
    // along with the page. paintPage adds its own resolution scale on top of both.
    painter.translate(fitted.left() * pxPerMmX, fitted.top() * pxPerMmY);
    painter.scale(fitted.width() / pageMm.width(), fitted.height() / pageMm.height());
    ReportPainter::paintPage(painter, page, highlightMm);
    painter.restore();
}

}  // namespace

void ReportPainter::paintPage(QPainter& painter, const ReportPage& page, const QRectF* highlightMm) {
    painter.save();
    // Horizontal and vertical resolution are scaled apart, since a device may report different
    // values for them.
    const double deviceScale = double(painter.device()->logicalDpiX()) / TextMeasure::Dpi;
    painter.scale(deviceScale, double(painter.device()->logicalDpiY()) / TextMeasure::Dpi);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double pxPerMm = TextMeasure::Dpi / MmPerInch;
    // The mark is filled before the items so that the text is drawn over it.
    if (highlightMm) {
        const QRectF& r = *highlightMm;
        painter.fillRect(QRectF(r.x() * pxPerMm, r.y() * pxPerMm, r.width() * pxPerMm, r.height() * pxPerMm),
                         QColor(255, 230, 80));
    }
    for (const PlacedItem& item : page.items) {
        // A line or frame leaves its own pen width on the painter, so each item starts again from
        // a plain black pen.
        painter.setPen(Qt::black);
        paintItem(painter, item, pxPerMm);
    }
    painter.restore();
}

void ReportPainter::paintAll(QPagedPaintDevice& device, const ReportDocument& document, const Highlight& highlight) {
    // A printer printing its full page has its origin at the paper's corner; other devices
    // start at their margins.
    const QPageLayout layout = device.pageLayout();
    QRectF target = layout.paintRect(QPageLayout::Millimeter);
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    // Only the position is dropped: the target keeps the size of the area inside the margins,
    // because the origin already lies at their corner.
    if (!printer || !printer->fullPage()) target.moveTopLeft(QPointF(0, 0));
    QPainter painter(&device);
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        // Starting the painter opens the first page, so a new one is asked for only from the
        // second page on.
        if (i > 0) device.newPage();
        paintFitted(painter, document.pages[i], document.sizeMm, target,
                    highlight.page == i ? &highlight.rectMm : nullptr);
    }
}

void ReportPainter::print(QPrinter& printer, const ReportDocument& document) {
    printer.setFullPage(true);
    paintAll(printer, document);
}

void ReportPainter::writePdf(const ReportDocument& document, const QString& path) {
    QFile file(path);
    // Opening the file here, before the writer gets it, lets a failure be reported with the file's
    // own error text. An existing file is overwritten.
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("PDF dosyası yazılamadı (%1): %2").arg(path, file.errorString()));
    QPdfWriter writer(&file);
    // With the writer at this resolution the device scale in paintPage comes out as 1. Resolution
    // and page layout have to be set before paintAll starts painting.
    writer.setResolution(TextMeasure::Dpi);
    writer.setTitle(document.name);
    writer.setCreator(QStringLiteral("Kaveltra"));
    writer.setPageLayout(document.pageLayout());
    paintAll(writer, document);
}

QImage ReportPainter::pageImage(const ReportDocument& document, int pageIndex, int dpi, const QPageLayout& paper) {
    // A default-built QPageLayout is invalid, which stands for no paper given: the picture then
    // has the document's own size and the page fills it at scale 1.
    const bool ownPaper = paper.isValid();
    const QSizeF paperMm = ownPaper ? paper.fullRect(QPageLayout::Millimeter).size() : document.sizeMm;
    // At 100 dpi an A4 page of 210 x 297 mm gives 826.8 x 1169.3, rounded to 827 x 1169 pixels.
    const QSizeF size = paperMm * dpi / MmPerInch;
    QImage image(size.toSize(), QImage::Format_RGB32);
    // The painter's logical dpi comes from these values, so they must be set before it is created
    // or the page would be drawn at the wrong scale.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds uninitialised pixels, so the paper has to be painted white first.
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF target = ownPaper ? paper.paintRect(QPageLayout::Millimeter) : QRectF(QPointF(0, 0), paperMm);
    // pageIndex counts from 0 and must be an existing page; at() doesn't tolerate one out of
    // range.
    paintFitted(painter, document.pages.at(pageIndex), document.sizeMm, target, nullptr);
    return image;
}

}  // namespace kv::reports
