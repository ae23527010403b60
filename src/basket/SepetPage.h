#pragma once
#include "catalogue/SearchPage.h"
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class QTextEdit;

namespace kv {
class AppContext;
class SevkiyatYeriGroup;
namespace catalogue {
struct KolonAyarValues;
class ResultGridHints;
class StockStatusIcons;
}  // namespace catalogue
namespace widgets { class DataGrid; }
}  // namespace kv

namespace kv::basket {

struct BasketScope;

// The basket page tabSepet: the lines of the current customer priced by ap_Sepet, the scope
// selector, the totals, the order note and the buttons that send or delete.
class SepetPage : public QWidget {
    Q_OBJECT
public:
    // The page takes the shipment-place group into its own layout.
    SepetPage(AppContext& context, SevkiyatYeriGroup& shippingPlaces, QWidget* parent = nullptr);
    ~SepetPage() override;

    void actSepetOpenExecute();
    void actSepetAltBosaltExecute();
    void actSepetSilExecute();
    void satirSilExecute();
    void miktarDegistirExecute();
    void chkSepetOnayClick();
    bool SepetDoluMu();

    // The scope of the shown lines: true for "Tüm Sepet".
    bool tumu() const;
    void setTumu(bool tumu);
    BasketScope scope() const;
    bool hasRows() const;
    double genelToplam() const;
    QString note() const;
    void clearNote();
    // Posts an edited "Onay" box that the user has not left yet.
    void postPendingEdit();
    // The columns the catalogue's column settings govern (at start-up and after every save).
    void applyColumnSettings(const catalogue::KolonAyarValues& values);
    // Once at start-up, after the column settings: the session's captions and columns and the
    // edition's changes.
    void applyStartupVariants();

    widgets::DataGrid& grid() { return *m_grid; }
    SevkiyatYeriGroup& shippingPlaces() { return m_shippingPlaces; }

    // Opens the add-to-basket dialog for a line of the basket (origin "sepet").
    std::function<void(const QString& stokKodu)> openAddToBasket;
    // Opens the substitute window for a substitute group.
    std::function<void(const QString& muadilKod, const catalogue::StockColumnsShown& shown)> openSubstitutes;
    // Sends the order ("Sipariş Gönder").
    std::function<void()> sendOrder;

    static constexpr int NoteMaxLength = 280;

private:
    QWidget* buildTotals();
    QWidget* buildNoteAndButtons();
    QGroupBox* buildScopeSelector();
    void buildGrid();
    void buildMenu();
    void applyEdition();
    void readTotals(double brut, double satirIsk, double toplamIsk, double kdv);
    void restoreFocus(const QVariant& key);
    void postOnay(int row);
    void cellDoubleClicked(int row, const QString& columnName);
    void showSubstitutes();
    void showPicture();
    void limitNoteLength();
    template <typename Statement>
    void runThenReload(Statement statement);

    AppContext& m_context;
    SevkiyatYeriGroup& m_shippingPlaces;
    std::unique_ptr<catalogue::StockStatusIcons> m_icons;
    std::unique_ptr<catalogue::ResultGridHints> m_hints;
    widgets::DataGrid* m_grid = nullptr;
    QButtonGroup* m_scope = nullptr;
    QDoubleSpinBox* m_brut = nullptr;
    QDoubleSpinBox* m_iskonto = nullptr;
    QDoubleSpinBox* m_araToplam = nullptr;
    QDoubleSpinBox* m_kdv = nullptr;
    QDoubleSpinBox* m_genelToplam = nullptr;
    QDoubleSpinBox* m_satirIsk = nullptr;
    QTextEdit* m_note = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_deleteAll = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QGroupBox* m_selectAllGroup = nullptr;
    QAction* m_excel = nullptr;
    bool m_open = false;
};

}  // namespace kv::basket
