#pragma once
#include "catalogue/ListQuery.h"
#include "catalogue/ResultGridHints.h"
#include "catalogue/SearchCriteria.h"
#include "catalogue/SearchHistory.h"
#include "catalogue/StockStatusIcons.h"
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace kv {
class AppContext;
class TfrmListeMain;
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::catalogue {

class StockLegend;

// Which stock columns the result grid shows, handed to the substitute window.
struct StockColumnsShown {
    bool status1 = false;
    bool status2 = false;
    bool status3 = false;
    bool supplierStock = false;
    bool balance1 = false;
    bool balance2 = false;
    bool balance3 = false;
};

// The search page tabArama: the criteria panel pnlSearchNew, the legend, the result grid
// grdAramaView on tabStokListesi of pgcAna, and the row actions. Windows that row actions
// open belong to other features; the page asks for them by its signals.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    SearchPage(AppContext& context, TfrmListeMain& shell, QWidget* parent = nullptr);
    ~SearchPage() override;

    // Runs a search with the current criteria ("Bul").
    void actBulExecute();
    // "Temizle" (F3): clears every criterion and the result.
    void actTemizleExecute();
    bool vrtkontrol() const;
    void btnOncekiClick();
    void btnGorunumClick();
    // Shows the substitutes of a group in the grid; the group is not remembered afterwards.
    void substituteSearch(const QString& muadilKod);
    // Clears the criteria and lists the products of a complement filter (" ('A','B')").
    void complementSearch(const QString& filter);
    // Puts a brand into the supplier criterion cmbMarka.
    void setSupplier(const QString& brand);
    // After a customer change: the search again for the new customer when a criterion is
    // set, otherwise the cleared page.
    void refreshForCustomer();
    // Ctrl+F: the search page with the quick-search box focused.
    void focusQuickSearch();

    // First showing: the search lists (suppliers, brands, main categories) and the
    // captions the server settings give the grid.
    void loadSearchLists();
    // First showing: the per-edition criteria panel and grid tailoring.
    void applyCatalogueVariants();

    void actTedarikciLoadExecute();
    void actMarkaLoadExecute();
    void actAnaKategoriLoadExecute();
    void actAltKategoriLoadExecute();
    void actModelLoadExecute();
    void actAltKategori2LoadExecute();

    SearchCriteria criteria() const;
    widgets::DataGrid& grid() const { return *m_grid; }
    // The focused row's product code; empty when the list is closed or empty.
    QString currentStokKodu() const;
    bool listOpen() const { return m_listOpen; }
    bool catalogueView() const { return m_catalogueView; }
    const ListQuery& listQuery() const { return m_listQuery; }
    const SearchHistory& history() const { return m_history; }
    QTabWidget* pgcAna() const { return m_pgcAna; }
    // Room under the result pages for the product detail panel.
    void addBelowResults(QWidget* widget);
    StockColumnsShown stockColumnsShown() const;
    // Places a criterion control under the label that names it in an edition; with
    // ownLabel, that label takes the place of the other one.
    void placeUnderLabel(const QString& labelName, QWidget* control, QWidget* ownLabel = nullptr);
    void setLargeIcons();

    // Enter: StokSepeteEkle for the focused row when the list is open and has rows.
    void addCurrentRowToBasket();
    // "Resim Göster" / Ctrl+R: the picture of the focused row, without stepping.
    void showPictureOfCurrentRow();

signals:
    void pictureRequested(const QString& stokKodu, const QString& stokAdi, bool stepThroughList);
    void substituteWindowRequested(const QString& muadilKod, const kv::catalogue::StockColumnsShown& shown);
    void complementsRequested(const QString& stokKodu);
    // StokSepeteEkle: the product code and the origin tag "liste".
    void addToBasketRequested(const QString& stokKodu, const QString& origin);
    void watchListRequested(const QString& stokKodu);
    void columnSettingsRequested();
    void customerStockMovementsRequested(const QString& stokKodu);
    void stockMovementsRequested(const QString& stokKodu);
    void productOrderBalancesRequested(const QString& stokKodu);
    void customerOrderBalancesRequested();
    // The supplier list opens modally; the search runs afterwards when a supplier was chosen.
    void supplierListRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildCriteriaPanel();
    void buildCriteriaRows(QGridLayout* layout);
    void buildHiddenCriteria(QGridLayout* layout);
    void buildButtons(QGridLayout* layout);
    void buildResults(QVBoxLayout* layout);
    void buildContextMenu();
    void connectShell();
    QLabel* addCriterion(QGridLayout* layout, int column, const char* labelName, const QString& caption,
                         QWidget* control);
    void runSearch();
    void showResult(db::ResultSet rows);
    void closeList();
    void showSearchTab();
    void saveSearchHistory(const SearchCriteria& criteria);
    void restoreSearchHistory(const TArama& entry);
    void onCellDoubleClicked(int row, const QString& columnName);
    void onGridFocus(bool hasFocus);
    void onSupplierLabelClicked();
    void copyFocusedCell();
    void showSubstitutesOfCurrentRow();
    QString currentText(const QString& field) const;
    bool isRepresentative() const;
    void applySettingsCaptions();

    AppContext& m_context;
    TfrmListeMain& m_shell;
    StockStatusIcons m_icons;
    ListQuery m_listQuery;
    SearchHistory m_history;
    QGridLayout* m_criteriaLayout = nullptr;
    QLineEdit* m_edtHizliArama = nullptr;
    QComboBox* m_cmbMarka = nullptr;
    QComboBox* m_cmbAracMarka = nullptr;
    QComboBox* m_cmbModel = nullptr;
    QComboBox* m_cmbAna = nullptr;
    QComboBox* m_cmbAlt1 = nullptr;
    QComboBox* m_cmbAlt2 = nullptr;
    QComboBox* m_cmbDurum = nullptr;
    QCheckBox* m_chkKmp = nullptr;
    QCheckBox* m_chkYeni = nullptr;
    QCheckBox* m_chkLDYedek = nullptr;
    QLineEdit* m_edtMuadil = nullptr;
    QLineEdit* m_edtTamamlayici = nullptr;
    QLineEdit* m_edtOrjinalKodu = nullptr;
    QLineEdit* m_edtGrupKodu = nullptr;
    QPushButton* m_btnBul = nullptr;
    QPushButton* m_btnTemizle = nullptr;
    QPushButton* m_btnOnceki = nullptr;
    QPushButton* m_btnGorunum = nullptr;
    QTabWidget* m_pgcAna = nullptr;
    QVBoxLayout* m_belowResults = nullptr;
    widgets::DataGrid* m_grid = nullptr;
    StockLegend* m_legend = nullptr;
    std::unique_ptr<ResultGridHints> m_hints;
    bool m_listOpen = false;
    bool m_catalogueView = false;
};

}  // namespace kv::catalogue
