/*
 * Describes grid columns as plain data for the order lists. The number and date forms start from
 * textColumn() and change only kind and format, so naming, width and visibility are decided in one
 * place.
 */
#include "ListColumns.h"

namespace kv::erp::ListColumns {

using widgets::ColumnKind;
using widgets::GridColumn;

GridColumn textColumn(const QString& field, const QString& caption, int width, bool visible) {
    GridColumn column;
    // The prefix is the object name ErpListWindow gives its grid; the field FISNO becomes
    // grdStokViewFISNO. Two columns on the same field would get the same name.
    column.name = QStringLiteral("grdStokView") + field;
    column.field = field;
    column.caption = caption;
    column.width = width;
    column.visible = visible;
    return column;
}

GridColumn numberColumn(const QString& field, const QString& caption, int width, const QString& format) {
    GridColumn column = textColumn(field, caption, width);
    column.kind = ColumnKind::Number;
    column.format = format.isEmpty() ? QStringLiteral("0.##") : format;
    // The format decides this as well: without one the column uses 0.## and an empty value stays
    // empty, with one an empty value counts as 0. In closingList() that applies to STHAR_BF alone.
    column.nullAsZero = !format.isEmpty();
    return column;
}

GridColumn dateColumn(const QString& field, const QString& caption, int width) {
    GridColumn column = textColumn(field, caption, width);
    column.kind = ColumnKind::DateTime;
    column.format = QStringLiteral("dd.mm.yyyy");
    return column;
}

// The last four columns are hidden but still part of the list. INCKEYNO, shown as "Sıra", and the
// hidden INC_KEY_NO are two different fields, so take care which one a query fills.
std::vector<GridColumn> closingList() {
    return {
        dateColumn(QStringLiteral("STHAR_TARIH"), QStringLiteral("Belge Tarihi"), 80),
        textColumn(QStringLiteral("FISNO"), QStringLiteral("Belge No"), 128),
        textColumn(QStringLiteral("SIPDURUM"), QStringLiteral("Sipariş Türü"), 60),
        textColumn(QStringLiteral("STRA_SIPKONT"), QStringLiteral("KN"), 30),
        dateColumn(QStringLiteral("STHAR_TESTAR"), QStringLiteral("Teslim Tarihi"), 80),
        textColumn(QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 120),
        textColumn(QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 220),
        numberColumn(QStringLiteral("STHAR_GCMIK"), QStringLiteral("Miktar"), 55),
        numberColumn(QStringLiteral("TESLIMMIK"), QStringLiteral("Teslim Miktar"), 55),
        numberColumn(QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), 55),
        numberColumn(QStringLiteral("STHAR_BF"), QStringLiteral("Brüt Fiyat"), 75, QStringLiteral(",0.00;-,0.00")),
        textColumn(QStringLiteral("INCKEYNO"), QStringLiteral("Sıra"), 45),
        textColumn(QStringLiteral("STHAR_NF"), QStringLiteral("Net Fiyat"), 60, false),
        textColumn(QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu"), 40, false),
        textColumn(QStringLiteral("INC_KEY_NO"), QStringLiteral("INC_KEY_NO"), 40, false),
        textColumn(QStringLiteral("STHAR_ACIKLAMA"), QStringLiteral("Cari Kod"), 80, false),
    };
}

}  // namespace kv::erp::ListColumns
