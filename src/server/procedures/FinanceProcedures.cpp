/*
 * Answers the finance procedures: account statements, aging of open debts, card payments, visits,
 * invoice totals and smaller lookups. Statements and aging take their figures from the ledger
 * types, add them up in whole kuruş and convert them with fromKurus() when a row or an output is
 * written. The others run one SQL statement with bound arguments, except posMessage(), which also
 * marks the payment it returns. Rows put together in C++ meet their column names by position only,
 * so values and names have to be changed together.
 */
#include "core/Clock.h"
#include "server/procedures/FinanceProcedures.h"
#include "server/engine/Database.h"
#include "server/engine/Procedure.h"
#include "server/procedures/AccountLedger.h"
#include <QDate>

namespace kv::server {

namespace {

using db::ParamDirection;
using db::ParamType;

// Parameters are text unless a type is given; the date ranges and the day limit name theirs.
ProcParam input(const char* name, ParamType type = ParamType::Text)
{
    return {QString::fromLatin1(name), type, ParamDirection::Input};
}

ProcParam output(const char* name, ParamType type)
{
    return {QString::fromLatin1(name), type, ParamDirection::Output};
}

QDate today() { return Clock::today(); }

// The customer's master data as texts, in the column order of the query in cardOf(), which fills
// the fields by position.
struct Card {
    QString name, address, city, district, phone, condition;
};

Card cardOf(Database& db, const QString& customer)
{
    const db::ResultSet row = db.query(
        QStringLiteral("SELECT cari_isim, adres1, il, ilce, tel1, kosul_kodu FROM tb_carisabit WHERE cari_kod = :cari"),
        {{QStringLiteral("cari"), customer}});
    // An unknown customer gives a card of empty texts and no error, so the statement or aging list
    // is still returned.
    if (row.isEmpty())
        return {};
    const auto& r = row.row(0);
    return {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(), r[5].toString()};
}

// The names must match the card outputs declared in registerFinanceProcedures(). The condition is
// not written here, because only getYaslandirma() has an output for it.
void setCardOutputs(ProcContext& context, const Card& card)
{
    context.setOutput(QStringLiteral("CARIISIM"), card.name);
    context.setOutput(QStringLiteral("CARIADRES"), card.address);
    context.setOutput(QStringLiteral("CARIL"), card.city);
    context.setOutput(QStringLiteral("CARIILCE"), card.district);
    context.setOutput(QStringLiteral("CARITEL"), card.phone);
}

struct EDocument {
    QString uuid, kind;
};

// Reads the customer's documents once, keyed by document number, so that statementRows() needs no
// query per movement. The numbers are put in upper case here and again at the lookup, which makes
// the match independent of case. If a number occurs twice, the row read last replaces the earlier
// one.
QHash<QString, EDocument> eDocumentsOf(Database& db, const QString& customer)
{
    QHash<QString, EDocument> documents;
    const db::ResultSet rows = db.query(QStringLiteral("SELECT BELGE_NO, UUID, TIP FROM TB_EBELGE WHERE CARI_KOD = :cari"),
                                        {{QStringLiteral("cari"), customer}});
    for (const auto& row : rows.rows())
        documents.insert(row[0].toString().toUpper(), {row[1].toString(), row[2].toString()});
    return documents;
}

// The statement page's rows: movements with the running balance and the e-document marks.
db::ResultSet statementRows(Database& db, const QString& customer, const Statement& statement)
{
    const QHash<QString, EDocument> documents = eDocumentsOf(db, customer);
    std::vector<db::ResultSet::Row> rows;
    // The balance is summed as an integer, so no rounding error builds up over a long statement.
    // It starts at 0 and follows the order of the rows: a debit of 10000 kuruş and then a credit
    // of 4000 give balances of 10000 and 6000.
    qint64 balance = 0;
    for (const LedgerMovement& m : statement.rows) {
        balance += m.debit - m.credit;
        const auto document = documents.constFind(m.documentNo.toUpper());
        // Without a document the mark, UUID and type stay empty; the iterator may be read only
        // when this is true.
        const bool hasDocument = document != documents.constEnd();
        rows.push_back({m.date, m.documentNo, m.text, m.representative, m.due, fromKurus(m.debit), fromKurus(m.credit),
                        fromKurus(balance), hasDocument ? QStringLiteral("Getir") : QString(),
                        hasDocument ? document->uuid : QString(), hasDocument ? document->kind : QString(), m.kind});
    }
    return db::ResultSet({"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE",
                          "EBELGE", "UUID", "TIP", "HAREKET_TURU"},
                         std::move(rows));
}

// The printout's rows of a statement.
db::ResultSet printoutRows(const Statement& statement)
{
    // Repeats the running balance of statementRows() but leaves out the representative, the
    // movement type and the e-document columns, so no document lookup is needed.
    std::vector<db::ResultSet::Row> rows;
    qint64 balance = 0;
    for (const LedgerMovement& m : statement.rows) {
        balance += m.debit - m.credit;
        rows.push_back({m.date, m.documentNo, m.text, m.due, fromKurus(m.debit), fromKurus(m.credit), fromKurus(balance)});
    }
    return db::ResultSet({"tarih", "BELGE_NO", "aciklama", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE"}, std::move(rows));
}

// Only for procedures that declare TBORC and TALACAK as outputs; the previous year's procedures
// declare neither and do not call it.
void setTotals(ProcContext& context, const Statement& statement)
{
    context.setOutput(QStringLiteral("TBORC"), fromKurus(statement.totalDebit));
    context.setOutput(QStringLiteral("TALACAK"), fromKurus(statement.totalCredit));
}

db::ResultSet cariHareket(ProcContext& context)
{
    const QString customer = context.text(QStringLiteral("CARIKOD"));
    // The statement covers the current calendar year. It is read once, and both the totals and the
    // rows come from that one reading, so they belong together.
    const Statement statement = yearStatement(context.db(), customer, today().year());
    setTotals(context, statement);
    return statementRows(context.db(), customer, statement);
}

db::ResultSet cariHareketDokumu(ProcContext& context)
{
    const QString customer = context.text(QStringLiteral("CARIKOD"));
    const Statement statement = yearStatement(context.db(), customer, today().year());
    setTotals(context, statement);
    // The printout also needs the customer's name and address, which it returns as outputs beside
    // the rows.
    setCardOutputs(context, cardOf(context.db(), customer));
    return printoutRows(statement);
}

db::ResultSet oncekiSeneCariHareket(ProcContext& context)
{
    // Same rows as the current printout, for the calendar year before: a call in 2025 asks for
    // 2024.
    return printoutRows(yearStatement(context.db(), context.text(QStringLiteral("CARIKOD")), today().year() - 1));
}

db::ResultSet oncekiSeneCariToplam(ProcContext& context)
{
    const Statement statement = yearStatement(context.db(), context.text(QStringLiteral("CARIKOD")), today().year() - 1);
    // The totals go out as a one-row result set, because this procedure has no output parameters.
    return db::ResultSet({"TBORC", "TALACAK"}, {{fromKurus(statement.totalDebit), fromKurus(statement.totalCredit)}});
}

// The open debt documents with their days, the weighted delay and the date by which paying
// everything open would be on time on average.
db::ResultSet getYaslandirma(ProcContext& context)
{
    const QString customer = context.text(QStringLiteral("CARIKOD"));
    // The day is read once, so the days past due and the payment date are counted from the same
    // date.
    const QDate day = today();
    const AgingBook book(context.db(), {customer}, day);
    const Aging& aging = book.of(customer);
    const Card card = cardOf(context.db(), customer);
    setCardOutputs(context, card);
    context.setOutput(QStringLiteral("CARIKOSULKOD"), card.condition);
    context.setOutput(QStringLiteral("GECIKMEGUN"), aging.averageDays());
    // The average delay is taken back from today: 12 days on 20 March give 8 March. A negative
    // average would give a date after today. The start of the day turns the date into the DateTime
    // that the output is declared as.
    context.setOutput(QStringLiteral("ODEMEVADE"), day.addDays(-aging.averageDays()).startOfDay());
    std::vector<db::ResultSet::Row> rows;
    qint64 total = 0;
    for (const OpenDebt& debt : aging.open) {
        total += debt.open;
        // ADAT is the open amount times its days: 250.00 open for 4 days gives 1000. TOPLAM is the
        // sum of the open amounts down to this row, added in kuruş before the conversion.
        rows.push_back({debt.documentNo, debt.text, debt.due, fromKurus(debt.open), fromKurus(debt.open) * debt.days,
                        double(debt.days), fromKurus(total), debt.date});
    }
    return db::ResultSet({"FISNO", "ACIKLAMA", "VADE", "TUTAR", "ADAT", "GUN", "TOPLAM", "TARIH"}, std::move(rows));
}

// The six buckets of the regional list by days past due: up to 0 (not yet due), 1-15,
// 16-30, 31-45, 46-90 and beyond 90.
int bucketOf(int days)
{
    // Inclusive upper limits in rising order, so the first one that is not exceeded decides: 45
    // days give index 3, 46 give 4 and 91 pass them all and give 5. The index counts from 0, so
    // index 0 ends up in column S1.
    const int upper[] = {0, 15, 30, 45, 90};
    for (int i = 0; i < 5; ++i)
        if (days <= upper[i])
            return i;
    return 5;
}

db::ResultSet bolgeYaslandirmaListesi(ProcContext& context)
{
    const QVariant representative = context.arg(QStringLiteral("PLASIYERKODU"));
    // A missing and an empty code both mean the customers of all representatives.
    const bool everyone = representative.isNull() || representative.toString().isEmpty();
    // The positions of the selected columns matter below: the customer code is read as column 4,
    // and the balance is inserted in front of column 8. The left join keeps customers whose
    // province has no region.
    const db::ResultSet customers = context.db().query(
        QStringLiteral("SELECT ifnull(r.BOLGE, ''), c.plasiyer_kodu, c.il, c.ilce, c.cari_kod,"
                       " c.cari_isim, c.kosul_kodu, c.VADE_GUNU, c.cari_durumu FROM tb_carisabit c"
                       " LEFT JOIN TB_CARIBOLGE r ON r.IL = c.il"
                       " WHERE :all OR c.plasiyer_kodu = :pls ORDER BY c.plasiyer_kodu, c.il, c.ilce, c.cari_kod"),
        {{QStringLiteral("all"), everyone}, {QStringLiteral("pls"), representative.toString()}});
    QStringList codes;
    if (!everyone)
        for (const auto& row : customers.rows())
            codes << row[4].toString();
    // One book is built for the whole list before the loop, so the debts are not read customer by
    // customer. For everyone an empty list is passed instead of all the codes.
    const AgingBook book(context.db(), everyone ? QStringList() : codes, today());
    std::vector<db::ResultSet::Row> rows;
    rows.reserve(size_t(customers.rowCount()));
    for (const auto& customer : customers.rows()) {
        if (!everyone && codes.isEmpty())
            break;
        const Aging& aging = book.of(customer[4].toString());
        // Starts at zero for every customer, so buckets without a debt show 0. Debts of 5000 kuruş
        // at 10 days and 7000 at 20 days fill the second and third bucket.
        qint64 buckets[6] = {};
        for (const OpenDebt& debt : aging.open)
            buckets[bucketOf(debt.days)] += debt.open;
        db::ResultSet::Row row(customer.begin(), customer.end());
        // Puts BAKIYE between VADE and the customer's status, which moves to column 9 and is
        // returned as KILIT. The six buckets are then appended behind it as S1 to S6.
        row.insert(row.begin() + 8, fromKurus(aging.balance));
        for (const qint64 amount : buckets)
            row.push_back(fromKurus(amount));
        rows.push_back(std::move(row));
    }
    return db::ResultSet({"KOD_ACIKLAMA", "PLASIYER_KODU", "IL", "ILCE", "CARI_KOD", "CARI_ISIM", "KOSUL_KODU", "VADE",
                          "BAKIYE", "KILIT", "S1", "S2", "S3", "S4", "S5", "S6"},
                         std::move(rows));
}

// S1: the open debt more than VADE days past its due date.
db::ResultSet vadeKontrolSistemi(ProcContext& context)
{
    const QString customer = context.text(QStringLiteral("CARIKOD"));
    const AgingBook book(context.db(), {customer}, today());
    return db::ResultSet({"S1"}, {{fromKurus(book.of(customer).overdueBeyond(context.toInt(QStringLiteral("VADE"))))}});
}

// The number alone need not be unique, since TB_EBELGE also holds a customer code; the lowest
// customer code decides, so that repeated calls give the same document.
db::ResultSet eBelgeBilgi(ProcContext& context)
{
    return context.db().query(QStringLiteral("SELECT TIP, UUID FROM TB_EBELGE WHERE BELGE_NO = :no ORDER BY CARI_KOD LIMIT 1"),
                              {{QStringLiteral("no"), context.text(QStringLiteral("BELGENO"))}});
}

// Turns a moment into midnight of its day, moved by addDays. As an end of range it is called with
// 1 and compared with <, so 2025-03-10 14:30 becomes 2025-03-11 00:00 and all of 10 March is
// included. A missing or invalid date gives a null value; comparing with NULL is never true in
// SQL, so such a range returns no rows.
QVariant dayStart(const QVariant& value, int addDays = 0)
{
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? QVariant(moment.date().addDays(addDays).startOfDay()) : QVariant();
}

// Visits of the date range (whole days) with the collections taken on each visit's day.
db::ResultSet ziyaretListesi(ProcContext& context)
{
    // A NULL representative code selects all representatives. The collections are summed in a
    // subselect, so a visit without any still appears with 0. Two visits to a customer with the
    // same z.tarih both show the full sum, so TAHSILAT must not be added up over the rows.
    return context.db().query(
        QStringLiteral("SELECT c.plasiyer_kodu AS PLASIYER_KODU, z.tarih AS TARIH, z.cari_kod AS CARI_KOD,"
                       " c.cari_isim AS CARI_ISIM, c.il AS IL, c.ilce AS ILCE,"
                       " (SELECT ifnull(sum(t.TL_MIKTAR), 0) FROM TB_TAHSILATLISTESI t WHERE t.TL_CARIKOD = z.cari_kod"
                       "   AND t.TL_TARIH >= z.tarih AND t.TL_TARIH < datetime(z.tarih, '+1 day')) AS TAHSILAT"
                       " FROM TB_ZIYARET z JOIN tb_carisabit c ON c.cari_kod = z.cari_kod"
                       " WHERE z.tarih >= :bas AND z.tarih < :bit AND (:pls IS NULL OR c.plasiyer_kodu = :pls)"
                       " ORDER BY z.tarih, c.plasiyer_kodu, z.cari_kod"),
        {{QStringLiteral("bas"), dayStart(context.arg(QStringLiteral("BAS")))},
         {QStringLiteral("bit"), dayStart(context.arg(QStringLiteral("BIT")), 1)},
         {QStringLiteral("pls"), context.arg(QStringLiteral("PLSKODU"))}});
}

// Successful payments of one customer, oldest first. The left join keeps a payment whose customer
// has no master row, with an empty name.
db::ResultSet bankaMakbuz(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT p.ISLEMTARIHI, p.BANKAADI, p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.ONAYKODU, p.ISLEMNO,"
                       " p.KOMISYONLUTUTAR, p.CARI_KOD, c.cari_isim AS CARI_ISIM, p.KARTNO, p.TUTAR, p.IPADRES"
                       " FROM TB_SANALPOS_ODEME p LEFT JOIN tb_carisabit c ON c.cari_kod = p.CARI_KOD"
                       " WHERE p.CARI_KOD = :kod AND p.BASARILI = 1 ORDER BY p.ISLEMTARIHI, p.ID"),
        {{QStringLiteral("kod"), context.text(QStringLiteral("KOD"))}});
}

// Card payments of the representative's customers (everyone's when no code) in the date range.
db::ResultSet sanalPosOdeme(ProcContext& context)
{
    const QString representative = context.text(QStringLiteral("PLASIYERKODU"));
    // The customer's row is required here, as it supplies the representative the list is filtered
    // by; a payment without one is left out, unlike in bankaMakbuz().
    return context.db().query(
        QStringLiteral("SELECT c.cari_kod, c.cari_isim, c.plasiyer_kodu AS PLASIYER_KODU, p.ISLEMTARIHI, p.BANKAADI,"
                       " p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, CASE WHEN p.IS3D THEN 'E' ELSE 'H' END AS IS3D, p.TUTAR"
                       " FROM TB_SANALPOS_ODEME p JOIN tb_carisabit c ON c.cari_kod = p.CARI_KOD"
                       " WHERE p.BASARILI = 1 AND p.ISLEMTARIHI >= :bas AND p.ISLEMTARIHI < :bit"
                       " AND (:pls = '' OR c.plasiyer_kodu = :pls) ORDER BY p.ISLEMTARIHI, p.ID"),
        {{QStringLiteral("bas"), dayStart(context.arg(QStringLiteral("BASLAMA")))},
         {QStringLiteral("bit"), dayStart(context.arg(QStringLiteral("BITIS")), 1)},
         {QStringLiteral("pls"), representative}});
}

// The oldest card payment the office was not yet alerted to, marked as announced: each
// payment alerts once.
db::ResultSet posMessage(ProcContext& context)
{
    Database& db = context.db();
    // Choosing the payment and marking it belong to one transaction, which is committed only after
    // the mark is written. The early return for no payment has changed nothing and needs no
    // commit.
    Database::Transaction transaction(db);
    // The ID is fetched only for the update and does not appear in the result. It also breaks ties
    // between payments of the same moment, so the order is fixed.
    const db::ResultSet next = db.query(
        QStringLiteral("SELECT p.CARI_KOD, ifnull(c.cari_isim, ''), p.TUTAR, p.ID FROM TB_SANALPOS_ODEME p"
                       " LEFT JOIN tb_carisabit c ON c.cari_kod = p.CARI_KOD"
                       " WHERE p.BILDIRILDI = 0 AND p.BASARILI = 1 ORDER BY p.ISLEMTARIHI, p.ID LIMIT 1"));
    // The empty answer has the same three columns as a found payment, so the caller can read both
    // alike.
    if (next.isEmpty())
        return db::ResultSet({"CARI_KOD", "CARI_ISIM", "TUTAR"}, {});
    db.exec(QStringLiteral("UPDATE TB_SANALPOS_ODEME SET BILDIRILDI = 1 WHERE ID = :id"), {{QStringLiteral("id"), next.at(0, 3)}});
    transaction.commit();
    return db::ResultSet({"CARI_KOD", "CARI_ISIM", "TUTAR"}, {{next.at(0, 0), next.at(0, 1), next.at(0, 2)}});
}

// Lists only the rows with DURUM 'B', by due date, with the ID settling equal dates.
db::ResultSet cekSenet(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM, SERINO"
                       " FROM TB_CEKSENET WHERE CARI_KOD = :cari AND DURUM = 'B' ORDER BY VADETARIH, ID"),
        {{QStringLiteral("cari"), context.text(QStringLiteral("CARIKOD"))}});
}

