/*
 * Fills the ERP tables with a year of invented trading through prepared statements whose values
 * are bound in column order. Account cards come first, then each customer's opening balance,
 * invoices and collections, then supplier orders and opening stock. Invoices add what they sell to
 * m_sold, and the opening stock is worked out from it, so that step must follow the invoices. The
 * random source is shared by the steps, so adding, removing or moving a draw changes the data
 * written after it.
 */
#include "server/demo/LedgerWriter.h"
#include "server/demo/DemoRandom.h"
#include "server/demo/DemoVocabulary.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace kv::server::demo {

using namespace vocabulary;

namespace {

// Twelve columns and twelve placeholders, filled in this order by both chains in writeAccounts; a
// new column needs a bind in each of them.
const char* kAccountSql =
    "INSERT INTO erp.TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_ADRES, CARI_IL, CARI_ILCE, CARI_TEL, PLASIYER_KODU,"
    " KOSULKODU, CARI_TIP, VADE_GUNU, SUBE_KODU, KAYITTARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
// Serves opening balances, invoices and collections alike. A debit goes into BORC with ALACAK
// zero, a collection the other way round.
const char* kMovementSql =
    "INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU, BORC, ALACAK,"
    " PLASIYER_KODU, SUBE_KODU, KAYITTARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?)";
// FTIRSIP, TIPI and KAYITYAPANKUL are literals, so writeInvoice binds only the other fourteen
// columns.
const char* kInvoiceSql =
    "INSERT INTO erp.TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, SAT_ISKT, KDV,"
    " GENELTOPLAM, ODEMEGUNU, ODEMETARIHI, FATKALEM_ADEDI, KOSULKODU, PLA_KODU, KAYITYAPANKUL, KAYITTARIHI)"
    " VALUES (?,'1',?,?,?,2,?,?,?,?,?,?,?,?,?,'NETSIS',?)";
const char* kInvoiceExtraSql =
    "INSERT INTO erp.TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2) VALUES (?,'1',?,?,?,?)";
// Written OR FAIL: the list queue's triggers need no statement journal then (see CatalogueWriter).
const char* kStockMovementSql =
    "INSERT OR FAIL INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_BF, STHAR_KDV,"
    " DEPO_KODU, STHAR_ACIKLAMA, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STHAR_FTIRSIP, LISTE_FIAT, STHAR_HTUR,"
    " STHAR_ODEGUN, STHAR_BGTIP, STHAR_CARIKOD, PLASIYER_KODU, SUBE_KODU, SIRA)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
const char* kOrderSql =
    "INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, KDV, GENELTOPLAM,"
    " FATKALEM_ADEDI, TOPLAM_MIK, KAYITYAPANKUL, KAYITTARIHI) VALUES (0,'7',?,?,?,2,?,?,?,?,?,'NETSIS',?)";
const char* kOrderLineSql =
    "INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_BF, STHAR_KDV,"
    " DEPO_KODU, STHAR_ACIKLAMA, STHAR_FTIRSIP, LISTE_FIAT, STHAR_HTUR, STHAR_CARIKOD, STRA_SIPKONT, SUBE_KODU,"
    " STHAR_TESTAR) VALUES (?,?,?,'G',?,?,?,?,?,?,'7',?,'H',?,?,0,?)";

// Longer supplier lists are split: 320 ordered products become documents of 150, 150 and 20 lines.
constexpr int kOrderLinesPerDocument = 150;

// writeInvoice picks an entry with below(4), so that number must follow the length of this list.
const char* kCargoFirms[] = {"Yurtiçi Kargo", "Aras Kargo", "MNG Kargo", "Servis Aracı"};

// The kind goes to HAREKET_TURU and the text to ACIKLAMA. writeCollection also tests the kind for
// 'E' to give cheques a later due date.
struct Collection {
    const char* kind;
    const char* text;
};
// writeCollection draws with below(3); change that number together with the entries.
const Collection kCollections[] = {
    {"D", "Nakit Tahsilat"}, {"E", "Çek Tahsilatı"}, {"H", "Kredi Kartı Tahsilatı"}};

}  // namespace

