#pragma once
#include "db/ResultSet.h"

#include <QColor>
#include <QHash>
#include <functional>
#include <optional>

namespace kv::widgets {

// One cell as a hint or style callback sees it: the row of the result and the field the
// column is bound to (resultColumn is -1 when the result has no such field, or for a whole row).
struct CellRef {
    const db::ResultSet& rows;
    int row;
    int resultColumn;
    QString field;

    QVariant value() const { return resultColumn >= 0 ? rows.at(row, resultColumn) : QVariant(); }
    // Another field of the same row; an empty value when the result has no such field.
    QVariant valueOf(const QString& name) const
    {
        const int column = rows.columnIndex(name);
        return column >= 0 ? rows.at(row, column) : QVariant();
    }
};

// What a style callback asks for; anything left unset keeps the grid's normal look.
struct CellStyle {
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    std::optional<bool> bold;
    std::optional<int> pixelSize;  // font size of the cell's text
    bool campaign = false;  // paint with the shared campaign row colour

    static CellStyle campaignRow()
    {
        CellStyle style;
        style.campaign = true;
        return style;
    }
    static CellStyle colours(const QColor& background, const QColor& foreground)
    {
        CellStyle style;
        style.background = background;
        style.foreground = foreground;
        return style;
    }
};

using CellHint = std::function<QString(const CellRef&)>;
using CellStyler = std::function<CellStyle(const CellRef&)>;

// A hint taken from a table of codes (the cell's value as text), empty for other values.
inline CellHint hintByCode(QHash<QString, QString> hints)
{
    return [hints = std::move(hints)](const CellRef& cell) {
        return hints.value(cell.value().toString().trimmed());
    };
}

}  // namespace kv::widgets
