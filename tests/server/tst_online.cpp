/*
 * Checks the list of connected users that ap_OnlineMusteri returns, run through an embedded
 * backend on a temporary folder. initTestCase() writes customers, connections and searches with a
 * Database of its own, then opens m_backend on the same folder. The tests add no rows, so they
 * share that one seed and do not depend on their order. online() issues the statement, rowOf()
 * picks one user out of the full list and codesOf() reduces an answer to its codes. The expected
 * counts and times follow from the seed, so a row added there can change them.
 */
#include "core/Clock.h"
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

// The names in the order the answer must have them. nullListsEveryTerminal() compares the whole
// list, so a moved column fails as well as a renamed one.
const QStringList kColumns = {"cari_kod", "cari_isim", "UIP", "UTERM", "UVERSIYON", "SORGU_SAYISI", "AKTIF_SURE",
                              "UTIME", "PERIOD"};

// Reads the code by position, which holds while cari_kod stays first in kColumns. The order of the
// rows is kept.
QStringList codesOf(const kv::db::ResultSet& rows)
{
    QStringList codes;
    for (const auto& row : rows.rows())
        codes << row[0].toString();
    return codes;
}

}  // namespace

class TestOnline : public QObject {
    Q_OBJECT

private:
    // Declared before m_backend because members are destroyed in reverse order, so the backend
    // goes first even without cleanupTestCase().
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;
    QDateTime m_ninetyMinutesAgo;

    // A null representative asks for everybody who is connected, a code for that representative's
    // customers. Both values are handed over as parameters beside the text, not pasted into it.
    kv::db::ResultSet online(const QVariant& representative, const QString& company = "Velmora")
    {
        kv::db::Command command;
        command.text = "EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY";
        command.params = {{"PLASIYERKODU", ParamType::Text, ParamDirection::Input, representative},
                          {"COMPANY", ParamType::Text, ParamDirection::Input, company}};
        return m_backend->run(command).rows;
    }

    // Searches the unfiltered list, since a representative's own row does not appear when the list
    // is asked for by his code.
    kv::db::ResultSet rowOf(const QString& code)
    {
        return kv::test::rowWhere(online(QVariant()), "cari_kod", code);
    }

private slots:
    // Two customers of PLS01 (one online on terminal 2 since midnight), one of PLS02 (online
    // for 90 minutes) and PLS01 himself online on terminal 3; searches today and yesterday.
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        Database db = Database::openFolder(m_home->path());
        db.execScript("INSERT INTO tb_carisabit (cari_kod, cari_isim, plasiyer_kodu) VALUES"
                      " ('120.01.001', 'ÖZGÜVEN OTO', 'PLS01'), ('120.01.002', 'KAYA OTO', 'PLS01'),"
                      " ('120.02.001', 'YILDIZ SERVİS', 'PLS02');"
                      "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, plasiyer_kodu, plasiyer_adi) VALUES"
                      " ('PLS01', 'PLS01', 'Murat Aksoy');");
        const QDateTime midnight = kv::Clock::today().startOfDay();
        m_ninetyMinutesAgo = kv::Clock::now().addSecs(-90 * 60);
        const QString online = "INSERT INTO TB_ONLINE (KULLANICI, UTERM, UVERSIYON, UIP, UTIME, SON_SINYAL)"
                               " VALUES (:user, :term, '1.0.0.1', :ip, :since, :since)";
        db.exec(online, {{"user", "120.01.001"}, {"term", 2}, {"ip", "192.0.2.10"}, {"since", midnight}});
        db.exec(online, {{"user", "120.02.001"}, {"term", 1}, {"ip", "192.0.2.20"}, {"since", m_ninetyMinutesAgo}});
        db.exec(online, {{"user", "PLS01"}, {"term", 3}, {"ip", "192.0.2.30"}, {"since", midnight}});
        const QString search = "INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, TARIH)"
                               " VALUES (:user, :term, '[Hızlı Arama]->{FREN} ', 3, :minutes, :at)";
        // Only the first two searches may count for 120.01.001: the 90 minutes were logged on
        // terminal 1, and the 300 an hour before midnight, so before today and before the
        // connection began.
        db.exec(search, {{"user", "120.01.001"}, {"term", 2}, {"minutes", 20.0}, {"at", midnight.addSecs(1)}});
        db.exec(search, {{"user", "120.01.001"}, {"term", 2}, {"minutes", 45.0}, {"at", midnight.addSecs(2)}});
        db.exec(search, {{"user", "120.01.001"}, {"term", 1}, {"minutes", 90.0}, {"at", midnight.addSecs(3)}});
        db.exec(search, {{"user", "120.01.001"}, {"term", 2}, {"minutes", 300.0}, {"at", midnight.addSecs(-3600)}});
        db.exec(search, {{"user", "PLS01"}, {"term", 1}, {"minutes", 12.0}, {"at", midnight.addSecs(1)}});