// m_yearStart is computed from m_calendar, which works because the header declares m_calendar
// first; members are initialised in declaration order, not in the order of this list. The random
// source is held by reference and must outlive the writer.
LedgerWriter::LedgerWriter(sqlite3* handle, DemoRandom& random, const QDate& today)
    : m_random(random),
      m_today(today),
      m_calendar{today},
      m_yearStart(m_calendar.historyStart()),
      m_account(handle, kAccountSql),
      m_movement(handle, kMovementSql),
      m_invoice(handle, kInvoiceSql),
      m_invoiceExtra(handle, kInvoiceExtraSql),
      m_stockMovement(handle, kStockMovementSql),
      m_order(handle, kOrderSql),
      m_orderLine(handle, kOrderLineSql)
{
}

void LedgerWriter::write(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products)
{
    // One zeroed row per product, at the same index as in products. It also clears the sales of an
    // earlier call.
    m_sold.assign(products.size(), {});
    writeAccounts(customers);
    // writeInvoice draws a product index below products.size(), so without products there is
    // nothing to draw from. Customers then get a card but no opening balance, invoices or
    // collections.
    if (!products.empty())
        for (const DemoCustomer& customer : customers)
            writeCustomerYear(customer, products);
    writeSupplierOrders(products);
    // Must stay after the customer loop: it reads the finished m_sold totals.
    writeOpeningStock(products);
}

void LedgerWriter::writeAccounts(const std::vector<DemoCustomer>& customers)
{
    const std::string opened = dateTimeText(m_today.addYears(-5));
    for (const DemoCustomer& c : customers)
        m_account.text(c.code).text(c.name).text(c.address).text(c.city).text(c.district).text(c.phone)
            .text(c.representative).text(c.condition).text("A").integer(c.paymentDays).integer(c.branch).text(opened).run();
    // Suppliers have no address, district, representative or condition, so those columns are bound
    // as NULL to keep the later values in their places.
    for (const Supplier& s : suppliers())
        m_account.text(s.code).text(s.name).null().text(s.city).null().text(s.phone).null().null().text("S")
            .integer(60).integer(0).text(opened).run();
}

// An opening balance, invoices spread over the history and the collections that followed them.
// A collection not yet due came in early, today, now and then: the current month always has some.
void LedgerWriter::writeCustomerYear(const DemoCustomer& customer, const std::vector<DemoProduct>& products)
{
    if (m_random.chance(0.6)) {
        // The opening debit is drawn up to 60000 for a dealer and 15000 for others. About four in
        // five are then collected in full, 20 to 80 days later.
        const double opening = roundMoney(m_random.real(0, customer.dealer ? 60000 : 15000));
        const std::string date = dateTimeText(m_yearStart);
        m_movement.text(customer.code).text(date).text(date).text("DEVIR").text("Devir Bakiyesi").text("A")
            .real(opening).real(0).text(customer.representative).integer(customer.branch).text(date).run();
        if (m_random.chance(0.8))
            writeCollection(customer, std::min(m_today, m_yearStart.addDays(m_random.between(20, 80))), opening);
    }
    // Each invoice is settled on its own: the total writeInvoice returns is the base of its
    // collection, and about one in five is skipped here and stays open.
    for (const QDate& date : invoiceDays(customer)) {
        const double total = writeInvoice(customer, date, products);
        if (!m_random.chance(0.8))
            continue;
        // With 30 payment days the money arrives 20 to 45 days after the invoice, so some
        // customers pay early and some late.
        const QDate paid = date.addDays(customer.paymentDays + m_random.between(-10, 15));
        // Mostly the whole total is paid, otherwise 40 to 90 percent: a share of 0.5 on an invoice
        // of 864 collects 432 and leaves 432 open.
        const double share = m_random.chance(0.85) ? 1.0 : m_random.real(0.4, 0.9);
        // Collections are never dated after today. One that would fall today or later is booked
        // today in about three cases of ten and otherwise left out, so the invoice stays open.
        if (paid < m_today)
            writeCollection(customer, paid, roundMoney(total * share));
        else if (m_random.chance(0.3))
            writeCollection(customer, m_today, roundMoney(total * share));
    }
}

// The days of a customer's invoices in order: some in the current month (on its first day,
// the day itself), the others anywhere in the history.
std::vector<QDate> LedgerWriter::invoiceDays(const DemoCustomer& customer)
{
    const int invoices = customer.dealer ? m_random.between(8, 24) : m_random.between(3, 12);
    // At least one invoice falls in the current month, and one more for every full eight: 7
    // invoices give 1, 24 give 4.
    const int thisMonth = 1 + invoices / 8;
    std::vector<QDate> days;
    for (int i = 0; i < invoices; ++i) {
        const QDate first = i < thisMonth ? m_calendar.monthStart() : m_yearStart;
        // The offset is bounded by the days up to today, so no invoice lies in the future. On the
        // first of the month the bound is 0 and the invoice is dated today.
        days.push_back(first.addDays(m_random.between(0, int(first.daysTo(m_today)))));
    }
    // Sorted so that a customer's invoice numbers rise with their dates. The counter runs on from
    // one customer to the next, so the order holds only within a customer.
    std::sort(days.begin(), days.end());
    return days;
}

