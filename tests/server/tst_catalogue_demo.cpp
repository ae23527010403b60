/*
 * Runs the server's catalogue search on a demo database built once in a temporary folder and
 * checks what comes back. The init step fills the folder, opens the backend on it and keeps one
 * search result without a text filter, which the marker tests read instead of searching again.
 * Several tests also open their own Database on the same folder, to read tables directly or to
 * write while a backend is busy. All tests share that folder, so a test that adds rows has to
 * remove them again.
 */
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/EmbeddedServer.h"
#include "support/TempHome.h"
#include <QDeadlineTimer>
#include <QImage>
#include <QThread>
#include <atomic>
#include <thread>
#include <QtTest>
#include <optional>
#include <set>

using namespace kv::server;
using kv::db::ParamDirection;
using kv::db::ParamType;

// The demo catalogue as the demo customer's search shows it: every marker and status appears.
class TestCatalogueDemo : public QObject {
    Q_OBJECT

private:
    // Declared before the backend: members are destroyed in reverse order, so the backend goes
    // first even when cleanupTestCase has not run.
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;
    kv::db::ResultSet m_catalogue;

    // The procedure name is pasted into the statement, so it must name a procedure that accepts
    // these fourteen arguments in this order.
    kv::db::ResultSet search(const QString& text, const QString& status, const QString& procedure = "ap_Liste",
                             const QString& customer = "120.01.001")
    {
        kv::db::Command command;
        command.text = "EXEC " + procedure
                     + " :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                       ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER";
        for (const char* name : {"METIN", "MARKA", "CARIKOD", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA",
                                 "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM"})
            command.params.push_back({name, ParamType::Text, ParamDirection::Input, QString()});
        // The indexes follow the name list above: 0 is METIN, 2 is CARIKOD, 10 is STOKDURUM. A
        // name inserted earlier in that list shifts them.
        command.params[0].value = text;
        command.params[2].value = customer;
        command.params[10].value = status;
        for (const char* name : {"KMP", "YENI", "ISPLASIYER"})
            command.params.push_back({name, ParamType::Bool, ParamDirection::Input, false});
        return m_backend->run(command).rows;
    }

    static std::set<QString> valuesOf(const kv::db::ResultSet& rows, const QString& column)
    {
        std::set<QString> values;
        const int index = rows.requireColumn(column);
        for (const auto& row : rows.rows())
            values.insert(row[size_t(index)].toString());
        return values;
    }

    // Joins the distinct STOKICON values into one string, so values "1" and "13" give "113".
    // Looking for a single digit in it then tells whether any row carries that digit.
    static QString markerDigits(const kv::db::ResultSet& rows)
    {
        QString digits;
        for (const QString& marker : valuesOf(rows, "STOKICON"))
            digits += marker;
        return digits;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        {
            // The inner block closes this connection before the backend opens the same folder.
            Database db = Database::openFolder(m_home->path());
            loadDemoData(db, DemoOptions{3000, 7});
        }
        m_backend = kv::test::openEmbeddedBackend(m_home->path());
        m_catalogue = search(QString(), " ");
    }

