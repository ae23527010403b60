/*
 * Collects an order or a dispatch note in memory and writes it to the ERP tables on save(). The
 * save checks the document, settles its number, then writes lines, totals and extra descriptions
 * in one transaction. A dispatch line that names an order line also raises that line's delivered
 * quantity, which ties it to rows of the kind writeOrder() inserts. m_conditionSteps guards the
 * condition pricing: conditionStep1(), conditionStep2() and only then pricedLineAt(). Refusals are
 * thrown as ErpError.
 */
#include "StandInDocument.h"

#include "server/engine/Database.h"
#include "server/erp/StandInCompany.h"

#include <cmath>

namespace kv::server {

using erpapi::ErpError;
using erpapi::HeaderField;
using erpapi::LineField;

namespace {

// One series letter and 14 digits make 15 characters, the longest number that numberForSave()
// accepts from the user.
constexpr int CounterDigits = 14;
const QString DefaultSeries = QStringLiteral("A");

// A missing date becomes an empty QVariant instead of an invalid date-time, so that the column can
// stay without a value.
QVariant dateValue(const QVariant& value) {
    return value.isValid() && !value.isNull() ? QVariant(value.toDateTime()) : QVariant();
}

}  // namespace

// The number is used directly as the index, from 1 to 14, and writeExtras() reads the texts back
// by the same numbers. Discounts differ: setDiscount() stores number 1 at index 0.
void StandInHeader::setExtraDescription(int number, const QString& text) {
    if (number < 1 || number > 14) throw ErpError(QStringLiteral("Ek açıklama numarası 1 ile 14 arasında olmalı: %1").arg(number));
    m_extras[number] = text;
}

// A text that was set and later emptied does not count, so such a document gets no row for extras.
bool StandInHeader::hasExtras() const {
    for (const QString& text : m_extras)
        if (!text.isEmpty()) return true;
    return false;
}

void StandInLine::setDiscount(int number, double rate) {
    if (number < 1 || number > 6) throw ErpError(QStringLiteral("İskonto numarası 1 ile 6 arasında olmalı: %1").arg(number));
    m_discounts[number - 1] = rate;
}

// A net price set on the line wins over the calculation, even when it is 0. Otherwise the
// discounts apply one after the other to what is left: a gross price of 100 with discounts of 10
// and 5 gives 90 and then 85.5, not 85.
double StandInLine::netPrice() const {
    if (m_fields.contains(LineField::NetPrice)) return number(LineField::NetPrice);
    double price = number(LineField::GrossPrice);
    for (double rate : m_discounts) price *= 1.0 - rate / 100.0;
    return price;
}

// The same values stand as literals in the SQL of writeOrder() ('6') and writeDispatch() ('3').
// They must agree, or numberBooked() would miss documents that are already stored.
QString StandInDocument::ftirsipOf(erpapi::DocumentKind kind) {
    return kind == erpapi::DocumentKind::CustomerOrder ? QStringLiteral("6") : QStringLiteral("3");
}

// The first discount is stored divided by 100000, so 10 becomes about 0.0001. Rounding in the
// division can make the product differ from the rate in its last bits, so the loop moves to the
// neighbouring double that comes closer until stored * 100000 gives the rate exactly. It gives up
// after 8 steps; a rate of 0 matches at once.
double StandInDocument::storedFirstDiscount(double rate) {
    double stored = rate / 100000.0;
    for (int step = 0; step < 8 && stored * 100000.0 != rate; ++step) {
        const double up = std::nextafter(stored, stored + 1), down = std::nextafter(stored, stored - 1);
        stored = std::abs(up * 100000.0 - rate) < std::abs(down * 100000.0 - rate) ? up : down;
    }
    return stored;
}

// Starts a line from the stock card: its price, VAT rate and DOV_TIP are preset and the caller may
// overwrite them. An unknown code throws before anything is added. The line lives on the heap, so
// the returned reference stays valid while m_lines grows.
erpapi::Line& StandInDocument::newLine(const QString& stockCode) {
    const db::ResultSet card = m_company.database().query(
        QStringLiteral("SELECT SATIS_FIAT1, KDV_ORANI, DOV_TIP FROM TBLSTSABIT WHERE STOK_KODU = :K"),
        {{QStringLiteral("K"), stockCode}});
    if (card.isEmpty()) throw ErpError(QStringLiteral("Stok kartı bulunamadı: %1").arg(stockCode));
    auto line = std::make_unique<StandInLine>(stockCode);
    line->set(LineField::GrossPrice, card.toDouble(QStringLiteral("SATIS_FIAT1")));
    line->set(LineField::VatRate, card.toDouble(QStringLiteral("KDV_ORANI")));
    line->set(LineField::NumberG, card.toInt(QStringLiteral("DOV_TIP")));
    line->set(LineField::AmountJ, card.toDouble(QStringLiteral("SATIS_FIAT1")));
    line->set(LineField::WarehouseCode, 1);
    m_lines.push_back(std::move(line));
    return *m_lines.back();
}

// Positions count from 0 here, while the line numbers written to the tables start at 1.
StandInLine& StandInDocument::lineAtChecked(int position) {
    if (position < 0 || position >= static_cast<int>(m_lines.size()))
        throw ErpError(QStringLiteral("Kalem bulunamadı: %1").arg(position));
    return *m_lines[position];
}

erpapi::Line& StandInDocument::lineAt(int position) { return lineAtChecked(position); }

// Fills in payment days and due date from the customer's card, but only where the line has none
// yet, so values set by the caller survive and a second call changes nothing. With VADE_GUNU 30, a
// document dated 1 March falls due on 31 March.
erpapi::Line& StandInDocument::pricedLineAt(int position) {
    if (m_conditionSteps < 2) throw ErpError(QStringLiteral("Koşul fiyatlandırması yapılmadı."));
    StandInLine& line = lineAtChecked(position);
    const QString customer = m_header.text(HeaderField::CustomerCode);
    const int days = m_company.database()
                         .scalar(QStringLiteral("SELECT IFNULL(VADE_GUNU, 0) FROM TBLCASABIT WHERE CARI_KOD = :C"),
                                 {{QStringLiteral("C"), customer}})
                         .toInt();
    if (!line.value(LineField::PaymentDays).isValid()) line.set(LineField::PaymentDays, days);
    if (!line.value(LineField::DueDate).isValid())
        line.set(LineField::DueDate, m_header.value(HeaderField::DocumentDate).toDateTime().addDays(days));
    return line;
}

// Running this again after step 2 sets the count back to 1, so step 2 must be repeated before
// lines can be priced.
void StandInDocument::conditionStep1() {
    if (m_header.text(HeaderField::CustomerCode).isEmpty())
        throw ErpError(QStringLiteral("Koşul için cari kodu girilmedi."));
    m_conditionSteps = 1;
}

// Accepted only directly after step 1. A count of 2 opens pricedLineAt() and makes writeOrder()
// store the customer's condition code.
void StandInDocument::conditionStep2() {
    if (m_conditionSteps != 1) throw ErpError(QStringLiteral("Koşul adımları sırayla çalıştırılmalı."));
    m_conditionSteps = 2;
}

// A table name cannot be a bound parameter, so it is put into the text; it is one of two fixed
// names, while the number itself is bound.
bool StandInDocument::numberBooked(Database& db, const QString& number) const {
    const QString table = m_kind == erpapi::DocumentKind::CustomerOrder ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS");
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FTIRSIP = :F AND FATIRS_NO = :N").arg(table),
                     {{QStringLiteral("F"), ftirsipOf(m_kind)}, {QStringLiteral("N"), number}})
               .toInt() > 0;
}

