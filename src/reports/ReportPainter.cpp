/*
 * Draws laid-out pages on whatever device it is given. Positions go from millimetres to pixels at
 * the resolution of TextMeasure, and the painter is then scaled to the device, so fonts keep the
 * proportions the layout measured with. The printer, PDF and image routines prepare their device
 * and leave the drawing to the same page routine. The page layout has to be set before the painter
 * is opened on the device.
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

void paintItem(QPainter& painter, const PlacedItem& item, double pxPerMm) {
    const QRectF rect(item.rect.x() * pxPerMm, item.rect.y() * pxPerMm, item.rect.width() * pxPerMm,
                      item.rect.height() * pxPerMm);
    switch (item.kind) {
    case TemplateItem::Kind::Text: {
        painter.setFont(TextMeasure::fontOf(item.font));
        const int flags = static_cast<int>(item.align) | (item.wrap ? Qt::TextWordWrap : 0);
        // The clip cuts off text that runs past its box; restoring the painter lifts it again, so
        // it does not affect the next item.
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, flags, item.text);
        painter.restore();
        break;
    }
    case TemplateItem::Kind::Line:
        painter.setPen(QPen(Qt::black, item.penWidth * pxPerMm));
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case TemplateItem::Kind::Frame:
        painter.setPen(QPen(Qt::black, item.penWidth * pxPerMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        break;
    }
}

}  // namespace

void ReportPainter::paintPage(QPainter& painter, const ReportPage& page) {
    painter.save();
    // An item 25.4 mm from the left edge lies at TextMeasure::Dpi units, which this scale turns
    // into the device's own dots per inch, again one inch.
    const double deviceScale = double(painter.device()->logicalDpiX()) / TextMeasure::Dpi;
    painter.scale(deviceScale, double(painter.device()->logicalDpiY()) / TextMeasure::Dpi);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedItem& item : page.items) {
        // Lines and frames leave their own pen behind, so each item starts again from plain black.
        painter.setPen(Qt::black);
        paintItem(painter, item, TextMeasure::Dpi / MmPerInch);
    }
    painter.restore();
}

void ReportPainter::paintAll(QPagedPaintDevice& device, const ReportDocument& document) {
    QPainter painter(&device);
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        // The device already starts on its first page; a call before page one would put a blank
        // sheet in front.
        if (i > 0) device.newPage();
        paintPage(painter, document.pages[i]);
    }
}

void ReportPainter::print(QPrinter& printer, const ReportDocument& document) {
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    paintAll(printer, document);
}

void ReportPainter::writePdf(const ReportDocument& document, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("PDF dosyası yazılamadı (%1): %2").arg(path, file.errorString()));
    // Declared after the file, so that the writer is destroyed while the file it writes to still
    // exists.
    QPdfWriter writer(&file);
    writer.setResolution(TextMeasure::Dpi);
    writer.setTitle(document.name);
    writer.setCreator(QStringLiteral("Kaveltra"));
    writer.setPageLayout(document.pageLayout());
    paintAll(writer, document);
}

QImage ReportPainter::pageImage(const ReportDocument& document, int pageIndex, int dpi) {
    // A4 portrait at 100 dpi gives 210 * 100 / 25.4 by 297 * 100 / 25.4, rounded to 827 by 1169
    // pixels.
    const QSizeF size = document.sizeMm * dpi / MmPerInch;
    QImage image(size.toSize(), QImage::Format_RGB32);
    // paintPage reads the resolution back from the image to work out its scale, so these must be
    // set before the painter is used. 100 dpi is 3937 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new image holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, document.pages.at(pageIndex));
    return image;
}

}  // namespace kv::reports
