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
};

enum class SummaryKind { None, Sum, Count };

// A footer cell under a column: the sum of the column's values or the count of rows,
// shown in `format` (Delphi notation) after `text`.
struct FooterSummary {
    SummaryKind kind = SummaryKind::None;
    QString format;
    QString text;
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
    bool editable = false;         // Check, or Text edited in place
    QStringList choices;           // editable Text: the codes offered in a list (texts give their captions)
    int maxLength = 0;             // editable Text without choices: at most this many characters (0: any)
    QVariant checkedValue = 1;
    QVariant uncheckedValue = 0;
    bool nullAsZero = false;       // Number: an empty value is shown as 0 in the format
    FooterSummary footer;
};

}  // namespace kv::widgets
