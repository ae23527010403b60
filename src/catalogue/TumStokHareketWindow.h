#pragma once
#include "catalogue/StockMovementBand.h"

namespace kv::catalogue {

// "Stok Hareket": every movement of one product in the selected year (ap_GetStokHareket),
// incoming rows red, outgoing rows green, with the totals in and out and the balance.
class TfrmTumStokHareket : public StockMovementWindow {
    Q_OBJECT
public:
    explicit TfrmTumStokHareket(AppContext& context, QWidget* parent = nullptr);

protected:
    void runQuery() override;
};

}  // namespace kv::catalogue