        m_backend = kv::test::openEmbeddedBackend(m_home->path());
    }

    void cleanupTestCase()
    {
        // The backend was opened on the home folder, so it has to be released before the folder
        // is.
        m_backend.reset();
        m_home.reset();
    }

    void nullListsEveryTerminal()
    {
        const kv::db::ResultSet rows = online(QVariant());
        QCOMPARE(rows.columns(), kColumns);
        QStringList codes = codesOf(rows);
        // No row order is expected from the procedure here, so the codes are sorted before they
        // are compared.
        codes.sort();
        QCOMPARE(codes, QStringList({"120.01.001", "120.02.001", "PLS01"}));
        // PLS01 has no row in tb_carisabit; his name can only come from tb_plasiyer.
        QCOMPARE(rowOf("PLS01").text("cari_isim"), QString("Murat Aksoy"));
        QCOMPARE(rowOf("120.02.001").text("cari_isim"), QString("YILDIZ SERVİS"));
    }

    void aRepresentativeSeesHisCustomers_data()
    {
        QTest::addColumn<QString>("representative");
        QTest::addColumn<QStringList>("codes");
        // 120.01.002 also belongs to PLS01 but is not connected, and PLS01's own connection does
        // not count among his customers.
        QTest::newRow("PLS01") << "PLS01" << QStringList{"120.01.001"};
        QTest::newRow("small letters") << "pls01" << QStringList{"120.01.001"};
        QTest::newRow("PLS02") << "PLS02" << QStringList{"120.02.001"};
        QTest::newRow("no such representative") << "PLS09" << QStringList{};
        // As a plain value this matches nobody. Were it pasted into the SQL, the condition would
        // hold for each row and the list would not be empty.
        QTest::newRow("quote in the code") << "PLS01' OR '1'='1" << QStringList{};
    }

    void aRepresentativeSeesHisCustomers()
    {
        QFETCH(QString, representative);
        QFETCH(QStringList, codes);
        QCOMPARE(codesOf(online(representative)), codes);
    }

    void rowsTellSearchesAndConnectionTime()
    {
        const kv::db::ResultSet customer = rowOf("120.01.001");
        QCOMPARE(customer.text("UIP"), QString("192.0.2.10"));
        QCOMPARE(customer.value("UTERM"), QVariant(qlonglong(2)));
        QCOMPARE(customer.text("UVERSIYON"), QString("1.0.0.1"));
        QCOMPARE(customer.toInt("SORGU_SAYISI"), 2);  // today, on the terminal it is connected from
        // The figure is not a sum: 20 + 45 would give 65.
        QCOMPARE(customer.toInt("AKTIF_SURE"), 45);   // the last logged since it connected
        QCOMPARE(customer.toDateTime("UTIME"), kv::Clock::today().startOfDay());

        const kv::db::ResultSet representative = rowOf("PLS01");
        QCOMPARE(representative.toInt("SORGU_SAYISI"), 1);  // logged as terminal 1, connected as 3
        QCOMPARE(representative.toInt("AKTIF_SURE"), 12);

        // A user without searches still gets a row, with zeros.
        const kv::db::ResultSet quiet = rowOf("120.02.001");
        QCOMPARE(quiet.toInt("SORGU_SAYISI"), 0);
        QCOMPARE(quiet.toInt("AKTIF_SURE"), 0);
        const QVariant period = quiet.value("PERIOD");
        QCOMPARE(period.userType(), int(QMetaType::QTime));
        // 90 minutes are 5,400,000 ms. Time runs on between the seed and this query, so 5 seconds
        // of difference are allowed.
        QVERIFY2(qAbs(period.toTime().msecsSinceStartOfDay() - 90 * 60 * 1000) <= 5000,
                 qPrintable(period.toTime().toString()));
    }

    // The edition key is accepted and selects nothing: one database serves one distributor.
    void companyKeyChangesNothing()
    {
        // Compares two answers with each other instead of with fixed codes, so it holds for
        // whatever the seed contains.
        QCOMPARE(codesOf(online(QVariant(), "TORLU")), codesOf(online(QVariant(), "Velmora")));
        QCOMPARE(codesOf(online("PLS01", "")), codesOf(online("PLS01", "Velmora")));
    }
};

QTEST_GUILESS_MAIN(TestOnline)
#include "tst_online.moc"
