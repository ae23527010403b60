#pragma once
#include "widgets/GridColumn.h"

#include <vector>

namespace kv::erp::ListColumns {

widgets::GridColumn textColumn(const QString& field, const QString& caption, int width, bool visible = true);
// Shown in the general number form, or in the format with an empty value as 0.
widgets::GridColumn numberColumn(const QString& field, const QString& caption, int width, const QString& format = QString());
widgets::GridColumn dateColumn(const QString& field, const QString& caption, int width);

// The list of the order-closing windows.
std::vector<widgets::GridColumn> closingList();

}  // namespace kv::erp::ListColumns
