/*
 * Saves orders and payment requests, decides whether a customer must pay first and lists the
 * shipment types. Each procedure body reads its parameters by name from the ProcContext and
 * answers with a result set or, for the payment request, with an output parameter. The order save
 * and the payment request share one parameter list, so a change to it reaches both. The order
 * itself is written by OrderSave, while the other three bodies run their SQL here.
 */
#include "server/procedures/OrderProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/ColumnChecks.h"
#include "server/procedures/OrderSave.h"
#include "server/procedures/OrderValues.h"

namespace kv::server {

namespace {

using db::ParamDirection;
using db::ParamType;

ProcParam input(const char* name, ParamType type = ParamType::Text)
{
    return {QString::fromLatin1(name), type, ParamDirection::Input};
}

// The order's parameters as the basket page sends them; the payment request sends NAKLIYE as
// a float and adds TUTAR and @ODEMENO.
std::vector<ProcParam> orderParameters(ParamType freightType)
{
    return {input("CARIKOD"),    input("PLASIYERMI"), input("PLASIYERKODU"), input("TERMINALNO", ParamType::Int32),
            input("TUMU", ParamType::Bool), input("SIPARISNOT"), input("SEVKTIPI"),   input("SEVKFIRMA"),
            input("GONDERENID"), input("NAKLIYE", freightType), input("SUBEKODU"), input("DEPOKODU")};
}

db::ResultSet saveOrder(ProcContext& context)
{
    // run() throws when no line is marked, so the one-row answer is built only for an order that
    // was saved.
    const qint64 orderNumber = OrderSave(context).run();
    return db::ResultSet({QStringLiteral("SIPARIS_NO")}, {{orderNumber}});
}

// Customers listed in TB_ONODEMELI_CARI pay an order with a positive total online first.
db::ResultSet paymentFirst(ProcContext& context)
{
    // The one-row subselect on the left of the join brings a row back for an unlisted customer
    // too, with 0 in both columns. For a listed customer, an amount of 250 answers 1 and 250, and
    // an amount of 0 answers 0 and 0.0.
    return context.db().query(
        QStringLiteral("SELECT CASE WHEN p.CARI_KOD IS NOT NULL AND :tutar > 0 THEN 1 ELSE 0 END AS ODEMEYONLENDIR,"
                       " CASE WHEN p.CARI_KOD IS NOT NULL AND :tutar > 0 THEN :tutar ELSE 0.0 END AS TUTAR"
                       " FROM (SELECT 1) LEFT JOIN TB_ONODEMELI_CARI p ON p.CARI_KOD = :cari"),
        {{QStringLiteral("cari"), context.text(QStringLiteral("CARIKOD"))},
         {QStringLiteral("tutar"), context.toDouble(QStringLiteral("TUTAR"))}});
}

// The declared sizes of the request's text columns: the flag is char(1), codes varchar(35).
constexpr int FlagLength = 1;
constexpr int CodeLength = 35;

// Stores the request of a known customer and answers its number; 0 (nothing stored) for an
// unknown customer. Values its columns' declared types refuse are refused, as the order save does.
db::ResultSet storePaymentRequest(ProcContext& context)
{
    const ProcContext& c = context;
    const QString table = QStringLiteral("TB_ODEMEISTEK");
    // This read and the checks after it come before the INSERT, so a refused value ends the
    // procedure with no row written.
    const OrderValues order = OrderValues::read(c, table);
    // Parameter and column are passed separately because their names can differ, as CARIKOD and
    // CARI_KOD do.
    const auto code = [&](const char* parameter, const char* column) {
        return ColumnChecks::fitting(c, QString::fromLatin1(parameter), table, QString::fromLatin1(column), CodeLength);
    };
    const QString customer = code("CARIKOD", "CARI_KOD");
    // Checked without the helper above because its limit is one character, not 35.
    const QString representativeFlag =
        ColumnChecks::fitting(c, QStringLiteral("PLASIYERMI"), table, QStringLiteral("PLASIYERMI"), FlagLength);
    const QString representative = code("PLASIYERKODU", "PLASIYER_KODU");
    const QString shipmentType = code("SEVKTIPI", "SEVKTIPI");
    const QString shipmentFirm = code("SEVKFIRMA", "SEVKFIRMA");
    const QString sender = code("GONDERENID", "GONDERENID");
    // The row is selected from tb_carisabit, so an unknown customer gives the INSERT nothing to
    // store. NAKLIYE arrives as a number but is stored as a yes or no: 12.5 becomes true, 0
    // becomes false.
    const int stored = context.db().exec(
        QStringLiteral("INSERT INTO TB_ODEMEISTEK (CARI_KOD, PLASIYERMI, PLASIYER_KODU, TERMINAL_NO, TUMU, SIPARIS_NOT,"
                       " SEVKTIPI, SEVKFIRMA, GONDERENID, NAKLIYE, SUBE_KODU, DEPO_KODU, TUTAR)"
                       " SELECT cari_kod, :plasiyermi, :plasiyer, :terminal, :tumu, :notu, :sevktipi, :sevkfirma, :gonderen,"
                       "  :nakliye, :sube, :depo, :tutar FROM tb_carisabit WHERE cari_kod = :cari"),
        {{QStringLiteral("cari"), customer},
         {QStringLiteral("plasiyermi"), representativeFlag},
         {QStringLiteral("plasiyer"), representative},
         {QStringLiteral("terminal"), c.toInt(QStringLiteral("TERMINALNO"))},
         {QStringLiteral("tumu"), c.toBool(QStringLiteral("TUMU"))},
         {QStringLiteral("notu"), order.note},
         {QStringLiteral("sevktipi"), shipmentType},
         {QStringLiteral("sevkfirma"), shipmentFirm},
         {QStringLiteral("gonderen"), sender},
         {QStringLiteral("nakliye"), c.toDouble(QStringLiteral("NAKLIYE")) != 0},
         {QStringLiteral("sube"), order.branch},
         {QStringLiteral("depo"), order.warehouse},
         {QStringLiteral("tutar"), c.toDouble(QStringLiteral("TUTAR"))}});
    // The id is asked for only when one row went in; otherwise the last insert id would not belong
    // to this request.
    context.setOutput(QStringLiteral("ODEMENO"), stored == 1 ? context.db().lastInsertId() : 0);
    return {};
}

// Active shipment types (representatives also get theirs), the customer's last used first.
db::ResultSet shipmentTypes(ProcContext& context)
{
    // The comparison in ORDER BY is 1 for the type equal to SEVKFIRMA of the customer's highest
    // order number, and DESC puts it first. Without an earlier order it is NULL on each row, so
    // SIRA and then the code decide.
    return context.db().query(
        QStringLiteral("SELECT SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY FROM TB_SEVKTIPI"
                       " WHERE AKTIF = 'E' AND (SADECE_PLASIYER = 0 OR :plasiyer)"
                       " ORDER BY SEVK_TIPI = (SELECT SEVKFIRMA FROM tb_siparis WHERE cari_kodu = :cari"
                       "  ORDER BY siparis_no DESC LIMIT 1) DESC, SIRA, SEVK_TIPI"),
        {{QStringLiteral("cari"), context.text(QStringLiteral("CARIKOD"))},
         {QStringLiteral("plasiyer"), context.toBool(QStringLiteral("TIP"))}});
}

}  // namespace

void registerOrderProcedures(ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ap_SiparisKaydetDepo"), orderParameters(ParamType::Bool), saveOrder});
    registry.add({QStringLiteral("ap_OdemeyeYonlendir"),
                  {input("CARIKOD"), input("TUTAR", ParamType::Double), input("NAKLIYE", ParamType::Bool)}, paymentFirst});
    // The shared list is extended here. ODEMENO must keep the name that storePaymentRequest passes
    // to setOutput.
    std::vector<ProcParam> requestParams = orderParameters(ParamType::Double);
    requestParams.push_back(input("TUTAR", ParamType::Double));
    requestParams.push_back({QStringLiteral("ODEMENO"), ParamType::Int32, ParamDirection::Output});
    registry.add({QStringLiteral("ap_OdemeIstekKaydet"), requestParams, storePaymentRequest});
    registry.add({QStringLiteral("ap_CariSepetSevkTipiGetir"), {input("CARIKOD"), input("TIP", ParamType::Bool)},
                  shipmentTypes});
}

}  // namespace kv::server
