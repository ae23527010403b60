/*
 * Runs the finance procedures of the embedded back end on a small hand-made ledger and compares
 * balances, aging, card alerts and invoice sums with figures worked out beforehand. The ledger is
 * written once into a temporary folder, before the back end opens on it; queries then go through
 * that back end as statement text or as procedure calls. Fixture dates hang on today or on the
 * current year, so the expected amounts stay fixed while the days move. The tests share this
 * database, so rows inserted by one are there for those after it. The demo data test swaps in a
 * back end of its own and puts the shared one back.
 */
#include "core/Clock.h"
#include "server/demo/DemoData.h"
#include "server/demo/FinanceWriter.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/EmbeddedServer.h"
#include "support/RowLookup.h"
#include "support/TempHome.h"
#include <QtTest>

using namespace kv::server;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// Read once, so the fixture dates and the expected day counts start from the same day.
const QDate kToday = kv::Clock::today();
const int kYear = kToday.year();

kv::db::Param in(const char* name, const QVariant& value, ParamType type = ParamType::Text)
{
    return {name, type, ParamDirection::Input, value};
}

kv::db::Param out(const char* name, ParamType type)
{
    return {name, type, ParamDirection::Output, QVariant()};
}

// Procedures are called with names such as "@TBORC" while the tests look up "TBORC" here. An
// output that is not found gives an invalid QVariant, which reads as 0 or as an empty text in the
// comparisons, not as an error.
QVariant outputOf(const kv::db::CommandResult& result, const QString& name)
{
    const kv::db::Param* param = kv::db::findParam(result.outputs, name);
    return param ? param->value : QVariant();
}

QVariant moment(const QDate& date, int hour = 10) { return QDateTime(date, QTime(hour, 0)); }

// ISO 13616: the first four characters moved to the end, letters as 10..35, mod 97 is 1.
bool ibanIsValid(const QString& iban)
{
    if (iban.size() != 26 || !iban.startsWith("TR"))
        return false;
    // The remainder is taken digit by digit because the whole number has more than 26 digits and
    // fits no integer type.
    int remainder = 0;
    for (const QChar c : iban.mid(4) + iban.left(4)) {
        // A letter becomes two digits that are folded in one after the other: T is 84 - 65 + 10 =
        // 29 and R is 27, so "TR33" at the end adds 2, 9, 2, 7, 3, 3.
        const QString digits = c.isLetter() ? QString::number(c.unicode() - 'A' + 10) : QString(c);
        for (const QChar d : digits)
            remainder = (remainder * 10 + d.digitValue()) % 97;
    }
    return remainder == 1;
}

}  // namespace

class TestFinance : public QObject {
    Q_OBJECT

private:
    // Declared before the back end, so it is destroyed after it: members go in reverse order, and
    // the back end works on files in this folder.
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;

    // Sends statement text with the command's default kind; placeholders such as :CARIKOD are
    // matched by the names in params.
    kv::db::CommandResult run(const QString& text, kv::db::ParamList params)
    {
        kv::db::Command command;
        command.text = text;
        command.params = std::move(params);
        return m_backend->run(command);
    }

    // Calls by name instead of by text. The tests that need output parameters use this way and
    // read them from the result's outputs.
    kv::db::CommandResult procedure(const QString& name, kv::db::ParamList params)
    {
        kv::db::Command command;
        command.kind = kv::db::Command::Kind::Procedure;
        command.text = name;
        command.params = std::move(params);
        return m_backend->run(command);
    }

    kv::db::CommandResult statement(const QString& customer)
    {
        return procedure("ap_CariHareket", {in("@CARIKOD", customer), out("@TBORC", ParamType::Double),
                                            out("@TALACAK", ParamType::Double)});
    }

    // Debt open for more than the given number of days. It reads the first cell without looking
    // for a row first, so the procedure has to return a row even for a customer without movements,
    // as C3 checks.
    double overdue(const QString& customer, int days)
    {
        const auto rows = run("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE",
                              {in("CARIKOD", customer), in("VADE", days, ParamType::Int32)}).rows;
        return rows.at(0, 0).toDouble();
    }

