/*
 * Paints the catalogue's icons with QPainter at run time. The icon methods pass a Drawing, a
 * function that paints in 16 by 16 coordinates, to drawn, which scales it to m_size and returns
 * the finished icon. badge, swapArrows and purchaseSlots build such functions from a colour or a
 * code, and the small pictogram functions supply the white sign on a badge. Nothing is cached
 * here, so a caller that needs an icon often should keep the result.
 */
#include "catalogue/StockStatusIcons.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <numbers>

namespace kv::catalogue {

namespace {

// Every icon is drawn on a 16 x 16 grid and scaled to the list's size.
using Drawing = std::function<void(QPainter&)>;

// The scale turns grid units into pixels: at size 24 the factor is 1.5, so a stroke of 1.8 becomes
// 2.7 pixels wide.
QIcon drawn(int size, const Drawing& drawing)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content; without the fill, the area around a round badge could
    // show stray pixels.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    drawing(painter);
    // Painting ends before the pixmap is handed to the icon, so it is not copied while a painter
    // is still active on it.
    painter.end();
    return QIcon(pixmap);
}

// The round cap also shapes drawPoint: a single point becomes a dot as wide as the pen, which the
// exclamation mark, the question mark and the cart's wheels rely on.
QPen whiteStroke(double width = 1.8)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A round badge in the status colour with a white pictogram on it.
Drawing badge(const QColor& colour, const Drawing& pictogram)
{
    // Captured by value, because the returned function outlives the references passed to this
    // call.
    return [=](QPainter& painter) {
        painter.setPen(QPen(colour.darker(140), 0.8));
        painter.setBrush(colour);
        // The circle starts 0.8 from the grid edge and half of the 0.8 rim lies outside it, so the
        // stroke reaches 0.4 and is not clipped.
        painter.drawEllipse(QRectF(0.8, 0.8, 14.4, 14.4));
        // Clears the badge fill, so that closed shapes in a pictogram, such as the box and the
        // clock face, stay outlines. The pen is left as it is; each pictogram sets its own.
        painter.setBrush(Qt::NoBrush);
        pictogram(painter);
    };
}

void checkMark(QPainter& painter)
{
    painter.setPen(whiteStroke());
    painter.drawPolyline(QPolygonF({{4.3, 8.2}, {7, 10.8}, {11.8, 5.4}}));
}

// With a pen of 2.0 the stem ends at 9.8 and the dot begins at 10.8, which keeps a gap of one unit
// between them.
void exclamation(QPainter& painter)
{
    painter.setPen(whiteStroke(2.0));
    painter.drawLine(QPointF(8, 4), QPointF(8, 8.8));
    painter.drawPoint(QPointF(8, 11.8));
}

void arrowRight(QPainter& painter)
{
    painter.setPen(whiteStroke());
    painter.drawLine(QPointF(4, 8), QPointF(11.5, 8));
    painter.drawPolyline(QPolygonF({{8.5, 5}, {11.5, 8}, {8.5, 11}}));
}

// The first curve arches from the left over the top to the right, and the second leads back to the
// centre line. The stroke ends near 10.65 and the dot starts near 11.35, so the two stay apart.
void question(QPainter& painter)
{
    painter.setPen(whiteStroke(1.7));
    QPainterPath hook;
    hook.moveTo(5.6, 6.2);
    hook.cubicTo(5.6, 3.6, 10.4, 3.6, 10.4, 6.2);
    hook.cubicTo(10.4, 8.0, 8, 8.0, 8, 9.8);
    painter.drawPath(hook);
    painter.drawPoint(QPointF(8, 12.2));
}

void box(QPainter& painter)
{
    painter.setPen(whiteStroke(1.4));
    painter.drawRect(QRectF(4.5, 5.5, 7, 6));
    painter.drawLine(QPointF(4.5, 7.8), QPointF(11.5, 7.8));
    painter.drawLine(QPointF(8, 5.5), QPointF(8, 7.8));
}

// The face is centred on 8, 8 (3.8 plus half of 8.4), which is also the middle vertex of the
// polyline, so both hands meet at the centre.
void clock(QPainter& painter)
{
    painter.setPen(whiteStroke(1.4));
    painter.drawEllipse(QRectF(3.8, 3.8, 8.4, 8.4));
    painter.drawPolyline(QPolygonF({{8, 5.4}, {8, 8}, {10, 9.2}}));
}

void cross(QPainter& painter)
{
    painter.setPen(whiteStroke(2.0));
    painter.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
    painter.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
}

void cart(QPainter& painter)
{
    painter.setPen(whiteStroke(1.3));
    painter.drawPolyline(QPolygonF({{3.6, 4.8}, {5.2, 4.8}, {6.4, 9.6}, {11.2, 9.6}, {12.2, 6.2}, {5.8, 6.2}}));
    painter.drawPoint(QPointF(7, 11.8));
    painter.drawPoint(QPointF(10.6, 11.8));
}

// Two arrows chasing each other: one product stands for another.
Drawing swapArrows(const QColor& colour)
{
    // The lower arrow is the upper one turned by 180 degrees about 8, 8: the tip at 12.5, 5.5
    // becomes 3.5, 10.5. Move both together to keep the symmetry.
    return [=](QPainter& painter) {
        painter.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(2.5, 5.5), QPointF(12.5, 5.5));
        painter.drawPolyline(QPolygonF({{10, 3}, {12.5, 5.5}, {10, 8}}));
        painter.drawLine(QPointF(13.5, 10.5), QPointF(3.5, 10.5));
        painter.drawPolyline(QPolygonF({{6, 8}, {3.5, 10.5}, {6, 13}}));
    };
}

