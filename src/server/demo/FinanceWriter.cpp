/*
 * Builds the money side of the demo: the demo customer's account, e-documents, card payments,
 * cheques, representative visits, bank accounts and points. The sales invoices in erp.TBLFATUIRS
 * are the source for the account, the e-documents and the points, so they must be written before
 * this runs. The account step in turn books the card collections that the card payments are made
 * from. Nothing here draws random numbers: amounts, names and dates follow from row positions and
 * the given day, so the same input gives the same rows.
 */
#include "server/demo/FinanceWriter.h"
#include "server/demo/PartyWriter.h"
#include "server/engine/Database.h"
#include <QDateTime>

namespace kv::server::demo {

namespace {

const QString kDemoCustomer = QString::fromLatin1(kDemoCustomerCode);
const QString kDemoRepresentative = QString::fromLatin1(kDemoRepresentativeCode);

QDateTime at(const QDate& date, int hour = 0, int minute = 0) { return demoMoment(date, hour, minute); }

// Digits of an IBAN's check: letters as 10..35, then mod 97 piece by piece.
int ibanRemainder(const QString& text)
{
    // Stays below 97 after each digit, so the number's length cannot overflow an int.
    int remainder = 0;
    for (const QChar c : text) {
        // A letter becomes two digits, T giving 29 and R giving 27, and these are fed in one at a
        // time like the rest.
        const QString digits = c.isLetter() ? QString::number(c.toUpper().unicode() - 'A' + 10) : QString(c);
        for (const QChar d : digits)
            remainder = (remainder * 10 + d.digitValue()) % 97;
    }
    return remainder;
}

struct CardPayment {
    const char* bank;
    // 1 is a single payment, which carries no commission.
    int installments;
    const char* holder;
    const char* maskedNumber;
};

// writeCardPayments goes round these with index % 3, so a row added here needs that divisor
// changed too.
const CardPayment kCardPayments[] = {
    {"Ziraat Bankası", 1, "MEHMET YILMAZ", "454360******4127"},
    {"Garanti BBVA", 3, "MEHMET YILMAZ", "540667******9012"},
    {"Yapı Kredi", 6, "AYŞE YILMAZ", "450803******6645"},
};

}  // namespace

FinanceWriter::FinanceWriter(Database& db, const QDate& today) : m_db(db), m_today(today) {}

QString FinanceWriter::iban(const QString& bankCode, const QString& account)
{
    // Five digits of bank code, a zero and sixteen of account make 22 characters, 26 with the
    // country and check digits. Padding does not cut, so longer arguments would give an IBAN of
    // the wrong length.
    const QString bban = bankCode.rightJustified(5, QLatin1Char('0')) + QLatin1Char('0')
        + account.rightJustified(16, QLatin1Char('0'));
    // The check is computed with the country code and 00 moved to the end. Taking the remainder
    // from 98 makes the finished number leave 1 when divided by 97; the result lies between 2 and
    // 98, hence the padding to two digits.
    const int check = 98 - ibanRemainder(bban + QStringLiteral("TR00"));
    return QStringLiteral("TR") + QString::number(check).rightJustified(2, QLatin1Char('0')) + bban;
}

void FinanceWriter::write(const std::vector<DemoCustomer>& customers)
{
    // Has to come before writeCardPayments, which reads the collections of kind H booked here.
    writeDemoAccount();
    writeEDocuments();
    writeCardPayments();
    writeCheques(customers);
    writeVisits(customers);
    writeBankAccounts();
    writePoints();
    m_db.exec(QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, ISAKTIF)"
                             " VALUES ('KARVELINO', 'https://odeme.velmora.com.tr/', 1)"));
}

