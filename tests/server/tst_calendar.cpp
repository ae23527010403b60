// Days that move periods: 1 January just after midnight, 29 February, 1 March, 31 December late
// in the evening. The demo written on such a day fills every page's default period, and the
// procedures' years, months, day ranges and overdue days hold at the edges.
#include "core/Clock.h"
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include <QtTest>

using namespace kv::server;
using kv::Clock;
using kv::ClockMoved;
using kv::db::ParamDirection;
using kv::db::ParamType;

namespace {

// Account and representative whose demo rows the tests ask for. In dayRangesIncludeTheirEdges,
// which has no demo data, the inserted customer's plasiyer_kodu must spell the same PLS01, or
// bonus() finds none of its movements.
const QString kCustomer = QStringLiteral("120.01.001");
const QString kRepresentative = QStringLiteral("PLS01");

kv::db::Param in(const char* name, const QVariant& value, ParamType type = ParamType::Text)
{
    return {name, type, ParamDirection::Input, value};
}

kv::db::Param out(const char* name, ParamType type) { return {name, type, ParamDirection::Output, QVariant()}; }

// Midnight at the start of the day, the form in which a day goes into a DateTime parameter. An end
// built this way lies before the day's later movements, so holding the whole last day is up to the
// procedure.
QDateTime dayOf(const QDate& day) { return day.startOfDay(); }

QStringList column(const kv::db::ResultSet& rows, const QString& name)
{
    QStringList values;
    const int index = rows.requireColumn(name);
    for (int row = 0; row < rows.rowCount(); ++row)
        values << rows.at(row, index).toString();
    return values;
}

void addMoments()
{
    // Name and type must match QFETCH(QDateTime, now) in the tests that use this table. At 00:05
    // on 1 January the day, the month and the year are five minutes old, and anything dated
    // earlier belongs to last year. 2028 is a leap year, so the day before its 1 March is 29
    // February. The day in June is the plain case to compare with.
    QTest::addColumn<QDateTime>("now");
    QTest::newRow("1 January just after midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 5));
    QTest::newRow("29 February") << QDateTime(QDate(2028, 2, 29), QTime(10, 0));
    QTest::newRow("1 March of a leap year") << QDateTime(QDate(2028, 3, 1), QTime(9, 0));
    QTest::newRow("31 December late in the evening") << QDateTime(QDate(2027, 12, 31), QTime(23, 30));
    QTest::newRow("a day in June") << QDateTime(QDate(2027, 6, 15), QTime(10, 0));
}

// One data folder and the calls a client sends it.
struct Folder {
    // Declared before backend: members are destroyed in reverse order, so the backend goes before
    // the folder it works in.
    kv::test::TempHome home;
    std::unique_ptr<EmbeddedBackend> backend;

    // A negative scale leaves the folder without demo rows; 0 and above load them. The tests move
    // the clock before they build a Folder, because the demo is dated by the clock at that moment.
    explicit Folder(int demoScale = -1)
    {
        {
            // The inner block ends the life of this Database before the backend opens the same
            // folder.
            Database db = Database::openFolder(home.path());
            if (demoScale >= 0)
                loadDemoData(db, DemoOptions{demoScale, 1});
        }
        backend = kv::test::openEmbeddedBackend(home.path());
    }

    kv::db::CommandResult call(const QString& name, kv::db::ParamList params)
    {
        kv::db::Command command;
        command.kind = kv::db::Command::Kind::Procedure;
        command.text = name;
        command.params = std::move(params);
        return backend->run(command);
    }
    kv::db::ResultSet rows(const QString& name, kv::db::ParamList params) { return call(name, std::move(params)).rows; }
    // Takes the first cell of the first row, so the statement must return a row; count(*) does
    // even on an empty table.
    QVariant scalar(const QString& sql) { return kv::test::runCommand(*backend, sql, {}).at(0, 0); }
    // A check in the stand-in's own SQL (SQLite's forms, refused in client statements).
    QVariant ownScalar(const QString& sql) { return backend->database().scalar(sql); }
    void exec(const QString& script)  // statements separated by ";", none with a ";" of its own
    {
        for (const QString& sql : script.split(u';', Qt::SkipEmptyParts))
            kv::test::runCommand(*backend, sql, {});
    }

    kv::db::ResultSet statement(const QString& customer)
    {
        return rows("ap_CariHareket", {in("@CARIKOD", customer), out("@TBORC", ParamType::Double),
                                       out("@TALACAK", ParamType::Double)});
    }
    kv::db::ResultSet bonus(const QDate& from, const QDate& to)
    {
        return rows("ap_PlasiyerPrim", {in("PLASIYERKODU", kRepresentative), in("BASLAMA", dayOf(from), ParamType::DateTime),
                                        in("BITIS", dayOf(to), ParamType::DateTime)});
    }
};

}  // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills the table
// for the slot of the same name, which then runs once for each of its rows. The tests move the
// clock and build a new Folder every time, so none sees rows another one wrote.
class CalendarTest : public QObject {
    Q_OBJECT

private slots:
    // The demo written on the day: the year's statement with movements of this month and an
    // e-invoice, the previous year's statement, this month's sales and collection bonus,
    // today's arrivals and orders, overdue debt, open balances and waiting orders.
    void demoIsFullOnAnyDay_data() { addMoments(); }
    void demoIsFullOnAnyDay()
    {
        QFETCH(QDateTime, now);
        // Must stand before the Folder: the demo is dated while the Folder is built, and the
        // procedures called later have to take the same day as today.
        const ClockMoved clock(now);
        Folder folder(400);
        const QDate today = now.date();
        const QDate monthStart(today.year(), today.month(), 1);

        const kv::db::ResultSet year = folder.statement(kCustomer);
        QVERIFY2(year.rowCount() >= 3, qPrintable(QString::number(year.rowCount())));
        QCOMPARE(year.at(0, year.requireColumn("BELGE_NO")).toString(), QStringLiteral("DEVIR"));
        bool thisMonth = false;
        for (int row = 0; row < year.rowCount(); ++row) {
            const QDateTime date = year.at(row, year.requireColumn("TARIH")).toDateTime();
            // The loop starts at row 0, so the DEVIR row too must carry a date of this year that
            // is not in the future.
            QVERIFY(date.date().year() == today.year() && date <= Clock::now());
            thisMonth = thisMonth || date.date() >= monthStart;
        }
        QVERIFY(thisMonth);
        QVERIFY(column(year, "EBELGE").contains("Getir"));
        QVERIFY(folder.rows("ap_OncekiSeneCariHareket", {in("CARIKOD", kCustomer)}).rowCount() > 0);

        // On 1 January and 1 March this range is a single day, so both a sale and a collection
        // that earn a bonus must fall on that day.
        const QStringList bonusKinds = column(folder.bonus(monthStart, today), "TIPI");
        QVERIFY(bonusKinds.contains("Satis Prim"));
        QVERIFY(bonusKinds.contains("Tahsilat Prim"));
        // First and last day are the same midnight, so arrivals later in the day turn up only if
        // the procedure takes the end as the whole day.
        QVERIFY(folder.rows("ap_BUGUNGIREN", {in("CARIKOD", kCustomer), in("ILK", dayOf(today), ParamType::DateTime),
                                              in("SON", dayOf(today), ParamType::DateTime)}).rowCount() > 0);
        QVERIFY(folder.rows("ap_SiparisAnaliz", {in("PLASIYERKODU", kRepresentative),
                                                 in("BASLANGIC", dayOf(today), ParamType::DateTime),
                                                 in("BITIS", dayOf(today), ParamType::DateTime)}).rowCount() > 0);
        QVERIFY(folder.rows("ap_VadeKontrolSistemi", {in("CARIKOD", kCustomer), in("VADE", 15, ParamType::Int32)})
                    .at(0, 0).toDouble() > 0);
        QVERIFY(folder.scalar("SELECT count(*) FROM tb_siparis WHERE onaylanmis = 'H'").toInt() > 0);
        QVERIFY(folder.scalar("SELECT count(*) FROM erp.TBLSIPATRA WHERE STHAR_GCMIK > FIRMA_DOVTUT").toInt() > 0);
    }