// Draws the next free number of a series and moves its counter in a transaction of its own. With
// SON_NO at 41, series "a" gives A00000000000042; if that number is booked, it tries 43 and so on.
QString StandInDocument::nextNumber(const QString& series) {
    const QString letter = series.trimmed().toUpper();
    if (letter.size() != 1 || !letter[0].isLetter()) throw ErpError(QStringLiteral("Seri harfi tek harf olmalı: '%1'").arg(series));
    Database& db = m_company.database();
    Database::Transaction transaction(db);
    const QVariantMap key{{QStringLiteral("F"), ftirsipOf(m_kind)}, {QStringLiteral("S"), letter}};
    // Creates the counter at 0 on first use and leaves an existing one alone. As a write it also
    // makes SQLite take the write lock before SON_NO is read, so two connections cannot draw from
    // the same count.
    db.exec(QStringLiteral("INSERT OR IGNORE INTO KV_BELGE_SAYAC (FTIRSIP, SERI, SON_NO) VALUES (:F, :S, 0)"), key);
    qlonglong last = db.scalar(QStringLiteral("SELECT SON_NO FROM KV_BELGE_SAYAC WHERE FTIRSIP = :F AND SERI = :S"), key).toLongLong();
    QString number;
    // A number typed by hand may lie ahead of the counter, so booked numbers are passed over.
    do {
        number = letter + QString::number(++last).rightJustified(CounterDigits, u'0');
    } while (numberBooked(db, number));
    QVariantMap update = key;
    // Stores the last number tried, so the ones passed over are not tested again on the next draw.
    update.insert(QStringLiteral("N"), last);
    db.exec(QStringLiteral("UPDATE KV_BELGE_SAYAC SET SON_NO = :N WHERE FTIRSIP = :F AND SERI = :S"), update);
    transaction.commit();
    return number;
}