void FinanceWriter::movement(const QDateTime& date, const QDate& due, const QString& number, const QString& text,
                             const QString& kind, double debit, double credit)
{
    // Books for the demo customer and representative whatever the caller passes. The callers fill
    // either debit or credit and give 0 for the other.
    m_db.exec(QStringLiteral("INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU,"
                             " BORC, ALACAK, PLASIYER_KODU, SUBE_KODU, KAYITTARIHI)"
                             " VALUES (:cari, :tarih, :vade, :no, :text, :kind, :borc, :alacak, :pls, 0, :tarih)"),
              {{QStringLiteral("cari"), kDemoCustomer}, {QStringLiteral("tarih"), date},
               {QStringLiteral("vade"), at(due)}, {QStringLiteral("no"), number}, {QStringLiteral("text"), text},
               {QStringLiteral("kind"), kind}, {QStringLiteral("borc"), debit}, {QStringLiteral("alacak"), credit},
               {QStringLiteral("pls"), kDemoRepresentative}});
}

// The previous year paid down except kOverdueDemoDebt, which stays open; every invoice of
// the ledger due at least 16 days ago is paid in full on its due date (some by card), the
// newer ones are open but not yet overdue by more than 15 days.
void FinanceWriter::writeDemoAccount()
{
    // Clears the movements already booked for this customer, so that an invoice entered again
    // below does not count twice.
    m_db.exec(QStringLiteral("DELETE FROM erp.TBLCAHAR WHERE CARI_KOD = :cari"), {{QStringLiteral("cari"), kDemoCustomer}});
    const int previous = m_today.year() - 1;
    // The opening 18250.00 less the two collections of 10000.00 and 399.60 leaves 7850.40 open.
    // Changing one of these amounts shifts the old debt that the comment above ties to
    // kOverdueDemoDebt.
    movement(at(QDate(previous, 1, 2), 10), QDate(previous, 1, 2), QStringLiteral("DEVIR"), QStringLiteral("Devir Bakiyesi"),
             QStringLiteral("A"), 18250.00, 0);
    movement(at(QDate(previous, 2, 14), 11), QDate(previous, 2, 14), QStringLiteral("TH0000000000901"),
             QStringLiteral("Nakit Tahsilat"), QStringLiteral("D"), 0, 10000.00);
    // The cheque is received at the end of April but falls due three months later.
    movement(at(QDate(previous, 4, 30), 15), QDate(previous, 7, 30), QStringLiteral("TH0000000000902"),
             QStringLiteral("Çek Tahsilatı"), QStringLiteral("E"), 0, 399.60);
    const db::ResultSet invoices = m_db.query(
        QStringLiteral("SELECT FATIRS_NO, TARIH, ODEMETARIHI, GENELTOPLAM FROM erp.TBLFATUIRS"
                       " WHERE CARI_KODU = :cari AND FTIRSIP = '1' ORDER BY TARIH, FATIRS_NO"),
        {{QStringLiteral("cari"), kDemoCustomer}});
    int paid = 0;
    for (const auto& row : invoices.rows()) {
        const QDateTime date = row[1].toDateTime();
        const QDate due = row[2].toDateTime().date();
        const double total = row[3].toDouble();
        movement(date, due, row[0].toString(), QStringLiteral("Satış Faturası"), QStringLiteral("B"), total, 0);
        // With today on 20 March, an invoice due on 4 March is 16 days old and gets paid, while
        // one due on 5 March stays open. Due dates still ahead give a negative count and stay open
        // as well.
        if (due.daysTo(m_today) < 16)
            continue;
        // The fourth, eighth and so on of the paid invoices go by card; open ones are not counted.
        const bool card = ++paid % 4 == 0;
        // Numbers start at TH0000000001001, clear of the 901 and 902 used for the previous year's
        // collections.
        movement(at(due, 16), due, QStringLiteral("TH%1").arg(1000 + paid, 13, 10, QLatin1Char('0')),
                 card ? QStringLiteral("Kredi Kartı Tahsilatı") : QStringLiteral("Havale Tahsilatı"),
                 card ? QStringLiteral("H") : QStringLiteral("D"), 0, total);
    }
}

