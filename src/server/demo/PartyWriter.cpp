/*
 * Writes the staff logins with their contact cards, and the customers with their terminals and
 * terminal rights. Each customer is first built as a DemoCustomer, then inserted with its
 * terminals, and finally returned to the caller, since order writing needs the codes, discounts
 * and payment terms. Two fixed accounts take set places in the numbering and the rest is random.
 * All random values come from one shared source, so the order of the draws decides what the demo
 * contains.
 */
#include "server/demo/PartyWriter.h"
#include "core/PasswordDigest.h"
#include "server/demo/DemoRandom.h"
#include "server/demo/DemoVocabulary.h"
#include <cstdio>

namespace kv::server::demo {

using namespace vocabulary;

namespace {

// The last seven columns are literal ones, so a row binds only twelve values.
const char* kStaffSql =
    "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, plasiyer_kodu, plasiyer_adi, sifre, KULLANICITIPI, PLSKISIT,"
    " NETSISADI, ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT, kl_bakiye,"
    " kl_dovizfiat, kl_doviztipi, kl_rafkodu, KL_KOLIADEDI, kl_isk6, kl_isk7)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,1,1,1,1,1,1,1)";
const char* kCardSql = "INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES (?,?,?,?)";
// Bound by position; the eight sifre columns take one digest per terminal, the first for terminal
// 1.
const char* kCustomerSql =
    "INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, tel2, email, vergi_dairesi, vergi_no,"
    " kosul_kodu, plasiyer_kodu, cari_durumu, AKTIF, AYNICARI, IS_KARGOLIMIT, ISKONTO1, ISKONTO2, ISKONTO3,"
    " VADE_GUNU, RISK_LIMITI, CARI_SUBE_KODU, KAYIT_TARIHI, sifre1, sifre2, sifre3, sifre4, sifre5, sifre6, sifre7,"
    " sifre8, kl_baslik, kl_carpan, kl_sizin_fiyatiniz)"
    " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
const char* kTerminalSql = "INSERT INTO TB_CARITERMINAL (CARI_KOD, TERMINALNO, AKTIF, ACIKLAMA, KAYIT_TARIHI) VALUES (?,?,?,?,?)";
const char* kRightsSql =
    "INSERT INTO TB_CARIYETKI (CARIKOD, TERMINALNO, SIPARIS_GECME, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM,"
    " BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME) VALUES (?,?,?,?,?,?,?,?,?)";

// The draw in randomCustomer() uses the length 4 directly, so a new entry needs a change there
// too.
const int kPaymentDays[] = {30, 45, 60, 90};

}  // namespace

// Each statement is set up once and reused for all its rows. The random source is kept by
// reference and must outlive the writer.
PartyWriter::PartyWriter(sqlite3* handle, DemoRandom& random, const QDate& today, std::string demoDigest)
    : m_random(random),
      m_today(today),
      m_demoDigest(std::move(demoDigest)),
      m_staff(handle, kStaffSql),
      m_card(handle, kCardSql),
      m_customer(handle, kCustomerSql),
      m_terminal(handle, kTerminalSql),
      m_rights(handle, kRightsSql)
{
}

// Representatives see only their own customers; office staff see all and get the alerts.
void PartyWriter::writeStaff()
{
    for (const Region& region : regions()) {
        // The string_view makes this a comparison of characters; comparing two char pointers would
        // compare addresses.
        const bool demo = std::string_view(region.representative) == kDemoRepresentativeCode;
        // Stored as a ready SQL condition that begins with AND, which limits the login to rows
        // with the representative's own code.
        const std::string restriction = std::string(" AND PLASIYER_KODU='") + region.representative + "'";
        m_staff.text(region.representative).text(region.representative).text(region.name)
            .text(demo ? m_demoDigest : unknownDigest()).integer(1).text(restriction).text(region.representative)
            .integer(1).integer(1).integer(0).integer(0).integer(m_random.chance(0.5) ? 1 : 0).run();
        m_card.text(region.representative).text(region.name).text(region.mobile).text(region.mail).run();
    }
    // The office has no representative code and no restriction, so both are null. This login and
    // the demo representative get the demo password; the others get an unknown one.
    m_staff.text(kDemoOfficeCode).null().text("Sipariş Ofisi - Ayşe Demirtaş").text(m_demoDigest).integer(2).null()
        .text("OFIS").integer(1).integer(0).integer(1).integer(1).integer(1).run();
    m_staff.text("MUHASEBE").null().text("Muhasebe - Gökhan Sarı").text(unknownDigest()).integer(2).null()
        .text("MUHASEBE").integer(0).integer(0).integer(0).integer(1).integer(0).run();
}

std::vector<DemoCustomer> PartyWriter::writeCustomers(int customerCount)
{
    std::vector<DemoCustomer> customers;
    customers.reserve(size_t(customerCount));
    const int regionCount = int(regions().size());
    for (int index = 0; index < customerCount; ++index) {
        // Customers are dealt to the regions in turn, and the running number rises after each full
        // round. With seven regions, index 9 lands in the third region as its second customer:
        // 120.03.002.
        const int regionIndex = index % regionCount;
        const int number = index / regionCount + 1;
        char code[32];
        std::snprintf(code, sizeof code, "120.%02d.%03d", regionIndex + 1, number);
        // The first slot is the demo account, with two terminals on the demo password. Terminal 2
        // gets its own rights without payment, so the difference can be seen.
        if (index == 0) {
            customers.push_back(demoCustomer());
            insertCustomer(customers.back(), {2, {m_demoDigest, m_demoDigest}}, "", "ÖZGÜVEN");
            insertRights(code, 2, false);
            continue;
        }
        // This slot would produce 120.01.002, the code that sisterOfDemoCustomer() sets by itself;
        // skipping the random customer avoids a duplicate. With no more customers than regions the
        // sister firm is not written.
        if (index == regionCount) {
            customers.push_back(sisterOfDemoCustomer());
            insertCustomer(customers.back(), {1, {unknownDigest()}}, "", "ÖZGÜVEN");
            continue;
        }
        customers.push_back(randomCustomer(code, regionIndex));
        Terminals terminals{m_random.between(1, 3), {}};
        for (int t = 0; t < terminals.count; ++t)
            terminals.digests[t] = unknownDigest();
        // One roll decides between the states so that their shares are exact: below 0.06 gives B,
        // from there to 0.10 gives C, and the rest stay empty. A roll of 0.08 is a C.
        const double roll = m_random.real(0, 1);
        insertCustomer(customers.back(), terminals, roll < 0.06 ? "B" : roll < 0.10 ? "C" : "", "");
        // Only some terminals get a rights row, and whether such a terminal may pay is drawn
        // separately.
        for (int t = 1; t <= terminals.count; ++t)
            if (m_random.chance(0.2))
                insertRights(code, t, m_random.chance(0.5));
    }
    return customers;
}

DemoCustomer PartyWriter::demoCustomer() const
{
    DemoCustomer c;
    c.code = kDemoCustomerCode;
    c.name = "ÖZGÜVEN OTO YEDEK PARÇA LTD. ŞTİ.";
    c.address = "Oto Sanayi Sitesi 4. Blok No:18";
    c.city = "İSTANBUL";
    c.district = "ÜMRANİYE";
    c.phone = "0216 527 41 18";
    c.representative = kDemoRepresentativeCode;
    c.condition = "K1";
    c.paymentDays = 60;
    c.discounts = {15, 5, 0};
    c.dealer = true;
    return c;
}

// Starts from the demo customer, so representative, condition, payment days and discounts stay
// equal, and a later change there carries over.
DemoCustomer PartyWriter::sisterOfDemoCustomer() const
{
    DemoCustomer c = demoCustomer();
    c.code = "120.01.002";
    c.name = "ÖZGÜVEN OTO YEDEK PARÇA LTD. ŞTİ. KARTAL ŞB.";
    c.address = "Yeni Sanayi Sitesi 2. Blok No:7";
    c.district = "KARTAL";
    c.phone = "0216 389 12 40";
    return c;
}

DemoCustomer PartyWriter::randomCustomer(const std::string& code, int regionIndex)
{
    const Region& region = regions()[size_t(regionIndex)];
    const Area& area = region.areas[size_t(m_random.below(int(region.areas.size())))];
    DemoCustomer c;
    c.code = code;
    // Drawn before the name, condition and discounts, which all depend on it.
    c.dealer = m_random.chance(0.4);
    c.name = std::string(m_random.pick(std::span(firmNames()))) + " "
        + m_random.pick(std::span(c.dealer ? dealerTrades() : workshopTrades()));
    const std::string street = m_random.pick(std::span(streets()));
    // Addresses on an industrial estate, recognised by the word Sitesi, get a block and a door
    // number; ordinary streets get a door number only.
    c.address = street.find("Sitesi") != std::string::npos
        ? street + " " + std::to_string(m_random.between(1, 24)) + ". Blok No:" + std::to_string(m_random.between(1, 60))
        : street + " No:" + std::to_string(m_random.between(1, 240));
    c.city = area.city;
    c.district = area.district;
    c.phone = phone(area.areaCode);
    c.representative = region.representative;
    // A workshop can end up with an empty condition; a dealer has K1 or K3.
    c.condition = c.dealer ? (m_random.chance(0.6) ? "K1" : "K3") : (m_random.chance(0.7) ? "K2" : "");
    c.branch = std::stoi(region.branch);
    c.location = c.branch;
    c.paymentDays = kPaymentDays[m_random.below(4)];
    // The first discount is a multiple of five, with larger draws for dealers: a draw of 3 gives
    // 15. The second is 5 or nothing, the third a small extra for some.
    c.discounts = {5.0 * (c.dealer ? m_random.between(2, 5) : m_random.between(0, 2)),
                   m_random.chance(0.4) ? 5.0 : 0.0, m_random.chance(0.3) ? double(m_random.between(2, 3)) : 0.0};
    return c;
}

void PartyWriter::insertCustomer(const DemoCustomer& c, const Terminals& terminals, const std::string& durum,
                                 const std::string& sameFirm)
{
    // The demo account has an e-mail address and is active in every run; for others a small share
    // is inactive. The short circuit also saves the demo account a random draw.
    const bool demo = c.code == kDemoCustomerCode;
    m_customer.text(c.code).text(c.name).text(c.address).text(c.city).text(c.district).text(c.phone)
        .text(m_random.chance(0.5) ? m_random.fill("05## ### ## ##") : "")
        .text(demo ? "siparis@ozguvenoto.com.tr" : "").text(c.district + " V.D.").text(m_random.fill("##########"))
        .text(c.condition).text(c.representative).text(durum).text(demo || m_random.chance(0.97) ? "E" : "H")
        .text(sameFirm).integer(m_random.chance(0.3) ? 1 : 0).real(c.discounts[0]).real(c.discounts[1])
        .real(c.discounts[2]).integer(c.paymentDays)
        .real(10000.0 * (c.dealer ? m_random.between(10, 75) : m_random.between(2, 15)))
        .text(std::to_string(c.branch)).text(dateTimeText(m_today.addDays(-m_random.between(100, 3000))));
    // All eight columns must be bound, so places beyond the terminal count get an empty string.
    // The index starts at 0 here, while terminal numbers start at 1.
    for (int terminal = 0; terminal < 8; ++terminal)
        m_customer.text(terminal < terminals.count ? terminals.digests[terminal] : std::string());
    // Each branch binds the same three columns, which completes the row.
    if (c.dealer)
        m_customer.text("SATIŞ FİYATI").real(1.35).integer(1);
    else
        m_customer.null().real(1).integer(0);
    // The customer row goes in before the terminal rows that carry its code.
    m_customer.run();
    insertTerminals(c.code, terminals);
}

void PartyWriter::insertTerminals(const std::string& code, const Terminals& terminals)
{
    static const char* kPlaces[] = {"Merkez", "Depo", "Tezgah"};
    // Terminal names repeat after three because of the modulo.
    for (int terminal = 1; terminal <= terminals.count; ++terminal)
        m_terminal.text(code).integer(terminal).text("E").text(kPlaces[(terminal - 1) % 3])
            .text(dateTimeText(m_today.addDays(-m_random.between(30, 900)))).run();
}

// A terminal with its own rights, e.g. a shop counter that may order but not pay.
void PartyWriter::insertRights(const std::string& code, int terminal, bool canPay)
{
    // Ordering and viewing movements are granted in every row; canPay goes into the fourth right,
    // and two others are left to chance.
    m_rights.text(code).integer(terminal).integer(1).integer(1).integer(m_random.chance(0.7) ? 1 : 0)
        .integer(canPay ? 1 : 0).integer(1).integer(1).integer(m_random.chance(0.8) ? 1 : 0).run();
}

// Digests a random password whose plain text is not kept, so the account exists but nobody is told
// how to log in.
std::string PartyWriter::unknownDigest()
{
    return PasswordDigest(QString::fromStdString(m_random.fill("@@@@####@@@@####"))).toStdString();
}

// Puts the given area code before a random number grouped like the fixed demo numbers, such as 527
// 41 18.
std::string PartyWriter::phone(const char* areaCode) { return std::string(areaCode) + " " + m_random.fill("### ## ##"); }

}  // namespace kv::server::demo
