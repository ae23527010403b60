/*
 * Fills the demo database with rows derived from what is already there and from the customer and
 * product lists. Some steps copy or alter existing ERP rows in SQL (returns, collection kinds,
 * purchase receipts); the others walk the lists with fixed strides and remainders instead of
 * random numbers, so the same input gives the same data. Steps that write stock movements change
 * the opening movement by the same quantity the other way, which leaves balances as they were.
 * Dates are counted back from m_today. The steps that need a product come last, behind one check
 * for an empty product list.
 */
#include "server/demo/AnalysisWriter.h"
#include "server/demo/DemoVocabulary.h"
#include "server/demo/PartyWriter.h"
#include "server/engine/Database.h"
#include <QSet>
#include <cmath>
#include <map>

namespace kv::server::demo {

namespace {

// City and region pairs for TB_CARIBOLGE. They are stored as UTF-8 literals, so they have to be
// read with fromUtf8; fromLatin1 would garble the Turkish letters.
const std::pair<const char*, const char*> kRegions[] = {
    {"İSTANBUL", "MARMARA"},      {"KOCAELİ", "MARMARA"},       {"SAKARYA", "MARMARA"},
    {"TEKİRDAĞ", "MARMARA"},      {"EDİRNE", "MARMARA"},        {"BURSA", "MARMARA"},
    {"ANKARA", "İÇ ANADOLU"},     {"KONYA", "İÇ ANADOLU"},      {"ESKİŞEHİR", "İÇ ANADOLU"},
    {"KAYSERİ", "İÇ ANADOLU"},    {"SİVAS", "İÇ ANADOLU"},      {"İZMİR", "EGE"},
    {"MANİSA", "EGE"},            {"AYDIN", "EGE"},             {"DENİZLİ", "EGE"},
    {"ANTALYA", "AKDENİZ"},       {"ADANA", "AKDENİZ"},         {"MERSİN", "AKDENİZ"},
    {"GAZİANTEP", "GÜNEYDOĞU"},   {"DİYARBAKIR", "GÜNEYDOĞU"},  {"SAMSUN", "KARADENİZ"},
    {"TRABZON", "KARADENİZ"},     {"ERZURUM", "DOĞU ANADOLU"},
};

// Criteria texts as the search log keeps them; "%1" stands for a product code.
const char* const kSearches[] = {"Stok Kodu : %1", "Marka : BOSCH", "Ürün Adı : FİLTRE", "Stok Kodu : %1",
                                 "Araç Marka : FIAT  Model : Doblo"};

QString text(const std::string& value) { return QString::fromStdString(value); }
QString when(const QDate& day, int hour, int minute = 0) { return text(dateTimeText(day, hour, minute)); }

// Pads the counter with zeros so that prefix and digits make 15 characters: "MS" and 1 give
// "MS0000000000001". A longer prefix leaves fewer digits, not a longer number.
QString number(const char* series, int counter)
{
    const QString prefix = QString::fromLatin1(series);
    return prefix + QString::number(counter).rightJustified(15 - prefix.size(), u'0');
}

// Searches circularly from the given position and returns the first product whose first stock
// figure is at least 2 (inStock) or below 2 (not inStock). The start may exceed the list size,
// since the modulo wraps it. Returns null when no product qualifies, and also for an empty list,
// where the loop never reaches the modulo. The pointer refers into the caller's vector and is
// valid only as long as that is unchanged.
const DemoProduct* productWith(const std::vector<DemoProduct>& products, size_t from, bool inStock)
{
    for (size_t step = 0; step < products.size(); ++step) {
        const DemoProduct& product = products[(from + step) % products.size()];
        if ((product.stock[0] >= 2) == inStock)
            return &product;
    }
    return nullptr;
}

}  // namespace

AnalysisWriter::AnalysisWriter(Database& db, const QDate& today) : m_db(db), m_today(today) {}

void AnalysisWriter::write(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products)
{
    writeRegions();
    writeReturns();
    writeCollectionKinds();
    writeSearches(customers, products);
    // The steps below pick products by a remainder of the list size or look for one in stock, so
    // they need a list that is not empty; writeYearOrders would otherwise divide by zero. The
    // steps above can do without products.
    if (products.empty())
        return;
    writePurchaseReceipts();
    writeCustomerOrders(customers, products);
    writeDispatchNotes(customers, products);
    writeYearOrders(customers, products);
}

void AnalysisWriter::writeRegions()
{
    // OR IGNORE keeps a row that is already there when the new one would break a uniqueness rule,
    // instead of failing the whole run.
    for (const auto& [city, region] : kRegions)
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO TB_CARIBOLGE (IL, BOLGE) VALUES (?, ?)"),
                  QVariantList{QString::fromUtf8(city), QString::fromUtf8(region)});
}

