#include "server/demo/PictureWriter.h"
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

// A 3x5 dot font for codes (no font database is needed, so the demo runs without a GUI).
const char* glyph(QChar c)
{
    static const char* const digits[] = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
    static const char* const letters[] = {
        "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
        "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
        "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
        "110101110100100", "010101101110011", "110101110101101", "011100010001110", "111010010010010",
        "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
        "111001010100111"};
    const char16_t u = c.toUpper().unicode();
    if (u >= '0' && u <= '9')
        return digits[u - '0'];
    if (u >= 'A' && u <= 'Z')
        return letters[u - 'A'];
    if (u == '-')
        return "000000111000000";
    if (u == '.')
        return "000000000000010";
    if (u == '/')
        return "001001010100100";
    return "000000000000000";
}

void drawCode(QPainter& painter, const QString& code, int top)
{
    const int advance = 4 * kDot;
    int x = std::max(4, (kWidth - int(code.size()) * advance) / 2);
    for (const QChar c : code) {
        const char* dots = glyph(c);
        for (int i = 0; i < 15; ++i)
            if (dots[i] == '1')
                painter.fillRect(x + (i % 3) * kDot, top + (i / 3) * kDot, kDot, kDot, Qt::black);
        x += advance;
    }
}

// A disc, a cylinder (filter) or a box, chosen by the code; views turn and recolour it.
void drawPart(QPainter& painter, size_t hash, int view)
{
    const QColor metal = QColor::fromHsv(int(hash % 360), 40 + 30 * view, 170);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.setBrush(metal);
    const QRectF area(60 + 10 * view, 14, 120 - 20 * view, 100);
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
    for (size_t i = 0; i < products.size(); i += size_t(stride)) {
        const std::string& code = products[i].code;
        insert(code, ".jpg", encoded(drawing(code, 0), "JPG"));
        if ((i / size_t(stride)) % 10 != 0)
            continue;
        insert(code, "_2.png", encoded(drawing(code, 1), "PNG"));
        insert(code, "_3.BMP", encoded(drawing(code, 2).scaled(kWidth / 2, kHeight / 2), "BMP"));
    }
}

}  // namespace kv::server::demo