// BA (purchases, from suppliers) and BS (sales, to customers) of the ERP's invoices: per
// counter-party, month and type the number of invoices and their total without VAT.
db::ResultSet babs(ProcContext& context)
{
    // Name and tax data come from tb_carisabit first and from TBLCASABIT where that gives NULL, so
    // a party known only to the second table is still named. FTIRSIP '1' counts as BS and '2' as
    // BA. Three sales invoices of one customer in March 2025 with nets of 100, 200 and 50.5 become
    // one row: 2025/03, 3, BS, 350.5. A NULL customer code returns all parties.
    return context.db().query(
        QStringLiteral("SELECT f.CARI_KODU AS CARI_KODU, coalesce(c.cari_isim, e.CARI_ISIM) AS CARI_ISIM,"
                       " coalesce(c.vergi_dairesi, e.VERGI_DAIRESI) AS vergi_dairesi,"
                       " coalesce(c.vergi_no, e.VERGI_NUMARASI) AS vergi_no, strftime('%Y/%m', f.TARIH) AS AY,"
                       " count(*) AS BELGE_ADEDI, CASE f.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END AS TIP,"
                       " round(sum(f.GENELTOPLAM - f.KDV), 2) AS NETTOPLAM"
                       " FROM TBLFATUIRS f LEFT JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU"
                       " LEFT JOIN TBLCASABIT e ON e.CARI_KOD = f.CARI_KODU"
                       " WHERE f.FTIRSIP IN ('1', '2') AND (:cari IS NULL OR f.CARI_KODU = :cari)"
                       " GROUP BY f.CARI_KODU, AY, TIP ORDER BY f.CARI_KODU, AY, TIP"),
        {{QStringLiteral("cari"), context.arg(QStringLiteral("CARIKOD"))}});
}