// Adds to the opening entry ('A', direction 'G') so that an exit written elsewhere cancels out. A
// dispatch line of 1 piece, for example, calls this with 1: one more piece in at the opening, one
// out on the note, and the same balance as before.
void AnalysisWriter::adjustOpening(const DemoProduct& product, int warehouse, double quantity)
{
    m_db.exec(QStringLiteral("UPDATE erp.TBLSTHAR SET STHAR_GCMIK = STHAR_GCMIK + ? WHERE STOK_KODU = ?"
                             " AND DEPO_KODU = ? AND STHAR_HTUR = 'A' AND STHAR_GCKOD = 'G'"),
              QVariantList{quantity, text(product.code), warehouse});
}

// Half the main warehouse's stock of every 37th product arrived in the last twelve days, on
// one purchase invoice per day and supplier.
void AnalysisWriter::writePurchaseReceipts()
{
    // Only opening entries of warehouse 1 with at least 4 pieces qualify, so halving moves at
    // least 2 and leaves at least 2. The LEFT JOIN keeps products whose brand has no row in
    // tb_marka; they get the fallback supplier 320.01.001. The columns are read by position below,
    // so their order matters.
    const db::ResultSet rows = m_db.query(QStringLiteral(
        "SELECT h.INCKEYNO, h.STOK_KODU, h.STHAR_GCMIK, h.STHAR_NF, h.STHAR_KDV, h.LISTE_FIAT, h.DEPO_KODU,"
        " ifnull(m.TEDARIKCI_KODU, '320.01.001') AS TEDARIKCI FROM erp.TBLSTHAR h"
        " JOIN tb_stoksabit k ON k.stok_kodu = h.STOK_KODU LEFT JOIN tb_marka m ON m.MARKA = k.marka"
        " WHERE h.STHAR_HTUR = 'A' AND h.STHAR_GCKOD = 'G' AND h.DEPO_KODU = 1 AND h.STHAR_GCMIK >= 4"
        " ORDER BY h.INCKEYNO"));
    std::map<QString, std::pair<QString, double>> documents;  // number -> supplier, total
    // Every 37th row is taken and the day cycles through 0 to 11: row 0 is today, row 37
    // yesterday, and row 444 today again.
    for (int row = 0; row < rows.rowCount(); row += 37) {
        const int daysAgo = (row / 37) % 12;
        const QString supplier = rows.at(row, 7).toString();
        // Day and supplier make up the number, so rows that share both fall on one invoice: day 3
        // and 320.01.001 give "AF0332001001". The two-digit padding matters, because the header
        // loop reads the day back from these positions. remove() works in place, hence the copy of
        // supplier.
        const QString fisno = QStringLiteral("AF%1%2").arg(daysAgo, 2, 10, QChar(u'0')).arg(QString(supplier).remove(u'.'));
        // Rounded down to whole pieces: of 7, 3 move to the receipt and 4 stay in the opening. The
        // update and the insert below must use this same quantity, or the product's balance would
        // shift.
        const double quantity = std::floor(rows.at(row, 2).toDouble() / 2);
        m_db.exec(QStringLiteral("UPDATE erp.TBLSTHAR SET STHAR_GCMIK = STHAR_GCMIK - ? WHERE INCKEYNO = ?"),
                  QVariantList{quantity, rows.at(row, 0)});
        m_db.exec(QStringLiteral("INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH,"
                                 " STHAR_NF, STHAR_BF, STHAR_KDV, DEPO_KODU, STHAR_ACIKLAMA, STHAR_FTIRSIP, LISTE_FIAT,"
                                 " STHAR_HTUR, STHAR_BGTIP, STHAR_CARIKOD, SUBE_KODU, SIRA)"
                                 " VALUES (?, ?, ?, 'G', ?, ?, ?, ?, 1, ?, '2', ?, 'H', 'F', ?, 0, 0)"),
                  QVariantList{rows.at(row, 1), fisno, quantity, when(m_today.addDays(-daysAgo), 9, 30), rows.at(row, 3),
                               rows.at(row, 3), rows.at(row, 4), supplier, rows.at(row, 5), supplier});
        // The first access creates the entry with a total of 0; later lines of the same invoice
        // add to it.
        auto& document = documents[fisno];
        document.first = supplier;
        document.second += quantity * rows.at(row, 3).toDouble();
    }
    // Headers are written after all lines, since an invoice's total is known only then. The day
    // comes from characters 3 and 4 of the number and so agrees with the date on its lines.
    for (const auto& [fisno, document] : documents) {
        const QDate day = m_today.addDays(-fisno.mid(2, 2).toInt());
        m_db.exec(QStringLiteral("INSERT INTO erp.TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI,"
                                 " BRUTTUTAR, KDV, GENELTOPLAM, KAYITYAPANKUL, KAYITTARIHI)"
                                 " VALUES (0, '2', ?, ?, ?, 2, ?, ?, ?, 'NETSIS', ?)"),
                  QVariantList{fisno, document.first, when(day, 9, 30), roundMoney(document.second),
                               roundMoney(document.second * 0.2), roundMoney(document.second * 1.2), when(day, 9, 30)});
    }
}

