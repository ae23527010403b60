/*
 * Fills tb_siparis and tb_siparisdetay with a fixed set of demo orders in different states. A
 * table of descriptions gives each order its customer, age, state, note, lock and error, while
 * products, quantities and shipment choices come from the random source. Each description goes
 * through one routine that prices the lines in memory, inserts the header with their totals, then
 * inserts the lines under the same number. The order number counter runs on from order to order
 * and also sets the hour of day.
 */
#include "server/demo/OrderWriter.h"
#include "server/demo/DemoRandom.h"
#include "server/demo/InsertStatement.h"
#include "server/demo/PartyWriter.h"
#include "server/demo/DemoVocabulary.h"
#include <algorithm>

namespace kv::server::demo {

namespace {

// Values are bound by position, so this column list must keep the order of the chained calls on
// header in writeOrder.
const char* const kHeaderSql =
    "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, kayit_tarih, tarih, plasiyermi, plasiyer_kodu,"
    " terminal_no, gonderen_id, kosul_kodu, siparis_not, brut_toplam, iskonto, kdv, genel_toplam, SEVKTIPI, SEVKFIRMA,"
    " SUBE_KODU, DEPO_KODU, vade, onaylanmis, onay_tarih, onaylayan, aktaran, entegre, entegre_no, siparis_yanit,"
    " HATAACK, muhasebe_onay, kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// liste_fiat and brutfiyat both receive the list price; isk4 takes the extra discount, after the
// three customer discounts.
const char* const kLineSql =
    "INSERT INTO tb_siparisdetay (siparis_no, kayit_tarih, cari_kodu, kosul_kodu, stok_kodu, miktar, liste_fiat,"
    " brutfiyat, netfiyat, kdv_orani, isk1, isk2, isk3, isk4, kayit_id, gonderen_id, terminal_no, sp_not)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

}  // namespace

// The state is stored as it stands and also steers other columns: 'E' fills the decision and
// transfer fields, 'S' only the decision, 'H' and 'X' neither. A null lockReason means the order
// is not locked.
struct OrderWriter::Order {
    int customer;        // index into the chosen customers
    int daysAgo;
    char state;          // onaylanmis
    bool approved;       // muhasebe_onay "E"
    bool byRepresentative;
    const char* note;
    const char* lockReason = nullptr;
    const char* error = nullptr;
    double extraDiscount = 0;  // isk4 of the first line
};

OrderWriter::OrderWriter(sqlite3* handle, DemoRandom& random, const QDate& today, std::string lockDigest)
    : m_handle(handle), m_random(random), m_today(today), m_lockDigest(std::move(lockDigest))
{
}

void OrderWriter::write(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products)
{
    if (products.empty() || customers.empty())
        return;
    // The demo customer goes in first, so index 0 below means that customer whenever it exists.
    // Six entries are enough because the table uses indexes 0 to 5.
    std::vector<const DemoCustomer*> chosen;
    for (const DemoCustomer& customer : customers)
        if (customer.code == kDemoCustomerCode)
            chosen.push_back(&customer);
    for (const DemoCustomer& customer : customers)
        if (customer.code != kDemoCustomerCode && chosen.size() < 6)
            chosen.push_back(&customer);
    // Rows run from oldest to newest, so order numbers rise with the dates. The hour is 8 plus the
    // row's position, from 8 for the first to 17 for the tenth, which leaves room for sixteen rows
    // before it passes 23.
    const Order orders[] = {
        {0, 24, 'E', true, false, "Haftaya kadar teslim rica ederiz."},
        {0, 11, 'E', true, true, ""},
        {5, 9, 'E', true, true, "Faturayı şubeye gönderiniz."},
        {5, 6, 'S', false, false, "Yanlış gönderildi, iptal."},
        {0, 2, 'H', false, false, "Acil gönderilsin"},
        {1, 1, 'H', false, true, "Ödeme sonrası sevk edilecek.", "Cari ile ödeme görüşmesi bekleniyor"},
        {2, 1, 'X', true, false, "",  nullptr,
         "Netsis Uyari Mesajı: Stok kartı Netsis'te bulunamadı. Siparişin ilk kalemi aktarılamadı."},
        {3, 0, 'H', false, false, "Kampanya iskontosu uygulandı.", nullptr, nullptr, 5},
        {4, 0, 'H', true, true, ""},
        {0, 0, 'H', false, false, ""},
    };
    // With fewer than six customers a high index falls back to the last one: with three, index 5
    // becomes 2.
    for (const Order& order : orders)
        writeOrder(order, *chosen[size_t(std::min<int>(order.customer, int(chosen.size()) - 1))], products);
}

void OrderWriter::writeOrder(const Order& order, const DemoCustomer& customer, const std::vector<DemoProduct>& products)
{
    InsertStatement header(m_handle, kHeaderSql);
    InsertStatement line(m_handle, kLineSql);
    // Reads m_nextNumber before it is advanced below: order 1003 is placed at 10 o'clock and a
    // random minute.
    const std::string when = dateTimeText(m_today.addDays(-order.daysAgo), 8 + int(m_nextNumber - 1001), m_random.below(60));
    const std::string writer = order.byRepresentative ? customer.representative : customer.code;
    const vocabulary::Branch& branch = vocabulary::branches()[size_t(customer.branch) % vocabulary::branches().size()];
    const qint64 number = m_nextNumber++;
    struct Line {
        const DemoProduct* product;
        double quantity;
        double extra;
        double unitNet;
    };
    // The header is inserted first but needs the totals, so the lines are collected here. A
    // product may be drawn more than once and then fills several lines.
    std::vector<Line> lines;
    double brut = 0, net = 0, vat = 0;
    const auto& d = customer.discounts;
    const int count = m_random.between(3, 6);
    for (int i = 0; i < count; ++i) {
        const DemoProduct& product = products[size_t(m_random.below(int(products.size())))];
        const double quantity = product.minOrder * m_random.between(1, 4);
        const double extra = i == 0 ? order.extraDiscount : 0;
        // Discounts apply one after another, not as a sum: a list price of 100 with 10, 5 and 0
        // percent and 5 extra gives 81.225, not 80.
        const double unitNet = product.listPrice * (1 - d[0] / 100) * (1 - d[1] / 100) * (1 - d[2] / 100) * (1 - extra / 100);
        brut += quantity * product.listPrice;
        net += quantity * unitNet;
        vat += quantity * unitNet * product.vatRate / 100;
        lines.push_back({&product, quantity, extra, unitNet});
    }
    const bool transferred = order.state == 'E';
    const bool decided = transferred || order.state == 'S';
    // The day after the order, but no later than today.
    const std::string decidedAt = dateTimeText(std::min(m_today, m_today.addDays(-order.daysAgo + 1)), 10, 15);
    header.integer(number).text(customer.code).text(customer.code).text(when).text(when)
        .text(order.byRepresentative ? "E" : "H").text(order.byRepresentative ? customer.representative : "")
        .integer(1).text(writer).text(customer.condition).text(order.note)
        .real(roundMoney(brut)).real(roundMoney(brut - net)).real(roundMoney(vat)).real(roundMoney(net + vat))
        .text(m_random.chance(0.5) ? "BVAR" : "BYOK").text(m_random.chance(0.5) ? "KARGO" : "SERVİS")
        .integer(std::stoi(branch.code)).integer(branch.warehouse).integer(customer.paymentDays)
        .text(std::string(1, order.state));
    // Both branches bind two values; otherwise all later values would shift to the wrong columns.
    if (decided)
        header.text(decidedAt).text(kDemoOfficeCode);
    else
        header.null().null();
    // For order 1001 the sum is 202600000001001; without its first digit it becomes
    // W02600000001001.
    header.text(transferred ? kDemoOfficeCode : "").text(transferred ? "E" : "H")
        .text(transferred ? "W" + std::to_string(202600000000000LL + number).substr(1) : "")
        .text(transferred ? "Siparişiniz hazırlanıyor, teşekkür ederiz." : "")
        .text(order.error ? order.error : "").text(order.approved ? "E" : "H").text(order.lockReason ? "E" : "H")
        .text(order.lockReason ? m_lockDigest : "").text(order.lockReason ? order.lockReason : "")
        .text(order.lockReason ? kDemoOfficeCode : "").run();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        line.integer(number).text(when).text(customer.code).text(customer.condition).text(l.product->code)
            .real(l.quantity).real(l.product->listPrice).real(l.product->listPrice).real(l.unitNet)
            .real(l.product->vatRate).real(d[0]).real(d[1]).real(d[2]).real(l.extra).text(writer).text(writer)
            .integer(1).text(i == 0 ? order.note : "").run();
    }
}

}  // namespace kv::server::demo