// An empty number draws from the default series. A typed one is kept as it stands, apart from
// outer blanks, and must be free among documents of the same kind; it does not move the counter.
QString StandInDocument::numberForSave(Database& db) {
    const QString typed = m_header.documentNumber().trimmed();
    if (typed.isEmpty()) return nextNumber(DefaultSeries);
    if (typed.size() > 15) throw ErpError(QStringLiteral("Belge numarası en çok 15 karakter olabilir: %1").arg(typed));
    if (numberBooked(db, typed)) throw ErpError(QStringLiteral("%1 numaralı belge daha önce kaydedilmiş.").arg(typed));
    return typed;
}

void StandInDocument::checkCustomer(Database& db, const QString& customer) const {
    if (customer.isEmpty()) throw ErpError(QStringLiteral("Cari kodu girilmedi."));
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCASABIT WHERE CARI_KOD = :C"), {{QStringLiteral("C"), customer}}).toInt() == 0)
        throw ErpError(QStringLiteral("Cari kartı bulunamadı: %1").arg(customer));
}

// The customer is checked before the number is settled, so a refused customer uses up no number.
// The counter commits before the document's transaction opens; if writing then fails, the drawn
// number is skipped and leaves a gap.
void StandInDocument::save() {
    if (m_saved) throw ErpError(QStringLiteral("Belge zaten kaydedildi."));
    if (m_lines.empty()) throw ErpError(QStringLiteral("Belgede kalem yok."));
    Database& db = m_company.database();
    checkCustomer(db, m_header.text(HeaderField::CustomerCode));
    const QString number = numberForSave(db);
    Database::Transaction transaction(db);
    if (m_kind == erpapi::DocumentKind::CustomerOrder)
        writeOrder(db, number);
    else
        writeDispatch(db, number);
    writeExtras(db, number, m_header.text(HeaderField::CustomerCode));
    transaction.commit();
    // Set only after the commit, so a failed save leaves the header without the drawn number and
    // the document can be saved again.
    m_header.set(HeaderField::DocumentNumber, number);
    m_saved = true;
}

