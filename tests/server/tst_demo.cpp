#include "core/Clock.h"
#include "server/demo/DemoData.h"
#include "server/demo/PartyWriter.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include "BuildInfo.h"
#include <QtTest>

using namespace kv::server;

namespace {

// A fixed date keeps the generated data independent of the day on which the tests run.
const QDate kToday(2025, 3, 14);
const QString kDigestOf1234 = QStringLiteral("81DC9BDB52D04DC20036DBD8313ED055");

// A folder with demo data of a given size and seed.
struct DemoFolder {
    // The order of the members matters: they are destroyed in reverse, so the database goes before
    // the folder that holds its files.
    kv::test::TempHome home;
    std::optional<Database> db;
    DemoLogins logins;

    DemoFolder(int scale, quint32 seed)
    {
        // The same seed on the same moment gives the same data: the clock stands still meanwhile.
        const kv::ClockMoved clock(QDateTime(kToday, QTime(10, 0)), kv::Clock::Pace::Stopped);
        db.emplace(Database::openFolder(home.path()));
        logins = loadDemoData(*db, DemoOptions{scale, seed});
    }

    // Row counts of the main tables and a digest over a few columns of each.
    QString fingerprint()
    {
        // Each query gives one text. The inner ORDER BY feeds group_concat in key order, so the
        // physical row order does not affect the digest. ifnull is needed because joining a NULL
        // makes the whole text NULL, and group_concat skips NULLs: a customer without a kosul_kodu
        // would drop out unnoticed.
        const char* const queries[] = {
            "SELECT COUNT(*) || ':' || SUM(liste_fiat) || ':' || group_concat(stok_kodu || uretici_kodu || MUADILID, ',')"
            " FROM (SELECT * FROM tb_stoksabit ORDER BY stok_kodu)",
            "SELECT COUNT(*) || ':' || SUM(BAKIYE) || ':' || SUM(YOLDAKI_MIKTAR) FROM TB_STOKDEPO",
            "SELECT COUNT(*) || ':' || group_concat(cari_kod || cari_isim || ifnull(kosul_kodu, '') || ISKONTO1, ',')"
            " FROM (SELECT * FROM tb_carisabit ORDER BY cari_kod)",
            "SELECT COUNT(*) || ':' || group_concat(sifre, ',') FROM (SELECT * FROM tb_plasiyer ORDER BY plasiyer_giris_kodu)",
            "SELECT COUNT(*) || ':' || SUM(BORC) || ':' || SUM(ALACAK) FROM TBLCAHAR",
            "SELECT COUNT(*) || ':' || SUM(STHAR_GCMIK) FROM TBLSTHAR",
            "SELECT COUNT(*) || ':' || SUM(STHAR_GCMIK) FROM TBLSIPATRA",
            "SELECT COUNT(*) FROM tb_tamamlayici_urundetay",
            "SELECT COUNT(*) FROM TB_STOKOEM",
            "SELECT COUNT(*) FROM TB_STOKARAC",
        };
        QStringList parts;
        for (const char* query : queries)
            parts << db->scalar(query).toString();
        // The second query's result, the stock row count and its two sums, is appended in plain
        // text, so a failed comparison shows some readable figures beside the hash.
        return QString::fromLatin1(QCryptographicHash::hash(parts.join('|').toUtf8(), QCryptographicHash::Sha256).toHex())
            + " " + parts.mid(1, 1).join(' ');
    }
};

}  // namespace

class TestDemo : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DemoFolder> m_demo;  // scale 2000, seed 1, shared by the read-only tests

    // A NULL result becomes 0 here, as with SUM over no rows.
    int count(const QString& sql) { return m_demo->db->scalar(sql).toInt(); }

