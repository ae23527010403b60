#pragma once
#include <QGroupBox>
#include <QHash>

class QLabel;
class QLineEdit;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

class ProductDetailInfoMemo;

// The detail panel "Ürün Bilgileri (F12)" under the result list: list price, the seven
// discount rates, net cost and VAT-inclusive net cost of the list's focused row, and the
// product's information text. Each discount follows the visibility of its catalogue column.
class ProductDetailPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ProductDetailPanel(AppContext& context, QWidget* parent = nullptr);

    // Follows the focused row of the list from now on.
    void attach(widgets::DataGrid& list);
    // The discount labels take the discount names of the server settings.
    void setDiscountCaptions();
    // Each discount shows with its column grdAramaViewIsk1..7 of the grid; a group of
    // discounts 1 to 3 or 4 to 6 with none of them shown disappears.
    void followColumns(const widgets::DataGrid& grid);
    // Shows the values and the information text of the focused row, nothing without one.
    void showFocusedRow();

private:
    void showValues(bool hasRow);
    void showInformation(bool hasRow);

    AppContext& m_context;
    widgets::DataGrid* m_list = nullptr;
    QHash<QString, QLabel*> m_labels;     // by component name
    QHash<QString, QLineEdit*> m_values;  // by component name
    QHash<QString, QString> m_fields;     // list field by value component name
    QWidget* m_genelColumn = nullptr;
    QWidget* m_satirColumn = nullptr;
    ProductDetailInfoMemo* m_bilgi = nullptr;
};

}  // namespace kv::catalogue
