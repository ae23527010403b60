#pragma once
#include "reports/ValueFormat.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

namespace kv::reports {

struct FontSpec {
    QString family;
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
};

// One piece of text of a template: literal text or a [Name] to be filled from the data.
struct TextPart {
    bool isName = false;
    QString text;
};

// A box of a band, positioned in millimetres from the band's top left corner.
struct TemplateItem {
    enum class Kind { Text, Line, Frame, Image };
    Kind kind = Kind::Text;
    QRectF rect;
    QList<TextPart> parts;
    ValueFormat format;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    double penWidth = 0.2;  // millimetres, lines and frames
    QString source;         // images: the picture's file name
    QImage image;           // images: the picture, read with the template
};

// A horizontal strip of the printout. A stretching band grows to fit its wrapped texts.
struct TemplateBand {
    double height = 0;
    bool stretch = false;
    QList<TemplateItem> items;
    QList<TextPart> outline;  // the band's entry in the preview's outline; none when empty
    bool isEmpty() const { return height <= 0 && items.isEmpty(); }
};

// A printout's layout: page, default font and its bands. Printed on every page: the page
// header, column heads and page footer; on the first page only: the title; once per row: the
// row band; after the last row: the summary.
struct ReportTemplate {
    QString name;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};  // millimetres
    FontSpec font{QStringLiteral("DejaVu Sans"), 9};

    TemplateBand title;
    TemplateBand pageHeader;
    TemplateBand columnHeader;
    TemplateBand row;
    TemplateBand summary;
    TemplateBand pageFooter;

    QSizeF pageSizeMm() const;

    // The template file of that name: the one in the home folder when it has one, otherwise
    // the one shipped with the program (the resource folder :/reports). Its pictures are read
    // the same way: the home folder's file of that name, else the shipped one. The template's
    // name is the file name without ".json".
    static ReportTemplate load(const QString& fileName, const QString& homeFolder);
    static ReportTemplate fromFile(const QString& path, const QString& imageFolder = QString());
    // Pictures are looked up in imageFolder (when given), then under :/reports.
    static ReportTemplate fromJson(const QByteArray& json, const QString& name, const QString& imageFolder = QString());
};

}  // namespace kv::reports