// Every ninth sales invoice had a fifth of it returned ten days later; the demo customer's
// account stays as the finance pages show it.
void AnalysisWriter::writeReturns()
{
    // The return takes over the invoice's number with its first two characters replaced by "IA",
    // and a fifth of each amount: 1000 gross becomes 200. The date test leaves out returns that
    // would fall on today or later, so an invoice needs to be more than ten days old. TIPI 4 sets
    // these rows apart from the purchase invoices, which share FTIRSIP '2' but have TIPI 2.
    m_db.exec(QStringLiteral(
                  "INSERT INTO erp.TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, KDV,"
                  " GENELTOPLAM, FATKALEM_ADEDI, KOSULKODU, PLA_KODU, ACIKLAMA, KAYITYAPANKUL, KAYITTARIHI)"
                  " SELECT SUBE_KODU, '2', 'IA' || substr(FATIRS_NO, 3), CARI_KODU, datetime(TARIH, '+10 days'), 4,"
                  " round(BRUTTUTAR * 0.2, 2), round(KDV * 0.2, 2), round(GENELTOPLAM * 0.2, 2), 1, KOSULKODU, PLA_KODU,"
                  " 'İade: ' || FATIRS_NO, 'NETSIS', datetime(TARIH, '+10 days')"
                  " FROM erp.TBLFATUIRS WHERE FTIRSIP = '1' AND rowid % 9 = 0 AND datetime(TARIH, '+10 days') < ?"
                  " AND CARI_KODU <> ?"),
              QVariantList{when(m_today, 0), QString::fromLatin1(kDemoCustomerCode)});
    // Reads back the return invoices inserted just above, so it has to run after that statement.
    // Each one is credited to the customer's account (ALACAK) with its grand total, under the same
    // document number.
    m_db.exec(QStringLiteral("INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU,"
                             " BORC, ALACAK, PLASIYER_KODU, SUBE_KODU, KAYITTARIHI)"
                             " SELECT CARI_KODU, TARIH, TARIH, FATIRS_NO, 'İade Faturası', 'C', 0, GENELTOPLAM, PLA_KODU,"
                             " SUBE_KODU, TARIH FROM erp.TBLFATUIRS WHERE FTIRSIP = '2' AND TIPI = 4"));
}

// Some collections were promissory notes ("F") and bank transfers ("G").
void AnalysisWriter::writeCollectionKinds()
{
    // Remainder 0 of the key picks the notes and remainder 3 the transfers, so the two updates
    // never touch the same row: keys 7 and 14 become 'F', keys 3 and 10 become 'G'. Notes keep
    // their due date.
    m_db.exec(QStringLiteral("UPDATE erp.TBLCAHAR SET HAREKET_TURU = 'F', ACIKLAMA = 'Senet Tahsilatı'"
                             " WHERE HAREKET_TURU IN ('D', 'E', 'H') AND INCKEYNO % 7 = 0 AND CARI_KOD <> ?"),
              QVariantList{QString::fromLatin1(kDemoCustomerCode)});
    // A transfer is paid on the spot, so its due date is set to the day of the movement.
    m_db.exec(QStringLiteral("UPDATE erp.TBLCAHAR SET HAREKET_TURU = 'G', ACIKLAMA = 'Havale Tahsilatı',"
                             " VADE_TARIHI = TARIH WHERE HAREKET_TURU IN ('D', 'E', 'H') AND INCKEYNO % 7 = 3 AND CARI_KOD <> ?"),
              QVariantList{QString::fromLatin1(kDemoCustomerCode)});
}