void StandInDocument::writeExtras(Database& db, const QString& number, const QString& customer) {
    if (!m_header.hasExtras()) return;
    QVariantMap values{{QStringLiteral("SUBE"), m_company.branch()},
                       {QStringLiteral("FKOD"), ftirsipOf(m_kind)},
                       {QStringLiteral("NO"), number},
                       {QStringLiteral("CKOD"), customer}};
    QString columns, names;
    // Columns, placeholders and values grow in the same turn, which keeps them in step: turn 1
    // adds ", ACIK1", ", :A1" and the value A1. When at least one text is set, all 14 are written,
    // empty ones included.
    for (int i = 1; i <= 14; ++i) {
        columns += QStringLiteral(", ACIK%1").arg(i);
        names += QStringLiteral(", :A%1").arg(i);
        values.insert(QStringLiteral("A%1").arg(i), m_header.extras()[i]);
    }
    db.exec(QStringLiteral("INSERT OR REPLACE INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD%1) VALUES (:SUBE, :FKOD, :NO, :CKOD%2)")
                .arg(columns, names),
            values);
}

// The values an order line and a dispatch-note line share: product, document, quantity, prices,
// discounts, account, representative, branch, position, note, project and due date.
QVariantMap StandInDocument::lineValues(const StandInLine& line, const QString& number, const QDateTime& date,
                                        double vatRate, int position) const {
    // The keys are the placeholder names in the INSERT of both writeOrder() and writeDispatch(),
    // so renaming one means changing both texts. Only the first discount goes through
    // storedFirstDiscount(); the other five are stored as plain percentages.
    return {{QStringLiteral("STOK"), line.stockCode()},
            {QStringLiteral("FIS"), number},
            {QStringLiteral("MIK"), line.number(LineField::Quantity)},
            {QStringLiteral("TARIH"), date},
            {QStringLiteral("NF"), line.netPrice()},
            {QStringLiteral("BF"), line.number(LineField::GrossPrice)},
            {QStringLiteral("KDV"), vatRate},
            {QStringLiteral("DEPO"), line.value(LineField::WarehouseCode).toInt()},
            {QStringLiteral("CARI"), m_header.text(HeaderField::CustomerCode)},
            {QStringLiteral("ISK1"), storedFirstDiscount(line.discount(1))},
            {QStringLiteral("ISK2"), line.discount(2)},
            {QStringLiteral("ISK3"), line.discount(3)},
            {QStringLiteral("ISK4"), line.discount(4)},
            {QStringLiteral("ISK5"), line.discount(5)},
            {QStringLiteral("ISK6"), line.discount(6)},
            {QStringLiteral("ODEGUN"), line.value(LineField::PaymentDays).toInt()},
            {QStringLiteral("PLA"), m_header.text(HeaderField::RepCode)},
            {QStringLiteral("SUBE"), m_company.branch()},
            {QStringLiteral("SIRA"), position},
            {QStringLiteral("NOT"), line.value(LineField::LineNote).toString()},
            {QStringLiteral("PROJE"), line.value(LineField::ProjectCode).toString()},
            {QStringLiteral("VADE"), dateValue(line.value(LineField::DueDate))}};
}

