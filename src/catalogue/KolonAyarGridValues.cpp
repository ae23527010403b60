/*
 * Turns the stored column settings into visible and hidden grid columns. GetGridValues reads the
 * record afresh, applies it to the catalogue grid, and then passes the result on to the attached
 * panel, the shell and the receivers in that order. Two tables of knowledge meet here:
 * governedColumns pairs one setting with one column, while stock status and points have rules of
 * their own in code. The panel and the shell are optional and are skipped until attached.
 */
#include "catalogue/KolonAyarGridValues.h"
#include "app/AppContext.h"
#include "app/TfrmListeMain.h"
#include "catalogue/ProductDetailPanel.h"
#include "widgets/DataGrid.h"

namespace kv::catalogue {

namespace {

// Pairs a setting's column name in the user's record with the grid column it shows or hides. A
// setting that is missing from the table below has no effect on the grid unless code handles it,
// as applyStockStatus does for kl_stok_durumu.
struct GovernedColumn {
    const char* setting;
    const char* column;
};

// The catalogue columns each setting governs; the stock-status columns follow below.
constexpr GovernedColumn governedColumns[] = {
    {"kl_resim", "grdAramaViewResim"},
    {"kl_stok_kodu", "grdAramaViewstokkodu"},
    {"kl_stok_adi", "grdAramaViewStokAdi"},
    {"kl_marka", "grdAramaViewMarka"},
    {"kl_arac", "grdAramaViewArac"},
    {"kl_TedarikciDurum", "grdAramaViewFabrikaStok"},
    {"kl_birim", "grdAramaViewBirim"},
    {"kl_min_siparisadet", "grdAramaViewMinSipAdet"},
    {"kl_bakiye", "grdAramaViewBakiye"},
    {"kl_liste_fiyati", "grdAramaViewListeFiyati"},
    {"kl_ureticikodu", "grdAramaViewUreticiKodu"},
    {"kl_stoknot", "grdAramaViewStokNot"},
    {"kl_isk1", "grdAramaViewIsk1"},
    {"kl_isk2", "grdAramaViewIsk2"},
    {"kl_isk3", "grdAramaViewIsk3"},
    {"kl_isk4", "grdAramaViewIsk4"},
    {"kl_isk5", "grdAramaViewIsk5"},
    {"kl_isk6", "grdAramaViewIsk6"},
    {"kl_isk7", "grdAramaViewIsk7"},
    {"kl_net_maliyet", "grdAramaViewNetMaliyet"},
    {"kl_kdv_dahil_net_maliyet", "grdAramaViewKDVDahilMaliyet"},
    {"kl_sizin_fiyatiniz", "grdAramaViewSizinFiat"},
    {"kl_muadil", "grdAramaViewmuadil"},
    {"kl_tamamlayici", "grdAramaViewtamamlayici"},
    {"kl_kampanya_fiyati", "grdAramaViewKampanyaFiyati"},
    {"kl_rafkodu", "grdAramaViewRafKodu"},
    {"kl_kampanya", "grdAramaViewKampanya"},
    {"kl_dovizfiat", "grdAramaViewDovizFiat"},
    {"kl_doviztipi", "grdAramaViewDovizTipi"},
    {"KL_KOLIADEDI", "grdAramaViewKoliAdet"},
};

// Leaves out columns the grid lacks, which lets one table serve grids with different column sets.
void showIfPresent(widgets::DataGrid& grid, const QString& column, bool visible)
{
    if (grid.hasColumn(column))
        grid.setColumnVisible(column, visible);
}

// The first status column shows with the setting, the second from two stock locations on,
// the third with exactly three.
void applyStockStatus(const KolonAyarValues& values, const TProperties& properties, widgets::DataGrid& grid)
{
    // With the setting on, StokDurum 1 shows one column, 2 shows two and 3 shows all three; with
    // the setting off, all of them are hidden whatever StokDurum says.
    const bool shown = values.shows(QStringLiteral("kl_stok_durumu"));
    showIfPresent(grid, QStringLiteral("grdAramaViewStokDurumu"), shown);
    showIfPresent(grid, QStringLiteral("grdAramaViewStokDurumu1"), shown && properties.StokDurum >= 2);
    showIfPresent(grid, QStringLiteral("grdAramaViewStokDurumu2"), shown && properties.StokDurum == 3);
}

}  // namespace

KolonAyarGridValues::KolonAyarGridValues(AppContext& context, widgets::DataGrid& catalogueGrid)
    : m_context(context), m_grid(catalogueGrid)
{
}

// Only the address is kept, here and in attachShell, so the attached object must outlive the last
// GetGridValues call.
void KolonAyarGridValues::attachDetailPanel(ProductDetailPanel& panel) { m_panel = &panel; }

void KolonAyarGridValues::attachShell(TfrmListeMain& shell) { m_shell = &shell; }

// Receivers run in the order they were added and cannot be removed, so whatever they capture must
// stay alive as long as GetGridValues may be called.
void KolonAyarGridValues::addReceiver(Receiver receiver) { m_receivers.push_back(std::move(receiver)); }

void KolonAyarGridValues::applyToCatalogueGrid(const KolonAyarValues& values, const TProperties& properties,
                                               widgets::DataGrid& grid)
{
    // The selling-price column carries the user's own title. When the record is missing the title
    // is empty, and the column is hidden by the loop below.
    if (grid.hasColumn(QStringLiteral("grdAramaViewSizinFiat")))
        grid.setColumnCaption(QStringLiteral("grdAramaViewSizinFiat"), values.baslik);
    for (const GovernedColumn& governed : governedColumns)
        showIfPresent(grid, QString::fromLatin1(governed.column), values.shows(QString::fromLatin1(governed.setting)));
    applyStockStatus(values, properties, grid);
    // The points columns follow the session's properties alone; no user setting shows or hides
    // them, so they can stay visible even when the record is missing.
    showIfPresent(grid, QStringLiteral("grdAramaViewPuan"), properties.PuanUygulamasi);
    showIfPresent(grid, QStringLiteral("grdAramaViewPuanDeger"), properties.PuanDeger);
}

void KolonAyarGridValues::GetGridValues()
{
    // Read on every call, so a save in the settings window takes effect as soon as this runs.
    const KolonAyarValues values = KolonAyarValues::read(m_context);
    applyToCatalogueGrid(values, *m_context.properties, m_grid);
    // Must come after the grid has been updated, since the panel is given the grid itself and not
    // the values.
    if (m_panel)
        m_panel->followColumns(m_grid);
    if (m_shell)
        m_shell->setComponentVisible(QStringLiteral("tabPuan"), m_context.properties->PuanUygulamasi);
    for (const Receiver& receiver : m_receivers)
        receiver(values);
}

}  // namespace kv::catalogue
