/*
 * Draws a simple picture for a product code and stores it as encoded image bytes in erp.TBLEVRAK.
 * The write method steps through the products by the stride, has drawing paint a shape with the
 * code's lettering below it, passes the image to encoded and inserts the result under the code.
 * Shape and hue come from a hash of the code, so the views of one product share both.
 */
#include "server/demo/PictureWriter.h"
#include "server/demo/DotLettering.h"
#include "server/demo/InsertStatement.h"
#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace kv::server::demo {

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;
constexpr int kDot = 3;  // size of one dot of the code's lettering

void drawCode(QPainter& painter, const QString& code, int top)
{
    // Centres the lettering; a code too wide for the picture starts at x = 4 and loses its right
    // end, not its left.
    const int x = std::max(4, (kWidth - dotTextWidth(code, kDot)) / 2);
    drawDotText(painter, code, QPoint(x, top), kDot, Qt::black);
}

// A disc, a cylinder (filter) or a box, chosen by the code; views turn and recolour it.
void drawPart(QPainter& painter, size_t hash, int view)
{
    // Views 0, 1 and 2 keep the hue and get saturation 40, 70 and 100.
    const QColor metal = QColor::fromHsv(int(hash % 360), 40 + 30 * view, 170);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.setBrush(metal);
    // The width shrinks from 120 to 100 to 80 over the views, while the centre stays at x = 120,
    // the middle of the picture.
    const QRectF area(60 + 10 * view, 14, 120 - 20 * view, 100);
    // 360 is divisible by 3, so a plain hash % 3 would tie the shape to the hue; dividing by 7
    // first loosens that tie.
    switch ((hash / 7) % 3) {
    case 0:
        painter.drawEllipse(area);
        painter.setBrush(Qt::white);
        painter.drawEllipse(area.center(), 16, 16);
        break;
    case 1: {
        QPainterPath body;
        body.addRoundedRect(area.adjusted(10, 0, -10, 0), 12, 12);
        painter.drawPath(body);
        for (int y = 30; y < 110; y += 12)
            painter.drawLine(QPointF(area.left() + 12, y), QPointF(area.right() - 12, y));
        break;
    }
    default:
        painter.drawRect(area.adjusted(0, 15, 0, -15));
        painter.drawLine(area.topLeft() + QPointF(0, 15), area.bottomRight() - QPointF(0, 15));
        break;
    }
}

}  // namespace

PictureWriter::PictureWriter(sqlite3* handle) : m_handle(handle) {}

QImage PictureWriter::drawing(const std::string& code, int view)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPart(painter, std::hash<std::string>{}(code), view);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The lettering starts at 160 - 15 - 12 = 133, below the part's area, which ends at y = 114.
    drawCode(painter, QString::fromStdString(code), kHeight - 5 * kDot - 12);
    return image;
}

QByteArray PictureWriter::encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 80);
    return bytes;
}

void PictureWriter::write(const std::vector<DemoProduct>& products, int stride)
{
    InsertStatement picture(m_handle, "INSERT OR FAIL INTO erp.TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES (?,?,?)");
    const auto insert = [&](const std::string& code, const char* suffix, const QByteArray& bytes) {
        picture.text(code).text(code + suffix).blob(std::string_view(bytes.constData(), size_t(bytes.size()))).run();
    };
    // The stride must be at least 1, since i would not advance with 0.
    for (size_t i = 0; i < products.size(); i += size_t(stride)) {
        const std::string& code = products[i].code;
        insert(code, ".jpg", encoded(drawing(code, 0), "JPG"));
        // Counts pictured products, not all products: with a stride of 3 the extra views go to
        // indexes 0, 30, 60.
        if ((i / size_t(stride)) % 10 != 0)
            continue;
        insert(code, "_2.png", encoded(drawing(code, 1), "PNG"));
        insert(code, "_3.BMP", encoded(drawing(code, 2).scaled(kWidth / 2, kHeight / 2), "BMP"));
    }
}

}  // namespace kv::server::demo
