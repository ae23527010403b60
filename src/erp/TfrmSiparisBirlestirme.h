#pragma once
#include "erp/ErpListWindow.h"
#include "erpapi/ErpApi.h"

#include <QDateTime>
#include <optional>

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

private:
    QLineEdit* edtBelgeNo = nullptr;
    QLabel* lblSonuc = nullptr;
    QLineEdit* edtSeriNo = nullptr;
    QLineEdit* edtIrsaliyeNo = nullptr;
    QDateEdit* dtIrsTarih = nullptr;
    QCheckBox* chkBasim = nullptr;
    QPushButton* btnEvet = nullptr;

    struct CustomerCard {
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
    void addLines(erpapi::Document& document);
    void printAfterBooking(ErpSession& session);
    void resetWindow();
    db::Connection& listConnection();
};

}  // namespace kv::erp
