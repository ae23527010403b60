#pragma once
#include "reports/ReportTemplate.h"

#include <QFont>

namespace kv::reports {

// Fonts of the page model and the room their texts take. Text is laid out and drawn in one
// coordinate system of Dpi dots per inch (the painter scaled to its device), so the layout
// agrees with what printer, PDF and screen show.
class TextMeasure {
public:
    static constexpr int Dpi = 1200;
    static QFont fontOf(const FontSpec& spec);  // sized in pixels of Dpi
    static double wrappedHeightMm(const QString& text, const FontSpec& font, double widthMm);
};

}  // namespace kv::reports