// Open ERP orders of every sixth customer: lines the main warehouse has, one it has not, and
// now and then a line delivered in part.
void AnalysisWriter::writeCustomerOrders(const std::vector<DemoCustomer>& customers,
                                         const std::vector<DemoProduct>& products)
{
    int counter = 0;
    // Takes customers 1, 7, 13 and so on, and stops after 80 orders even if the list goes on.
    for (size_t i = 1; i < customers.size() && counter < 80; i += 6) {
        const DemoCustomer& customer = customers[i];
        const QString fisno = number("MS", ++counter);
        const QDate day = m_today.addDays(-int(i % 20));
        double total = 0;
        double quantityTotal = 0;
        for (int line = 1; line <= 3; ++line) {
            const DemoProduct* product = productWith(products, i * 131 + size_t(line) * 17, line != 3);
            if (!product)
                continue;
            const double quantity = line + 1;
            // Only the first line of every other order is partly delivered: customers 1, 13 and 25
            // qualify, 7 and 19 do not. That leaves 1 of its 2 pieces open.
            const double delivered = (line == 1 && i % 4 == 1) ? 1 : 0;
            total += quantity * product->listPrice;
            quantityTotal += quantity;
            // These rows are orders, not stock movements, so the opening entries are not adjusted
            // here as they are for dispatch notes. The delivered quantity goes into FIRMA_DOVTUT,
            // next to the ordered one in STHAR_GCMIK.
            m_db.exec(QStringLiteral("INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH,"
                                     " STHAR_NF, STHAR_BF, STHAR_KDV, DEPO_KODU, STHAR_ACIKLAMA, STHAR_FTIRSIP, LISTE_FIAT,"
                                     " STHAR_HTUR, STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, PLASIYER_KODU, SUBE_KODU)"
                                     " VALUES (?, ?, ?, 'C', ?, ?, ?, ?, 1, ?, '6', ?, 'H', ?, ?, ?, ?, 0)"),
                      QVariantList{text(product->code), fisno, quantity, when(day, 11), product->listPrice,
                                   product->listPrice, product->vatRate, text(customer.code), product->listPrice,
                                   text(customer.code), line, delivered, text(customer.representative)});
        }
        // Written after the lines because the header carries their sums; with all three lines
        // present the total quantity is 2 + 3 + 4 = 9.
        m_db.exec(QStringLiteral("INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI,"
                                 " BRUTTUTAR, KDV, GENELTOPLAM, FATKALEM_ADEDI, TOPLAM_MIK, PLA_KODU, KAYITYAPANKUL,"
                                 " KAYITTARIHI) VALUES (0, '6', ?, ?, ?, 2, ?, ?, ?, 3, ?, ?, 'NETSIS', ?)"),
                      QVariantList{fisno, text(customer.code), when(day, 11), roundMoney(total), roundMoney(total * 0.2),
                                   roundMoney(total * 1.2), quantityTotal, text(customer.representative), when(day, 11)});
    }
}

