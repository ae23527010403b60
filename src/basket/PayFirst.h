#pragma once
#include "basket/BasketScope.h"
#include <QUrl>
#include <functional>

namespace kv {
class AppContext;
class TfrmListeMain;
}  // namespace kv

namespace kv::basket {

// The values an order (or the payment request before it) is sent with.
struct OrderValues {
    BasketScope scope;
    QString note;
    bool cargo = false;
    QString branchCode;
    int warehouseCode = 0;
};

// Payment before an order: the server decides whether the order must be paid online; if so
// the payment request is stored and the POS page for its number is opened.
class PayFirst {
public:
    struct Decision {
        bool payFirst = false;
        double amount = 0.0;
    };

    PayFirst(AppContext& context, TfrmListeMain& shell);

    // OdemeYonlendirmeKontrol: ap_OdemeyeYonlendir for the grand total and the cargo flag.
    Decision OdemeYonlendirmeKontrol(double total, bool cargo);

    // Marks the page "Sanal Pos İşlem" to skip its own request, shows it, stores the payment
    // request and opens the POS address for its number. Gives the request number.
    int payBeforeOrder(const OrderValues& values, double amount);

    // Opens a POS address on the POS page (or the system browser, as its setting says); the
    // system browser while unset.
    std::function<void(const QUrl&)> openPosAddress;

    // The POS page reads and clears this mark when it is shown.
    static inline const char* const SkipMark = "skipPaymentRequest";
    static inline const QString PosPath = QStringLiteral("Home/IndexNewLite");

private:
    int OdemeIstekKaydet(const OrderValues& values, double amount);

    AppContext& m_context;
    TfrmListeMain& m_shell;
};

}  // namespace kv::basket
