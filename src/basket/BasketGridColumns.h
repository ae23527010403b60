#pragma once
#include "widgets/GridColumn.h"
#include <functional>
#include <vector>

namespace kv {
class TProperties;
struct TProgramUser;
namespace widgets { class DataGrid; }
namespace catalogue {
class ResultGridHints;
class StockStatusIcons;
struct KolonAyarValues;
}  // namespace catalogue
}  // namespace kv

namespace kv::basket {

// The columns of the basket grid grdSepetView in their order, with the catalogue's stock
// icons and hints.
namespace BasketGridColumns {

inline constexpr auto PriceFormat = ",0.00;-,0.00";
inline constexpr auto UnitPriceFormat = ",0.000;-,0.000";
inline constexpr auto QuantitySumFormat = "#,##0.";

// customerSession tells, at hint time, whether the session is a customer's ("H").
std::vector<widgets::GridColumn> build(const catalogue::StockStatusIcons& icons,
                                       const catalogue::ResultGridHints& hints,
                                       std::function<bool()> customerSession);

// Hint of a stock-status cell: the status text in a customer session, else the product's
// supply details; the row names the product in stok_kodu.
widgets::CellHint statusHint(const catalogue::ResultGridHints& hints, std::function<bool()> customerSession);

// Location captions, discount names and the representative-only columns, once per session.
void applySession(widgets::DataGrid& grid, const TProperties& properties, const TProgramUser& user);

// The columns that follow the catalogue's column settings (the settings that govern the
// basket's columns too).
void applyColumnSettings(widgets::DataGrid& grid, const catalogue::KolonAyarValues& values);

// Per-edition fields, captions and visibility, after the column settings.
void applyEdition(widgets::DataGrid& grid, const TProperties& properties, const TProgramUser& user);

// Editions whose second (and third) balance columns follow the catalogue's balance column.
void followCatalogueBalance(widgets::DataGrid& grid, const TProperties& properties, const TProgramUser& user,
                            bool catalogueBalanceShown);

}  // namespace BasketGridColumns

}  // namespace kv::basket