// Inserts the lines while adding up the totals, then the header row that needs them. Two pieces at
// 100 with a 10 percent discount and 20 percent VAT give gross 200, net 180 and VAT 36, so
// SAT_ISKT is 20 and the total 216 before freight.
void StandInDocument::writeOrder(Database& db, const QString& number) {
    const QString customer = m_header.text(HeaderField::CustomerCode);
    const QDateTime date = m_header.value(HeaderField::DocumentDate).toDateTime();
    const QString rep = m_header.text(HeaderField::RepCode);
    const QString project = m_header.text(HeaderField::ProjectCode);
    // The condition code is taken only when both steps were run; otherwise it stays empty and is
    // stored as an empty QVariant on the lines and the header.
    const QString condition = m_conditionSteps == 2
        ? db.scalar(QStringLiteral("SELECT KOSULKODU FROM TBLCASABIT WHERE CARI_KOD = :C"), {{QStringLiteral("C"), customer}}).toString()
        : QString();
    double gross = 0, net = 0, vat = 0, quantity = 0;
    int lineNumber = 0;
    for (const auto& line : m_lines) {
        const double qty = line->number(LineField::Quantity);
        // Earlier lines may already be inserted when this throws; they depend on save() not
        // reaching its commit.
        if (qty <= 0) throw ErpError(QStringLiteral("%1 stoğunun miktarı sıfırdan büyük olmalı.").arg(line->stockCode()));
        const double lineNet = line->netPrice();
        gross += qty * line->number(LineField::GrossPrice);
        net += qty * lineNet;
        vat += qty * lineNet * line->number(LineField::VatRate) / 100.0;
        quantity += qty;
        // The number goes into STRA_SIPKONT, by which deliverOrderLine() later finds the line, so
        // it must start at 1 and follow the order of m_lines.
        QVariantMap values = lineValues(*line, number, date, line->number(LineField::VatRate), ++lineNumber);
        values.insert(QStringLiteral("LISTE"), line->number(LineField::AmountJ));
        values.insert(QStringLiteral("DOVTIP"), line->value(LineField::NumberH).toInt());
        values.insert(QStringLiteral("TESTAR"), dateValue(m_header.dateD()));
        values.insert(QStringLiteral("KOSUL"), condition.isEmpty() ? QVariant() : QVariant(condition));
        db.exec(QStringLiteral(
                    "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_BF, "
                    "STHAR_KDV, DEPO_KODU, STHAR_ACIKLAMA, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, "
                    "STRA_SATISK5, STRA_SATISK6, STHAR_FTIRSIP, LISTE_FIAT, STHAR_HTUR, STHAR_DOVTIP, STHAR_ODEGUN, "
                    "STHAR_CARIKOD, STRA_SIPKONT, EKALAN1, PLASIYER_KODU, PROJE_KODU, SUBE_KODU, STHAR_TESTAR, "
                    "VADE_TARIHI, KOSULKODU) VALUES (:STOK, :FIS, :MIK, 'C', :TARIH, :NF, :BF, :KDV, :DEPO, :CARI, :ISK1, "
                    ":ISK2, :ISK3, :ISK4, :ISK5, :ISK6, '6', :LISTE, 'H', :DOVTIP, :ODEGUN, :CARI, :SIRA, :NOT, :PLA, "
                    ":PROJE, :SUBE, :TESTAR, :VADE, :KOSUL)"),
                values);
    }
    // Freight is added to the grand total only; the VAT sum does not include it.
    const double freight = m_header.value(HeaderField::FreightAmount).toDouble();
    db.exec(QStringLiteral(
                "INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, SAT_ISKT, KDV, "
                "GENELTOPLAM, NAKLIYE_TUTAR, ACIKLAMA, FATKALEM_ADEDI, TOPLAM_MIK, KOSULKODU, PLA_KODU, PROJE_KODU, ISARET, "
                "KAYITYAPANKUL, KAYITTARIHI) VALUES (:SUBE, '6', :NO, :CARI, :TARIH, 2, :BRUT, :ISKT, :KDV, :GENEL, :NAK, "
                ":ACIK, :ADET, :MIK, :KOSUL, :PLA, :PROJE, :ISARET, :KUL, :KAYIT)"),
            {{QStringLiteral("SUBE"), m_company.branch()},
             {QStringLiteral("NO"), number},
             {QStringLiteral("CARI"), customer},
             {QStringLiteral("TARIH"), date},
             {QStringLiteral("BRUT"), gross},
             {QStringLiteral("ISKT"), gross - net},
             {QStringLiteral("KDV"), vat},
             {QStringLiteral("GENEL"), net + vat + freight},
             {QStringLiteral("NAK"), freight},
             {QStringLiteral("ACIK"), m_header.text(HeaderField::Description)},
             {QStringLiteral("ADET"), static_cast<int>(m_lines.size())},
             {QStringLiteral("MIK"), quantity},
             {QStringLiteral("KOSUL"), condition.isEmpty() ? QVariant() : QVariant(condition)},
             {QStringLiteral("PLA"), rep},
             {QStringLiteral("PROJE"), project},
             {QStringLiteral("ISARET"), m_header.text(HeaderField::Marker)},
             {QStringLiteral("KUL"), m_company.user()},
             {QStringLiteral("KAYIT"), dateValue(m_header.value(HeaderField::DateC))}});
}

