#include "PreparedReport.h"

#include "reports/ReportError.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace kv::reports::PreparedReport {

namespace {

constexpr auto FormatKey = "kaveltraHazirRapor";
constexpr int FormatVersion = 1;
constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
constexpr int MaxPages = 5000;
constexpr int MaxItemsPerPage = 20000;
constexpr double MaxMm = 2000;
constexpr qint64 MaxImagePixels = 20'000'000;
constexpr int AlignmentMask = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;

[[noreturn]] void refuse(const QString& why) {
    throw ReportError(QStringLiteral("Hazır rapor okunamadı: %1").arg(why));
}

QString kindName(TemplateItem::Kind kind) {
    switch (kind) {
    case TemplateItem::Kind::Line: return QStringLiteral("line");
    case TemplateItem::Kind::Frame: return QStringLiteral("frame");
    case TemplateItem::Kind::Image: return QStringLiteral("image");
    case TemplateItem::Kind::Text: break;
    }
    return QStringLiteral("text");
}

TemplateItem::Kind kindOf(const QString& name) {
    if (name == u"text") return TemplateItem::Kind::Text;
    if (name == u"line") return TemplateItem::Kind::Line;
    if (name == u"frame") return TemplateItem::Kind::Frame;
    if (name == u"image") return TemplateItem::Kind::Image;
    refuse(QStringLiteral("bilinmeyen kutu türü %1").arg(name));
}

double millimetres(const QJsonObject& json, const char* key) {
    const double value = json.value(QLatin1String(key)).toDouble(NAN);
    if (!std::isfinite(value) || std::abs(value) > MaxMm) refuse(QStringLiteral("geçersiz ölçü %1").arg(key));
    return value;
}

QJsonObject itemJson(const PlacedItem& item) {
    QJsonObject json{{"kind", kindName(item.kind)},     {"x", item.rect.x()},
                     {"y", item.rect.y()},              {"w", item.rect.width()},
                     {"h", item.rect.height()},         {"align", int(item.align)},
                     {"wrap", item.wrap},               {"pen", item.penWidth}};
    if (item.kind == TemplateItem::Kind::Text) {
        json.insert("text", item.text);
        json.insert("font", QJsonObject{{"family", item.font.family}, {"size", item.font.pointSize},
                                        {"bold", item.font.bold}, {"italic", item.font.italic}});
    }
    if (item.kind == TemplateItem::Kind::Image && !item.image.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.image.save(&buffer, "PNG");
        json.insert("png", QString::fromLatin1(png.toBase64()));
    }
    return json;
}

QImage imageOf(const QJsonObject& json) {
    const QByteArray png = QByteArray::fromBase64(json.value("png").toString().toLatin1());
    if (png.isEmpty()) return {};
    const QImage image = QImage::fromData(png, "PNG");
    if (image.isNull() || qint64(image.width()) * image.height() > MaxImagePixels) refuse(QStringLiteral("bozuk resim"));
    return image;
}

PlacedItem itemOf(const QJsonObject& json) {
    PlacedItem item;
    item.kind = kindOf(json.value("kind").toString());
    item.rect = QRectF(millimetres(json, "x"), millimetres(json, "y"), millimetres(json, "w"), millimetres(json, "h"));
    item.align = Qt::Alignment(json.value("align").toInt() & AlignmentMask);
    item.wrap = json.value("wrap").toBool();
    item.penWidth = qBound(0.0, json.value("pen").toDouble(0.2), 10.0);
    if (item.kind == TemplateItem::Kind::Text) {
        item.text = json.value("text").toString();
        const QJsonObject font = json.value("font").toObject();
        item.font.family = font.value("family").toString(QStringLiteral("DejaVu Sans"));
        item.font.pointSize = qBound(1.0, font.value("size").toDouble(9), 200.0);
        item.font.bold = font.value("bold").toBool();
        item.font.italic = font.value("italic").toBool();
    }
    if (item.kind == TemplateItem::Kind::Image) item.image = imageOf(json);
    return item;
}

}  // namespace

QByteArray toBytes(const ReportDocument& document) {
    QJsonArray pages;
    for (const ReportPage& page : document.pages) {
        QJsonArray items;
        for (const PlacedItem& item : page.items) items.append(itemJson(item));
        pages.append(QJsonObject{{"items", items}});
    }
    QJsonArray outline;
    for (const OutlineEntry& entry : document.outline)
        outline.append(QJsonObject{{"text", entry.text}, {"page", entry.page}, {"y", entry.yMm}});
    const QJsonObject root{{FormatKey, FormatVersion},
                           {"name", document.name},
                           {"size", document.pageSize == QPageSize::A5 ? "A5" : "A4"},
                           {"orientation", document.orientation == QPageLayout::Landscape ? "landscape" : "portrait"},
                           {"pages", pages},
                           {"outline", outline}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

ReportDocument fromBytes(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = json.object();
    if (!json.isObject() || root.value(FormatKey).toInt() != FormatVersion) refuse(QStringLiteral("bu bir hazır rapor dosyası değil"));
    ReportDocument document;
    document.name = root.value("name").toString().left(200);
    const QString size = root.value("size").toString();
    if (size != u"A4" && size != u"A5") refuse(QStringLiteral("sayfa boyutu %1").arg(size));
    document.pageSize = size == u"A5" ? QPageSize::A5 : QPageSize::A4;
    document.orientation = root.value("orientation").toString() == u"landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QSizeF portrait = QPageSize(document.pageSize).size(QPageSize::Millimeter);
    document.sizeMm = document.orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
    const QJsonArray pages = root.value("pages").toArray();
    if (pages.isEmpty() || pages.size() > MaxPages) refuse(QStringLiteral("sayfa sayısı %1").arg(pages.size()));
    for (const QJsonValue& page : pages) {
        const QJsonArray items = page.toObject().value("items").toArray();
        if (items.size() > MaxItemsPerPage) refuse(QStringLiteral("bir sayfada %1 kutu").arg(items.size()));
        ReportPage placed;
        for (const QJsonValue& item : items) placed.items.append(itemOf(item.toObject()));
        document.pages.append(placed);
    }
    for (const QJsonValue& value : root.value("outline").toArray()) {
        const QJsonObject entry = value.toObject();
        const int page = entry.value("page").toInt(-1);
        if (page < 0 || page >= document.pages.size()) refuse(QStringLiteral("anahat sayfası %1").arg(page));
        document.outline.append({entry.value("text").toString(), page, qBound(0.0, entry.value("y").toDouble(), MaxMm)});
    }
    return document;
}

void save(const ReportDocument& document, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toBytes(document)) < 0 || !file.flush())
        throw ReportError(QStringLiteral("Hazır rapor yazılamadı (%1): %2").arg(path, file.errorString()));
}

ReportDocument load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Hazır rapor okunamadı (%1): %2").arg(path, file.errorString()));
    if (file.size() > MaxFileBytes) refuse(QStringLiteral("dosya çok büyük"));
    return fromBytes(file.readAll());
}

}  // namespace kv::reports::PreparedReport