// A sales invoice: header, extra descriptions, stock movements and the debit on the account.
double LedgerWriter::writeInvoice(const DemoCustomer& customer, const QDate& date, const std::vector<DemoProduct>& products)
{
    // The same number goes into the header, the extra descriptions, the stock lines and the
    // account movement, and ties them together.
    const std::string number = nextNumber("A", m_invoiceCounter);
    const std::string when = dateTimeText(date, m_random.between(9, 18), m_random.between(0, 59));
    const std::string due = dateTimeText(date.addDays(customer.paymentDays));
    const int warehouse = branches()[size_t(customer.location)].warehouse;
    // The three discounts apply one after the other: 20, 10 and 0 percent keep 0.8 * 0.9 * 1 =
    // 0.72 of the list price.
    const double keep = (1 - customer.discounts[0] / 100) * (1 - customer.discounts[1] / 100)
        * (1 - customer.discounts[2] / 100);
    double gross = 0;
    double net = 0;
    double vat = 0;
    const int lines = m_random.between(1, 6);
    for (int line = 1; line <= lines; ++line) {
        const size_t index = size_t(m_random.below(int(products.size())));
        const DemoProduct& product = products[index];
        // Dear products sell in small numbers. The limit counts minimum order quantities, not
        // pieces: a draw of 3 with a minimum order of 4 sells 12.
        const int most = product.listPrice > 5000 ? 1 : product.listPrice > 1500 ? 3 : customer.dealer ? 8 : 3;
        const double quantity = m_random.between(1, most) * product.minOrder;
        // Rounded per unit before multiplying, so the header adds up the same prices the lines
        // carry. Four pieces at 250 with 0.72 kept cost 180 each: gross 1000, net 720, discount
        // 280, and with 20 percent VAT a total of 864.
        const double netPrice = roundMoney(product.listPrice * keep);
        // Indexed by the location whose warehouse the line names, so writeOpeningStock puts back
        // the quantity where it was taken from.
        m_sold[index][size_t(customer.location)] += quantity;
        gross += quantity * product.listPrice;
        net += quantity * netPrice;
        vat += quantity * netPrice * product.vatRate / 100;
        // "C" marks goods going out, the opposite of the "G" in writeOpeningStock. The first
        // discount is stored divided by 100000, the other two as plain percentages.
        m_stockMovement.text(product.code).text(number).real(quantity).text("C").text(when).real(netPrice)
            .real(product.listPrice).real(product.vatRate).integer(warehouse).text(customer.code)
            .real(customer.discounts[0] / 100000).real(customer.discounts[1]).real(customer.discounts[2]).text("1")
            .real(product.listPrice).text("H").integer(customer.paymentDays).text("F").text(customer.code)
            .text(customer.representative).integer(customer.branch).integer(line).run();
    }
    const double total = roundMoney(net + vat);
    m_invoice.integer(customer.branch).text(number).text(customer.code).text(when).real(roundMoney(gross))
        .real(roundMoney(gross - net)).real(roundMoney(vat)).real(total).integer(customer.paymentDays).text(due)
        .integer(lines).text(customer.condition).text(customer.representative).text(when).run();
    m_invoiceExtra.integer(customer.branch).text(number).text(customer.code).text(std::to_string(m_random.between(1, 4)))
        .text(kCargoFirms[m_random.below(4)]).run();
    // The debit equals the header's total, so the account and the invoice agree.
    m_movement.text(customer.code).text(when).text(due).text(number).text("Satış Faturası").text("B").real(total)
        .real(0).text(customer.representative).integer(customer.branch).text(when).run();
    return total;
}

void LedgerWriter::writeCollection(const DemoCustomer& customer, const QDate& date, double amount)
{
    const Collection& kind = kCollections[m_random.below(3)];
    const std::string when = dateTimeText(date, m_random.between(9, 18), m_random.between(0, 59));
    // A cheque falls due 30 to 120 days after it is handed over; cash and card payments are due at
    // the moment they are booked.
    const std::string due = kind.kind[0] == 'E' ? dateTimeText(date.addDays(m_random.between(30, 120))) : when;
    m_movement.text(customer.code).text(when).text(due).text(nextNumber("TH", m_collectionCounter)).text(kind.text)
        .text(kind.kind).real(0).real(amount).text(customer.representative).integer(customer.branch).text(when).run();
}

