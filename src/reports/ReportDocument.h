#pragma once
#include "reports/ReportTemplate.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace kv::reports {

// One laid-out box of a page, in millimetres from the page's top left corner.
struct PlacedItem {
    TemplateItem::Kind kind = TemplateItem::Kind::Text;
    QRectF rect;
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    double penWidth = 0.2;
    QImage image;  // pictures
};

struct ReportPage {
    QList<PlacedItem> items;
    QStringList texts() const;
    // The first text item showing exactly this text, or null.
    const PlacedItem* findText(const QString& text) const;
};

// An entry of the preview's outline: a text and where on which page it starts.
struct OutlineEntry {
    QString text;
    int page = 0;  // from 0
    double yMm = 0;
};

// A printout laid out into pages: what preview, printer and PDF all show. The name is the
// printout's own (its template's name), proposed for the files it is saved as.
struct ReportDocument {
    QString name;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF sizeMm;
    QList<ReportPage> pages;
    QList<OutlineEntry> outline;

    QPageLayout pageLayout() const;
};

}  // namespace kv::reports
