/*
 * Fills the demo database with customer orders, open requests on their remaining quantities, and
 * watched products. writeBalances loads a product list and a customer list, writes the orders from
 * them, then hands the customers to writeRequests and writeWatchLists. Two counters run on through
 * its nested loops: one numbers the orders, the other walks the product list. The requests find
 * their order lines by those numbers, so the orders must be written first and the demo customer
 * must stay at index 0.
 */
#include "server/demo/BalanceWriter.h"
#include "server/demo/PartyWriter.h"
#include "server/engine/Database.h"
#include <QStringList>

namespace kv::server::demo {

namespace {

// Also the step between two customers' order numbers: the first customer has 1 to 3, the second 4
// to 6, and writeRequests builds on that. If the count grows without a new entry in OrderAge, the
// added ages are 0.
constexpr int OrdersPerCustomer = 3;
constexpr int LinesPerOrder = 4;
// Days before today of each customer's orders: the first lies before the balance tab's
// default range, so only the window of all dates shows it.
constexpr int OrderAge[OrdersPerCustomer] = {800, 60, 9};

QString dayText(const QDate& day, int hour = 0) { return QString::fromStdString(dateTimeText(day, hour)); }

// The comparison in ORDER BY gives 0 for customers of the demo representative and 1 for the
// others, so the former are taken first; the demo customer itself is put in front by hand.
QStringList balanceCustomers(Database& db)
{
    QStringList codes{QString::fromLatin1(kDemoCustomerCode)};
    const db::ResultSet others = db.query(QStringLiteral(
        "SELECT cari_kod FROM tb_carisabit WHERE cari_kod <> :demo AND plasiyer_kodu IS NOT NULL"
        " ORDER BY plasiyer_kodu <> :pls, cari_kod LIMIT 6"),
        {{QStringLiteral("demo"), QString::fromLatin1(kDemoCustomerCode)},
         {QStringLiteral("pls"), QString::fromLatin1(kDemoRepresentativeCode)}});
    for (int i = 0; i < others.rowCount(); ++i)
        codes << others.at(i, 0).toString();
    return codes;
}

// The open balance is quantity minus delivered, so delivered must not exceed quantity.
struct Line {
    double quantity;
    double delivered;
};

// Each order's lines: open, partly delivered (the demo customer's 10 with 3 delivered leaves
// the 7 pieces of the walk-through), wholly delivered (no balance), open.
constexpr Line Lines[LinesPerOrder] = {{5, 0}, {10, 3}, {4, 4}, {12, 0}};

// product is the caller's counter and moves on by one per line, so the next order continues where
// this one stopped. The product list must not be empty, because the counter is taken modulo its
// row count.
void writeOrder(Database& db, const QString& customer, const QString& fisno, const QDateTime& date,
                const db::ResultSet& products, int& product)
{
    double total = 0;
    for (int line = 0; line < LinesPerOrder; ++line, ++product) {
        const int p = product % products.rowCount();
        const double price = products.at(p, 1).toDouble();
        // The total counts the whole ordered quantity at 80 percent of the list price, delivered
        // pieces included and VAT left out. With four products at 100 it is 31 * 80 = 2480.
        total += Lines[line].quantity * price * 0.8;
        db.exec(QStringLiteral(
                    "INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_BF,"
                    " STHAR_KDV, DEPO_KODU, STHAR_ACIKLAMA, STHAR_SATISK, STHAR_FTIRSIP, LISTE_FIAT, STHAR_HTUR,"
                    " STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, SUBE_KODU, STHAR_TESTAR, STHAR_ODEGUN)"
                    " VALUES (:stok, :fis, :mik, 'C', :tarih, :nf, :bf, :kdv, 1, :cari, 0.0002, '6', :bf, 'H', :cari,"
                    " :sira, :teslim, 0, :tarih, 30)"),
                {{QStringLiteral("stok"), products.at(p, 0)},
                 {QStringLiteral("fis"), fisno},
                 {QStringLiteral("mik"), Lines[line].quantity},
                 {QStringLiteral("tarih"), date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {QStringLiteral("nf"), price * 0.8},
                 {QStringLiteral("bf"), price},
                 {QStringLiteral("kdv"), products.at(p, 2)},
                 {QStringLiteral("cari"), customer},
                 {QStringLiteral("sira"), line + 1},
                 {QStringLiteral("teslim"), Lines[line].delivered}});
    }
    db.exec(QStringLiteral("INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR,"
                           " GENELTOPLAM, ACIKLAMA, FATKALEM_ADEDI, KAYITYAPANKUL, KAYITTARIHI)"
                           " VALUES (0, '6', :fis, :cari, :tarih, 2, :toplam, :toplam, '', :adet, 'NETSIS', :tarih)"),
            {{QStringLiteral("fis"), fisno},
             {QStringLiteral("cari"), customer},
             {QStringLiteral("tarih"), date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {QStringLiteral("toplam"), total},
             {QStringLiteral("adet"), LinesPerOrder}});
}

// Open requests: the demo customer asks to ship a line of its newest order and another
// customer to cancel one.
void writeRequests(Database& db, const QDate& today, const QStringList& customers)
{
    // Customer, product and open quantity are copied from the order line itself, so a request
    // agrees with its order. If no line matches, the SELECT yields nothing and no request is
    // written.
    const QString request = QStringLiteral(
        "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum,"
        " ACIKLAMA, KAYITID, TERMINALNO)"
        " SELECT STHAR_CARIKOD, :gun, STOK_KODU, FISNO, STHAR_GCMIK - FIRMA_DOVTUT, :islem, 'A', :aciklama,"
        " STHAR_CARIKOD, 1 FROM erp.TBLSIPATRA WHERE FISNO = :fis AND STRA_SIPKONT = :sira");
    // Order 3 is the demo customer's newest, and its fourth line has 12 ordered and none
    // delivered, so 12 remain. The padding to 14 digits must match writeBalances, or the lookup
    // finds nothing.
    db.exec(request, {{QStringLiteral("gun"), dayText(today.addDays(-1))},
                      {QStringLiteral("islem"), QStringLiteral("SEVK")},
                      {QStringLiteral("aciklama"), QStringLiteral("Acil lazım, ilk sevkiyatla gönderin.")},
                      {QStringLiteral("fis"), QStringLiteral("B%1").arg(3, 14, 10, QChar(u'0'))},
                      {QStringLiteral("sira"), 4}});
    // OrdersPerCustomer + 2 is 5, the second order of the second customer; its first line has 5
    // pieces open.
    if (customers.size() > 1)
        db.exec(request, {{QStringLiteral("gun"), dayText(today)},
                          {QStringLiteral("islem"), QStringLiteral("IPTAL")},
                          {QStringLiteral("aciklama"), QStringLiteral("Artık ihtiyacımız yok.")},
                          {QStringLiteral("fis"), QStringLiteral("B%1").arg(OrdersPerCustomer + 2, 14, 10, QChar(u'0'))},
                          {QStringLiteral("sira"), 1}});
}

// The demo customer watches three products out of stock and one back in stock; a few other
// customers watch two each.
void writeWatchLists(Database& db, const QDate& today, const QStringList& customers)
{
    // The list of states is put in as text for %1, since one bound parameter cannot stand for a
    // whole IN list.
    const QString watch = QStringLiteral(
        "INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, onay, KAYIT_ZAMANI)"
        " SELECT :cari, stok_kodu, :mik, 0, :zaman FROM VW_LISTE WHERE stok_durum IN (%1)"
        " ORDER BY stok_kodu LIMIT :adet OFFSET :atla");
    const QString missing = QStringLiteral("'5YOK', '3YOL'");
    // The offset 3 * c keeps the customers on different products: rows 0 to 2, then 3 and 4, 6 and
    // 7, 9 and 10. With fewer such products the later customers get fewer entries or none.
    for (int c = 0; c < customers.size() && c < 4; ++c) {
        db.exec(watch.arg(missing), {{QStringLiteral("cari"), customers[c]},
                                     {QStringLiteral("mik"), 6 + 2 * c},
                                     {QStringLiteral("zaman"), dayText(today.addDays(-c - 2), 10)},
                                     {QStringLiteral("adet"), c == 0 ? 3 : 2},
                                     {QStringLiteral("atla"), 3 * c}});
    }
    db.exec(watch.arg(QStringLiteral("'1VAR'")), {{QStringLiteral("cari"), customers[0]},
                                                  {QStringLiteral("mik"), 4},
                                                  {QStringLiteral("zaman"), dayText(today.addDays(-1), 15)},
                                                  {QStringLiteral("adet"), 1},
                                                  {QStringLiteral("atla"), 7}});
}

}  // namespace

void writeBalances(Database& db, const QDate& today)
{
    const db::ResultSet products = db.query(QStringLiteral(
        "SELECT stok_kodu, liste_fiat, kdv_orani FROM VW_LISTE WHERE stok_durum = '1VAR' AND liste_fiat > 0"
        " ORDER BY substr(stok_kodu, -2), stok_kodu LIMIT 60"));
    // Without priced products in stock nothing at all is written, and writeOrder is kept from a
    // modulo by zero.
    if (products.isEmpty())
        return;
    const QStringList customers = balanceCustomers(db);
    int product = 0, number = 0;
    for (const QString& customer : customers) {
        for (int order = 0; order < OrdersPerCustomer; ++order) {
            const QString fisno = QStringLiteral("B%1").arg(++number, 14, 10, QChar(u'0'));
            // Each customer's orders lie one day further back than those of the customer before:
            // the order aged 60 is 62 days old for the third customer.
            const QDate day = today.addDays(-OrderAge[order] - customers.indexOf(customer));
            writeOrder(db, customer, fisno, demoMoment(day, 10), products, product);
        }
    }
    writeRequests(db, today, customers);
    writeWatchLists(db, today, customers);
}

}  // namespace kv::server::demo
