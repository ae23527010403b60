#pragma once
#include "db/ResultSet.h"
#include "erpapi/ErpApi.h"

#include <QGroupBox>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {
class AppContext;
class ErpSession;
}  // namespace kv

namespace kv::erp {

// What the order detail window gives its ERP panel: the loaded order (the header row and the
// lines of ap_SiparisDetayKalem), the customer shown, and its own save and close.
struct TransferOrder {
    std::function<const db::ResultSet&()> header;
    std::function<const db::ResultSet&()> lines;
    std::function<QString()> cariKodu;
    std::function<void()> saveHeaderEdits;
    std::function<void()> closeWindow;
};

// "Netsis Bilgi Ekranı": the ERP panel of the order detail window with the action actTicari
// ("Netsis'e Aktar") that books the order in the ERP as a customer order.
class NetsisBilgiPanel : public QGroupBox {
    Q_OBJECT
public:
    NetsisBilgiPanel(AppContext& context, QWidget* parent = nullptr);

    void setOrder(TransferOrder order);
    // The representatives of cmbPlasiyerKodu (PLASIYER_KODU, PLASIYER_ACIKLAMA); shows the list
    // and its label when the setting IsPlasiyerChange is on.
    void setRepresentatives(const db::ResultSet& representatives);

    QAction* actTicari = nullptr;
    void actTicariExecute();

    // Opens the dispatch window for a customer after a transfer; replaceable in tests.
    std::function<void(const QString& customerCode)> openDispatch;
    // Runs right after the ERP saved the order, before the order database commits (tests put
    // a failure there).
    std::function<void()> afterErpSave;

private:
    AppContext& m_context;
    TransferOrder m_order;
    QLineEdit* edtSiparisNo = nullptr;
    QLineEdit* edtSeriNo = nullptr;
    QDateEdit* dtSipTarih = nullptr;
    QCheckBox* chkBasim = nullptr;
    QLabel* lblPlasiyerKodu = nullptr;
    QComboBox* cmbPlasiyerKodu = nullptr;
    QLineEdit* edtCevap = nullptr;
    QPushButton* btnNetsisAktarim = nullptr;

    void buildLayout();
    bool checksPass();
    bool claimOrder();
    QString bookedEarlier(ErpSession& session);
    bool transfer();
    erpapi::Document& buildDocument(ErpSession& session, int branch);
    QString saveDocument(erpapi::Document& document);
    void fillHeader(erpapi::Document& document, bool conditions);
    void addLines(erpapi::Document& document, bool conditions);
    void recordTransfer(const QString& bookedNumber);
    void afterTransfer(ErpSession& session, const QString& bookedNumber);
    QString header(const QString& column) const;
    QString chosenRepresentative() const;
};

}  // namespace kv::erp
