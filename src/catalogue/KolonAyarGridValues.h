#pragma once
#include "catalogue/KolonAyarValues.h"
#include <functional>
#include <vector>

namespace kv {
class AppContext;
class TfrmListeMain;
class TProperties;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

class ProductDetailPanel;

// GetGridValues: reads the current user's column settings and applies them to the
// catalogue grid, the product detail panel, the points page of the main window and every
// other receiver (the basket and order-balance grids apply their own columns).
class KolonAyarGridValues {
public:
    using Receiver = std::function<void(const KolonAyarValues&)>;

    KolonAyarGridValues(AppContext& context, widgets::DataGrid& catalogueGrid);

    void attachDetailPanel(ProductDetailPanel& panel);
    void attachShell(TfrmListeMain& shell);
    void addReceiver(Receiver receiver);

    void GetGridValues();

    // Captions and visibility of the catalogue grid's columns; columns the grid does not
    // have are left out, so any grid with some of these columns can take the settings.
    static void applyToCatalogueGrid(const KolonAyarValues& values, const TProperties& properties,
                                     widgets::DataGrid& grid);

private:
    AppContext& m_context;
    widgets::DataGrid& m_grid;
    ProductDetailPanel* m_panel = nullptr;
    TfrmListeMain* m_shell = nullptr;
    std::vector<Receiver> m_receivers;
};

}  // namespace kv::catalogue
