/*
 * Asks the server whether an order has to be paid first, and on the caller's word stores a payment
 * request and opens the payment address under that request's number. The two steps are separate
 * calls: the caller takes the amount from the decision and hands it back with the order values.
 * Shop page and payment step communicate through a property on the page widget, which is raised
 * only while that page is being shown.
 */
#include "basket/PayFirst.h"
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "app/TfrmListeMain.h"
#include "db/Query.h"
#include "widgets/Dialogs.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include <QUrl>

namespace kv::basket {

PayFirst::PayFirst(AppContext& context, TfrmListeMain& shell)
    : m_context(context), m_shell(shell)
{
}

PayFirst::Decision PayFirst::OdemeYonlendirmeKontrol(double total, bool cargo)
{
    db::Query query(m_context.data->dbSirket());
    query.add(QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE"));
    query.setText(QStringLiteral("CARIKOD"), m_context.user->CariKodu);
    query.setDouble(QStringLiteral("TUTAR"), total);
    query.setBool(QStringLiteral("NAKLIYE"), cargo);
    db::ResultSet& rows = query.open();
    // No row, or a false first column, means no payment; the amount then stays 0.0. Otherwise the
    // amount is the server's second column, which need not equal the total sent.
    if (rows.isEmpty() || !db::ResultSet::boolOf(rows.at(0, 0)))
        return {};
    return {true, db::ResultSet::doubleOf(rows.at(0, 1))};
}

int PayFirst::payBeforeOrder(const OrderValues& values, double amount)
{
    // The mark has to be set before showPage, because the page reads it while being shown.
    if (QWidget* posPage = m_shell.page(QStringLiteral("tabPos")))
        posPage->setProperty(SkipMark, true);
    m_shell.showPage(QStringLiteral("tabPos"));
    // A page that was not shown keeps no mark for a later showing.
    if (QWidget* posPage = m_shell.page(QStringLiteral("tabPos")))
        posPage->setProperty(SkipMark, false);
    // A number of 0 counts as no stored request: no message appears, no address is opened and the
    // caller gets 0.
    const int number = OdemeIstekKaydet(values, amount);
    if (number == 0)
        return 0;
    m_context.dialogs.message(QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz."), MessageKind::Positive);
    const QUrl address = platform::WebAddress::build(m_context.properties->SanalPosUrl, PosPath,
                                                     {{QStringLiteral("SiparisOnNo"), QString::number(number)}});
    if (openPosAddress)
        openPosAddress(address);
    else
        platform::WebView::openInSystemBrowser(address);
    return number;
}

int PayFirst::OdemeIstekKaydet(const OrderValues& values, double amount)
{
    using db::ParamDirection;
    using db::ParamType;
    db::StoredProc procedure(m_context.data->dbSirket(), QStringLiteral("ap_OdemeIstekKaydet"));
    procedure.setTimeout(90);
    values.scope.addParams(procedure);
    procedure.addParam(QStringLiteral("@SIPARISNOT"), ParamType::Text, ParamDirection::Input, values.note);
    // Shipment type and firm go out empty because the shipment dialog is not run on this path.
    procedure.addParam(QStringLiteral("@SEVKTIPI"), ParamType::Text, ParamDirection::Input, QString());
    procedure.addParam(QStringLiteral("@SEVKFIRMA"), ParamType::Text, ParamDirection::Input, QString());
    procedure.addParam(QStringLiteral("@GONDERENID"), ParamType::Text, ParamDirection::Input, values.scope.gonderenId());
    // The flag is sent as a number, 1.0 for cargo and 0.0 otherwise.
    procedure.addParam(QStringLiteral("@NAKLIYE"), ParamType::Double, ParamDirection::Input, values.cargo ? 1.0 : 0.0);
    procedure.addParam(QStringLiteral("@SUBEKODU"), ParamType::Text, ParamDirection::Input, values.branchCode);
    procedure.addParam(QStringLiteral("@DEPOKODU"), ParamType::Text, ParamDirection::Input,
                       QString::number(values.warehouseCode));
    procedure.addParam(QStringLiteral("@TUTAR"), ParamType::Double, ParamDirection::Input, amount);
    // Filled by the server, so it can be read only after execProc.
    procedure.addParam(QStringLiteral("@ODEMENO"), ParamType::Int32, ParamDirection::Output);
    procedure.execProc();
    return procedure.output(QStringLiteral("@ODEMENO")).toInt();
}

}  // namespace kv::basket