    // A whole rebuild of the list rows (a new year, an upgrade) runs in short transactions:
    // another terminal sees it under way and writes a basket line before it ends; afterwards
    // every product has its row again.
    void wholeRebuildLetsAnotherTerminalWriteMeanwhile()
    {
        Database other = Database::openFolder(m_home->path());
        // Flags the list as due for a whole rebuild, which the search in the thread below then has
        // to carry out.
        other.exec("UPDATE TB_STOKLISTE_DURUM SET TAMAMI = 1");
        std::atomic<bool> listed{false};
        // The thread opens a backend of its own, so m_backend is not used from two threads.
        std::thread lister([&] {
            const auto backend = kv::test::openEmbeddedBackend(m_home->path());
            backend->run(kv::test::quickSearchCommand("FILTRE", "120.01.001"));
            listed = true;
        });
        bool underWay = false;
        // Polls about every millisecond for at most 30 seconds, and stops early once the search
        // has returned. A NULL in SONRAKI_ID makes the comparison NULL, not true, so an idle state
        // does not count as under way.
        for (QDeadlineTimer deadline(30000); !listed && !deadline.hasExpired(); QThread::msleep(1)) {
            if (other.scalar("SELECT SONRAKI_ID > 0 FROM TB_STOKLISTE_YENIDEN").toBool()) {
                underWay = true;
                break;
            }
        }
        bool writtenMeanwhile = false;
        if (underWay) {
            other.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                       " kayit_id, sp_not) VALUES ('120.01.002', 'REBUILD', 1, 'H', '', 2, '120.01.002', '')");
            // Read after the insert: a value still present shows that the write finished before
            // the rebuild ended, not that it waited for the end.
            writtenMeanwhile = !other.scalar("SELECT SONRAKI_ID IS NULL FROM TB_STOKLISTE_YENIDEN").toBool();
        }
        // Join and clean up before the first QVERIFY. A failed check returns from the function at
        // once, which would destroy a joinable thread and so terminate the program, and would
        // leave the REBUILD line for later tests.
        lister.join();
        other.exec("DELETE FROM tb_sepet WHERE stok_kodu = 'REBUILD'");
        QVERIFY(underWay);
        QVERIFY(writtenMeanwhile);
        QCOMPARE(other.scalar("SELECT count(*) FROM TB_STOKLISTE").toInt(),
                 other.scalar("SELECT count(*) FROM VW_LISTE").toInt());
        QVERIFY(other.scalar("SELECT SONRAKI_ID IS NULL FROM TB_STOKLISTE_YENIDEN").toBool());
    }

    void cleanupTestCase()
    {
        m_backend.reset();
        m_home.reset();
    }

    void everyMarkerAppears_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("stock status") << "stok_durum" << QStringList{"1VAR", "2KRT", "3YOL", "3ARA", "3MAL", "4SU", "5YOK"};
        QTest::newRow("substitutes") << "muadil" << QStringList{"0", "1", "2"};
        QTest::newRow("complements") << "tamamlayici" << QStringList{"0", "1"};
        QTest::newRow("campaign") << "KAMPANYA" << QStringList{"0", "1", "2"};
        QTest::newRow("campaign note") << "KMP_ACIKLAMA" << QStringList{"0", "1"};
        QTest::newRow("note") << "STOKNOT" << QStringList{"0", "1"};
        QTest::newRow("picture") << "IMG" << QStringList{"0", "1"};
        QTest::newRow("supplier stock") << "TSTOKDURUM" << QStringList{"0", "1"};
    }

    void everyMarkerAppears()
    {
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        const std::set<QString> found = valuesOf(m_catalogue, column);
        // Checks presence only, so further values in the column pass. A failure names column and
        // value, such as "muadil 2".
        for (const QString& value : values)
            QVERIFY2(found.count(value), qPrintable(column + " " + value));
    }

    // The demo customer's basket, and a customer invoiced in both calendar years: each digit
    // of the purchase / basket marker occurs.
    void purchaseAndBasketMarkersAppear()
    {
        QVERIFY(markerDigits(m_catalogue).contains(QLatin1Char('3')));
        Database db = Database::openFolder(m_home->path());
        // The first four characters of the date are the year, so min below max means rows in at
        // least two years, as with 2023 and 2024. Of those customers the one with the most rows is
        // taken.
        const QString buyer = db.scalar(
            "SELECT STHAR_CARIKOD FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1' AND STHAR_GCKOD = 'C' GROUP BY STHAR_CARIKOD"
            " HAVING min(substr(STHAR_TARIH, 1, 4)) < max(substr(STHAR_TARIH, 1, 4)) ORDER BY count(*) DESC LIMIT 1").toString();
        // Whether such a customer exists depends on the day of the run, hence a skip and not a
        // failure.
        if (buyer.isEmpty())
            QSKIP("The demo year lies within one calendar year today.");
        const QString digits = markerDigits(search(QString(), " ", "ap_Liste", buyer));
        QVERIFY(digits.contains(QLatin1Char('1')));
        QVERIFY(digits.contains(QLatin1Char('2')));
    }

    void picturesDecode()
    {
        Database db = Database::openFolder(m_home->path());
        // The last three characters of the file name, in upper case, serve as the image format:
        // "a.jpg" gives "JPG".
        const kv::db::ResultSet pictures = db.query("SELECT upper(kv_right(DOSYAADI, 3)) AS UZANTI, BILGI FROM TBLEVRAK");
        QVERIFY(pictures.rowCount() > 0);
        std::set<QString> formats;
        for (const auto& row : pictures.rows()) {
            const QString format = row[0].toString();
            QVERIFY2(!QImage::fromData(row[1].toByteArray(), qPrintable(format)).isNull(), qPrintable(format));
            formats.insert(format);
        }
        // Compares whole sets, so a missing format fails and so does an additional one.
        QCOMPARE(formats, (std::set<QString>{"BMP", "JPG", "PNG"}));
        QVERIFY(db.scalar("SELECT max(n) FROM (SELECT count(*) AS n FROM TBLEVRAK GROUP BY KOD)").toInt() >= 3);
    }

    void catalogueViewCarriesThePicture()
    {
        Database db = Database::openFolder(m_home->path());
        const QString code = db.scalar("SELECT KOD FROM TBLEVRAK ORDER BY ID LIMIT 1").toString();
        const kv::db::ResultSet row = search(code, QString(), "ap_ListeNew");
        QCOMPARE(row.text("stok_kodu"), code);
        QVERIFY(!QImage::fromData(row.value("STOK_IMG").toByteArray(), "JPG").isNull());
    }

    void misspeltWordsFindTheCorrectOnes()
    {
        QVERIFY(search("filitre", QString()).rowCount() > 0);
        // Only the row counts are compared. The check above keeps two empty results from passing
        // as equal.
        QCOMPARE(search("filitre", QString()).rowCount(), search("filtre", QString()).rowCount());
    }
};

QTEST_GUILESS_MAIN(TestCatalogueDemo)
#include "tst_catalogue_demo.moc"
