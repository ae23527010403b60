#pragma once
#include "widgets/GridColumn.h"
#include <vector>

namespace kv::analyses::columns {

using widgets::GridColumn;

// Amounts ",0.00;-,0.00" and quantities ",0.;-,0." unless a page says otherwise.
inline constexpr auto Amount = ",0.00;-,0.00";
inline constexpr auto Quantity = ",0.;-,0.";
// Discount rates keep their decimals: 12.5 shows "12,5", 10 shows "10".
inline constexpr auto Discount = ",0.##;-,0.##";

// A column named prefix + field.
GridColumn text(const QString& prefix, const char* field, const char* caption, int width = 100);
GridColumn number(const QString& prefix, const char* field, const char* caption, int width = 90,
                  const char* format = Amount);
GridColumn date(const QString& prefix, const char* field, const char* caption, int width = 100,
                const char* format = "dd.mm.yyyy");
// The picture marker ("1": the product has pictures) and the stock status icon.
GridColumn picture(const QString& prefix, const char* field = "IMG");
GridColumn stockStatus(const QString& prefix, const char* field, const char* caption);

GridColumn& withSum(GridColumn& column, const char* format, const char* text = "");
GridColumn& withCount(GridColumn& column, const char* text = "");

}  // namespace kv::analyses::columns
