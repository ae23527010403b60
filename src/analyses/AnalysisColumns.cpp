/*
 * Builds the column descriptions of the analysis grids. Every builder starts from one base column
 * that carries name, field, caption, width and kind, then adds what its kind needs, such as a
 * number format, icons or a hint. The two footer helpers change a finished column in place and
 * hand the same one back, so they can wrap each other or be applied to a column that is already
 * stored.
 */
#include "analyses/AnalysisColumns.h"
#include "catalogue/StockStatusIcons.h"

namespace kv::analyses::columns {

using widgets::ColumnKind;
using widgets::SummaryKind;

namespace {

// Captions are read as UTF-8 because they hold Turkish letters, field names as Latin-1. Prefix
// "grd" with field "KOD" gives the name "grdKOD", while the field stays "KOD" for the data.
GridColumn base(const QString& prefix, const char* field, const char* caption, int width, ColumnKind kind)
{
    GridColumn column;
    column.name = prefix + QString::fromLatin1(field);
    column.field = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    column.kind = kind;
    return column;
}

// The stock status texts of the catalogue, as hints of the status icons.
const QHash<QString, QString>& statusTexts()
{
    // Built once, on the first hint. The lookup uses value(), so a status that is not listed gives
    // an empty hint rather than an error.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("1VAR"), QStringLiteral("Stok Var")},
        {QStringLiteral("2KRT"), QStringLiteral("Stok Kritik Miktarda")},
        {QStringLiteral("3YOL"), QStringLiteral("Stok Tedarik Sürecinde")},
        {QStringLiteral("3ARA"), QStringLiteral("Arayınız..")},
        {QStringLiteral("3MAL"), QStringLiteral("Mal Kabul Aşamasında.")},
        {QStringLiteral("4SU"), QStringLiteral("Sipariş Üzerine Getirtilir.")},
        {QStringLiteral("5YOK"), QStringLiteral("Stok Yok")},
    };
    return texts;
}

}  // namespace

GridColumn text(const QString& prefix, const char* field, const char* caption, int width)
{
    return base(prefix, field, caption, width, ColumnKind::Text);
}

GridColumn number(const QString& prefix, const char* field, const char* caption, int width, const char* format)
{
    GridColumn column = base(prefix, field, caption, width, ColumnKind::Number);
    column.format = QString::fromLatin1(format);
    column.nullAsZero = true;
    return column;
}

GridColumn date(const QString& prefix, const char* field, const char* caption, int width, const char* format)
{
    GridColumn column = base(prefix, field, caption, width, ColumnKind::DateTime);
    column.format = QString::fromLatin1(format);
    return column;
}

GridColumn picture(const QString& prefix, const char* field)
{
    // The name is fixed by "Resim" before the field is replaced: with prefix "grd" and the default
    // field the column is named "grdResim" but reads "IMG". Code that finds the column by name is
    // therefore unaffected by the choice of field.
    GridColumn column = base(prefix, "Resim", "Resim", 42, ColumnKind::Icon);
    column.field = QString::fromLatin1(field);
    column.icons = {{QStringLiteral("1"), catalogue::StockStatusIcons().picture()}};
    column.sortable = false;
    return column;
}

GridColumn stockStatus(const QString& prefix, const char* field, const char* caption)
{
    GridColumn column = base(prefix, field, caption, 70, ColumnKind::Icon);
    column.icons = catalogue::StockStatusIcons().stockStatuses();
    column.hint = [](const widgets::CellRef& cell) { return statusTexts().value(cell.value().toString()); };
    return column;
}

// Takes a reference, so the column must be a named object and not a builder's temporary result. A
// column holds one footer: a later withSum or withCount replaces it.
GridColumn& withSum(GridColumn& column, const char* format, const char* text)
{
    column.footer = {SummaryKind::Sum, QString::fromLatin1(format), QString::fromUtf8(text)};
    return column;
}

GridColumn& withCount(GridColumn& column, const char* text)
{
    column.footer = {SummaryKind::Count, QString(), QString::fromUtf8(text)};
    return column;
}

}  // namespace kv::analyses::columns
