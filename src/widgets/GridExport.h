#pragma once
#include "db/ResultSet.h"

#include <QString>

class QAction;

namespace kv {
class Dialogs;
}

namespace kv::widgets {

class DataGrid;
class MasterDetailGrid;

// "Excel'e Aktar": a list saved as an XLSX workbook, every row of its result (not only the
// rows on screen), cells in their own types: numbers with the column's number format, dates
// as Excel dates, Booleans as TRUE/FALSE, text as text. The written name always ends in
// ".xlsx" (report.xls -> report.xlsx), since the content is XLSX. A file that cannot be
// written throws std::runtime_error naming it, for the program's error handling.
namespace GridExport {

inline constexpr auto MenuCaption = "Excel'e Aktar";
inline constexpr auto FileFilter = "Excel  (*.xls)|*.xls";

// Asks for the file with the save dialog, then writes the grid's shown columns (captions as
// the header, in their order) and all its rows in the grid's order. Gives the written file
// name, empty when the dialog was cancelled (nothing is written then).
QString SaveToExcel(const DataGrid& grid, Dialogs& dialogs);

// The same for a two-level grid with every level expanded: each master row followed by the
// detail captions and its detail rows, one column in.
QString SaveToExcel(const MasterDetailGrid& levels, Dialogs& dialogs);

// Writes every field of the result (field names as the header, hidden or not), all rows, in
// the older Excel format (XLS) with the extension ".xls". Gives the written file name.
QString ExportViewToExcel(const db::ResultSet& data, const QString& fileName);

// Adds the "Excel'e Aktar" item, named menuItemName, to the grid's context menu; it runs
// SaveToExcel on the grid. The dialogs must outlive the grid. The caller shows or hides it.
QAction* attachMenuItem(DataGrid& grid, Dialogs& dialogs, const QString& menuItemName);
// The item on both levels of a two-level grid, exporting every level.
QAction* attachMenuItem(MasterDetailGrid& levels, Dialogs& dialogs, const QString& menuItemName);

}  // namespace GridExport

}  // namespace kv::widgets