db::ResultSet bankaBilgileri(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT banka_adi, subesi, hesap_no, iban_no, aciklama FROM TB_BANKAHESAP ORDER BY SIRA, ID"));
}

db::ResultSet puan(ProcContext& context)
{
    return context.db().query(
        QStringLiteral("SELECT TARIH, BELGE_NO, ACIKLAMA, PUAN FROM TB_PUAN WHERE CARI_KOD = :cari ORDER BY TARIH, ID"),
        {{QStringLiteral("cari"), context.text(QStringLiteral("CARIKOD"))}});
}

// dbo.af_EBelge(document number, customer): the number of electronic documents it has.
QVariant eBelgeCount(Database& db, const QVariantList& arguments)
{
    // Counts by number and customer together, so a document of another customer with the same
    // number is not included. Without a document the result is 0 and not NULL.
    return db.scalar(QStringLiteral("SELECT count(*) FROM TB_EBELGE WHERE BELGE_NO = :no AND CARI_KOD = :cari"),
                     {{QStringLiteral("no"), arguments.value(0)}, {QStringLiteral("cari"), arguments.value(1)}});
}

}  // namespace

void registerFinanceProcedures(ProcedureRegistry& registry)
{
    // The outputs that setCardOutputs() writes, kept in one list because the printout and the
    // aging procedure both append them.
    const std::vector<ProcParam> card = {output("CARIISIM", ParamType::Text), output("CARIADRES", ParamType::Text),
                                         output("CARIL", ParamType::Text), output("CARIILCE", ParamType::Text),
                                         output("CARITEL", ParamType::Text)};
    const ProcParam code = input("CARIKOD");
    const ProcParam debit = output("TBORC", ParamType::Double);
    const ProcParam credit = output("TALACAK", ParamType::Double);
    registry.add({QStringLiteral("ap_CariHareket"), {code, debit, credit}, cariHareket});
    // The printout has the parameters of ap_CariHareket with the five card outputs after them.
    std::vector<ProcParam> printout = {code, debit, credit};
    printout.insert(printout.end(), card.begin(), card.end());
    registry.add({QStringLiteral("ap_CariHareketDokumu"), printout, cariHareketDokumu});
    registry.add({QStringLiteral("ap_OncekiSeneCariHareket"), {code}, oncekiSeneCariHareket});
    registry.add({QStringLiteral("ap_OncekiSeneCariToplam"), {code}, oncekiSeneCariToplam});
    std::vector<ProcParam> aging = {code, output("GECIKMEGUN", ParamType::Int32), output("ODEMEVADE", ParamType::DateTime)};
    aging.insert(aging.end(), card.begin(), card.end());
    // Comes after the card outputs, as only the aging procedure returns the condition code.
    aging.push_back(output("CARIKOSULKOD", ParamType::Text));
    registry.add({QStringLiteral("ap_GetYaslandirma"), aging, getYaslandirma});
    registry.add({QStringLiteral("ap_BolgeYaslandirmaListesi"), {input("PLASIYERKODU")}, bolgeYaslandirmaListesi});
    registry.add({QStringLiteral("ap_VadeKontrolSistemi"), {code, input("VADE", ParamType::Int32)}, vadeKontrolSistemi});
    registry.add({QStringLiteral("ap_eBelgeBilgi"), {input("BELGENO")}, eBelgeBilgi});
    registry.add({QStringLiteral("ap_ZiyaretListesi"),
                  {input("PLSKODU"), input("BAS", ParamType::DateTime), input("BIT", ParamType::DateTime)}, ziyaretListesi});
    registry.add({QStringLiteral("ap_BankaMakbuz"), {input("KOD")}, bankaMakbuz});
    registry.add({QStringLiteral("ap_SanalPOSOdeme"),
                  {input("PLASIYERKODU"), input("BASLAMA", ParamType::DateTime), input("BITIS", ParamType::DateTime)},
                  sanalPosOdeme});
    registry.add({QStringLiteral("ap_PosMessage"), {}, posMessage});
    registry.add({QStringLiteral("ap_CekSenet"), {code}, cekSenet});
    registry.add({QStringLiteral("ap_BABS"), {code}, babs});
    registry.add({QStringLiteral("ap_BankaBilgileri"), {}, bankaBilgileri});
    registry.add({QStringLiteral("ap_Puan"), {code}, puan});
    // The 2 goes with the two arguments that eBelgeCount() reads by position: document number
    // first, then customer.
    registry.addFunction({QStringLiteral("af_EBelge"), 2, eBelgeCount, false});
}

}  // namespace kv::server