// The demo customer's sales invoices and every tenth of the others have an e-invoice.
void FinanceWriter::writeEDocuments()
{
    // The UUID is computed from the rowid, so a given row gets the same one on each load. The
    // modulos keep the parts within their hex widths, and the literal 4 and a fill the version and
    // variant places. Rowid 1 gives 9e3779b1-0001-400d-a007-000041c64e6d.
    m_db.exec(QStringLiteral(
        "INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP)"
        " SELECT FATIRS_NO, CARI_KODU, printf('%08x-%04x-4%03x-a%03x-%012x', (rowid * 2654435761) % 4294967296,"
        "  rowid % 65536, (rowid * 13) % 4096, (rowid * 7) % 4096, (rowid * 1103515245) % 281474976710656),"
        "  'EFATURA' FROM erp.TBLFATUIRS WHERE FTIRSIP = '1' AND (CARI_KODU = :cari OR rowid % 10 = 0)"),
        {{QStringLiteral("cari"), kDemoCustomer}});
}

// The card collections of the demo customer as virtual-POS payments; the newest one is not
// yet announced, so the office is alerted to it once.
void FinanceWriter::writeCardPayments()
{
    // Sorted by date because the last row is taken as the newest payment below.
    const db::ResultSet cards = m_db.query(
        QStringLiteral("SELECT TARIH, ALACAK FROM erp.TBLCAHAR WHERE CARI_KOD = :cari AND HAREKET_TURU = 'H' ORDER BY TARIH"),
        {{QStringLiteral("cari"), kDemoCustomer}});
    int index = 0;
    for (const auto& row : cards.rows()) {
        const CardPayment& card = kCardPayments[index % 3];
        const double amount = row[1].toDouble();
        // Each instalment after the first adds 1.2 percent: 1000.00 becomes 1024.00 in three
        // instalments and 1060.00 in six.
        const double withCommission = roundMoney(amount * (1 + 0.012 * (card.installments - 1)));
        // The payment is stamped ten minutes after its collection. BILDIRILDI is false just for
        // the last row; with a single card collection, that one is the unannounced payment.
        m_db.exec(QStringLiteral("INSERT INTO TB_SANALPOS_ODEME (ODEMENO, CARI_KOD, ISLEMTARIHI, BANKAADI, TAKSITSAYISI,"
                                 " KARTUZERINDEKIISIM, KARTNO, ONAYKODU, ISLEMNO, TUTAR, KOMISYONLUTUTAR, IPADRES, IS3D,"
                                 " BASARILI, BILDIRILDI) VALUES (:no, :cari, :tarih, :banka, :taksit, :isim, :kart, :onay,"
                                 " :islem, :tutar, :komisyonlu, :ip, 1, 1, :bildirildi)"),
                  {{QStringLiteral("no"), 500 + index}, {QStringLiteral("cari"), kDemoCustomer},
                   {QStringLiteral("tarih"), row[0].toDateTime().addSecs(600)},
                   {QStringLiteral("banka"), QString::fromUtf8(card.bank)}, {QStringLiteral("taksit"), card.installments},
                   {QStringLiteral("isim"), QString::fromUtf8(card.holder)},
                   {QStringLiteral("kart"), QString::fromLatin1(card.maskedNumber)},
                   {QStringLiteral("onay"), QStringLiteral("%1").arg(731204 + index * 7919, 6, 10, QLatin1Char('0'))},
                   {QStringLiteral("islem"), QStringLiteral("VP%1").arg(240000 + index * 37)},
                   {QStringLiteral("tutar"), amount}, {QStringLiteral("komisyonlu"), withCommission},
                   {QStringLiteral("ip"), QStringLiteral("85.105.%1.%2").arg(20 + index).arg(140 + index)},
                   {QStringLiteral("bildirildi"), index + 1 < cards.rowCount()}});
        ++index;
    }
}

