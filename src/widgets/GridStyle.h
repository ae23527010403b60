#pragma once
#include <QColor>
#include <QFont>
#include <optional>

namespace kv::widgets {

// The look shared by all grids, filled by the caller from the company's colour profile.
// Rows alternate firstRow, nextRow, firstRow ... from the top.
struct GridStyle {
    QColor headerText = Qt::black;
    QColor text = Qt::black;
    QColor firstRow = Qt::white;
    QColor nextRow = QColor(0xF1, 0xEF, 0xE4);
    QColor costColumn = QColor(0xC2, 0xB5, 0x8B);
    QColor campaignRow = QColor(0x00, 0xFF, 0xFF);
    QColor selectedRow = QColor(0x66, 0x66, 0x66);
    QColor selectedText = Qt::white;
    QColor gridLine = QColor(235, 235, 235);
    std::optional<QFont> rowFont;     // unset: the grid's own font
    std::optional<QFont> headerFont;  // unset: the grid's font in bold
};

}  // namespace kv::widgets
