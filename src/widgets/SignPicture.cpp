/*
 * Paints each sign with vector shapes onto a transparent pixmap. SignPicture::draw prepares the
 * pixmap and the painter, then hands over to the function of the chosen sign. Those functions
 * place everything as fractions of the size, so one set of numbers serves every size. They share
 * one painter, and each sets the pen and brush it needs because the values of the shape before it
 * are still in force.
 */
#include "widgets/SignPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace kv::widgets {

namespace {

void drawDisc(QPainter& painter, qreal size, const QColor& colour)
{
    // The pen is centred on the outline, so half of its 0.04 lies outside the ellipse. With the
    // inset of 0.04 the disc still ends 0.02 of the size inside the picture and is not clipped.
    painter.setPen(QPen(colour.darker(130), size * 0.04));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(size * 0.04, size * 0.04, size * 0.92, size * 0.92));
}

// An exclamation mark: a bar with a dot under it, centred on x.
void drawExclamation(QPainter& painter, qreal size, qreal x, qreal top, qreal bottom, const QColor& colour)
{
    const qreal width = size * 0.12;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The bar takes 68 % of the height. In the caution sign, from 0.32 to 0.82, it ends at 0.66,
    // and the dot starts at about 0.686, which leaves a narrow gap.
    painter.drawRoundedRect(QRectF(x - width / 2, top, width, (bottom - top) * 0.68), width / 2, width / 2);
    painter.drawEllipse(QPointF(x, bottom - width / 2), width * 0.62, width * 0.62);
}

void drawPositive(QPainter& painter, qreal size)
{
    drawDisc(painter, size, QColor(0x2E, 0x9E, 0x44));
    QPainterPath tick;
    tick.moveTo(size * 0.27, size * 0.52);
    tick.lineTo(size * 0.44, size * 0.69);
    tick.lineTo(size * 0.74, size * 0.35);
    painter.setPen(QPen(Qt::white, size * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath fills open paths too, and the brush of drawDisc is still set.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

void drawCaution(QPainter& painter, qreal size)
{
    QPainterPath triangle;
    triangle.moveTo(size * 0.5, size * 0.06);
    triangle.lineTo(size * 0.96, size * 0.9);
    triangle.lineTo(size * 0.04, size * 0.9);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(0x9A, 0x6B, 0x00), size * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xF5, 0xB8, 0x00));
    painter.drawPath(triangle);
    drawExclamation(painter, size, size * 0.5, size * 0.32, size * 0.82, Qt::black);
}

void drawWarning(QPainter& painter, qreal size)
{
    drawDisc(painter, size, QColor(0xD3, 0x2F, 0x2F));
    drawExclamation(painter, size, size * 0.5, size * 0.2, size * 0.8, Qt::white);
}

void drawQuestion(QPainter& painter, qreal size)
{
    drawDisc(painter, size, QColor(0x1E, 0x6F, 0xD9));
    QPainterPath hook;
    hook.moveTo(size * 0.35, size * 0.38);
    hook.cubicTo(size * 0.35, size * 0.18, size * 0.66, size * 0.18, size * 0.66, size * 0.37);
    hook.cubicTo(size * 0.66, size * 0.5, size * 0.5, size * 0.5, size * 0.5, size * 0.62);
    painter.setPen(QPen(Qt::white, size * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(size * 0.5, size * 0.77), size * 0.07, size * 0.07);
}

// A bell, for the desktop alert.
void drawAlert(QPainter& painter, qreal size)
{
    drawDisc(painter, size, QColor(0xF0, 0x8A, 0x00));
    QPainterPath bell;
    bell.moveTo(size * 0.26, size * 0.68);
    bell.cubicTo(size * 0.33, size * 0.6, size * 0.3, size * 0.26, size * 0.5, size * 0.24);
    bell.cubicTo(size * 0.7, size * 0.26, size * 0.67, size * 0.6, size * 0.74, size * 0.68);
    bell.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(bell);
    // The clapper reaches from 0.68 to 0.82, so it just touches the lower edge of the bell.
    painter.drawEllipse(QPointF(size * 0.5, size * 0.75), size * 0.07, size * 0.07);
}

// Two overlapping sheets, for the copy button.
void drawCopy(QPainter& painter, qreal size)
{
    painter.setPen(QPen(QColor(0x44, 0x44, 0x44), size * 0.07));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(size * 0.14, size * 0.1, size * 0.48, size * 0.58), size * 0.06, size * 0.06);
    // Drawn second, so its white fill hides the corner of the first sheet that lies beneath it.
    painter.drawRoundedRect(QRectF(size * 0.38, size * 0.32, size * 0.48, size * 0.58), size * 0.06, size * 0.06);
}

}  // namespace

QPixmap SignPicture::draw(Sign sign, int size, qreal devicePixelRatio)
{
    // The pixmap is sized in device pixels: 32 at a ratio of 1.5 gives 48 by 48. Setting the ratio
    // before the painter starts lets the drawing functions go on counting from 0 to 32.
    QPixmap picture(QSize(size, size) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content, so it must be cleared before the first shape.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (sign) {
    case Sign::Positive: drawPositive(painter, size); break;
    case Sign::Caution: drawCaution(painter, size); break;
    case Sign::Warning: drawWarning(painter, size); break;
    case Sign::Question: drawQuestion(painter, size); break;
    case Sign::Alert: drawAlert(painter, size); break;
    case Sign::Copy: drawCopy(painter, size); break;
    }
    return picture;
}

}  // namespace kv::widgets