private slots:
    void initTestCase() { m_demo = std::make_unique<DemoFolder>(2000, 1); }
    void cleanupTestCase() { m_demo.reset(); }

    void sameSeedGivesTheSameData()
    {
        // The third folder differs in its seed alone. Without it, a generator that ignored the
        // seed would pass the equality check.
        DemoFolder first(300, 7);
        DemoFolder second(300, 7);
        DemoFolder other(300, 8);
        QCOMPARE(first.fingerprint(), second.fingerprint());
        QVERIFY(first.fingerprint() != other.fingerprint());
    }

    void scaleIsTheNumberOfProducts()
    {
        QCOMPARE(count("SELECT COUNT(*) FROM tb_stoksabit"), 2000);
        QCOMPARE(count("SELECT COUNT(*) FROM TBLSTSABIT"), 2000);
        QCOMPARE(count("SELECT COUNT(*) FROM tb_carisabit"), demoCustomerCount(2000));
        DemoFolder small(10, 1);
        QCOMPARE(small.db->scalar("SELECT COUNT(*) FROM tb_stoksabit").toInt(), 10);
    }

    void theThreeDemoLoginsAreListed()
    {
        // The tests below rely on this order: the customer first, then the representative, then
        // the office login.
        QCOMPARE(int(m_demo->logins.size()), 3);
        QCOMPARE(m_demo->logins[0].code, QString("120.01.001"));
        QCOMPARE(m_demo->logins[0].loginKind, 1);
        QCOMPARE(m_demo->logins[0].terminals, QList<int>({1, 2}));
        QCOMPARE(m_demo->logins[1].code, QString("PLS01"));
        QCOMPARE(m_demo->logins[2].code, QString("OFIS"));
        for (const DemoLogin& login : m_demo->logins)
            QCOMPARE(login.password, QString("1234"));
        QString printed;
        QTextStream out(&printed);
        printDemoLogins(m_demo->logins, out);
        for (const QString& code : {"120.01.001", "PLS01", "OFIS", "1234"})
            QVERIFY2(printed.contains(code), qPrintable(printed));
    }

    // Each demo login passes the login check with "1234" as the client sends it: its digest.
    void demoLoginsAreAccepted_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<bool>("staff");
        QTest::addColumn<int>("userType");
        QTest::addColumn<QString>("representative");
        // The customer is tried on both terminals listed for that login. The expected user type is
        // 0 for the customer, 1 for the representative and 2 for the office, whose representative
        // code is empty.
        QTest::newRow("customer, terminal 1") << "120.01.001" << 1 << false << 0 << "PLS01";
        QTest::newRow("customer, terminal 2") << "120.01.001" << 2 << false << 0 << "PLS01";
        QTest::newRow("representative") << "PLS01" << 1 << true << 1 << "PLS01";
        QTest::newRow("office") << "OFIS" << 1 << true << 2 << "";
    }

    void demoLoginsAreAccepted()
    {
        QFETCH(QString, code);
        QFETCH(int, terminal);
        QFETCH(bool, staff);
        QFETCH(int, userType);
        QFETCH(QString, representative);
        // The backend is opened on the shared folder while m_demo still has its own connection.
        // ownBackend has to stay in scope as long as the reference taken from it is used.
        const auto ownBackend = kv::test::openEmbeddedBackend(m_demo->home.path());
        EmbeddedBackend& backend = *ownBackend;
        kv::db::Command command;
        command.text = "EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER";
        command.params = {{"GIRISKODU", kv::db::ParamType::Text, kv::db::ParamDirection::Input, code},
                          {"PASS", kv::db::ParamType::Text, kv::db::ParamDirection::Input, kDigestOf1234},
                          {"TERMINALNO", kv::db::ParamType::Int32, kv::db::ParamDirection::Input, terminal},
                          {"ISPLASIYER", kv::db::ParamType::Bool, kv::db::ParamDirection::Input, staff}};
        const kv::db::ResultSet row = backend.run(command).rows;
        QCOMPARE(row.rowCount(), 1);
        // A SONUC of 0 is the accepted login; the other two columns then tell who has logged in.
        QCOMPARE(row.toInt("SONUC"), 0);
        QCOMPARE(row.toInt("KULLANICITIPI"), userType);
        QCOMPARE(row.text("PLSKODU"), representative);
    }

    void theRepresentativeSeesOnlyHisCustomers()
    {
        // PLSKISIT holds a piece of SQL that is appended to the WHERE clause as it stands, and 1=1
        // gives it a condition to continue from. If it were empty, the list would hold each
        // customer and the upper bound below would fail.
        const QString restriction =
            m_demo->db->scalar("SELECT PLSKISIT FROM tb_plasiyer WHERE plasiyer_giris_kodu = 'PLS01'").toString();
        const kv::db::ResultSet customers =
            m_demo->db->query("select cari_kod, PLASIYER_KODU from VW_CARIBAKIYE where 1=1" + restriction);
        QVERIFY(customers.rowCount() > 10);
        QVERIFY(customers.rowCount() < count("SELECT COUNT(*) FROM tb_carisabit"));
        bool demoCustomerListed = false;
        for (const auto& row : customers.rows()) {
            QCOMPARE(row[1].toString(), QString("PLS01"));
            demoCustomerListed |= row[0].toString() == "120.01.001";
        }
        QVERIFY(demoCustomerListed);
    }

    void settingsRequireThisBuild()
    {
        // VERSIYON is compared as text with the four build numbers joined by dots, so the
        // generated settings have to follow the build.
        const QString version = QString::asprintf("%d.%d.%d.%d", kv::build::versionMajor, kv::build::versionMinor,
                                                  kv::build::versionRelease, kv::build::versionBuild);
        QCOMPARE(count("SELECT COUNT(*) FROM tb_ayarlar"), 1);
        QCOMPARE(m_demo->db->scalar("SELECT VERSIYON FROM tb_ayarlar").toString(), version);
        QCOMPARE(count("SELECT COUNT(*) FROM TB_SUBELER WHERE STOK_SIRA IS NOT NULL"), 3);
        QVERIFY(m_demo->db->scalar("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = 2").toDouble() > 0);
    }

    // The ERP's books agree with the catalogue: warehouse balances, open supplier orders and
    // the customers' account balances.
    void erpBooksAgreeWithTheCatalogue()
    {
        // Counts balances that differ from the ERP view, where DEPO_KODU 1 is compared with DEPO1,
        // 2 with DEPO2 and any other code with DEPO3. The tolerance absorbs rounding in summed
        // REAL values. The inner join passes over products missing from the view, which is why the
        // next query looks for those that have stock.
        QCOMPARE(count("SELECT COUNT(*) FROM TB_STOKDEPO d JOIN QOR_VW_STOKBAKIYE b ON b.STOK_KODU = d.STOK_KODU"
                       " WHERE abs(d.BAKIYE - CASE d.DEPO_KODU WHEN 1 THEN b.DEPO1 WHEN 2 THEN b.DEPO2 ELSE b.DEPO3 END) > 0.001"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM TB_STOKDEPO WHERE BAKIYE > 0 AND STOK_KODU NOT IN"
                       " (SELECT STOK_KODU FROM QOR_VW_STOKBAKIYE)"),
                 0);
        // What is on the way is the ordered quantity less FIRMA_DOVTUT: an order line of 10 with 4
        // there adds 6.
        QCOMPARE(m_demo->db->scalar("SELECT SUM(YOLDAKI_MIKTAR) FROM TB_STOKDEPO").toDouble(),
                 m_demo->db->scalar("SELECT SUM(STHAR_GCMIK - FIRMA_DOVTUT) FROM TBLSIPATRA WHERE STHAR_GCKOD = 'G'"
                                    " AND STHAR_HTUR = 'H' AND SUBE_KODU = 0").toDouble());
        // ifnull gives a customer without movements a balance of 0. A NULL would make the
        // comparison NULL, and a wrong balance would go uncounted.
        QCOMPARE(count("SELECT COUNT(*) FROM VW_CARIBAKIYE v WHERE abs(v.BAKIYE_R - (SELECT ifnull(SUM(BORC - ALACAK), 0)"
                       " FROM TBLCAHAR h WHERE h.CARI_KOD = v.cari_kod)) > 0.001"),
                 0);
        // Makes sure there are invoices to judge, since the next query would also return 0 for an
        // empty table.
        QVERIFY(count("SELECT COUNT(*) FROM TBLFATUIRS") > 100);
        QCOMPARE(count("SELECT COUNT(*) FROM TBLFATUIRS f WHERE abs(f.BRUTTUTAR - (SELECT SUM(STHAR_GCMIK * STHAR_BF)"
                       " FROM TBLSTHAR h WHERE h.FISNO = f.FATIRS_NO AND h.STHAR_FTIRSIP = '1')) > 0.01"),
                 0);
    }

    void everyStockStatusOccurs()
    {
        // UNION removes duplicates across the three status columns, so each code arrives once. The
        // exact comparison after sorting then catches a missing code as well as an unexpected one.
        const kv::db::ResultSet codes = m_demo->db->query(
            "SELECT stok_durum FROM VW_LISTE UNION SELECT stok_durum1 FROM VW_LISTE UNION SELECT stok_durum2 FROM VW_LISTE");
        QStringList found;
        for (const auto& row : codes.rows())
            found << row[0].toString();
        found.sort();
        QCOMPARE(found, QStringList({"1VAR", "2KRT", "3ARA", "3MAL", "3YOL", "4SU", "5YOK"}));
    }

    void substitutesAndComplementsAreGrouped()
    {
        // MUADILID 0 is left out as it marks no group. A group counts when its products carry more
        // than one marka: two products of the same marka do not qualify.
        QVERIFY(count("SELECT COUNT(*) FROM (SELECT MUADILID FROM tb_stoksabit WHERE MUADILID <> 0"
                      " GROUP BY MUADILID HAVING COUNT(DISTINCT marka) > 1)") > 50);
        QVERIFY(count("SELECT COUNT(*) FROM tb_tamamlayici_urun") > 5);
        // The LEFT JOIN leaves s.stok_kodu NULL for a detail row whose product does not exist, so
        // the count is that of dangling references.
        QCOMPARE(count("SELECT COUNT(*) FROM tb_tamamlayici_urundetay d LEFT JOIN tb_stoksabit s"
                       " ON s.stok_kodu = d.stok_kodu WHERE s.stok_kodu IS NULL"),
                 0);
        QVERIFY(count("SELECT COUNT(*) FROM TB_STOKOEM") > 1000);
    }

    // The demo customer's own lines answer the client's "Kullanıcı Sepeti" condition on
    // terminal 1 (the texts the client writes: an empty representative code, not NULL).
    void demoBasketLinesHoldWhatTheClientWrites()
    {
        const QString customer = QString::fromLatin1(kv::server::demo::kDemoCustomerCode);
        // The lines are counted first by owner and then with the client's full condition. Equal
        // counts mean that no line is lost to the extra terms, and own > 0 rules out agreement
        // over nothing.
        const int own = count("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '" + customer + "' AND plasiyermi = 'H'");
        QVERIFY(own > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '" + customer
                       + "' and plasiyermi='H' and plasiyer_kodu='' and terminal_no=1"),
                 own);
        // This covers the whole table, other owners included: in SQL, NULL = '' is not true, so a
        // NULL code would hide a line from the client's filter.
        QCOMPARE(count("SELECT COUNT(*) FROM tb_sepet WHERE plasiyer_kodu IS NULL OR sp_not IS NULL"), 0);
    }

    void aDatabaseWithDataIsRefused()
    {
        const int products = count("SELECT COUNT(*) FROM tb_stoksabit");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, loadDemoData(*m_demo->db, DemoOptions{100, 2}));
        QCOMPARE(count("SELECT COUNT(*) FROM tb_stoksabit"), products);
    }
};

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
