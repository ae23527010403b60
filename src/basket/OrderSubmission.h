#pragma once
#include "basket/PayFirst.h"
#include "basket/TfrmSevkiyat.h"
#include <exception>
#include <functional>
#include <optional>

namespace kv {
class AppContext;
class SevkiyatYeriGroup;
}  // namespace kv

namespace kv::basket {

class SepetPage;

// "Sipariş Gönder" (actHemenSiparis): re-reads the customer, applies the sending right, the
// order minimum, the freight threshold, the shipment-place question, the overdue warning and
// the lock states, then either sends the customer to pay first or saves the marked lines as
// an order with ap_SiparisKaydetDepo.
class OrderSubmission {
public:
    OrderSubmission(AppContext& context, SepetPage& page, PayFirst& payFirst);

    void actHemenSiparisExecute();

    // MusteriYukle for the session's customer; it reloads the basket and its totals.
    std::function<void()> reloadCustomer;
    // VadeKontrol: the overdue-debt warning; it only informs, so an error inside it is logged
    // through logError and the submission goes on.
    std::function<void()> vadeKontrol;
    std::function<void(const std::exception&)> logError;
    // SiparisBilgiAl: the shipment dialog; no value when it was not closed with "Tamam".
    std::function<std::optional<ShipmentChoice>()> siparisBilgiAl;

private:
    bool passesChecks(bool& cargo);
    bool passesRightsAndLimits(bool& cargo);
    bool passesLocks();
    bool confirmShipmentPlace();
    OrderValues orderValues(bool cargo) const;
    void saveOrder(const OrderValues& values);
    void SiparisKaydetDepo(const OrderValues& values, const ShipmentChoice& shipment);
    void refuse(const QString& text);
    void warnOfOverdueDebt();

    AppContext& m_context;
    SepetPage& m_page;
    PayFirst& m_payFirst;
};

}  // namespace kv::basket
