/*
 * Reads a printout template from JSON into page settings and bands, and finds the file it comes
 * from. Reading is lenient about absent or wrongly typed settings, which take a default, but
 * malformed JSON, an unsupported paper size and an unclosed bracket raise a ReportError. Fonts are
 * inherited: an item starts from the template's font, which starts from the built-in one, so the
 * template's font is read before the bands. Texts are split into literals and names here, once,
 * and the names are looked up only when the printout is laid out.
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
        // This test comes before the search for a closing bracket, so "[[x]" yields the literal
        // "[x]" and no name. A "]" outside a name is ordinary text.
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u']', i);
        if (close < 0) fail(templateName, QStringLiteral("kapanmayan [ : %1").arg(text));
        // The literal collected so far goes in first, which keeps the parts in reading order. "No
        // [ Sira ]" gives the literal "No " and then the name "Sira", trimmed of its blanks.
        if (!literal.isEmpty()) parts.append({false, literal});
        literal.clear();
        parts.append({true, text.mid(i + 1, close - i - 1).trimmed()});
        // Continues at the closing bracket, and the loop's own step moves past it.
        i = close;
    }
    if (!literal.isEmpty()) parts.append({false, literal});
    return parts;
}

// Each property falls back on its own: an item that only sets "bold" keeps the family, size and
// slant of the base font.
FontSpec fontOf(const QJsonObject& json, const FontSpec& base) {
    FontSpec font = base;
    font.family = json.value(QStringLiteral("family")).toString(base.family);
    font.pointSize = json.value(QStringLiteral("size")).toDouble(base.pointSize);
    font.bold = json.value(QStringLiteral("bold")).toBool(base.bold);
    font.italic = json.value(QStringLiteral("italic")).toBool(base.italic);
    return font;
}

// An unknown word counts as the default, left or vertically centred, and raises no error.
Qt::Alignment alignmentOf(const QJsonObject& json) {
    const QString horizontal = json.value(QStringLiteral("align")).toString(QStringLiteral("left"));
    const QString vertical = json.value(QStringLiteral("valign")).toString(QStringLiteral("center"));
    Qt::Alignment align = horizontal == u"right"    ? Qt::AlignRight
                          : horizontal == u"center" ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    align |= vertical == u"top" ? Qt::AlignTop : vertical == u"bottom" ? Qt::AlignBottom : Qt::AlignVCenter;
    return align;
}

TemplateItem itemOf(const QJsonObject& json, const FontSpec& baseFont, const QString& templateName) {
    TemplateItem item;
    const QString kind = json.value(QStringLiteral("kind")).toString(QStringLiteral("text"));
    item.kind = kind == u"line" ? TemplateItem::Kind::Line
                : kind == u"frame" ? TemplateItem::Kind::Frame
                                   : TemplateItem::Kind::Text;
    // A missing coordinate or size reads as 0.
    item.rect = QRectF(json.value(QStringLiteral("x")).toDouble(), json.value(QStringLiteral("y")).toDouble(),
                       json.value(QStringLiteral("w")).toDouble(), json.value(QStringLiteral("h")).toDouble());
    // Runs for lines and frames too, so an unclosed bracket in their text also makes the template
    // unreadable.
    item.parts = partsOf(json.value(QStringLiteral("text")).toString(), templateName);
    item.format = ValueFormat(json.value(QStringLiteral("format")).toString());
    item.font = fontOf(json.value(QStringLiteral("font")).toObject(), baseFont);
    item.align = alignmentOf(json);
    item.wrap = json.value(QStringLiteral("wrap")).toBool(false);
    item.penWidth = json.value(QStringLiteral("pen")).toDouble(0.2);
    return item;
}

TemplateBand bandOf(const QJsonObject& bands, const QString& key, const FontSpec& baseFont,
                    const QString& templateName) {
    // A band missing from the template reads as an empty object: height 0 and no items, which the
    // layout skips. Leaving out a title or summary is therefore allowed.
    const QJsonObject json = bands.value(key).toObject();
    TemplateBand band;
    band.height = json.value(QStringLiteral("height")).toDouble();
    band.stretch = json.value(QStringLiteral("stretch")).toBool(false);
    for (const QJsonValue& item : json.value(QStringLiteral("items")).toArray())
        band.items.append(itemOf(item.toObject(), baseFont, templateName));
    return band;
}

QMarginsF marginsOf(const QJsonValue& json, const QMarginsF& fallback) {
    const QJsonArray values = json.toArray();
    // The order is left, top, right, bottom. With any other number of entries the whole list is
    // dropped for the fallback; an entry that is not a number counts as 0.
    if (values.size() != 4) return fallback;
    return {values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble()};
}

}  // namespace

QSizeF ReportTemplate::pageSizeMm() const {
    // The size is looked up upright and turned for landscape: A4 is 210 by 297 mm, or 297 by 210
    // mm when turned. The layout takes the page height from here to find where rows must stop.
    const QSizeF portrait = QPageSize(pageSize).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

ReportTemplate ReportTemplate::fromJson(const QByteArray& json, const QString& name) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Covers both text that does not parse and valid JSON whose top level is, for instance, an
    // array.
    if (!document.isObject()) fail(name, error.errorString());
    const QJsonObject root = document.object();

    ReportTemplate result;
    result.name = name;
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    const QString size = page.value(QStringLiteral("size")).toString(QStringLiteral("A4"));
    // Checked strictly, so that a misspelt size is reported and does not quietly print on A4.
    // Leaving the size out does mean A4.
    if (size != u"A4" && size != u"A5") fail(name, QStringLiteral("sayfa boyutu A4 ya da A5 olmalı: %1").arg(size));
    result.pageSize = size == u"A5" ? QPageSize::A5 : QPageSize::A4;
    result.orientation = page.value(QStringLiteral("orientation")).toString() == u"landscape"
                             ? QPageLayout::Landscape
                             : QPageLayout::Portrait;
    result.margins = marginsOf(page.value(QStringLiteral("margins")), result.margins);
    result.font = fontOf(root.value(QStringLiteral("font")).toObject(), result.font);

    const QJsonObject bands = root.value(QStringLiteral("bands")).toObject();
    result.title = bandOf(bands, QStringLiteral("title"), result.font, name);
    result.pageHeader = bandOf(bands, QStringLiteral("pageHeader"), result.font, name);
    result.columnHeader = bandOf(bands, QStringLiteral("columnHeader"), result.font, name);
    result.row = bandOf(bands, QStringLiteral("row"), result.font, name);
    result.summary = bandOf(bands, QStringLiteral("summary"), result.font, name);
    result.pageFooter = bandOf(bands, QStringLiteral("pageFooter"), result.font, name);
    return result;
}

ReportTemplate ReportTemplate::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(path, file.errorString());
    // The file name without its folder becomes the template's name, which later appears in error
    // messages and is passed on to the document.
    return fromJson(file.readAll(), QFileInfo(path).fileName());
}

ReportTemplate ReportTemplate::load(const QString& fileName, const QString& homeFolder) {
    // Only a plain file name is looked up, so a name can never reach outside the two folders.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName.startsWith(u'.'))
        fail(fileName, QStringLiteral("geçersiz şablon adı"));
    const QString local = QDir(homeFolder).filePath(fileName);
    // An empty home folder must skip this lookup, because the path would then be relative and
    // could match a file in the working directory. A home file that exists but cannot be read or
    // parsed raises an error; the built-in template does not replace it.
    if (!homeFolder.isEmpty() && QFileInfo::exists(local)) return fromFile(local);
    return fromFile(QStringLiteral(":/reports/") + fileName);
}

}  // namespace kv::reports