// Pending cheques and notes of the demo customer and of every fifth customer.
void FinanceWriter::writeCheques(const std::vector<DemoCustomer>& customers)
{
    const char* banks[] = {"Akbank / Merkez", "İş Bankası / Sanayi", "Halkbank / Çarşı", "Denizbank / Organize"};
    // The first customer in the vector gets four papers and the others picked get two, so the demo
    // customer has to lead the list to receive the larger set.
    for (size_t i = 0; i < customers.size(); i += 5) {
        const DemoCustomer& customer = customers[i];
        for (int n = 0; n < (i == 0 ? 4 : 2); ++n) {
            // Reached only by the first customer, whose fourth paper is the one note.
            const bool note = n == 3;
            // Document numbers cannot collide, as customers lie 50 apart and n stays below 4. Due
            // dates fall 20, 45, 70 and 95 days ahead. The second paper is endorsed three days ago
            // and the others store null there. For i = 5 and n = 1 the amount is 2500 + 1375.25 +
            // 2050 = 5925.25.
            m_db.exec(QStringLiteral("INSERT INTO TB_CEKSENET (CARI_KOD, EVRAK_TIPI, EVRAKNO, SERINO, VADETARIH, ASIL_BORCLU,"
                                     " TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM) VALUES (:cari, :tip, :no, :seri, :vade,"
                                     " :borclu, :tutar, :bilgi, :ciro, :ciroisim)"),
                      {{QStringLiteral("cari"), QString::fromStdString(customer.code)},
                       {QStringLiteral("tip"), note ? QStringLiteral("Senet") : QStringLiteral("Çek")},
                       {QStringLiteral("no"), QStringLiteral("%1").arg(3100450 + int(i) * 10 + n)},
                       {QStringLiteral("seri"), note ? QString() : QStringLiteral("B%1").arg(n + 1)},
                       {QStringLiteral("vade"), at(m_today.addDays(20 + 25 * n))},
                       {QStringLiteral("borclu"), QString::fromStdString(customer.name)},
                       {QStringLiteral("tutar"), roundMoney(2500.0 + 1375.25 * n + double(i % 7) * 410.0)},
                       {QStringLiteral("bilgi"), note ? QString::fromStdString(customer.city)
                                                      : QString::fromUtf8(banks[(i + size_t(n)) % 4])},
                       {QStringLiteral("ciro"), n == 1 ? QVariant(at(m_today.addDays(-3))) : QVariant()},
                       {QStringLiteral("ciroisim"), n == 1 ? QStringLiteral("Demir Rulman Ltd.") : QString()}});
        }
    }
}

