#pragma once
#include "widgets/DataGrid.h"

namespace kv {
class AppContext;
}

namespace kv::finance {

// A read-only list of the finance pages: the shared grid look, whole-row focus, footer when
// asked, and the "Excel'e Aktar" popup item named menuItem.
widgets::DataGrid* makeFinanceGrid(AppContext& context, const QString& objectName,
                                   std::vector<widgets::GridColumn> columns, const QString& menuName,
                                   const QString& menuItem, QWidget* parent, bool footer = false);

// A column of amounts in ",0.00;-,0.00".
widgets::GridColumn moneyColumn(const QString& name, const QString& field, const QString& caption, int width = 100);
widgets::GridColumn dateColumn(const QString& name, const QString& field, const QString& caption, int width = 80);

}  // namespace kv::finance
