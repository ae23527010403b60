#pragma once
#include "widgets/GridColumn.h"
#include <vector>

namespace kv::widgets { class DataGrid; }

namespace kv::catalogue {

class ResultGridHints;
class StockStatusIcons;

// The columns of the result grid grdAramaView in their order, all hidden except
// "Alım / Sepet" until the column settings show them.
namespace ResultGridColumns {

inline constexpr auto NumberFormat = ",0.;-,0.";
inline constexpr auto PriceFormat = ",0.00;-,0.00";
inline constexpr auto MoneyFormat = ",0.00 TL;-,0.00 TL";
inline constexpr int ListPictureWidth = 42;
inline constexpr int CataloguePictureWidth = 200;

// The three money columns that share one money format.
const QStringList& moneyColumns();

std::vector<widgets::GridColumn> build(const StockStatusIcons& icons, const ResultGridHints& hints);

// The picture column: the picture marker of IMG (list view) or the picture STOK_IMG itself.
void bindPicture(widgets::DataGrid& grid, const StockStatusIcons& icons, bool catalogueView);
// The substitute marker: told apart by stock (two icons) or one icon for both.
void bindSubstituteIcons(widgets::DataGrid& grid, const StockStatusIcons& icons, bool byStock);
// The balance colours of the catalogue: above zero light green with black text, else red with white.
widgets::CellStyler balanceStyle(const QString& field);

}  // namespace ResultGridColumns

}  // namespace kv::catalogue
