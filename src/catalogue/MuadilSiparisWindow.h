#pragma once
#include "catalogue/SearchPage.h"
#include <QDialog>
#include <functional>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

// The substitute window "Muadil": the products of one substitute group with the customer's
// prices and stock, a quantity per row and an add button that puts that quantity into the
// basket (a whole multiple of the row's minimum order, at least 1) and closes the window.
class TfrmMuadilSiparis : public QDialog {
    Q_OBJECT
public:
    // addToBasket writes one basket line (product code, quantity).
    using BasketWriter = std::function<void(const QString& stokKodu, double miktar)>;
    // The all-movements window for a product (code, name).
    using MovementOpener = std::function<void(const QString& stokKodu, const QString& stokAdi)>;

    TfrmMuadilSiparis(AppContext& context, BasketWriter addToBasket, QWidget* parent = nullptr);

    // Set by the opener before showing.
    QString fMuadilID;
    StockColumnsShown shown;
    bool movementsVisible = false;  // the result grid's "Stok Hareket" item
    MovementOpener openMovements;
    std::function<void(const QString& stokKodu, const QString& stokAdi)> openPicture;

    widgets::DataGrid& grid() const { return *m_grid; }
    // The add button of a row; true when the line went into the basket.
    bool addRow(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildGrid();
    void loadRows();

    AppContext& m_context;
    BasketWriter m_addToBasket;
    widgets::DataGrid* m_grid = nullptr;
    QAction* m_movements = nullptr;
    bool m_loaded = false;
};

}  // namespace kv::catalogue
