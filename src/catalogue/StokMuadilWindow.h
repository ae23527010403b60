#pragma once
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace kv {
class AppContext;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

// "Muadil Stok Tanımlama": staff search products and make the selected ones one new
// substitute group ("Seçilenleri Muadil yap") or take them out of their group
// ("Seçilenleri Muadilden Çıkar"). Each action writes all selected products or none.
class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokMuadil(AppContext& context, QWidget* parent = nullptr);

    widgets::DataGrid& grid() const { return *m_grid; }
    void btnSHBulClick();
    void makeSubstitutes();
    void removeFromGroup();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCriteria();
    void buildGrid();
    void loadBrands();
    QStringList selectedCodes() const;

    AppContext& m_context;
    QLineEdit* m_edtHizli2 = nullptr;
    QComboBox* m_cmbMarka = nullptr;
    QLineEdit* m_edtMuadil = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    bool m_shown = false;
};

}  // namespace kv::catalogue
