#pragma once
#include "widgets/GridColumn.h"

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

class QPushButton;
class QWidget;

namespace kv::orders {

// A column of the balance lists as the windows declare them.
widgets::GridColumn listColumn(const char* name, const char* field, const char* caption, int width,
                               widgets::ColumnKind kind = widgets::ColumnKind::Text, const char* format = "");
// A quantity resp. amount column summed in the footer.
widgets::GridColumn summedColumn(const char* name, const char* field, const char* caption, int width, const char* format,
                                 const char* footerFormat);
// The operation column: "IPTAL" / "SEVK" shown as "İptal Et" / "Sevk Et".
widgets::GridColumn islemColumn(const char* name, const char* field, int width);
// A read-only list in the program's grid look.
widgets::DataGrid* listGrid(AppContext& context, const char* name, QWidget* parent);
QPushButton* namedButton(const char* name, const char* caption, QWidget* parent);
// The texts of an order's SEVKTIPI in the office's order windows: "NORMAL SEVKİYAT",
// "ACİL SEVKİYAT" and the two balance-tracking choices.
QHash<QString, QString> sevkTipiTexts();

}  // namespace kv::orders