// Adds the dispatched quantity to the order line it delivers, refusing a line of another
// customer and more than the line still has open.
void StandInDocument::deliverOrderLine(Database& db, const StandInLine& line, const QString& customer) {
    const QString order = line.value(LineField::OrderNumber).toString();
    // A dispatch line without an order number delivers no order, so there is nothing to check or
    // update.
    if (order.isEmpty()) return;
    const int lineNumber = line.value(LineField::OrderLineNumber).toInt();
    const QVariantMap key{{QStringLiteral("FIS"), order}, {QStringLiteral("SIRA"), lineNumber}, {QStringLiteral("STOK"), line.stockCode()}};
    // The order number, line number and stock code must all match, so a line number that points at
    // another product is not accepted. KALAN is the ordered quantity less what was delivered so
    // far.
    const db::ResultSet orderLine = db.query(
        QStringLiteral("SELECT INCKEYNO, STHAR_ACIKLAMA, STHAR_HTUR, STHAR_GCMIK - FIRMA_DOVTUT AS KALAN FROM TBLSIPATRA "
                       "WHERE FISNO = :FIS AND STRA_SIPKONT = :SIRA AND STOK_KODU = :STOK AND STHAR_FTIRSIP = '6' AND STHAR_GCKOD = 'C'"),
        key);
    if (orderLine.isEmpty())
        throw ErpError(QStringLiteral("%1 siparişinin %2. satırı (%3) bulunamadı.").arg(order).arg(lineNumber).arg(line.stockCode()));
    // writeOrder() puts the customer code into STHAR_ACIKLAMA, which is why that column is
    // compared here.
    if (orderLine.text(QStringLiteral("STHAR_ACIKLAMA")).compare(customer, Qt::CaseInsensitive) != 0)
        throw ErpError(QStringLiteral("%1 siparişinin %2. satırı başka bir cariye ait.").arg(order).arg(lineNumber));
    if (orderLine.text(QStringLiteral("STHAR_HTUR")) != u"H")
        throw ErpError(QStringLiteral("%1 siparişinin %2. satırı kapalı.").arg(order).arg(lineNumber));
    const double quantity = line.number(LineField::Quantity);
    // The small margin absorbs rounding in doubles: after 0.1 of 0.3 is delivered, the rest
    // computes to slightly under 0.2, and a delivery of 0.2 must still pass.
    if (quantity > orderLine.toDouble(QStringLiteral("KALAN")) + 1e-9)
        throw ErpError(QStringLiteral("%1 siparişinin %2. satırında kalan miktardan fazlası sevk edilemez (kalan %3).")
                           .arg(order).arg(lineNumber).arg(orderLine.toDouble(QStringLiteral("KALAN"))));
    // The update runs line by line, so two lines of one dispatch note for the same order line see
    // each other: with 10 open, 6 pass and a following 5 is refused because 4 remain.
    db.exec(QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIK WHERE INCKEYNO = :ID"),
            {{QStringLiteral("MIK"), quantity}, {QStringLiteral("ID"), orderLine.value(QStringLiteral("INCKEYNO"))}});
}