// Dispatch notes of every tenth customer and of two of the demo representative's that no
// invoice has taken up yet.
void AnalysisWriter::writeDispatchNotes(const std::vector<DemoCustomer>& customers,
                                        const std::vector<DemoProduct>& products)
{
    int counter = 0;
    int demoRepresentative = 0;
    for (size_t i = 1; i < customers.size() && counter < 40; ++i) {
        const DemoCustomer& customer = customers[i];
        // True for at most two customers of the demo representative. A customer who is also picked
        // by the stride still uses up one of the two places.
        const bool own = customer.representative == kDemoRepresentativeCode && demoRepresentative < 2;
        // The stride takes customers 3, 13, 23 and so on; the demo representative's are added to
        // them wherever they stand in the list.
        if (i % 10 != 3 && !own)
            continue;
        demoRepresentative += own ? 1 : 0;
        const QString fisno = number("IR", ++counter);
        const QDate day = m_today.addDays(-int(i % 9));
        double total = 0;
        for (int line = 1; line <= 2; ++line) {
            const DemoProduct* product = productWith(products, i * 71 + size_t(line) * 29, true);
            if (!product)
                continue;
            // Has to go with the insert below: the note takes 1 piece out of warehouse 1, and this
            // puts 1 more into the opening there. Changing the quantity in one place means
            // changing it in the other.
            adjustOpening(*product, 1, 1);
            total += product->listPrice;
            m_db.exec(QStringLiteral("INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH,"
                                     " STHAR_NF, STHAR_BF, STHAR_KDV, DEPO_KODU, STHAR_ACIKLAMA, STHAR_FTIRSIP, LISTE_FIAT,"
                                     " STHAR_HTUR, STHAR_BGTIP, STHAR_CARIKOD, PLASIYER_KODU, SUBE_KODU, SIRA)"
                                     " VALUES (?, ?, 1, 'C', ?, ?, ?, ?, 1, ?, '3', ?, 'H', 'I', ?, ?, 0, ?)"),
                      QVariantList{text(product->code), fisno, when(day, 15), product->listPrice, product->listPrice,
                                   product->vatRate, text(customer.code), product->listPrice, text(customer.code),
                                   text(customer.representative), line});
        }
        m_db.exec(QStringLiteral("INSERT INTO erp.TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI,"
                                 " BRUTTUTAR, KDV, GENELTOPLAM, ACIKLAMA, FATKALEM_ADEDI, PLA_KODU, KAYITYAPANKUL,"
                                 " KAYITTARIHI) VALUES (0, '3', ?, ?, ?, 2, ?, ?, ?, ?, 2, ?, 'NETSIS', ?)"),
                  QVariantList{fisno, text(customer.code), when(day, 15), roundMoney(total), roundMoney(total * 0.2),
                               roundMoney(total * 1.2), QString::number(counter), text(customer.representative),
                               when(day, 15)});
        // The shipping text is held in a separate row tied to the note by number and customer; odd
        // positions ship normally, even ones urgently.
        m_db.exec(QStringLiteral("INSERT INTO erp.TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK4) VALUES (0, '3', ?, ?, ?)"),
                  QVariantList{fisno, text(customer.code), i % 2 ? QStringLiteral("NORMAL SEVK") : QStringLiteral("ACİL SEVK")});
    }
}

// Three searches of every third customer across the year, and some of today.
void AnalysisWriter::writeSearches(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products)
{
    for (size_t i = 0; i < customers.size(); i += 3) {
        // The customers at 0 to 27, ten of them, get a fourth search, which is the one dated
        // today.
        for (int k = 0; k < (i < 30 ? 4 : 3); ++k) {
            // Spreads the first three searches over 300 days: customer 3 searches 21, 118 and 215
            // days ago.
            const int daysAgo = k == 3 ? 0 : int((i * 7 + size_t(k) * 97) % 300);
            // write() calls this step before its check for products, so an empty list must be
            // handled here; "%1" is then replaced by nothing.
            const DemoProduct* product = products.empty() ? nullptr : &products[(i * 13 + size_t(k)) % products.size()];
            QString criteria = QString::fromUtf8(kSearches[(i + size_t(k)) % 5]);
            criteria.replace(QStringLiteral("%1"), product ? text(product->code) : QString());
            // The result count runs from 0 to 24, so some searches found nothing. The hour rises
            // with k, from 9 to 15 at most.
            m_db.exec(QStringLiteral("INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, TARIH)"
                                     " VALUES (?, 1, ?, ?, ?, ?)"),
                      QVariantList{text(customers[i].code), criteria, int((i + size_t(k) * 5) % 25), int(k * 3 + 1),
                                   when(m_today.addDays(-daysAgo), 9 + k * 2, int(i % 60))});
        }
    }
}

