#pragma once
#include <QDialog>

class QLabel;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::orders {

// "Sipariş Bakiye İşlemleri": one row per balance of the customer's list; the user chooses
// "İptal Et" or "Sevk Et" with a note, and "Kaydet" stores the chosen rows as open requests
// for the office in one transaction.
class TfrmSiparisBakiyeIslem : public QDialog {
    Q_OBJECT
public:
    static constexpr int NoteLength = 200;

    TfrmSiparisBakiyeIslem(AppContext& context, const widgets::DataGrid& balances, QWidget* parent = nullptr);

    void btnKaydetClick();
    widgets::DataGrid& grid() const { return *m_grid; }
    QString lblToplamText() const;
    // Told after saving when some rows already had the same open request.
    static QString skippedText(int skipped);

private:
    void fillRows(const widgets::DataGrid& balances);
    void showSelectedTotal();
    bool validate();
    int save();

    AppContext& m_context;
    widgets::DataGrid* m_grid;
    QLabel* m_lblToplam;
};

}  // namespace kv::orders