void StandInDocument::writeDispatch(Database& db, const QString& number) {
    const QString customer = m_header.text(HeaderField::CustomerCode);
    const QDateTime date = m_header.value(HeaderField::DocumentDate).toDateTime();
    const QString rep = m_header.text(HeaderField::RepCode);
    double gross = 0, net = 0, vat = 0;
    int position = 0;
    for (const auto& line : m_lines) {
        const double qty = line->number(LineField::Quantity);
        if (qty <= 0) throw ErpError(QStringLiteral("%1 stoğunun miktarı sıfırdan büyük olmalı.").arg(line->stockCode()));
        deliverOrderLine(db, *line, customer);
        const double lineNet = line->netPrice();
        // The rate is read from the stock card at this moment and a VatRate set on the line is not
        // used, unlike in writeOrder(). The line row and the VAT total share this value.
        const double vatRate = db.scalar(QStringLiteral("SELECT KDV_ORANI FROM TBLSTSABIT WHERE STOK_KODU = :K"),
                                         {{QStringLiteral("K"), line->stockCode()}}).toDouble();
        gross += qty * line->number(LineField::GrossPrice);
        net += qty * lineNet;
        vat += qty * lineNet * vatRate / 100.0;
        // position numbers the lines within this note and goes into SIRA, while SIPKONT below
        // holds the line number in the order. Without an order, SIPNUM is an empty text and
        // SIPKONT is 0.
        QVariantMap values = lineValues(*line, number, date, vatRate, ++position);
        values.insert(QStringLiteral("SIPNUM"), line->value(LineField::OrderNumber).toString());
        values.insert(QStringLiteral("SIPKONT"), line->value(LineField::OrderLineNumber).toInt());
        db.exec(QStringLiteral(
                    "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_BF, "
                    "STHAR_KDV, DEPO_KODU, STHAR_ACIKLAMA, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, "
                    "STRA_SATISK5, STRA_SATISK6, STHAR_FTIRSIP, STHAR_HTUR, STHAR_ODEGUN, STHAR_BGTIP, STHAR_SIPNUM, "
                    "STHAR_CARIKOD, STRA_SIPKONT, PLASIYER_KODU, SUBE_KODU, IRSALIYE_NO, IRSALIYE_TARIH, SIRA, EKALAN, "
                    "PROJE_KODU, VADE_TARIHI) VALUES (:STOK, :FIS, :MIK, 'C', :TARIH, :NF, :BF, :KDV, :DEPO, :CARI, :ISK1, "
                    ":ISK2, :ISK3, :ISK4, :ISK5, :ISK6, '3', 'H', :ODEGUN, 'I', :SIPNUM, :CARI, :SIPKONT, :PLA, :SUBE, :FIS, "
                    ":TARIH, :SIRA, :NOT, :PROJE, :VADE)"),
                values);
    }
    // Each of :NO and :TARIH is bound once and used twice, so the dispatch number and date columns
    // always equal the document's own. Freight is not part of this total.
    db.exec(QStringLiteral(
                "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, SAT_ISKT, KDV, "
                "GENELTOPLAM, FATKALEM_ADEDI, PLA_KODU, PROJE_KODU, IRSALIYE_NO, IRSALIYE_TARIH, KAYITYAPANKUL, KAYITTARIHI) "
                "VALUES (:SUBE, '3', :NO, :CARI, :TARIH, 2, :BRUT, :ISKT, :KDV, :GENEL, :ADET, :PLA, :PROJE, :NO, :TARIH, :KUL, :KAYIT)"),
            {{QStringLiteral("SUBE"), m_company.branch()},
             {QStringLiteral("NO"), number},
             {QStringLiteral("CARI"), customer},
             {QStringLiteral("TARIH"), date},
             {QStringLiteral("BRUT"), gross},
             {QStringLiteral("ISKT"), gross - net},
             {QStringLiteral("KDV"), vat},
             {QStringLiteral("GENEL"), net + vat},
             {QStringLiteral("ADET"), static_cast<int>(m_lines.size())},
             {QStringLiteral("PLA"), rep},
             {QStringLiteral("PROJE"), m_header.text(HeaderField::ProjectCode)},
             {QStringLiteral("KUL"), m_company.user()},
             {QStringLiteral("KAYIT"), dateValue(m_header.value(HeaderField::DateC))}});
}

}  // namespace kv::server
