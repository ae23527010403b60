#pragma once

namespace kv {
class AppContext;
}

namespace kv::catalogue {

class SearchPage;
class StockLegend;

// The result grid of each edition: columns shown, moved, renamed or bound to other fields,
// fonts and icon sizes, and who gets "Stok Hareket" and "Excel'e Aktar". Applied once at the
// first showing after the user's column settings.
namespace ResultGridVariants {

void apply(SearchPage& page, StockLegend& legend, AppContext& context);

}  // namespace ResultGridVariants

}  // namespace kv::catalogue