    // A null representative asks for the customers of all representatives; an unknown code gives
    // an empty list.
    kv::db::ResultSet regional(const QVariant& representative)
    {
        return run("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU", {in("PLASIYERKODU", representative)}).rows;
    }

private slots:
    // C1: 1000 due 100 days ago, 300 due 20 days ago, 250.55 due in 20 days; 500 paid.
    // C2: 700.10 and a payment of 200.05 in the previous year, two movements this year.
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        Database db = Database::openFolder(m_home->path());
        // The doubled quote is SQL escaping; the stored name is "Ali'nin Oto". Cities are written
        // "Ankara" here but "ANKARA" in the region table, so the region has to be found regardless
        // of case, and İzmir has no region on purpose.
        db.execScript("INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, kosul_kodu, plasiyer_kodu,"
                      " VADE_GUNU, cari_durumu) VALUES"
                      " ('C1', 'Ali''nin Oto', 'Sanayi Sitesi 4. Blok', 'Ankara', 'Yenimahalle', '0312 555 10 10', 'K1',"
                      "  'PLS01', 30, ''), ('C2', 'Kaya Oto', '', 'İzmir', 'Bornova', '', 'K2', 'PLS01', 45, 'B'),"
                      " ('C3', 'Yıldız Servis', '', 'Bursa', 'Nilüfer', '', 'K1', 'PLS02', 30, ''),"
                      " ('C4', 'Sınır Oto', '', 'Bursa', 'Osmangazi', '', 'K1', 'PLS04', 30, '');"
                      "INSERT INTO TB_CARIBOLGE (IL, BOLGE) VALUES ('ANKARA', 'İÇ ANADOLU'), ('BURSA', 'MARMARA');"
                      "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, plasiyer_kodu, plasiyer_adi) VALUES"
                      " ('PLS01', 'PLS01', 'Ankara Bölge');");
        const QString movement = "INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU,"
                                 " BORC, ALACAK) VALUES (:cari, :tarih, :vade, :no, :text, :kind, :borc, :alacak)";
        // A movement is stamped at 10:00 and its due date at midnight, so day counts do not depend
        // on the hour of the due date.
        auto add = [&](const char* customer, const QDate& date, const QDate& due, const char* number, const char* kind,
                       double debit, double credit) {
            db.exec(movement, {{"cari", customer}, {"tarih", moment(date)}, {"vade", moment(due, 0)}, {"no", number},
                               {"text", "Hareket"}, {"kind", kind}, {"borc", debit}, {"alacak", credit}});
        };
        // C1 has debits of 1000 + 300 + 250.55 = 1550.55 and credits of 400 + 100 = 500, which
        // leaves 1050.55 open. The credits go against F1, the oldest due, and bring it down to
        // 500.
        add("C1", kToday.addDays(-130), kToday.addDays(-100), "F1", "B", 1000, 0);
        add("C1", kToday.addDays(-50), kToday.addDays(-20), "F2", "B", 300, 0);
        add("C1", kToday.addDays(-10), kToday.addDays(20), "F3", "B", 250.55, 0);
        add("C1", kToday.addDays(-60), kToday.addDays(-60), "T1", "D", 0, 400);
        add("C1", kToday.addDays(-1), kToday.addDays(-1), "T2", "H", 0, 100);
        // The previous year leaves 700.10 - 200.05 = 500.05 to carry over. This year adds 99.99
        // and takes off 0.04, which makes exactly 600.
        add("C2", QDate(kYear - 1, 3, 10), QDate(kYear - 1, 4, 10), "F10", "B", 700.10, 0);
        add("C2", QDate(kYear - 1, 5, 5), QDate(kYear - 1, 5, 5), "T10", "D", 0, 200.05);
        add("C2", QDate(kYear, 1, 1), QDate(kYear, 2, 1), "F11", "B", 99.99, 0);
        // Written without the helper because the due date is NULL. The hour 11 puts it after F11,
        // which has the same day at 10:00, so the order of the statement is fixed.
        db.exec(movement, {{"cari", "C2"}, {"tarih", moment(QDate(kYear, 1, 1), 11)}, {"vade", QVariant()}, {"no", "T11"},
                           {"text", "Hareket"}, {"kind", "D"}, {"borc", 0.0}, {"alacak", 0.04}});
        // C4: one debt at each edge of the buckets, each amount a power of two, so each
        // bucket's sum names the debts in it.
        const int daysPastDue[] = {-200, 0, 1, 15, 16, 45, 46, 90, 91, 400};
        for (int i = 0; i < 10; ++i) {
            // A positive count lies in the past and a negative one in the future: -200 gives a
            // debt due in 200 days.
            const QDate due = kToday.addDays(-daysPastDue[i]);
            // The movement date is yesterday at the latest, so a debt due today or later was still
            // booked in the past. The amounts run from 1 for B0 to 512 for B9.
            add("C4", qMin(due, kToday.addDays(-1)), due, qPrintable(QString("B%1").arg(i)), "B", double(1 << i), 0);
        }
        db.execScript("INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP) VALUES ('F11', 'C2', 'u-11', 'EFATURA');");
        // Opened last, after the ledger is written.
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }

    void cleanupTestCase()
    {
        // The back end goes first, as it still works on the folder that the next line gives up.
        m_backend.reset();
        m_home.reset();
    }

    // The year opens with the carried balance; totals and the running balance end on the
    // balance the customer lookup shows, to the kuruş.
    void statementOfTheYearCarriesTheBalance()
    {
        const auto result = statement("C2");
        const kv::db::ResultSet& rows = result.rows;
        // The carried row, F11 and T11; the two movements of the previous year show only as the
        // balance in the first row.
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.at(0, rows.columnIndex("BELGE_NO")).toString(), QString("DEVIR"));
        QCOMPARE(rows.at(0, rows.columnIndex("TARIH")).toDateTime(), QDate(kYear, 1, 1).startOfDay());
        QCOMPARE(rows.at(0, rows.columnIndex("BORC")).toDouble(), 500.05);
        // F11 has a row in TB_EBELGE, so it offers "Getir" and carries the UUID; T11 has none and
        // its cell stays empty.
        QCOMPARE(rows.at(1, rows.columnIndex("EBELGE")).toString(), QString("Getir"));
        QCOMPARE(rows.at(1, rows.columnIndex("UUID")).toString(), QString("u-11"));
        QCOMPARE(rows.at(2, rows.columnIndex("EBELGE")).toString(), QString());
        // T11 was stored without a due date, so the statement gives its own date and hour instead.
        QCOMPARE(rows.at(2, rows.columnIndex("VADE_TARIHI")).toDateTime(), moment(QDate(kYear, 1, 1), 11).toDateTime());
        // The carried balance counts in the debit total: 500.05 + 99.99 = 600.04.
        QCOMPARE(outputOf(result, "TBORC").toDouble(), 600.04);
        QCOMPARE(outputOf(result, "TALACAK").toDouble(), 0.04);
        // The running balance goes 500.05, 600.04, 600.00. The view queried next comes to the same
        // figure from all movements: 700.10 + 99.99 - 200.05 - 0.04.
        QCOMPARE(rows.at(2, rows.columnIndex("BAKIYE")).toDouble(), 600.0);
        const auto lookup = run("SELECT BAKIYE_R FROM VW_CARIBAKIYE WHERE cari_kod = :kod", {in("kod", "C2")}).rows;
        QCOMPARE(lookup.at(0, 0).toDouble(), 600.0);
    }

    void previousYearHasItsOwnRowsAndTotals()
    {
        const auto rows = run("EXEC ap_OncekiSeneCariHareket :CARIKOD", {in("CARIKOD", "C2")}).rows;
        QCOMPARE(rows.columns(), (QStringList{"tarih", "BELGE_NO", "aciklama", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE"}));
        QCOMPARE(rows.rowCount(), 2);
        // Column 6 is BAKIYE, the running balance after the payment: 700.10 - 200.05.
        QCOMPARE(rows.at(1, 6).toDouble(), 500.05);
        const auto totals = run("EXEC ap_OncekiSeneCariToplam :CARIKOD", {in("CARIKOD", "C2")}).rows;
        QCOMPARE(totals.at(0, 0).toDouble(), 700.10);
        QCOMPARE(totals.at(0, 1).toDouble(), 200.05);
        // An unknown customer gives no rows, not a row of zeros.
        QVERIFY(run("EXEC ap_OncekiSeneCariHareket :CARIKOD", {in("CARIKOD", "NOBODY")}).rows.isEmpty());
    }

    void printoutCarriesTheCustomerAsWritten()
    {
        const auto result = procedure("ap_CariHareketDokumu",
                                      {in("@CARIKOD", "C1"), out("@TBORC", ParamType::Double), out("@TALACAK", ParamType::Double),
                                       out("@CARIISIM", ParamType::Text), out("@CARIADRES", ParamType::Text),
                                       out("@CARIL", ParamType::Text), out("@CARIILCE", ParamType::Text),
                                       out("@CARITEL", ParamType::Text)});
        QCOMPARE(outputOf(result, "CARIISIM").toString(), QString("Ali'nin Oto"));
        QCOMPARE(outputOf(result, "CARIILCE").toString(), QString("Yenimahalle"));
        // Only the difference is compared. F1 is 130 days old, so early in the year it belongs to
        // the previous one and enters as carried balance; that may change both totals but not the
        // 1050.55 between them.
        QCOMPARE(outputOf(result, "TBORC").toDouble() - outputOf(result, "TALACAK").toDouble(), 1050.55);
    }

    // Credits settle the oldest due debits first.
    void agingLeavesTheNewestDebtsOpen()
    {
        const auto result = procedure(
            "ap_GetYaslandirma",
            {in("@CARIKOD", "C1"), out("@GECIKMEGUN", ParamType::Int32), out("@ODEMEVADE", ParamType::DateTime),
             out("@CARIISIM", ParamType::Text), out("@CARIADRES", ParamType::Text), out("@CARIL", ParamType::Text),
             out("@CARIILCE", ParamType::Text), out("@CARITEL", ParamType::Text), out("@CARIKOSULKOD", ParamType::Text)});
        const kv::db::ResultSet& rows = result.rows;
        QCOMPARE(rows.rowCount(), 3);
        // Document, open amount, days past due and running total. F1 stands at 500 after the
        // credits, and F3 has -20 days because it is not due for another 20.
        const QList<QVariant> expected[] = {{"F1", 500.0, 100.0, 500.0}, {"F2", 300.0, 20.0, 800.0}, {"F3", 250.55, -20.0, 1050.55}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows.at(i, rows.columnIndex("FISNO")).toString(), expected[i][0].toString());
            QCOMPARE(rows.at(i, rows.columnIndex("TUTAR")).toDouble(), expected[i][1].toDouble());
            QCOMPARE(rows.at(i, rows.columnIndex("GUN")).toDouble(), expected[i][2].toDouble());
            QCOMPARE(rows.at(i, rows.columnIndex("TOPLAM")).toDouble(), expected[i][3].toDouble());
            // ADAT is amount times days, so a debt not yet due counts negative: F3 gives 250.55 ×
            // -20 = -5011.
            QCOMPARE(rows.at(i, rows.columnIndex("ADAT")).toDouble(), expected[i][1].toDouble() * expected[i][2].toDouble());
        }
        // (500×100 + 300×20 − 250.55×20) / 1050.55 = 48.5...
        QCOMPARE(outputOf(result, "GECIKMEGUN").toInt(), 49);
        // The average due date is today moved back by the rounded 49 days, not by the 48.5 before
        // rounding.
        QCOMPARE(outputOf(result, "ODEMEVADE").toDateTime().date(), kToday.addDays(-49));
        QCOMPARE(outputOf(result, "CARIKOSULKOD").toString(), QString("K1"));
    }

    void overdueCheckCountsDebtBeyondTheDays_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("s1");
        // F1 with 500 and F2 with 300 lie beyond 15 days. At a limit of 20 F2 drops out, since it
        // is exactly 20 days late, and at 100 F1 does for the same reason.
        QTest::newRow("15 days") << "C1" << 15 << 800.0;
        QTest::newRow("exactly 20 days is not beyond 20") << "C1" << 20 << 500.0;
        QTest::newRow("100 days") << "C1" << 100 << 0.0;
        // A negative limit reaches into the future: F3 stands at -20, which is beyond -30, so the
        // whole balance counts.
        QTest::newRow("not yet due counts from 0") << "C1" << -30 << 1050.55;
        QTest::newRow("customer without movements") << "C3" << 0 << 0.0;
    }

    void overdueCheckCountsDebtBeyondTheDays()
    {
        QFETCH(QString, customer);
        QFETCH(int, days);
        QFETCH(double, s1);
        QCOMPARE(overdue(customer, days), s1);
    }

    void regionalListBucketsTheSameOpenDebt()
    {
        const kv::db::ResultSet rows = regional("PLS01");
        // The order matters as well as the names: the demo data test reads CARI_KOD at index 4 and
        // S1 to S6 at 10 to 15.
        QCOMPARE(rows.columns(), (QStringList{"KOD_ACIKLAMA", "PLASIYER_KODU", "IL", "ILCE", "CARI_KOD", "CARI_ISIM",
                                              "KOSUL_KODU", "VADE", "BAKIYE", "KILIT", "S1", "S2", "S3", "S4", "S5", "S6"}));
        QCOMPARE(rows.rowCount(), 2);
        const kv::db::ResultSet c1 = kv::test::rowWhere(rows, "CARI_KOD", "C1");
        // The region of the customer's city; none for a city without one.
        QCOMPARE(c1.text("KOD_ACIKLAMA"), QString("İÇ ANADOLU"));
        QCOMPARE(kv::test::rowWhere(rows, "CARI_KOD", "C2").text("KOD_ACIKLAMA"), QString());
        QCOMPARE(c1.toDouble("BAKIYE"), 1050.55);
        // F3 is not yet due and falls in S1, F2 at 20 days in S3, and the rest of F1 at 100 days
        // in S6.
        const double buckets[] = {250.55, 0, 300, 0, 0, 500};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(c1.toDouble(QString("S%1").arg(i + 1)), buckets[i]);
        QCOMPARE(kv::test::rowWhere(rows, "CARI_KOD", "C2").text("KILIT"), QString("B"));
        // All four customers are listed, C3 too, though it has no movements.
        QCOMPARE(regional(QVariant()).rowCount(), 4);
        QCOMPARE(regional("PLS09").rowCount(), 0);
    }

    // S1 takes everything not yet due (and due today), S6 everything past 90 days; each edge
    // day falls in the bucket its captions name.
    void bucketsTakeEveryOpenAmountOnce()
    {
        const kv::db::ResultSet c4 = kv::test::rowWhere(regional("PLS04"), "CARI_KOD", "C4");
        // S3 holds the debt of 16 days and S4 that of 45. A debt in the wrong bucket would change
        // two sums, and the value shows which one it was.
        const double expected[] = {1 + 2, 4 + 8, 16, 32, 64 + 128, 256 + 512};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(c4.toDouble(QString("S%1").arg(i + 1)), expected[i]);
        // 1 + 2 + ... + 512 = 1023, so no debt is lost or counted twice.
        QCOMPARE(c4.toDouble("BAKIYE"), 1023.0);
    }

    void eDocumentsAreFoundByNumber()
    {
        QCOMPARE(run("SELECT dbo.af_EBelge('F11', 'C2') AS N", {}).rows.at(0, 0).toInt(), 1);
        QCOMPARE(run("SELECT dbo.af_EBelge('F10', 'C2') AS N", {}).rows.at(0, 0).toInt(), 0);
        const auto info = run("EXEC ap_eBelgeBilgi :BELGENO", {in("BELGENO", "F11")}).rows;
        QCOMPARE(info.at(0, info.columnIndex("UUID")).toString(), QString("u-11"));
        QCOMPARE(info.at(0, info.columnIndex("TIP")).toString(), QString("EFATURA"));
    }

    // Each card payment alerts the office once, oldest first; an unmasked card number is refused.
    void cardPaymentsAlertOnceAndHoldMaskedNumbersOnly()
    {
        // :tutar stands twice in the statement and is bound once.
        const QString insert = "INSERT INTO TB_SANALPOS_ODEME (CARI_KOD, ISLEMTARIHI, BANKAADI, KARTNO, TUTAR,"
                               " KOMISYONLUTUTAR) VALUES (:cari, :at, 'Akbank', :kart, :tutar, :tutar)";
        // C1 is inserted first but paid at 9:00, and C2 second but paid at 8:00, so the alerts
        // below prove an order by payment time and not by insertion.
        run(insert, {in("cari", "C1"), in("at", moment(kToday, 9), ParamType::DateTime), in("kart", "454360******4127"),
                     in("tutar", 150.0, ParamType::Double)});
        run(insert, {in("cari", "C2"), in("at", moment(kToday, 8), ParamType::DateTime), in("kart", "5406 67** **** 9012"),
                     in("tutar", 75.5, ParamType::Double)});
        // A plain number, one with spaces, and one with a single digit masked: a lone star is not
        // enough.
        for (const char* number : {"4543601234564127", "4543 6012 3456 4127", "45436012345*4127"})
            QVERIFY_THROWS_EXCEPTION(std::exception, run(insert, {in("cari", "C1"), in("at", moment(kToday), ParamType::DateTime),
                                                                  in("kart", number), in("tutar", 1.0, ParamType::Double)}));
        QStringList alerted;
        // Each call hands over one payment and uses it up, so the third finds nothing and adds
        // "-".
        for (int tick = 0; tick < 3; ++tick) {
            const auto rows = run("EXEC ap_PosMessage", {}).rows;
            alerted << (rows.isEmpty() ? QString("-") : rows.at(0, 0).toString() + " " + rows.at(0, 1).toString() + " "
                                                             + QString::number(rows.at(0, 2).toDouble()));
        }
        QCOMPARE(alerted, (QStringList{"C2 Kaya Oto 75.5", "C1 Ali'nin Oto 150", "-"}));
        const auto receipts = run("EXEC ap_BankaMakbuz :KOD", {in("KOD", "C1")}).rows;
        // One receipt also shows that the three refused inserts, all for C1, left no row behind.
        QCOMPARE(receipts.rowCount(), 1);
        QCOMPARE(receipts.at(0, receipts.columnIndex("KARTNO")).toString(), QString("454360******4127"));
    }

    void babsSumsInvoicesPerMonthAndType()
    {
        // Both C1 invoices fall in January and become one line. :b is shared by A2 and A3.
        run("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, KDV, GENELTOPLAM) VALUES"
            " (0, '1', 'A1', 'C1', :a, 20, 120), (0, '1', 'A2', 'C1', :b, 40, 240), (0, '1', 'A3', 'C2', :b, 2, 12)",
            {in("a", moment(QDate(kYear, 1, 5)), ParamType::DateTime), in("b", moment(QDate(kYear, 1, 20)), ParamType::DateTime)});
        const auto one = run("EXEC ap_BABS :CARIKOD", {in("CARIKOD", "C1")}).rows;
        QCOMPARE(one.rowCount(), 1);
        QCOMPARE(one.at(0, one.columnIndex("BELGE_ADEDI")).toInt(), 2);
        // The sum is without KDV: (120 - 20) + (240 - 40) = 300.
        QCOMPARE(one.at(0, one.columnIndex("NETTOPLAM")).toDouble(), 300.0);
        QCOMPARE(one.at(0, one.columnIndex("TIP")).toString(), QString("BS"));
        // A null customer lists them all: one line for C1 and one for C2.
        QCOMPARE(run("EXEC ap_BABS :CARIKOD", {in("CARIKOD", QVariant())}).rows.rowCount(), 2);
    }

    // On the demo data the demo customer's overdue debt is fixed, its statement ends on its
    // balance, the three aging views agree for every customer, and the bank IBANs are valid.
    void demoFinanceIsConsistent()
    {
        kv::test::TempHome home;
        {
            // The block closes this handle before the back end opens on the same folder.
            Database db = Database::openFolder(home.path());
            loadDemoData(db, DemoOptions{400, 1});
        }
        // The helpers work on m_backend, so the demo back end takes its place while the shared one
        // waits here.
        auto fixture = std::move(m_backend);
        m_backend = kv::test::openEmbeddedBackend(home.path());
        const QString demo = "120.01.001";
        QCOMPARE(overdue(demo, 15), demo::FinanceWriter::kOverdueDemoDebt);
        const auto result = statement(demo);
        const auto lookup = run("SELECT BAKIYE_R FROM VW_CARIBAKIYE WHERE cari_kod = :kod", {in("kod", demo)}).rows;
        QCOMPARE(outputOf(result, "TBORC").toDouble() - outputOf(result, "TALACAK").toDouble(), lookup.at(0, 0).toDouble());
        QCOMPARE(result.rows.at(0, 1).toString(), QString("DEVIR"));
        const kv::db::ResultSet list = regional(QVariant());
        for (const auto& row : list.rows()) {
            const QString code = row[4].toString();
            double open = 0;
            for (int i = 10; i < 16; ++i)
                open += row[size_t(i)].toDouble();
            // The limit of -100000 days takes in debts due far in the future, so the overdue check
            // returns the whole open debt, which must equal the six buckets together.
            QCOMPARE(overdue(code, -100000), open);
        }
        const auto banks = run("EXEC ap_BankaBilgileri", {}).rows;
        QCOMPARE(banks.rowCount(), 3);
        for (const auto& row : banks.rows())
            QVERIFY2(ibanIsValid(row[3].toString()), qPrintable(row[3].toString()));
        // The assignment destroys the demo back end while its folder still exists; home goes only
        // at the end of the function.
        m_backend = std::move(fixture);
    }

    void ibanCheckDigitsFollowTheStandard()
    {
        // Compared with a fixed text, so it does not lean on ibanIsValid: TR, check digits 33,
        // bank 00061, a zero and the 16-digit account make 26 characters.
        QCOMPARE(demo::FinanceWriter::iban("00061", "0519786457841326"), QString("TR330006100519786457841326"));
    }
};

QTEST_GUILESS_MAIN(TestFinance)
#include "tst_finance.moc"
