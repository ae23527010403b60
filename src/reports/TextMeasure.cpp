/*
 * Turns a font spec into a font sized in pixels and measures wrapped text in millimetres, both on
 * the same Dpi grid, so a measured height matches text drawn with fontOf().
 */
#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>

namespace kv::reports {

namespace {

constexpr double MmPerInch = 25.4;

// Metrics take their resolution from this device; one pixel is enough, as nothing is drawn on it.
const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(TextMeasure::Dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace

QFont TextMeasure::fontOf(const FontSpec& spec) {
    QFont font(spec.family);
    // 10 pt gives 167 pixels (10 * 1200 / 72, rounded); the floor of 1 keeps tiny sizes valid for
    // Qt.
    font.setPixelSize(qMax(1, qRound(spec.pointSize * Dpi / 72.0)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

double TextMeasure::wrappedHeightMm(const QString& text, const FontSpec& font, double widthMm) {
    if (text.isEmpty()) return 0;
    const QFontMetricsF metrics(fontOf(font), &measuringDevice());
    const double widthPx = widthMm * Dpi / MmPerInch;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthPx, 1e9), Qt::TextWordWrap, text);
    return bounds.height() * MmPerInch / Dpi;
}

}  // namespace kv::reports