// Visits of the demo representative to his customers over the last two weeks and today, each
// with one or two collections.
void FinanceWriter::writeVisits(const std::vector<DemoCustomer>& customers)
{
    const char* kinds[] = {"Nakit", "Çek", "Havale", "K.Kartı"};
    int visit = 0;
    for (const DemoCustomer& customer : customers) {
        // The cap counts visits written, not customers looked at, because the counter moves on
        // only after this test.
        if (customer.representative != kDemoRepresentativeCode || visit >= 24)
            continue;
        // The first twelve visits go back a day at a time, 0 to 11 days; the next twelve go back
        // in steps of two, 0 to 22 days.
        const QDate day = m_today.addDays(-(visit % 12) * (visit < 12 ? 1 : 2));
        const QString code = QString::fromStdString(customer.code);
        // A visit that breaks a unique key is dropped without stopping the load, yet its
        // collections are still written. Arrivals run from 9:15 to 15:15 and last 50 minutes; for
        // a visit today both times are held back to now and may coincide.
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar)"
                                 " VALUES (:cari, :tarih, :giris, :cikis, :notlar)"),
                  {{QStringLiteral("cari"), code}, {QStringLiteral("tarih"), at(day)},
                   {QStringLiteral("giris"), at(day, 9 + visit % 7, 15)}, {QStringLiteral("cikis"), at(day, 10 + visit % 7, 5)},
                   {QStringLiteral("notlar"), QStringLiteral("Kampanya ürünleri tanıtıldı.")}});
        // Even visits get one collection and odd ones two, of neighbouring kinds: visit 1 brings a
        // cheque and a transfer.
        for (int n = 0; n <= visit % 2; ++n) {
            const QString kind = QString::fromUtf8(kinds[(visit + n) % 4]);
            // Compares with the text in kinds, so the two spellings must stay equal. A cheque
            // falls due 45 days after the visit, other kinds on the day itself.
            const bool ownDue = kind == QStringLiteral("Çek");
            m_db.exec(QStringLiteral("INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE,"
                                     " TL_MIKTAR, TL_NOT, TL_KAYDEDEN) VALUES (:cari, :tarih, :sekil, :vade, :miktar, :not, :pls)"),
                      {{QStringLiteral("cari"), code}, {QStringLiteral("tarih"), at(day)}, {QStringLiteral("sekil"), kind},
                       {QStringLiteral("vade"), at(ownDue ? day.addDays(45) : day)},
                       {QStringLiteral("miktar"), roundMoney(1250.0 + 310.5 * ((visit * 3 + n) % 9))},
                       {QStringLiteral("not"), ownDue ? QStringLiteral("Vadeli çek") : QString()},
                       {QStringLiteral("pls"), kDemoRepresentative}});
        }
        ++visit;
    }
}

void FinanceWriter::writeBankAccounts()
{
    struct Account {
        const char* bank;
        const char* branch;
        const char* bankCode;
        // Full sixteen digits for the IBAN; the hesap_no column gets just the last eight, 23456789
        // for the first account.
        const char* number;
        const char* note;
    };
    const Account accounts[] = {
        {"Türkiye İş Bankası", "Ostim Sanayi", "00064", "1093000123456789", "TL hesabı"},
        {"Garanti BBVA", "İvedik OSB", "00062", "0000629876543210", "TL hesabı"},
        {"Ziraat Bankası", "Sincan", "00010", "0000001234567001", "EFT / havale"},
    };
    // Raised before use, so SIRA starts at 1 and follows the array's order.
    int order = 0;
    for (const Account& a : accounts)
        m_db.exec(QStringLiteral("INSERT INTO TB_BANKAHESAP (banka_adi, subesi, hesap_no, iban_no, aciklama, SIRA)"
                                 " VALUES (:banka, :sube, :hesap, :iban, :aciklama, :sira)"),
                  {{QStringLiteral("banka"), QString::fromUtf8(a.bank)}, {QStringLiteral("sube"), QString::fromUtf8(a.branch)},
                   {QStringLiteral("hesap"), QString::fromLatin1(a.number).right(8)},
                   {QStringLiteral("iban"), iban(QString::fromLatin1(a.bankCode), QString::fromLatin1(a.number))},
                   {QStringLiteral("aciklama"), QString::fromUtf8(a.note)}, {QStringLiteral("sira"), ++order}});
}

// One point for every 100 TL of the demo customer's invoices.
void FinanceWriter::writePoints()
{
    // Rounds to whole points, halves upwards: an invoice of 1250 TL earns 13, one under 50 TL
    // earns 0. Unpaid invoices count too.
    m_db.exec(QStringLiteral("INSERT INTO TB_PUAN (CARI_KOD, TARIH, BELGE_NO, ACIKLAMA, PUAN)"
                             " SELECT CARI_KODU, TARIH, FATIRS_NO, 'Fatura puanı', round(GENELTOPLAM / 100.0, 0)"
                             " FROM erp.TBLFATUIRS WHERE CARI_KODU = :cari AND FTIRSIP = '1' ORDER BY TARIH"),
              {{QStringLiteral("cari"), kDemoCustomer}});
}

}  // namespace kv::server::demo
