/*
 * Answers questions about a finished printout without changing it: which texts its pages show, and
 * what paper it needs. The margins are zero because item positions already count from the paper's
 * corner.
 */
#include "ReportDocument.h"

namespace kv::reports {

QStringList ReportPage::texts() const {
    QStringList result;
    for (const PlacedItem& item : items)
        if (item.kind == TemplateItem::Kind::Text) result.append(item.text);
    return result;
}

const PlacedItem* ReportPage::findText(const QString& text) const {
    for (const PlacedItem& item : items)
        if (item.kind == TemplateItem::Kind::Text && item.text == text) return &item;
    return nullptr;
}

QPageLayout ReportDocument::pageLayout() const {
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace kv::reports
