#pragma once
#include "catalogue/StockMovementBand.h"

namespace kv::catalogue {

// "Cari Bazda Stok Hareket": the movements of one product with the session's customer in the
// selected year's table; a double click opens the movement's detail window.
class TfrmStokHareket : public StockMovementWindow {
    Q_OBJECT
public:
    explicit TfrmStokHareket(AppContext& context, QWidget* parent = nullptr);

    void openDetail();

protected:
    void runQuery() override;
    void fillBand() override;

private:
    QComboBox* m_cmbCariKod = nullptr;
    QLineEdit* m_edtCariAdi = nullptr;
};

// "Stok Hareket Detay": prices, discounts and documents of one movement row.
class TFrmStokHareketDetay : public QDialog {
    Q_OBJECT
public:
    TFrmStokHareketDetay(AppContext& context, const db::ResultSet& rows, int row, QWidget* parent = nullptr);
};

}  // namespace kv::catalogue
