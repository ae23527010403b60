#pragma once
#include "catalogue/SearchPage.h"
#include <QObject>
#include <functional>

namespace kv {
class AppContext;
class TfrmListeMain;
}  // namespace kv

namespace kv::catalogue {

// The catalogue's side windows and who opens them: the substitute, complement, movement and
// supplier windows from the search page's row actions, and the maintenance windows from the
// buttons of the sales-support "İşlemler" page.
class CatalogueExtras : public QObject {
    Q_OBJECT
public:
    CatalogueExtras(AppContext& context, TfrmListeMain& shell, SearchPage& search);

    // Writes one basket line (product, quantity); given by the basket.
    std::function<void(const QString& stokKodu, double miktar)> addToBasket;

    void openSubstitutes(const QString& muadilKod, const StockColumnsShown& shown);
    void openComplements(const QString& stokKodu);
    void openCustomerMovements(const QString& stokKodu, const QString& stokAdi);
    void openAllMovements(const QString& stokKodu, const QString& stokAdi);
    void openSupplierList();
    void openSubstituteMaintenance();
    void openComplementMaintenance();
    void openRobot();

private:
    void connectSearchPage();
    void addMaintenanceButtons();
    QString currentName() const;

    AppContext& m_context;
    TfrmListeMain& m_shell;
    SearchPage& m_search;
};

}  // namespace kv::catalogue