// The "in supply" quantities of the main warehouse, as open orders to each brand's supplier.
void LedgerWriter::writeSupplierOrders(const std::vector<DemoProduct>& products)
{
    // The map keeps suppliers sorted by code, so documents are numbered in a repeatable order. The
    // pointers refer to the caller's vector, which stays unchanged during the call.
    std::map<std::string, std::vector<const DemoProduct*>> bySupplier;
    for (const DemoProduct& product : products)
        if (product.onOrder > 0)
            bySupplier[product.supplier].push_back(&product);
    const int warehouse = branches().front().warehouse;
    for (const auto& [supplier, ordered] : bySupplier) {
        for (size_t first = 0; first < ordered.size(); first += kOrderLinesPerDocument) {
            const size_t last = std::min(ordered.size(), first + kOrderLinesPerDocument);
            const std::string number = nextNumber("ST", m_orderCounter);
            const QDate date = m_today.addDays(-m_random.between(2, 25));
            const std::string when = dateTimeText(date, 10);
            // Counted from the order date, not from today: an order placed 25 days ago with 7
            // days' delivery has a date 18 days back.
            const std::string delivery = dateTimeText(date.addDays(m_random.between(7, 21)));
            double total = 0;
            double quantity = 0;
            double vat = 0;
            for (size_t i = first; i < last; ++i) {
                const DemoProduct& product = *ordered[i];
                total += product.onOrder * product.purchasePrice;
                vat += product.onOrder * product.purchasePrice * product.vatRate / 100;
                quantity += product.onOrder;
                // Line numbers start again at 1 in each document, hence i - first + 1. Net and
                // gross price are both the purchase price, as no discount applies.
                m_orderLine.text(product.code).text(number).real(product.onOrder).text(when).real(product.purchasePrice)
                    .real(product.purchasePrice).real(product.vatRate).integer(warehouse).text(supplier)
                    .real(product.listPrice).text(supplier).integer(int(i - first + 1)).text(delivery).run();
            }
            // The header comes after its lines because its totals are summed while they are
            // written.
            m_order.text(number).text(supplier).text(when).real(roundMoney(total)).real(roundMoney(vat))
                .real(roundMoney(total + vat)).integer(int(last - first)).real(quantity).text(when).run();
        }
    }
}

// What is on the shelves now plus what was sold during the year came in as the opening balance.
void LedgerWriter::writeOpeningStock(const std::vector<DemoProduct>& products)
{
    const std::string when = dateTimeText(m_yearStart);
    const std::string number = "DEVIR" + std::to_string(m_yearStart.year());
    for (size_t index = 0; index < products.size(); ++index) {
        const DemoProduct& product = products[index];
        for (int location = 0; location < kStockLocations; ++location) {
            // With 7 on the shelf and 5 sold, 12 come in here; the invoices take out 5 and the
            // balance is the catalogue's 7.
            const double quantity = product.stock[size_t(location)] + m_sold[index][size_t(location)];
            if (quantity <= 0)
                continue;
            const Branch& branch = branches()[size_t(location)];
            // No customer or representative stands behind an opening row, so those columns are
            // NULL. std::stoi throws on a branch code that does not begin with a number.
            m_stockMovement.text(product.code).text(number).real(quantity).text("G").text(when)
                .real(product.purchasePrice).real(product.purchasePrice).real(product.vatRate).integer(branch.warehouse)
                .null().real(0).real(0).real(0).null().real(product.listPrice).text("A").integer(0).null().null().null()
                .integer(std::stoi(branch.code)).integer(0).run();
        }
    }
}

// Document numbers of 15 characters: the series followed by a zero-padded counter.
std::string LedgerWriter::nextNumber(const char* series, int& counter)
{
    // Fifteen characters and the terminating zero.
    char number[16];
    // The padding width is what the series leaves of 15: "TH" leaves 13 digits, "A" leaves 14. The
    // counter is raised before use, so a series starts at 1.
    std::snprintf(number, sizeof number, "%s%0*d", series, int(15 - std::strlen(series)), ++counter);
    return number;
}

}  // namespace kv::server::demo
