/*
 * Turns the marked basket lines into a saved order, or hands them to the payment step. A
 * submission runs in one pass: pending edits are posted, the customer is re-read, the checks run,
 * and the order data is gathered once for whichever of the two paths follows. The first check that
 * fails ends the pass with nothing saved. The cargo flag set during the checks travels on into the
 * payment decision and the order itself.
 */
#include "basket/OrderSubmission.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "basket/SepetPage.h"
#include "db/Query.h"
#include "session/SevkiyatYeriGroup.h"
#include "widgets/Dialogs.h"
#include <QRadioButton>

namespace kv::basket {

// The default shipment dialog keeps references to context and page, so both must outlive this
// object, as must payFirst. The member is public and can be replaced by the owner.
OrderSubmission::OrderSubmission(AppContext& context, SepetPage& page, PayFirst& payFirst)
    : siparisBilgiAl([&context, &page] { return TfrmSiparisBilgi::SiparisBilgiAl(context, page.window()); }),
      m_context(context), m_page(page), m_payFirst(payFirst)
{
}

void OrderSubmission::actHemenSiparisExecute()
{
    // Posted before the reload, which reads the basket afresh and would otherwise miss a cell
    // still being edited.
    m_page.postPendingEdit();
    if (reloadCustomer)
        reloadCustomer();
    bool cargo = false;
    if (!passesChecks(cargo))
        return;
    const OrderValues values = orderValues(cargo);
    const PayFirst::Decision decision = m_payFirst.OdemeYonlendirmeKontrol(m_page.genelToplam(), cargo);
    if (decision.payFirst) {
        m_payFirst.payBeforeOrder(values, decision.amount);
        return;
    }
    if (m_page.hasRows())
        saveOrder(values);
}

void OrderSubmission::refuse(const QString& text) { m_context.dialogs.message(text, MessageKind::Caution); }

// The order decides which message appears: a customer with a total of 0 and an active minimum of
// 100 gets the minimum's message, not the one about marking a product.
bool OrderSubmission::passesChecks(bool& cargo)
{
    if (!passesRightsAndLimits(cargo) || !confirmShipmentPlace())
        return false;
    m_page.postPendingEdit();
    warnOfOverdueDebt();
    if (!passesLocks())
        return false;
    if (m_page.genelToplam() == 0) {
        refuse(QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz..."));
        return false;
    }
    return true;
}

void OrderSubmission::warnOfOverdueDebt()
{
    if (!vadeKontrol)
        return;
    // An error derived from std::exception ends here, so the lock checks still run after a failed
    // warning.
    try {
        vadeKontrol();
    } catch (const std::exception& error) {
        if (logError)
            logError(error);
    }
}

// Both limits compare strictly: with a freight threshold of 500, a total of 499.99 asks the
// question and 500 does not. The order minimum binds customer sessions only.
bool OrderSubmission::passesRightsAndLimits(bool& cargo)
{
    const TProperties& settings = *m_context.properties;
    const TProgramUser& user = *m_context.user;
    if (!user.SiparisGecebilme) {
        refuse(QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır.."));
        return false;
    }
    const double total = m_page.genelToplam();
    if (user.Plasiyermi == QStringLiteral("H") && settings.SiparisLimitAktif && total < settings.SiparisLimitTutar) {
        refuse(settings.SiparisLimitMesaj);
        return false;
    }
    if (user.KargoLimitAktif && total < settings.KargoLimitTutar) {
        cargo = true;
        if (!m_context.dialogs.confirm(settings.KargoLimitMesaj))
            return false;
    }
    return true;
}

// Without multiple branches there is nothing to choose, so the check passes unasked.
bool OrderSubmission::confirmShipmentPlace()
{
    if (!m_context.properties->IsCokluSube)
        return true;
    QString caption;
    for (const QRadioButton* item : m_page.shippingPlaces().findChildren<QRadioButton*>())
        if (item->isChecked())
            caption = item->text();
    return m_context.dialogs.confirm(QStringLiteral("Sipariş ") + caption + QStringLiteral(" geçilecek eminmisiniz?"));
}

// Each lock needs both its setting and its state: "B" with FaturaKilit, "C" with TumKilit. Other
// combinations pass.
bool OrderSubmission::passesLocks()
{
    const TProperties& settings = *m_context.properties;
    const QString& state = m_context.user->Durumu;
    if (settings.FaturaKilit && state == QStringLiteral("B")) {
        refuse(settings.FaturaMesaj);
        return false;
    }
    if (settings.TumKilit && state == QStringLiteral("C")) {
        refuse(settings.TumMesaj);
        return false;
    }
    return true;
}

OrderValues OrderSubmission::orderValues(bool cargo) const
{
    const SevkiyatYeriGroup& places = m_page.shippingPlaces();
    // Values are positional and must keep the field order of OrderValues. The branch code is just
    // the first character of the selected value.
    return {m_page.scope(), m_page.note(), cargo, places.selectedValue().left(1), places.selectedTag()};
}

void OrderSubmission::saveOrder(const OrderValues& values)
{
    // Leaving the dialog without a choice ends quietly, before anything is written.
    const std::optional<ShipmentChoice> shipment = siparisBilgiAl();
    if (!shipment)
        return;
    try {
        SiparisKaydetDepo(values, *shipment);
        m_context.dialogs.message(QStringLiteral("Sipariş Başarıyla Kaydedildi"), MessageKind::Positive);
        m_page.clearNote();
        m_page.actSepetOpenExecute();
    } catch (const std::exception&) {
        refuse(QStringLiteral("Sipariş Kaydedilemedi"));
    }
}

void OrderSubmission::SiparisKaydetDepo(const OrderValues& values, const ShipmentChoice& shipment)
{
    db::Query save(m_context.data->dbSirket());
    // The procedure receives its arguments by position, so this list must keep the procedure's
    // parameter order. The scope binds the first five, the chain below the other seven.
    save.add(QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,"));
    save.add(QStringLiteral(":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU"));
    values.scope.bind(save);
    save.setText(QStringLiteral("SIPARISNOT"), values.note)
        .setText(QStringLiteral("SEVKTIPI"), shipment.sevkTipi)
        .setText(QStringLiteral("SEVKFIRMA"), shipment.sevkFirma)
        .setText(QStringLiteral("GONDERENID"), values.scope.gonderenId())
        .setBool(QStringLiteral("NAKLIYE"), values.cargo)
        .setText(QStringLiteral("SUBEKODU"), values.branchCode)
        .setText(QStringLiteral("DEPOKODU"), QString::number(values.warehouseCode));
    save.execute();
}

}  // namespace kv::basket