    // Every movement is dated on or before the moment the demo is written and names a product,
    // customer and representative that exist; previous codes live in last year's table only.
    void demoRowsComeFromThePastAndFromSomewhere_data() { addMoments(); }
    void demoRowsComeFromThePastAndFromSomewhere()
    {
        QFETCH(QDateTime, now);
        // The clock stands still, so rows stamped while the demo is being written cannot pass the
        // moment the queries below compare with.
        const ClockMoved clock(now, Clock::Pace::Stopped);
        Folder folder(400);
        // Compared as text: year first and fixed widths make the text order the time order. A NULL
        // date is not greater than anything in SQL, so rows without one are not counted.
        const QString moment = now.toString("yyyy-MM-dd HH:mm:ss");
        const QString dated[][2] = {{"erp.TBLSTHAR", "STHAR_TARIH"}, {"erp.TBLCAHAR", "TARIH"},
                                    {"erp.TBLFATUIRS", "TARIH"},     {"erp.TBLSIPATRA", "STHAR_TARIH"},
                                    {"erp.TBLSIPAMAS", "TARIH"},     {"tb_siparis", "tarih"},
                                    {"tb_siparis", "onay_tarih"},    {"tb_siparisdetay", "kayit_tarih"},
                                    {"TB_ARAMA", "TARIH"},           {"TB_ZIYARET", "giristarih"},
                                    {"TB_TAHSILATLISTESI", "TL_TARIH"}, {"tb_siparisbakiyeislem", "islem_tarih"},
                                    {"TB_SANALPOS_ODEME", "ISLEMTARIHI"}, {"TB_PLASIYERBILDIRIM", "TARIH"},
                                    {"tb_stoktakiplistesi", "KAYIT_ZAMANI"}};
        for (const auto& [table, date] : dated)
            QVERIFY2(folder.scalar(QString("SELECT count(*) FROM %1 WHERE %2 > '%3'").arg(table, date, moment)).toInt() == 0,
                     qPrintable(QString("%1.%2").arg(table, date)));
        QCOMPARE(folder.scalar("SELECT count(*) FROM erp.TBLSTHAR h WHERE NOT EXISTS"
                               " (SELECT 1 FROM tb_stoksabit s WHERE s.stok_kodu = h.STOK_KODU)").toInt(), 0);
        QCOMPARE(folder.scalar("SELECT count(*) FROM erp.TBLCAHAR h WHERE NOT EXISTS"
                               " (SELECT 1 FROM erp.TBLCASABIT c WHERE c.CARI_KOD = h.CARI_KOD)").toInt(), 0);
        // Movements may lack a representative, so NULL and empty codes are left out before the
        // rest are looked up. ifnull is SQLite's own, hence ownScalar.
        QCOMPARE(folder.ownScalar("SELECT count(*) FROM erp.TBLCAHAR h WHERE ifnull(h.PLASIYER_KODU, '') <> '' AND NOT EXISTS"
                               " (SELECT 1 FROM tb_plasiyer p WHERE p.plasiyer_kodu = h.PLASIYER_KODU)").toInt(), 0);
        // Last year's movements have a table named after the year: TBLSTHAR2026 when the clock
        // stands in 2027. OFFSET 1 skips the newest YIL in TB_STOKTABLO, so the second newest has
        // to be this one.
        const QString lastYear = QString("TBLSTHAR%1").arg(now.date().year() - 1);
        QCOMPARE(folder.ownScalar("SELECT SIRKET FROM TB_STOKTABLO ORDER BY YIL DESC LIMIT 1 OFFSET 1").toString(), lastYear);
        QVERIFY(folder.ownScalar(QString("SELECT count(*) FROM erp.%1 WHERE FISNO LIKE 'ESK%'"
                                      " AND substr(STHAR_TARIH, 1, 4) = '%2'").arg(lastYear).arg(now.date().year() - 1))
                    .toInt() > 0);
    }

