#pragma once
#include "erp/ErpListWindow.h"
#include "erpapi/ErpApi.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {
class ErpSession;
}

namespace kv::erp {

// "Sipariş Birleştirme": open ERP order lines of one customer (or one ERP order) turned into
// one ERP sales dispatch note. Callers that pre-fill it set the customer box (and the request
// box), call edtCariKoduExit() and press btnStokGetir before showing it.
class TfrmSiparisBirlestirme : public ErpListWindow {
    Q_OBJECT
public:
    TfrmSiparisBirlestirme(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* edtCariKodu = nullptr;
    QCheckBox* chkSiparisBakiyeIslem = nullptr;
    QPushButton* btnStokGetir = nullptr;

    void edtCariKoduExit();
    void btnStokGetirClick();
    void btnEvetClick();

    // Runs right after the ERP saved the dispatch note, before the order database commits
    // (tests put a failure there).
    std::function<void()> afterErpSave;

protected:
    void orderNumberChosen() override;
    void customerChosen() override;
    void listReplaced() override { grdStokViewSelectionChanged(); }

private:
    QLineEdit* edtBelgeNo = nullptr;
    QLabel* lblSonuc = nullptr;
    QLineEdit* edtSeriNo = nullptr;
    QLineEdit* edtIrsaliyeNo = nullptr;
    QDateEdit* dtIrsTarih = nullptr;
    QCheckBox* chkBasim = nullptr;
    QPushButton* btnEvet = nullptr;

    struct CustomerCard {
        QString code;
        bool hasCondition = false;
        QString repCode;
    };
    std::optional<CustomerCard> m_customer;
    db::ResultSet m_extras;

    void buildLayout();
    void setColumns();
    void edtBelgeNoExit();
    void grdStokViewSelectionChanged();
    bool checkBeforeBooking();
    void book();
    void fillHeader(erpapi::Document& document, bool conditions);
    std::vector<int> addLines(erpapi::Document& document);
    void finishOrderSide(const std::vector<int>& delivered);
    void finishBookedDispatches();
    void setCustomer(const QString& code);
    void printAfterBooking(ErpSession& session);
    void resetWindow();
    db::Connection& listConnection();
};

}  // namespace kv::erp
