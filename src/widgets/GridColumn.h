#pragma once
#include "widgets/GridCell.h"

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kv::widgets {

enum class ColumnKind {
    Text,      // the value as text (numbers in the general form, Turkish decimal comma)
    Number,    // Delphi number format in `format`
    DateTime,  // Delphi date-time mask in `format` ("c" when empty)
    Icon,      // icons[code of the value], no text
    Check,     // check box; editable when `editable`
    Picture,   // image bytes of the field (JPEG, PNG) drawn to fit the cell
    Button,    // a push button in every row (buttonIcon, or the caption's text); clicks are reported
};

enum class SummaryKind { None, Sum, Count };

// A footer cell under a column: the sum of the column's values or the count of rows,
// shown in `format` (Delphi notation) after `text`.
struct FooterSummary {
    SummaryKind kind = SummaryKind::None;
    QString format;
    QString text;
    QString field;  // Sum of this field instead of the column's own (e.g. a balance under a text column)
};

// One column of a data grid, as the windows declare their grids in tables.
struct GridColumn {
    QString name;     // the column's component name, e.g. "grdv_Spt_Miktar"
    QString field;    // result column it shows (case-insensitive)
    QString caption;
    int width = 64;
    ColumnKind kind = ColumnKind::Text;
    QString format;
    Qt::Alignment alignment = {};  // empty: numbers right, icons and check boxes centred, text left
    bool visible = true;
    QString headerHint;
    QHash<QString, QIcon> icons;   // Icon: code -> icon; codes without an icon show nothing
    QHash<QString, QString> texts; // Text: code -> text shown instead of the value
    CellHint hint;
    CellStyler style;
    bool cost = false;             // shared cost-column colour, bold
    bool editable = false;         // Check, Text and Number (a spin box from minimum to maximum)
    double minimum = 0;
    double maximum = 999999;
    bool ellipsis = false;         // the cell editor carries a "..." button, reported as ellipsisClicked
    QStringList choices;           // editable Text: the codes offered in a list (texts give their captions)
    int maxLength = 0;             // editable Text: at most this many characters (0: any)
    // Unbound value worked out per row (a looked-up name); shown as Text, never edited.
    std::function<QVariant(const CellRef&)> calculated;
    QIcon buttonIcon;
    bool noBoxForNull = false;     // Check: a NULL value shows no box and cannot be checked
    QVariant checkedValue = 1;
    QVariant uncheckedValue = 0;
    bool nullAsZero = false;       // Number: an empty value is shown as 0 in the format
    bool sortable = true;          // in a sortable grid, a header click sorts by this column
    bool fitContent = false;       // widened (never narrowed) to its widest value when rows arrive
    QIcon headerIcon;              // drawn in the header beside (or instead of) the caption
    FooterSummary footer;
};

// A column as the windows declare it in their tables: component name, result field, caption
// (UTF-8), width, kind and format.
GridColumn gridColumn(const char* name, const char* field, const char* caption, int width,
                      ColumnKind kind = ColumnKind::Text, const char* format = "");

}  // namespace kv::widgets
