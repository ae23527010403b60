/*
 * Fills a column from the literals of a declaration table; only the caption is read as UTF-8, and
 * settings without a parameter keep their defaults.
 */
#include "widgets/GridColumn.h"

namespace kv::widgets {

GridColumn gridColumn(const char* name, const char* field, const char* caption, int width, ColumnKind kind,
                      const char* format)
{
    GridColumn column;
    column.name = QString::fromLatin1(name);
    column.field = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    column.kind = kind;
    column.format = QString::fromLatin1(format);
    return column;
}

}  // namespace kv::widgets
