/*
 * Fills tb_robot with misspelled search words and tb_sepet with open basket lines. The words come
 * from a fixed table, while the baskets combine customers and products passed in by the caller
 * with numbers from the shared DemoRandom. The two methods do not depend on each other, but
 * writeBaskets needs customers and products that have already been generated.
 */
#include "server/demo/SearchAidWriter.h"
#include "server/demo/DemoRandom.h"
#include "server/demo/InsertStatement.h"
#include "server/demo/PartyWriter.h"

namespace kv::server::demo {

namespace {

constexpr size_t kBasketCustomers = 4;

// The wrong spellings of a word are one space-separated string and go into a single row unsplit.
const struct {
    const char* correct;
    const char* wrong;
} kRobotWords[] = {
    {"FILTRE", "FILITRE FLTRE FILTERE"},
    {"FILTRESI", "FILITRESI FILTRESU"},
    {"AMORTISOR", "AMORTISR AMARTISOR AMORTIZOR"},
    {"BALATA", "BALATE BALLATA"},
    {"RULMAN", "RULMN ROLMAN"},
    {"TRIGER", "TIRIGER TRIGGER"},
    {"RADYATOR", "RADYETOR RADIATOR"},
    {"BUJI", "BUCI BUJII"},
};

}  // namespace

SearchAidWriter::SearchAidWriter(sqlite3* handle, DemoRandom& random) : m_handle(handle), m_random(random) {}

void SearchAidWriter::writeRobotWords()
{
    InsertStatement word(m_handle, "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (?,?)");
    for (const auto& entry : kRobotWords)
        word.text(entry.correct).text(entry.wrong).run();
}

// The demo customer filled a basket on terminal 1; the next customers' baskets were filled
// by their representatives. The lines hold what the client writes (empty texts, not NULL),
// so the client's own statements on the basket find them.
void SearchAidWriter::writeBaskets(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products)
{
    // Without products there is no valid index to draw below.
    if (products.empty())
        return;
    InsertStatement line(m_handle, "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu,"
                                   " terminal_no, kayit_id, sp_not) VALUES (?,?,?,?,?,?,?,?)");
    std::vector<const DemoCustomer*> chosen;
    // The demo customer is taken wherever it stands in the list; others are taken only while fewer
    // than three are chosen, which keeps the fourth place free for it. If it comes first, two
    // others follow and the total is three.
    for (const DemoCustomer& customer : customers)
        if (customer.code == kDemoCustomerCode || chosen.size() + 1 < kBasketCustomers)
            chosen.push_back(&customer);
    for (const DemoCustomer* chosenCustomer : chosen) {
        const DemoCustomer& customer = *chosenCustomer;
        const bool ownBasket = customer.code == kDemoCustomerCode;
        const int lines = m_random.between(3, 6);
        for (int i = 0; i < lines; ++i) {
            const DemoProduct& product = products[size_t(m_random.below(int(products.size())))];
            // The quantity is a multiple of the product's minimum order, so a line does not fall
            // below that minimum.
            line.clientText(customer.code).clientText(product.code).real(product.minOrder * m_random.between(1, 4))
                .clientText(ownBasket ? "H" : "E").clientText(ownBasket ? "" : customer.representative).integer(1)
                .clientText(ownBasket ? customer.code : customer.representative)
                .clientText(i == 0 ? "Acil gönderilsin" : "").run();
        }
    }
}

}  // namespace kv::server::demo