// Three slots: this year (green), last year (blue), in the basket (orange); empty slots grey.
Drawing purchaseSlots(const QString& digits)
{
    return [=](QPainter& painter) {
        const QColor colours[3] = {QColor(46, 160, 67), QColor(40, 110, 200), QColor(240, 140, 20)};
        for (int slot = 0; slot < 3; ++slot) {
            // Slot 0 looks for "1", slot 1 for "2" and slot 2 for "3", so "13" colours the first
            // and last cell and leaves the middle one grey.
            const bool set = digits.contains(QChar(u'1' + slot));
            // The cells start at 0.6, 5.7 and 10.8 with a gap of 0.5 between them; the last ends
            // at 15.4, inside the grid.
            const QRectF cell(0.6 + slot * 5.1, 3.5, 4.6, 9);
            painter.setPen(QPen(set ? colours[slot].darker(130) : QColor(190, 190, 190), 0.8));
            painter.setBrush(set ? colours[slot] : QColor(238, 238, 238));
            painter.drawRoundedRect(cell, 1.2, 1.2);
        }
    };
}

}  // namespace

StockStatusIcons::StockStatusIcons(int size) : m_size(size) {}

QHash<QString, QIcon> StockStatusIcons::stockStatuses() const
{
    return {
        {QStringLiteral("1VAR"), drawn(m_size, badge(QColor(46, 160, 67), checkMark))},
        {QStringLiteral("2KRT"), drawn(m_size, badge(QColor(235, 160, 0), exclamation))},
        {QStringLiteral("3YOL"), drawn(m_size, badge(QColor(40, 110, 200), arrowRight))},
        {QStringLiteral("3ARA"), drawn(m_size, badge(QColor(130, 80, 180), question))},
        {QStringLiteral("3MAL"), drawn(m_size, badge(QColor(0, 150, 150), box))},
        {QStringLiteral("4SU"), drawn(m_size, badge(QColor(110, 120, 135), clock))},
        {QStringLiteral("5YOK"), drawn(m_size, badge(QColor(210, 45, 45), cross))},
    };
}

// An unknown code yields a null icon, not an error. The whole set is painted for one lookup, so
// code that serves many rows does better to hold the hash from stockStatuses.
QIcon StockStatusIcons::stockStatus(const QString& code) const { return stockStatuses().value(code); }

// Shares its grey with "4SU"; only the cart in place of the clock tells the two apart.
QIcon StockStatusIcons::orderOnRequest() const { return drawn(m_size, badge(QColor(110, 120, 135), cart)); }

QHash<QString, QIcon> StockStatusIcons::purchaseMarkers() const
{
    QHash<QString, QIcon> icons;
    // These are the seven non-empty combinations with their digits in ascending order. The hash
    // matches keys exactly, so "21" finds nothing although "12" does.
    for (const char* code : {"1", "2", "3", "12", "13", "23", "123"})
        icons.insert(QString::fromLatin1(code), drawn(m_size, purchaseSlots(QString::fromLatin1(code))));
    return icons;
}

// The three substitute icons differ in colour alone: green and red repeat the badges of "1VAR" and
// "5YOK", and blue stands for the plain marker.
QIcon StockStatusIcons::substituteInStock() const { return drawn(m_size, swapArrows(QColor(46, 160, 67))); }