// Transferred orders across the year of customers the order lists do not already show, two of
// them of today for the demo representative's customers (none waits, so the office's list of
// waiting orders stays the demo's own).
void AnalysisWriter::writeYearOrders(const std::vector<DemoCustomer>& customers, const std::vector<DemoProduct>& products)
{
    // Customers who already have orders, collected before the first insert so that the orders
    // written below do not count.
    QSet<QString> ordering;
    const db::ResultSet existing = m_db.query(QStringLiteral("SELECT DISTINCT cari_kodu FROM tb_siparis"));
    for (int row = 0; row < existing.rowCount(); ++row)
        ordering.insert(existing.at(row, 0).toString());
    int today = 0;
    for (size_t i = 2; i < customers.size(); i += 5) {
        const DemoCustomer& customer = customers[i];
        if (ordering.contains(text(customer.code)) || customer.representative.empty())
            continue;
        // Worked out once per customer, but only the first order (k == 0) uses it. Each such
        // customer therefore adds one order of today, and after two the condition stays false.
        const bool demoRepresentative = customer.representative == kDemoRepresentativeCode && today < 2;
        for (int k = 0; k < 3; ++k) {
            // The + 1 keeps the spread orders at 1 to 360 days ago, so none of them lands on today
            // by chance. Customer 2 gets 107, 227 and 347 days.
            const int daysAgo = (k == 0 && demoRepresentative) ? 0 : int((i * 53 + size_t(k) * 120) % 360) + 1;
            if (daysAgo == 0)
                ++today;
            const QDate day = m_today.addDays(-daysAgo);
            // Senders alternate: customer 2's first and third orders come from the representative,
            // the second from the customer. The lines below carry the same sender.
            const bool byRepresentative = (i + size_t(k)) % 2 == 0;
            const QString sender = text(byRepresentative ? customer.representative : customer.code);
            // The integration number starts with "MS9", which keeps it apart from the "MS0..."
            // numbers of writeCustomerOrders. i * 3 + k is unique because k stays below 3.
            // Approval falls at 10:30 or later, after the order's own time of 10:14 at the latest.
            m_db.exec(QStringLiteral(
                          "INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, kayit_tarih, tarih, plasiyermi, plasiyer_kodu,"
                          " terminal_no, gonderen_id, kosul_kodu, siparis_not, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU,"
                          " onaylanmis, onay_tarih, onaylayan, aktaran, entegre, entegre_no, siparis_yanit, muhasebe_onay)"
                          " VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 'Yurtiçi Kargo', 0, 1, ?, ?, 'OFIS', 'OFIS', ?, ?, ?, 'E')"),
                      QVariantList{text(customer.code), text(customer.code), when(day, 10, k * 7), when(day, 10, k * 7),
                                   byRepresentative ? QStringLiteral("E") : QStringLiteral("H"),
                                   byRepresentative ? text(customer.representative) : QString(), sender,
                                   text(customer.condition), QStringLiteral("Haftalık sipariş"),
                                   k % 2 ? QStringLiteral("A") : QStringLiteral("N"), QStringLiteral("E"),
                                   when(day, 10, 30 + k), QStringLiteral("E"), number("MS9", int(i * 3) + k),
                                   QStringLiteral("Sevk edildi.")});
            // Must be read before the lines are inserted, since each insert changes the last id.
            const qint64 order = m_db.lastInsertId();
            double gross = 0, net = 0, vat = 0;
            for (int line = 0; line < 1 + k; ++line) {
                const DemoProduct& product = products[(i * 37 + size_t(k) * 11 + size_t(line) * 5) % products.size()];
                const double quantity = line + 1;
                const double rate = customer.discounts[0];
                // The first discount is a percentage: a list price of 100 at 10 percent gives 90
                // net. VAT is then worked out on the net price at the product's own rate, so 20
                // percent of 90 adds 18 per piece.
                const double netPrice = product.listPrice * (1 - rate / 100);
                gross += quantity * product.listPrice;
                net += quantity * netPrice;
                vat += quantity * netPrice * product.vatRate / 100;
                m_db.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, kayit_tarih, cari_kodu, kosul_kodu,"
                                         " stok_kodu, miktar, liste_fiat, brutfiyat, netfiyat, kdv_orani, isk1, kayit_id,"
                                         " gonderen_id, terminal_no) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                          QVariantList{order, when(day, 10), text(customer.code), text(customer.condition),
                                       text(product.code), quantity, product.listPrice, product.listPrice, netPrice,
                                       product.vatRate, rate, sender, sender});
            }
            // The order was inserted without totals because its lines need its id first; they are
            // filled in once the lines are summed. The discount is the gap between gross and net.
            m_db.exec(QStringLiteral("UPDATE tb_siparis SET brut_toplam = ?, iskonto = ?, kdv = ?, genel_toplam = ?"
                                     " WHERE siparis_no = ?"),
                      QVariantList{gross, gross - net, vat, net + vat, order});
        }
    }
}

}  // namespace kv::server::demo
