/*
 * Reads a report template from JSON into page settings and six bands of items. load picks the
 * file, fromFile reads it and derives the template's name, and fromJson walks the tree, with
 * bandOf and itemOf building each level. Values that are absent or of the wrong type mostly fall
 * back to defaults, while a broken document, page size, name part or picture raises a ReportError
 * through fail. Fonts are inherited: the template's font overrides the built-in one, and an item's
 * font overrides the template's.
 */
#include "ReportTemplate.h"

#include "reports/ReportError.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::reports {

namespace {

// Never returns, so callers need no branch of their own after it.
[[noreturn]] void fail(const QString& name, const QString& why) {
    throw ReportError(QStringLiteral("Rapor şablonu okunamadı (%1): %2").arg(name, why));
}

// "Sayın : [CariIsim]" as literal and name parts; "[[" stands for a literal "[".
QList<TextPart> partsOf(const QString& text, const QString& templateName) {
    QList<TextPart> parts;
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'[') {
            literal += text[i];
            continue;
        }
        // The doubled bracket is tested before a name is looked for. "a[[b[ X ]" gives the literal
        // "a[b" and then the name "X", with the spaces inside the brackets trimmed.
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u']', i);
        if (close < 0) fail(templateName, QStringLiteral("kapanmayan [ : %1").arg(text));
        // Empty literals aren't stored, so "[A][B]" gives just two name parts and an empty text
        // gives none.
        if (!literal.isEmpty()) parts.append({false, literal});
        literal.clear();
        parts.append({true, text.mid(i + 1, close - i - 1).trimmed()});
        // The loop's own increment then steps past the closing bracket. A "]" outside a name is
        // ordinary text.
        i = close;
    }
    if (!literal.isEmpty()) parts.append({false, literal});
    return parts;
}

// Each setting the JSON lacks, or holds with the wrong type, keeps the base font's value, so
// {"bold": true} changes only the weight.
FontSpec fontOf(const QJsonObject& json, const FontSpec& base) {
    FontSpec font = base;
    font.family = json.value(QStringLiteral("family")).toString(base.family);
    font.pointSize = json.value(QStringLiteral("size")).toDouble(base.pointSize);
    font.bold = json.value(QStringLiteral("bold")).toBool(base.bold);
    font.italic = json.value(QStringLiteral("italic")).toBool(base.italic);
    return font;
}

// Words other than those tested raise no error: they give left horizontally and centre vertically,
// the same as leaving the key out.
Qt::Alignment alignmentOf(const QJsonObject& json) {
    const QString horizontal = json.value(QStringLiteral("align")).toString(QStringLiteral("left"));
    const QString vertical = json.value(QStringLiteral("valign")).toString(QStringLiteral("center"));
    Qt::Alignment align = horizontal == u"right"    ? Qt::AlignRight
                          : horizontal == u"center" ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    align |= vertical == u"top" ? Qt::AlignTop : vertical == u"bottom" ? Qt::AlignBottom : Qt::AlignVCenter;
    return align;
}

// Only a plain file name is looked up, so a name can never reach outside the folders searched.
bool isPlainFileName(const QString& name) {
    // The leading-dot test covers ".." as well as hidden files, and the backslash counts because
    // it separates folders on Windows.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.');
}

// A picture of the template: the file of that name in the folder given, else the shipped one.
QImage imageOf(const QString& source, const QString& folder, const QString& templateName) {
    if (!isPlainFileName(source)) fail(templateName, QStringLiteral("geçersiz resim adı: %1").arg(source));
    const QString local = QDir(folder).filePath(source);
    // Without the empty check, QDir would take an empty folder as the current directory. A local
    // file that exists but can't be decoded fails below; the shipped picture isn't tried in its
    // place.
    QImage image(!folder.isEmpty() && QFileInfo::exists(local) ? local : QStringLiteral(":/reports/") + source);
    if (image.isNull()) fail(templateName, QStringLiteral("resim okunamadı: %1").arg(source));
    return image;
}

TemplateItem itemOf(const QJsonObject& json, const FontSpec& baseFont, const QString& templateName,
                    const QString& imageFolder) {
    TemplateItem item;
    const QString kind = json.value(QStringLiteral("kind")).toString(QStringLiteral("text"));
    // An unknown kind is treated as text, just like a missing one.
    item.kind = kind == u"line"    ? TemplateItem::Kind::Line
                : kind == u"frame" ? TemplateItem::Kind::Frame
                : kind == u"image" ? TemplateItem::Kind::Image
                                   : TemplateItem::Kind::Text;
    item.rect = QRectF(json.value(QStringLiteral("x")).toDouble(), json.value(QStringLiteral("y")).toDouble(),
                       json.value(QStringLiteral("w")).toDouble(), json.value(QStringLiteral("h")).toDouble());
    // The text is parsed for every kind of item, so an unclosed bracket fails the template even on
    // a line or frame.
    item.parts = partsOf(json.value(QStringLiteral("text")).toString(), templateName);
    item.format = ValueFormat(json.value(QStringLiteral("format")).toString());
    item.font = fontOf(json.value(QStringLiteral("font")).toObject(), baseFont);
    item.align = alignmentOf(json);
    item.wrap = json.value(QStringLiteral("wrap")).toBool(false);
    item.penWidth = json.value(QStringLiteral("pen")).toDouble(0.2);
    // Pictures are loaded along with the template, so a missing one shows up here and not while
    // pages are being drawn.
    if (item.kind == TemplateItem::Kind::Image) {
        item.source = json.value(QStringLiteral("source")).toString();
        item.image = imageOf(item.source, imageFolder, templateName);
    }
    return item;
}