    // The year's statement on 1 January holds that day's movement after the carried balance of
    // the year before; the previous year's statement holds the year before.
    void yearStatementOnNewYearsDay()
    {
        const ClockMoved clock(QDateTime(QDate(2027, 1, 1), QTime(0, 30)));
        Folder folder;
        // F1 and T1 belong to 2026 and make the carried balance, 1000 - 400 = 600. T1 at 23:50 and
        // T2 at 00:10 stand twenty minutes apart on the two sides of midnight; T2 is a row of its
        // own and brings the balance to 600 - 100 = 500.
        folder.exec("INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, HAREKET_TURU, BORC, ALACAK) VALUES"
                    " ('C1', '2026-03-10 10:00:00', '2026-04-10 00:00:00', 'F1', 'B', 1000, 0),"
                    " ('C1', '2026-12-31 23:50:00', '2026-12-31 23:50:00', 'T1', 'D', 0, 400),"
                    " ('C1', '2027-01-01 00:10:00', '2027-01-01 00:10:00', 'T2', 'D', 0, 100)");
        const kv::db::ResultSet year = folder.statement("C1");
        QCOMPARE(column(year, "BELGE_NO"), (QStringList{"DEVIR", "T2"}));
        QCOMPARE(year.at(0, year.requireColumn("BORC")).toDouble(), 600.0);
        QCOMPARE(year.at(1, year.requireColumn("BAKIYE")).toDouble(), 500.0);
        const kv::db::ResultSet previous = folder.rows("ap_OncekiSeneCariHareket", {in("CARIKOD", "C1")});
        QCOMPARE(column(previous, "BELGE_NO"), (QStringList{"F1", "T1"}));
    }