QIcon StockStatusIcons::substituteOutOfStock() const { return drawn(m_size, swapArrows(QColor(210, 45, 45))); }

QIcon StockStatusIcons::substitutePlain() const { return drawn(m_size, swapArrows(QColor(40, 110, 200))); }

QIcon StockStatusIcons::complement() const
{
    return drawn(m_size, [](QPainter& painter) {
        painter.setPen(QPen(QColor(20, 90, 160), 0.8));
        painter.setBrush(QColor(70, 150, 230));
        painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
        painter.setPen(whiteStroke(2.0));
        painter.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
        painter.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    });
}

QIcon StockStatusIcons::netPriceCampaign() const
{
    return drawn(m_size, [](QPainter& painter) {
        QPolygonF star;
        // Ten vertices, 36 degrees apart, alternate between the outer radius 7.2 and the inner
        // radius 3.1, which makes five points. Starting at minus 90 degrees puts the first tip at
        // the top, since y grows downwards.
        for (int point = 0; point < 10; ++point) {
            const double radius = point % 2 == 0 ? 7.2 : 3.1;
            const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
            // The centre sits at 8.4 because a star with one tip up reaches less far down: it
            // spans about 1.2 to 14.2 vertically.
            star << QPointF(8 + radius * std::cos(angle), 8.4 + radius * std::sin(angle));
        }
        painter.setPen(QPen(QColor(190, 30, 30), 0.8));
        painter.setBrush(QColor(235, 55, 55));
        painter.drawPolygon(star);
    });
}

QIcon StockStatusIcons::percentCampaign() const
{
    // The two rings of the percent sign are outlines only because badge clears the brush first.
    return drawn(m_size, badge(QColor(235, 55, 55), [](QPainter& painter) {
        painter.setPen(whiteStroke(1.5));
        painter.drawLine(QPointF(5, 11), QPointF(11, 5));
        painter.drawEllipse(QRectF(4.2, 4.2, 2.4, 2.4));
        painter.drawEllipse(QRectF(9.4, 9.4, 2.4, 2.4));
    }));
}

QIcon StockStatusIcons::note() const
{
    return drawn(m_size, [](QPainter& painter) {
        painter.setPen(QPen(QColor(170, 130, 0), 0.8));
        painter.setBrush(QColor(255, 215, 60));
        // The vertices 10.5, 1.5 and 13.5, 4.5 cut off the top right corner of the sheet; the
        // first text line at 6.0 stays below that cut.
        painter.drawPolygon(QPolygonF({{2.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {2.5, 14.5}}));
        painter.setPen(QPen(QColor(120, 90, 0), 1.0));
        for (double y : {6.0, 8.5, 11.0})
            painter.drawLine(QPointF(4.5, y), QPointF(11.5, y));
    });
}

QIcon StockStatusIcons::picture() const
{
    return drawn(m_size, [](QPainter& painter) {
        painter.setPen(QPen(QColor(60, 60, 60), 0.9));
        painter.setBrush(QColor(225, 240, 255));
        painter.drawRoundedRect(QRectF(1, 3, 14, 10.5), 1.5, 1.5);
        // The frame is painted first because its fill would cover the rest; the hills and the sun
        // then go on top without an outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 150, 70));
        painter.drawPolygon(QPolygonF({{2, 12.5}, {6.5, 7}, {9.5, 10.5}, {11, 9}, {14, 12.5}}));
        painter.setBrush(QColor(250, 190, 30));
        painter.drawEllipse(QRectF(10.2, 4.6, 2.6, 2.6));
    });
}

QIcon StockStatusIcons::supplierStock() const
{
    return drawn(m_size, [](QPainter& painter) {
        painter.setPen(QPen(QColor(60, 60, 60), 0.8));
        painter.setBrush(QColor(120, 130, 150));
        // The outline has two sloping roof sections and a chimney rising to 2 on the right. The
        // windows follow afterwards, or the body would hide them.
        painter.drawPolygon(QPolygonF({{1.5, 14.5}, {1.5, 7}, {5.5, 9.5}, {5.5, 7}, {9.5, 9.5}, {9.5, 2},
                                       {13.5, 2}, {13.5, 14.5}}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 220, 90));
        for (double x : {3.5, 7.5, 11.0})
            painter.drawRect(QRectF(x, 11, 1.6, 1.6));
    });
}

}  // namespace kv::catalogue
