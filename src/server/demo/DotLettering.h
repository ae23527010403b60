#pragma once
#include <QColor>
#include <QPoint>
#include <QString>

class QPainter;

namespace kv::server::demo {

// Lettering in a 3x5 dot font for the demo's pictures (no font database is needed, so the
// demo runs without a GUI). Letters are drawn upper case, Turkish letters without their marks.
void drawDotText(QPainter& painter, const QString& text, QPoint topLeft, int dot, const QColor& colour);
// The width the text takes: four dots a character.
int dotTextWidth(const QString& text, int dot);

}  // namespace kv::server::demo
