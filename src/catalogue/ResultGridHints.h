#pragma once
#include "db/ResultSet.h"
#include "widgets/GridCell.h"
#include <QString>
#include <array>
#include <functional>

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

// The cell hints of the result grid. Hints that read the database (supply details,
// supplier stock, note) ask anew every time the hint shows.
class ResultGridHints {
public:
    ResultGridHints(AppContext& context, const widgets::DataGrid& grid);

    // The current caption of the legend label lblStokDurumInfoArayiniz (hint of "3ARA").
    std::function<QString()> arayinizCaption;

    QString firstStatus(const widgets::CellRef& cell) const;
    QString purchaseMarker(const widgets::CellRef& cell) const;
    QString substitute(const widgets::CellRef& cell) const;
    QString campaign(const widgets::CellRef& cell) const;
    QString complement(const widgets::CellRef& cell) const;
    QString supplierStock(const widgets::CellRef& cell) const;
    QString note(const widgets::CellRef& cell) const;
    QString sellingPrice(const widgets::CellRef& cell) const;
    QString discountChain(const widgets::CellRef& cell) const;

    // SupplyDetailsHint: incoming supplier orders and, for a representative, open customer orders.
    QString SupplyDetailsHint(const QString& stokKodu) const;
    // "İskonto : %10+5+3+2" and the two net prices, from the seven rates in their order.
    static QString discountChainText(const std::array<double, 7>& rates, double net, double vatNet);

    static inline const QString ThirdStatusHint = QStringLiteral("Temin süresi minumum 15 gündür");

private:
    bool isRepresentative() const;
    bool isEdition(const QString& edition) const;
    db::ResultSet openOrders(const QString& head, const QString& kind, const QString& stokKodu) const;
    QString incomingSupplierOrders(const QString& stokKodu) const;
    QString openCustomerOrders(const QString& stokKodu) const;
    QString firstColumnOfProcedure(const QString& statement, const QString& stokKodu, bool withRepFlag) const;
    double valueOfColumn(const widgets::CellRef& cell, const QString& columnName) const;

    AppContext& m_context;
    const widgets::DataGrid& m_grid;
};

}  // namespace kv::catalogue