TemplateBand bandOf(const QJsonObject& bands, const QString& key, const FontSpec& baseFont,
                    const QString& templateName, const QString& imageFolder) {
    // A band missing from the JSON reads as an empty object: height 0, no items and no error.
    const QJsonObject json = bands.value(key).toObject();
    TemplateBand band;
    band.height = json.value(QStringLiteral("height")).toDouble();
    band.stretch = json.value(QStringLiteral("stretch")).toBool(false);
    band.outline = partsOf(json.value(QStringLiteral("outline")).toString(), templateName);
    for (const QJsonValue& item : json.value(QStringLiteral("items")).toArray())
        band.items.append(itemOf(item.toObject(), baseFont, templateName, imageFolder));
    return band;
}

QMarginsF marginsOf(const QJsonValue& json, const QMarginsF& fallback) {
    const QJsonArray values = json.toArray();
    // Exactly four numbers are needed, in QMarginsF's order of left, top, right, bottom; [20, 10,
    // 15, 10] puts 20 on the left. With another count the fallback is used whole.
    if (values.size() != 4) return fallback;
    return {values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble()};
}

}  // namespace

QSizeF ReportTemplate::pageSizeMm() const {
    const QSizeF portrait = QPageSize(pageSize).size(QPageSize::Millimeter);
    // QPageSize gives the portrait size, so A4 is 210 x 297 and becomes 297 x 210 in landscape.
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

ReportTemplate ReportTemplate::fromJson(const QByteArray& json, const QString& name, const QString& imageFolder) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Catches text that doesn't parse as well as valid JSON whose root is an array.
    if (!document.isObject()) fail(name, error.errorString());
    const QJsonObject root = document.object();

    ReportTemplate result;
    result.name = name;
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    const QString size = page.value(QStringLiteral("size")).toString(QStringLiteral("A4"));
    // The comparison is exact, so "a4" is refused, while a missing size has already become A4.
    // Orientation is more lenient: all but "landscape" means portrait.
    if (size != u"A4" && size != u"A5") fail(name, QStringLiteral("sayfa boyutu A4 ya da A5 olmalı: %1").arg(size));
    result.pageSize = size == u"A5" ? QPageSize::A5 : QPageSize::A4;
    result.orientation = page.value(QStringLiteral("orientation")).toString() == u"landscape"
                             ? QPageLayout::Landscape
                             : QPageLayout::Portrait;
    result.margins = marginsOf(page.value(QStringLiteral("margins")), result.margins);
    // Has to be settled before the bands are read, as their items take it as their base font.
    result.font = fontOf(root.value(QStringLiteral("font")).toObject(), result.font);

    const QJsonObject bands = root.value(QStringLiteral("bands")).toObject();
    result.title = bandOf(bands, QStringLiteral("title"), result.font, name, imageFolder);
    result.pageHeader = bandOf(bands, QStringLiteral("pageHeader"), result.font, name, imageFolder);
    result.columnHeader = bandOf(bands, QStringLiteral("columnHeader"), result.font, name, imageFolder);
    result.row = bandOf(bands, QStringLiteral("row"), result.font, name, imageFolder);
    result.summary = bandOf(bands, QStringLiteral("summary"), result.font, name, imageFolder);
    result.pageFooter = bandOf(bands, QStringLiteral("pageFooter"), result.font, name, imageFolder);
    return result;
}

ReportTemplate ReportTemplate::fromFile(const QString& path, const QString& imageFolder) {
    QFile file(path);
    // The path stands in for the name here, because the name is only derived below.
    if (!file.open(QIODevice::ReadOnly)) fail(path, file.errorString());
    QString name = QFileInfo(path).fileName();
    // Five characters are the length of ".json": "fatura.json" becomes "fatura", and another
    // ending stays in the name.
    if (name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) name.chop(5);
    return fromJson(file.readAll(), name, imageFolder);
}

// A file in homeFolder takes precedence over the shipped template of the same name. An empty
// homeFolder means that only the shipped ones are used.
ReportTemplate ReportTemplate::load(const QString& fileName, const QString& homeFolder) {
    if (!isPlainFileName(fileName)) fail(fileName, QStringLiteral("geçersiz şablon adı"));
    const QString local = QDir(homeFolder).filePath(fileName);
    if (!homeFolder.isEmpty() && QFileInfo::exists(local)) return fromFile(local, homeFolder);
    // homeFolder is passed on even for a shipped template, so a picture there replaces the shipped
    // picture of the same name.
    return fromFile(QStringLiteral(":/reports/") + fileName, homeFolder);
}

}  // namespace kv::reports