    // A range's last day is included whole, a one-day range holds its day, and a range across
    // New Year holds both ends.
    void dayRangesIncludeTheirEdges_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("documents");
        QTest::newRow("31 December alone") << QDate(2027, 12, 31) << QDate(2027, 12, 31) << QStringList{"D31A", "D31B"};
        // The neighbours are F28, at 23:59 the evening before, and M01, at the midnight that
        // follows; neither may come in.
        QTest::newRow("29 February alone") << QDate(2028, 2, 29) << QDate(2028, 2, 29) << QStringList{"F29"};
        // D26 misses the start by one second, and J06 stands at the midnight after the last day.
        // J05, at 23:00 on the last day, is still in.
        QTest::newRow("ten days across New Year") << QDate(2027, 12, 27) << QDate(2028, 1, 5)
                                                  << QStringList{"D27", "D31A", "D31B", "J01", "J05"};
    }
    void dayRangesIncludeTheirEdges()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, documents);
        const ClockMoved clock(QDateTime(QDate(2028, 3, 1), QTime(9, 0)));
        Folder folder;
        // The movements name no representative; the customer's plasiyer_kodu ties them to the one
        // bonus() asks for.
        folder.exec("INSERT INTO tb_carisabit (cari_kod, cari_isim, plasiyer_kodu) VALUES ('C1', 'Ali Oto', 'PLS01');"
                    "INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, BELGE_NO, HAREKET_TURU, BORC, ALACAK) VALUES"
                    " ('C1', '2027-12-26 23:59:59', 'D26', 'D', 0, 10), ('C1', '2027-12-27 00:00:00', 'D27', 'D', 0, 10),"
                    " ('C1', '2027-12-31 00:00:00', 'D31A', 'D', 0, 10), ('C1', '2027-12-31 23:59:59', 'D31B', 'D', 0, 10),"
                    " ('C1', '2028-01-01 00:00:00', 'J01', 'D', 0, 10), ('C1', '2028-01-05 23:00:00', 'J05', 'D', 0, 10),"
                    " ('C1', '2028-01-06 00:00:00', 'J06', 'D', 0, 10), ('C1', '2028-02-28 23:59:00', 'F28', 'D', 0, 10),"
                    " ('C1', '2028-02-29 12:00:00', 'F29', 'D', 0, 10), ('C1', '2028-03-01 00:00:00', 'M01', 'D', 0, 10)");
        QCOMPARE(column(folder.bonus(from, to), "BELGE_NO"), documents);  // in date order
    }

    // An end given as a day runs to the end of that day: on 31 December at 23:30 the
    // announcement ending that day still shows, the one ending the day before does not; the
    // stamp of a new row is the clock's moment.
    void endDaysRunToTheirEnd_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("31 December late in the evening") << QDateTime(QDate(2027, 12, 31), QTime(23, 30));
        QTest::newRow("29 February") << QDateTime(QDate(2028, 2, 29), QTime(18, 0));
        QTest::newRow("1 January just after midnight") << QDateTime(QDate(2028, 1, 1), QTime(0, 5));
    }
    void endDaysRunToTheirEnd()
    {
        QFETCH(QDateTime, now);
        const ClockMoved clock(now, Clock::Pace::Stopped);
        Folder folder;
        const QString today = now.date().toString("yyyy-MM-dd");
        const QString yesterday = now.date().addDays(-1).toString("yyyy-MM-dd");
        // An end at midnight stands for the whole day, an end with a time of day for that moment,
        // and NULL for no end. At 23:30 the row ending today at 00:00:00 still shows, while the
        // one that ended at 22:30 is gone. At 00:05 the hour-old end falls on the day before, at
        // 23:05.
        folder.exec(QString("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, BITIS) VALUES ('bugün', '%1 00:00:00'),"
                            " ('dün', '%2 00:00:00'), ('bir saat önce', '%3'), ('süresiz', NULL)")
                        .arg(today, yesterday, now.addSecs(-3600).toString("yyyy-MM-dd HH:mm:ss")));
        const kv::db::ResultSet rows = folder.rows("ap_PlasiyerBildirim", {});
        QStringList titles = column(rows, "BASLIK");
        titles.sort();
        QCOMPARE(titles, (QStringList{"bugün", "süresiz"}));
        // The insert gives no TARIH, so the stamp is filled in on the server's side. The rows were
        // written at the same stopped moment, so row 0 serves whichever announcement it is.
        QCOMPARE(rows.at(0, rows.requireColumn("TARIH")).toDateTime(), QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));
    }

    // Overdue days are calendar days, across February and across New Year.
    void agingCountsCalendarDays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<int>("days");
        // The days counted are 28 and 29 February and 1 March; the next row has no 29 February and
        // gives 2.
        QTest::newRow("over 29 February") << QDate(2028, 3, 1) << QDate(2028, 2, 27) << 3;
        QTest::newRow("over 28 February") << QDate(2027, 3, 1) << QDate(2027, 2, 27) << 2;
        QTest::newRow("over New Year") << QDate(2028, 1, 2) << QDate(2027, 12, 30) << 3;
        QTest::newRow("due today") << QDate(2027, 12, 31) << QDate(2027, 12, 31) << 0;
        // At 23:30 the due moment is half an hour away. Elapsed time cut to whole days would give
        // 0; the calendar gives -1.
        QTest::newRow("due tomorrow") << QDate(2027, 12, 31) << QDate(2028, 1, 1) << -1;
    }
    void agingCountsCalendarDays()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, due);
        QFETCH(int, days);
        const ClockMoved clock(QDateTime(today, QTime(23, 30)));
        Folder folder;
        // The bill is dated 30 days before it falls due and has no payment against it, so its 1000
        // stays open and the list has exactly one row.
        folder.exec(QString("INSERT INTO tb_carisabit (cari_kod, cari_isim) VALUES ('C1', 'Ali Oto');"
                            "INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, HAREKET_TURU, BORC, ALACAK)"
                            " VALUES ('C1', '%1 10:00:00', '%2 00:00:00', 'F1', 'B', 1000, 0)")
                        .arg(due.addDays(-30).toString("yyyy-MM-dd"), due.toString("yyyy-MM-dd")));
        kv::db::ParamList params{in("CARIKOD", "C1"), out("GECIKMEGUN", ParamType::Int32),
                                 out("ODEMEVADE", ParamType::DateTime)};
        for (const char* name : {"CARIISIM", "CARIADRES", "CARIL", "CARIILCE", "CARITEL", "CARIKOSULKOD"})
            params.push_back(out(name, ParamType::Text));
        const kv::db::ResultSet rows = folder.rows("ap_GetYaslandirma", params);
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.at(0, rows.requireColumn("GUN")).toInt(), days);
    }
};

QTEST_GUILESS_MAIN(CalendarTest)
#include "tst_calendar.moc"
