#pragma once
#include "reports/ReportTemplate.h"

#include <QFont>

namespace kv::reports {

// Fonts of the page model and the room their texts take, measured at print resolution so
// the layout agrees with what printer and PDF show.
class TextMeasure {
public:
    static constexpr int Dpi = 1200;
    static QFont fontOf(const FontSpec& spec);
    static double wrappedHeightMm(const QString& text, const FontSpec& font, double widthMm);
};

}  // namespace kv::reports
