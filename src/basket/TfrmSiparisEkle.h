#pragma once
#include "basket/StokSepeteEkle.h"
#include <QDialog>
#include <QPoint>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {
class AppContext;
struct TStokBilgi;
}  // namespace kv

namespace kv::basket {

// "Sipariş Ekle": the modal dialog that puts one product into the customer's basket or
// changes the customer's existing line of it. It follows the catalogue grid in what it
// shows, checks the ordering rules when accepted and writes the line of tb_sepet.
class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisEkle(AppContext& context, const widgets::DataGrid& catalogueGrid, QWidget* parent = nullptr);

    // The opening's part: code, prices and the statuses of the current product.
    void fill(const TStokBilgi& stok);

    // The close request: OK runs the checks and writes; a refusal keeps the dialog open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepOneLayout();
    void buildProductBlock(QGridLayout* layout);
    void buildStatusBlock(QGridLayout* layout);
    void buildEntryBlock(QGridLayout* layout);
    void buildButtons(QGridLayout* layout);
    QLineEdit* addMoneyPair(QGridLayout* layout, int row, const char* name, const QString& caption);
    QComboBox* addStatusCombo(QGridLayout* layout, int column, const char* panelName, const char* comboName,
                              QLabel*& panel);
    void prepareForShowing();
    void followCatalogueColumns();
    void showFactoryStatus();
    void showOptionalPairs();
    void fillFromBasketLine();
    void markExistingLine();
    void offerPocketDiscount();
    void numCepIskExit();
    void numFiyatExit();
    void numResimClick();
    void setMiktar(double miktar);
    double typedMiktar() const;
    SepetGirdisi girdi() const;
    bool acceptLine();
    void setPairVisible(QWidget* box, bool visible);
    bool catalogueColumnVisible(const char* name) const;
    QString catalogueCaption(const char* name) const;

    AppContext& m_context;
    const widgets::DataGrid& m_catalogue;
    QString m_moneyFormat;
    bool m_prepared = false;
    QPoint m_dragOffset;

    int fKoliAdedi = 0;
    QString fBirim;

    QFrame* m_frame = nullptr;
    QLabel* lblSepet = nullptr;
    QLabel* lblStok = nullptr;
    QLineEdit* edtStokKodu = nullptr;
    QLineEdit* edtStokAdi = nullptr;
    QLineEdit* numListeFiat = nullptr;
    QLineEdit* numNetFiat = nullptr;
    QLineEdit* numKDVliNetFiyat = nullptr;
    QLineEdit* numMinSiparis = nullptr;
    QFrame* pnlKoli = nullptr;
    QLineEdit* numKoli = nullptr;
    QLabel* pnlDepo = nullptr;
    QLabel* pnlDepo1 = nullptr;
    QLabel* pnlDepo2 = nullptr;
    QLabel* PnlFabrika = nullptr;
    QComboBox* cmbDurum = nullptr;
    QComboBox* cmbDurum1 = nullptr;
    QComboBox* cmbDurum2 = nullptr;
    QComboBox* cmbDurumFabrika = nullptr;
    QLineEdit* numPuan = nullptr;
    QLineEdit* numPuanDegeri = nullptr;
    QLabel* pnlResim = nullptr;
    QLineEdit* numMiktar = nullptr;
    QDoubleSpinBox* numCepIsk = nullptr;
    QDoubleSpinBox* numFiyat = nullptr;
    QLineEdit* edtNot = nullptr;
    QDoubleSpinBox* numOzelFiyat = nullptr;
    QPushButton* btnSepeteEkle = nullptr;
    QPushButton* btnIptal = nullptr;
};

}  // namespace kv::basket
