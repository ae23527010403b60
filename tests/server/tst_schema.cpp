/*
 * Runs the embedded SQL schema files against real SQLite databases in temporary folders and checks
 * the result from the client's side: columns, keys, views and constraints. Every test starts with
 * a freshly created folder in m_db. The upgrade tests also build a second folder with some schema
 * files held back, fill it, close it, and open it again with Database::openFolder, which has to
 * apply what was held back. What they then assert is how the earlier rows came through. A change
 * to a schema file's number can therefore alter which files an upgrade test holds back.
 */
#include "db/DbError.h"
#include "server/engine/Database.h"
#include "server/engine/SchemaMigrator.h"
#include "support/TempHome.h"
#include <QRegularExpression>
#include <QtTest>

using namespace kv::server;

namespace {

QStringList columnsOf(Database& db, const QString& table)
{
    QStringList columns;
    const kv::db::ResultSet info = db.query(QStringLiteral("SELECT name FROM pragma_table_info(:t)"), {{"t", table}});
    for (const auto& row : info.rows())
        columns << row[0].toString();
    return columns;
}

// Every column the client reads from the server settings, in the order it reads them.
const QStringList kSettingsColumns = {
    "teccat_adres", "ISKATALOG", "KATALOG_NAME", "VTSUNUCU_ADRES", "VTSUNUCU_USER", "VTSUNUCU_PASSWORD",
    "vtsunucu_dbase", "WEBADRESI", "SERINO", "VERSIYON", "YAZIHIZI", "ISK1NAME", "ISK2NAME", "ISK3NAME", "ISK4NAME",
    "ISK5NAME", "ISK6NAME", "ISK7NAME", "KMPISKONTOSU", "CEPISKNAME", "DOVIZ_ISVISIBLE", "HDOKUM_ISPASSWORD",
    "ISIRSALIYE", "FATURA_KILIT", "ISSEPETSORGU", "ISPRINTCHECK", "FATURA_MESAJ", "TUM_KILIT", "TUM_MESAJ",
    "PRG_BASLIK", "ISMINSIPARIS", "ISPLSCHANGE", "IS_SIPARISLIMIT", "IS_KARGOLIMIT", "SIPARIS_LIMITMESAJ",
    "KARGO_LIMITMESAJ", "SIPARIS_LIMITTUTAR", "KARGO_LIMITTUTAR", "YASLANDIRMA", "IRSALIYE_OZELDIZAYN",
    "ISSIPARISBAKIYE", "WEBOEM", "BANNER_SURE", "BANNER_TEKRAR", "YAZI_TEKRAR", "VADE_UYARI", "VADE_ALTLIMIT",
    "VADE_GECMISGUN", "VADE_MESAJ", "ISBAKIYETAKIBI", "ISKALEMNOT", "COKLUCARI", "PROJE_KODU", "IS_PROJE",
    "AKTARIM_TIPI", "DEK_SERINO", "IS_AKTARIM", "MUADILVARYOK", "EKRAN_KARARTMA", "MUADIL_AYRIEKRAN", "PRG_BILGI",
    "IS_COKLUSUBE", "PUAN_AKTIF", "PUAN_URUN", "MUADILCOKLUEKLEME", "SIPARIS_DEGISIM",
    "SIPARIS_ISKONTODEGISTIREMESIN", "SANALPOS_EXTERNAL", "SANALPOS_ISACTIVE", "SANALPOS_WEB_ADRESYENI",
    "SERIOTOGELSIN", "MUHASEBEONAY", "YASLANDIRMACIKSIN", "MUSTERIISIM", "YURUYENYAZI", "POS_IMAGE", "ALTBANNER",
    "FIYATSEKMESI", "MUADILGELSIN", "SIPARIS_UYARISI", "USTBANNER",
};

// The order file of a data folder as an earlier release left it: every schema file applied but
// those the pattern names (by default the never-reused keys, 010 to 012; later-numbered files
// came first there).
Database openWithEarlierSchema(const QString& folder, const QString& notYet = QStringLiteral("^01[0-2]_"))
{
    // The default pattern needs the underscore after the number: 010_, 011_ and 012_ are held
    // back, while 013_ and all later numbers are copied and applied.
    const QRegularExpression later(notYet);
    // The migrator takes a folder, so the chosen files are copied out of the resources into one.
    // It has to live until apply() has returned; its destructor then deletes the copies, while the
    // database stays in the caller's folder.
    QTemporaryDir earlierSchema;
    for (const QString& name : QDir(":/kv/schema/siparis").entryList({"*.sql"}, QDir::Files))
        if (!later.match(name).hasMatch())
            QFile::copy(":/kv/schema/siparis/" + name, earlierSchema.filePath(name));
    // The file name has to be the one openFolder uses for the order database. Otherwise the later
    // open would create a new database beside this one and the test would see none of its rows.
    Database earlier = Database::openFile(folder + "/siparis.db");
    SchemaMigrator(earlier, earlierSchema.path()).apply();
    return earlier;
}

}  // namespace

// Holds one data folder and one open connection for the running test. Qt Test calls init() and
// cleanup() around each test function and around each row of its data function, so rows written by
// one case are not seen by the next.
class TestSchema : public QObject {
    Q_OBJECT

private:
    // Declared before m_db so that, should the object be destroyed with both set, the connection
    // closes before its folder goes.
    std::unique_ptr<kv::test::TempHome> m_home;
    // Optional so that a test can close the database and open the same folder again while m_home
    // stays in place.
    std::optional<Database> m_db;

private slots:
    void init()
    {
        // Assigning a new folder here gives openFolder an empty place, so it has to create the
        // databases and apply the schema from the beginning.
        m_home = std::make_unique<kv::test::TempHome>();
        m_db.emplace(Database::openFolder(m_home->path()));
    }

    // The connection is closed first because the folder holds its files, and some platforms refuse
    // to delete a file that is still open. Qt Test also calls this after a failed test.
    void cleanup()
    {
        m_db.reset();
        m_home.reset();
    }

    // Compares the number of recorded versions before and after a second open. A file applied and
    // recorded twice would raise the count, and a folder built anew would lose the customer row.
    void reopeningAppliesNothingTwice()
    {
        const int orderVersions = m_db->scalar("SELECT COUNT(*) FROM main.schema_version").toInt();
        const int erpVersions = m_db->scalar("SELECT COUNT(*) FROM erp.schema_version").toInt();
        // Lower bounds only, so that adding a schema file does not break the test. They also rule
        // out two empty version tables comparing as equal.
        QVERIFY(orderVersions >= 4);
        QVERIFY(erpVersions >= 3);
        m_db->exec("INSERT INTO tb_carisabit (cari_kod, cari_isim) VALUES ('120.01.001', 'A')");
        // Closes the first connection so that the reopened one reads what was stored in the files.
        m_db.reset();

        m_db.emplace(Database::openFolder(m_home->path()));
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM main.schema_version").toInt(), orderVersions);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM erp.schema_version").toInt(), erpVersions);
        QCOMPARE(m_db->scalar("SELECT cari_isim FROM VW_CARIBAKIYE WHERE cari_kod = '120.01.001'").toString(), QString("A"));
    }

    // A schema file interrupted after its statements ran may run again without harm.
    void schemaFilesRunTwiceWithoutHarm()
    {
        // Executes the files directly instead of through SchemaMigrator, which would skip those
        // already recorded. Sorting by name keeps the numbered order, since a later file may build
        // on tables from an earlier one. The returned count lets the caller notice a wrong or
        // empty resource folder.
        const auto runAll = [](Database& db, const QString& folder) {
            const QStringList names = QDir(folder).entryList({"*.sql"}, QDir::Files, QDir::Name);
            for (const QString& name : names) {
                QFile file(QDir(folder).filePath(name));
                if (file.open(QIODevice::ReadOnly))
                    db.execScript(QString::fromUtf8(file.readAll()));
            }
            return names.size();
        };
        // Lists tables, indexes, views and triggers by name, sorted in the inner query so that two
        // lists can be compared as text. A second run that created an extra object or dropped one
        // changes the text; a changed definition under the same name does not.
        const QString tablesSql = "SELECT group_concat(name) FROM (SELECT name FROM %1.sqlite_master ORDER BY name)";
        const QString orderTables = m_db->scalar(tablesSql.arg("main")).toString();
        const QString erpTables = m_db->scalar(tablesSql.arg("erp")).toString();
        QVERIFY(runAll(*m_db, ":/kv/schema/siparis") >= 4);
        // The listing above takes files only and does not descend, so the temp subfolder needs its
        // own run.
        QVERIFY(runAll(*m_db, ":/kv/schema/siparis/temp") >= 1);
        // The ERP files run on a connection opened for that database, whereas m_db reaches the
        // same tables under the schema name erp. The comparison below still goes through m_db and
        // so sees what this connection changed.
        Database erp = Database::openErp(m_home->path());
        QVERIFY(runAll(erp, ":/kv/schema/netsis") >= 3);
        QCOMPARE(m_db->scalar(tablesSql.arg("main")).toString(), orderTables);
        QCOMPARE(m_db->scalar(tablesSql.arg("erp")).toString(), erpTables);
    }

    // A key the client may still hold (a basket line sent as an order, a deleted search word)
    // is never given to another row: on a new data folder and on one upgraded from before.
    void heldKeysAreNeverReused_data()
    {
        // Each insert runs three times per folder, twice to fill the table and once after a
        // deletion, so it has to stay valid when repeated.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("insert");
        QTest::newRow("basket line") << "tb_sepet" << "inckeyno"
                                     << "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.01.001', 'A', 1)";
        // Takes the newest order number by subquery, which is why addRows creates an order before
        // it runs this statement.
        QTest::newRow("order line") << "tb_siparisdetay" << "inckeyno"
                                    << "INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar) "
                                       "VALUES ((SELECT max(siparis_no) FROM tb_siparis), '120.01.001', 'A', 1)";
        // The correct word has to be unique, so it is built from the row count: FILTRE0, then
        // FILTRE1. After the second row is deleted the count is 1 again and gives FILTRE1, which
        // is free by then.
        QTest::newRow("search word") << "tb_robot" << "inckeyno"
                                     << "INSERT INTO tb_robot (d_kelime, y_kelime) SELECT 'FILTRE' || count(*), 'FLITRE' FROM tb_robot";
        QTest::newRow("complement group") << "tb_tamamlayici_urun" << "tamamlayici_id"
                                          << "INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Bakım seti')";
    }

    void heldKeysAreNeverReused()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, insert);
        // Adds two rows and returns the higher key. The order inserted first is needed only by the
        // order line case and does not disturb the others.
        const auto addRows = [&](Database& db) {
            db.exec("INSERT INTO tb_siparis (cari_kodu) VALUES ('120.01.001')");
            db.exec(insert);
            db.exec(insert);
            return db.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(key, table)).toLongLong();
        };
        // Deletes the row with the highest key and returns the key of the next insert. A plain
        // SQLite integer key takes the current maximum plus one: with keys 1 and 2, deleting 2
        // would hand out 2 again. The table has to remember the spent key and give at least 3.
        const auto newKeyAfterDeleting = [&](Database& db, qint64 highest) {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :k").arg(table, key), {{"k", highest}});
            db.exec(insert);
            return db.lastInsertId();
        };

        const qint64 highest = addRows(*m_db);
        QVERIFY(newKeyAfterDeleting(*m_db, highest) > highest);

        kv::test::TempHome upgraded;
        // Kept outside the block because the block's end closes the earlier database, which has to
        // happen before openFolder upgrades the same file.
        qint64 upgradedHighest = 0;
        {
            Database earlier = openWithEarlierSchema(upgraded.path());
            upgradedHighest = addRows(earlier);
        }
        Database db = Database::openFolder(upgraded.path());
        // Both rows have to survive the upgrade; without them the key check below could pass on a
        // table that had lost its data.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 2);
        QVERIFY(newKeyAfterDeleting(db, upgradedHighest) > upgradedHighest);
    }

    // An earlier folder keeps its warehouses' own quantities; their balances are the ERP's from
    // then on, its deliveries included.
    void earlierStockFollowsTheErp()
    {
        kv::test::TempHome upgraded;
        {
            // Holds back all files whose number begins with 16, so the quantities are written to
            // the tables as they were before those files.
            Database earlier = openWithEarlierSchema(upgraded.path(), QStringLiteral("^16"));
            earlier.execScript("INSERT INTO tb_marka (MARKA) VALUES ('BOSCH');"
                               "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, marka) VALUES ('P1', 'Yağ Filtresi', 'BOSCH');"
                               "INSERT INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR, YOLDAKI_MIKTAR) VALUES"
                               " ('P1', 1, 7, 2, 3), ('P1', 2, 1, 1, 0);");
        }
        Database db = Database::openFolder(upgraded.path());
        // Renders each warehouse as number:balance/critical/on the way, then the product's totals
        // and brand. The totals query has no filter, so it relies on P1 being the only product in
        // the folder.
        const auto stock = [&db] {
            return db.scalar("SELECT group_concat(DEPO_KODU || ':' || BAKIYE || '/' || KRITIK_MIKTAR || '/' || YOLDAKI_MIKTAR, ' ')"
                             " FROM (SELECT * FROM TB_STOKDEPO WHERE STOK_KODU = 'P1' ORDER BY DEPO_KODU)").toString()
                + " = " + db.scalar("SELECT BAKIYE || '/' || KRITIK_MIKTAR || '/' || MARKA FROM KV_STOK_TOPLAM").toString();
        };
        // The warehouses' own balances 7 and 1 are gone because the ERP has no movements yet. The
        // critical quantities 2 and 1 stay and add up to 3, and the 3 on the way stays with
        // warehouse 1.
        QCOMPARE(stock(), QStringLiteral("1:0.0/2.0/3.0 2:0.0/1.0/0.0 = 0.0/3.0/BOSCH"));
        // Code G adds and code C subtracts, so warehouse 1 comes to 10 - 4 = 6. Warehouse 3 has no
        // row in TB_STOKDEPO: its 5 neither creates one nor enters the total, which stays at 6.
        db.exec("INSERT INTO erp.TBLSTHAR (STOK_KODU, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, DEPO_KODU) VALUES"
                " ('P1', 10, 'G', '2027-01-02 09:00:00', 1), ('P1', 4, 'C', '2027-01-03 09:00:00', 1),"
                " ('P1', 5, 'G', '2027-01-03 09:00:00', 3)");
        QCOMPARE(stock(), QStringLiteral("1:6.0/2.0/3.0 2:0.0/1.0/0.0 = 6.0/3.0/BOSCH"));
    }

    // A correct word is stored once however it is written; an earlier folder's rows that fold
    // to one word become its first row with every wrong word.
    void robotWordsAreStoredOnce()
    {
        kv::test::TempHome upgraded;
        {
            Database earlier = openWithEarlierSchema(upgraded.path(), QStringLiteral("^165_"));
            // The first and third words differ in letter case, Turkish letters and surrounding
            // spaces but fold to the same word; KAMPANA is there to show that an unrelated row is
            // left alone.
            earlier.exec("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('SISE', 'SSE'), ('KAMPANA', 'KMPANA'),"
                         " (' şişe ', 'SİSE')");
        }
        Database db = Database::openFolder(upgraded.path());
        // Row 3 has been merged into row 1: the lower key and its spelling remain, and the wrong
        // words are joined with a space into SSE SİSE. Key 2 is unchanged.
        QCOMPARE(db.scalar("SELECT group_concat(inckeyno || ':' || d_kelime || ':' || y_kelime, ',')"
                           " FROM (SELECT * FROM tb_robot ORDER BY inckeyno)").toString(),
                 QStringLiteral("1:SISE:SSE SİSE,2:KAMPANA:KMPANA"));
        // One spelling with Turkish letters in mixed case, one with a trailing space and one
        // identical to the stored word; each has to meet the same uniqueness rule.
        for (const QString& word : {QStringLiteral("Şİşe"), QStringLiteral("kampana "), QStringLiteral("SISE")}) {
            try {
                db.exec("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:w, 'X')", {{"w", word}});
                QFAIL(qPrintable(word + " stored twice"));
            } catch (const kv::db::DbError& error) {
                // Asks for the duplicate key error in particular, so that an insert refused for
                // another reason does not count as success.
                QVERIFY2(error.isDuplicateKey(), qPrintable(error.message()));
            }
        }
        // The rule also has to hold for updates: row 2 would become a second spelling of row 1's
        // word.
        QVERIFY_THROWS_EXCEPTION(kv::db::DbError, db.exec("UPDATE tb_robot SET d_kelime = 'SİSE' WHERE inckeyno = 2"));
    }

    // Rebuilding the tables on an upgraded folder keeps every index and trigger they had,
    // also those of files numbered after the rebuild but applied before it.
    void upgradeKeepsEveryIndexAndTrigger()
    {
        kv::test::TempHome upgraded;
        // Indexes that SQLite creates itself for UNIQUE and PRIMARY KEY have no SQL text and are
        // left out, since they come and go with the table definition. What remains are the objects
        // a rebuild has to create again explicitly, because dropping a table drops them too.
        const QString objectsSql = "SELECT group_concat(name) FROM (SELECT name FROM main.sqlite_master"
                                   " WHERE type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY name)";
        QString before;
        {
            Database earlier = openWithEarlierSchema(upgraded.path());
            before = earlier.scalar(objectsSql).toString();
        }
        // Makes sure the list taken before the upgrade holds a known trigger, so the comparison
        // below cannot succeed on two empty lists.
        QVERIFY(before.contains("TR_SIPARISDETAY_NETFIYAT"));
        Database db = Database::openFolder(upgraded.path());
        // The two lists have to be equal, so a held-back file that adds an index or trigger of its
        // own also fails here and calls for a change to this test.
        QCOMPARE(db.scalar(objectsSql).toString(), before);
    }

    // Order lines name the basket line they were made from; those keys stay spent when an
    // older data folder is upgraded, although the lines left the basket before.
    void sentBasketKeysStaySpentAfterAnUpgrade()
    {
        kv::test::TempHome upgraded;
        {
            Database earlier = openWithEarlierSchema(upgraded.path());
            earlier.exec("INSERT INTO tb_siparis (cari_kodu) VALUES ('120.01.001')");
            // Order number 1 is the one just created, the first in a new table. The line refers to
            // basket key 7 although no basket row was ever inserted, so the order line is the only
            // trace of that key.
            earlier.exec("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, sepet_inckeyno) "
                         "VALUES (1, '120.01.001', 'A', 1, 7)");
        }
        Database db = Database::openFolder(upgraded.path());
        db.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.01.001', 'B', 1)");
        // The basket is empty, so its own rows would lead to key 1. Getting 8 shows that the
        // upgrade took the highest key named by the order lines, 7, as already used.
        QCOMPARE(db.lastInsertId(), qint64(8));
    }

    // The customer card's branch moves to CARI_SUBE_KODU on new and upgraded folders alike, so
    // the order header statement that joins the card with the order names SUBE_KODU unambiguously.
    void customerBranchIsRenamedOnAnUpgrade()
    {
        kv::test::TempHome upgraded;
        {
            Database earlier = openWithEarlierSchema(upgraded.path(), QStringLiteral("^021_"));
            // The customer gets branch 2 and the order branch 1, so the queries below can tell
            // whose value they return.
            earlier.exec("INSERT INTO tb_carisabit (cari_kod, cari_isim, SUBE_KODU) VALUES ('120.01.001', 'A', '2')");
            earlier.exec("INSERT INTO tb_siparis (cari_kodu, SUBE_KODU) VALUES ('120.01.001', 1)");
        }
        Database db = Database::openFolder(upgraded.path());
        // m_db is the folder that init() created from the current schema, and db is the upgraded
        // one.
        for (Database* folder : {&*m_db, &db}) {
            QVERIFY(columnsOf(*folder, "tb_carisabit").contains("CARI_SUBE_KODU"));
            QVERIFY(!columnsOf(*folder, "tb_carisabit").contains("SUBE_KODU"));
        }
        // The view still offers the branch under its former name, so a client that reads the card
        // through VW_CARI notices nothing of the rename.
        QCOMPARE(db.scalar("SELECT SUBE_KODU FROM VW_CARI WHERE cari_kod = '120.01.001'").toString(), QString("2"));
        // The column is deliberately unqualified: SQLite rejects it as ambiguous if both tables
        // have it. The result has to be the order's 1, not the customer's 2.
        QCOMPARE(db.scalar("SELECT SUBE_KODU FROM tb_siparis s JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu").toInt(), 1);
    }

    // Column lines change a table of an earlier folder and do nothing where the table already
    // has the change (a folder made from the newer definitions, or the file run again).
    void columnLinesChangeEarlierTablesOnly_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::newRow("earlier folder") << "CREATE TABLE IF NOT EXISTS t (id INTEGER, OLD_NAME TEXT);";
        QTest::newRow("newer definition") << "CREATE TABLE IF NOT EXISTS t (id INTEGER, NEW_NAME TEXT, ADDED TEXT);";
    }

    void columnLinesChangeEarlierTablesOnly()
    {
        QFETCH(QString, definition);
        QTemporaryDir schema;
        // The file object goes out of scope at the end of the lambda, which closes the file and
        // puts its text on disk before the migrator reads it.
        const auto write = [&](const QString& name, const QString& text) {
            QFile file(schema.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        };
        write("001_t.sql", definition);
        // To SQLite these lines are mere comments; the migrator acts on them. For the earlier
        // folder OLD_NAME becomes NEW_NAME and ADDED is appended. For the newer definition both
        // are already there, and a plain ALTER TABLE would fail.
        write("002_t_columns.sql", "-- rename-column: t.OLD_NAME NEW_NAME\n-- add-column: t.ADDED TEXT COLLATE NOCASE\n");
        kv::test::TempHome folder;
        Database db = Database::openFile(folder.path() + "/x.db");
        SchemaMigrator(db, schema.path()).apply();
        QCOMPARE(columnsOf(db, "t"), QStringList({"id", "NEW_NAME", "ADDED"}));
        // The number at the start of the file name is its recorded version. Removing version 2
        // makes the migrator run the column file once more, as after an interruption before it was
        // recorded.
        db.exec("DELETE FROM main.schema_version WHERE version = 2");
        SchemaMigrator(db, schema.path()).apply();
        QCOMPARE(columnsOf(db, "t"), QStringList({"id", "NEW_NAME", "ADDED"}));
    }

    void settingsTableHoldsEverySettingInOrder()
    {
        const QStringList columns = columnsOf(*m_db, "tb_ayarlar");
        // Compares only the leading columns, in order. The table may have more, but they have to
        // come after the settings, so a new column must not be placed among them.
        QCOMPARE(columns.mid(0, kSettingsColumns.size()), kSettingsColumns);
        // The client's single branch statement reads these three from the settings table; their
        // position does not matter.
        for (const QString& branchColumn : {"SUBE_KODU", "DEPO_KODU", "SUBE_ADI"})
            QVERIFY2(columns.contains(branchColumn), qPrintable(branchColumn));
    }

    void presenceTableIsTheServicesOwn()
    {
        // Compares the whole list, so an added, missing or moved column fails.
        QCOMPARE(columnsOf(*m_db, "TB_ONLINE"),
                 QStringList({"ID", "KULLANICI", "UTERM", "UVERSIYON", "UIP", "UTIME", "SON_SINYAL"}));
    }

    // Statements of the client (in SQLite's words) must find every table and column they name.
    void clientStatementsPrepare_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("branches") << "SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER";
        // Reads the same three columns as the statement above, but from the settings table, so
        // both tables have to keep these names.
        QTest::newRow("single branch") << "SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR";
        QTest::newRow("rate") << "SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = 1";
        QTest::newRow("customer") << "select * from VW_CARI where cari_kod='x'";
        QTest::newRow("customer lookup")
            << "select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu from VW_CARIBAKIYE where 1=1"
               " AND PLASIYER_KODU='PLS01' ORDER BY cari_kod";
        QTest::newRow("grouped accounts") << "select cari_kod,cari_isim,KOSUL_KODU from VW_CARI where 1=1 and AYNICARI='X'";
        QTest::newRow("rights") << "SELECT SIPARIS_GECME,HAREKET_GORME,YASLANDIRMA_GORME,POS_KULLANIM,BEKLEMEVRAK_GORME,"
                                   "ENCOKSATAN_GORME,REPXPERT_GORME FROM TB_CARIYETKI WHERE CARIKOD = 'x' AND TERMINALNO = 1";
        QTest::newRow("representative card") << "SELECT * FROM TB_PLSKAYIT WHERE KOD='PLS01'";
        QTest::newRow("representative list")
            << "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ifnull(PLASIYER_KODU,'') <> ''"
               " GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)";
        // Shared by the two statements below, so the customer and staff tables both have to carry
        // the full set of column settings.
        const QString settings =
            "SELECT kl_baslik, kl_carpan, kl_resim, kl_stok_kodu, kl_stok_adi, kl_marka, kl_arac, kl_TedarikciDurum,"
            " kl_birim, kl_min_siparisadet, kl_stok_durumu, kl_bakiye, kl_liste_fiyati, kl_ureticikodu, kl_stoknot,"
            " kl_isk1, kl_isk2, kl_isk3, kl_isk4, kl_isk5, kl_isk6, kl_isk7, kl_net_maliyet, kl_kdv_dahil_net_maliyet,"
            " kl_sizin_fiyatiniz, kl_muadil, kl_tamamlayici, kl_kampanya_fiyati, kl_rafkodu, kl_kampanya,"
            " kl_dovizfiat, kl_doviztipi, KL_KOLIADEDI FROM ";
        QTest::newRow("customer column settings") << settings + "tb_carisabit where cari_kod='x'";
        QTest::newRow("staff column settings") << settings + "tb_plasiyer where plasiyer_giris_kodu='x'";
        QTest::newRow("customer passwords") << "select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8"
                                               " from tb_carisabit where cari_kod='x'";
        QTest::newRow("search log") << "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE) VALUES ('x',1,'',0,0)";
        QTest::newRow("substitutes") << "UPDATE TB_STOKSABIT SET MUADILID=(SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT)"
                                        " WHERE STOK_KODU ='x'";
        QTest::newRow("previous code") << "SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = 'x'";
        QTest::newRow("complements")
            << "SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM tb_tamamlayici_urundetay,"
               "tb_stoksabit where  tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and tamamlayici_id=1";
        QTest::newRow("complement groups") << "select * from vw_tamamlayici_grupstok where stok_kodu='x'";
        QTest::newRow("product lookup") << "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2 from vw_liste where 1=1";
        QTest::newRow("watch list source")
            << "select stok_kodu,stok_adi,stok_durum,MARKA,URETICI_KODU from vw_liste where stok_durum IN ('1VAR','2KRT')";
        QTest::newRow("brands") << "SELECT MARKA FROM VW_MARKA WHERE MARKA ='BOSCH'";
        QTest::newRow("movement years") << "SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC";
        QTest::newRow("profitability")
            << "select sum(liste_fiat) nettoplam,sum(alis_fiat1) as alistoplam from tb_stoksabit";
        QTest::newRow("supply hint")
            << "SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)"
               " AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <>"
               " FIRMA_DOVMAL)) AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <>"
               " FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND ( ifnull(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')"
               " AND STOK_KODU='x' GROUP BY STOK_KODU";
        // TBLSTHAR is named without the erp prefix used in the stock test. SQLite looks through
        // the temporary, main and then attached databases, so an object of the same name in an
        // earlier one would hide the ERP table.
        QTest::newRow("stock movements")
            << "SELECT INCKEYNO,STOK_KODU,FISNO ,STHAR_GCMIK ,STHAR_GCKOD ,STHAR_TARIH,IRSALIYE_NO,IRSALIYE_TARIH,"
               "SUBE_KODU,STHAR_NF ,STHAR_BF ,STHAR_ACIKLAMA ,STHAR_SATISK ,STHAR_MALFISK,STHAR_KDV,STRA_SATISK5,"
               "STHAR_FTIRSIP,STHAR_DOVFIAT,STHAR_DOVTIP,STHAR_SATISK2,LISTE_FIAT ,STHAR_HTUR ,STHAR_ODEGUN,STRA_SATISK3,"
               "STRA_SATISK4,STHAR_BGTIP,STHAR_SIPNUM,STHAR_CARIKOD ,STHAR_SIP_TURU,STRA_SATISK6,PLASIYER_KODU,"
               "(STHAR_NF * (1+STHAR_KDV/100)) AS KDVLI FROM TBLSTHAR WHERE STOK_KODU LIKE 'x' AND STHAR_HTUR <> 'N'";
        // STOK_ADI, STOK_BAKIYE and FIRMA_DOVTUT are unqualified across three joined sources.
        // Adding a column with one of these names to another of them makes the statement ambiguous
        // and breaks the client.
        QTest::newRow("open order lines")
            << "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,"
               "TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,"
               "STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,QOR_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =0)"
               " AND (ifnull(TBLSIPAMAS.UPDATE_KODU, '') <> 'Y') AND (TBLSIPATRA.STOK_KODU = QOR_VW_STOKSABIT.STOK_KODU)"
               " AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP)"
               " AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND TBLSIPATRA.STRA_SIPKONT > 0";
        QTest::newRow("order line names") << "SELECT VW_LISTE.STOK_ADI FROM TBLSIPATRA, VW_LISTE"
                                             " WHERE TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU";
        QTest::newRow("extra descriptions")
            << "SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 FROM"
               " TBLFATUEK WHERE FATIRSNO='x' AND CKOD='x' AND FKOD = '6' AND SUBE_KODU = 0";
        QTest::newRow("invoice header")
            << "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
               "TB_CARISABIT.ILCE,TBLFATUIRS.GENELTOPLAM - TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,"
               "TB_CARISABIT WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU AND FATIRS_NO='x' AND TARIH = ''";
        QTest::newRow("invoice lines")
            << "SELECT STOK_KODU, STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR FROM TBLSTHAR WHERE STHAR_FTIRSIP = '1'"
               " AND STHAR_GCKOD = 'C' AND STHAR_BGTIP = 'F' AND FISNO = 'x' AND SUBE_KODU = 0 AND STHAR_ACIKLAMA = 'x'"
               " ORDER BY TBLSTHAR.SIRA";
        QTest::newRow("dispatch lines")
            << "SELECT s.STOK_KODU, s.URETICI_KODU, s.STOK_ADI, s.GRUP_KODU AS MARKA, e.KULL1S AS RAF_KODU,"
               " h.EKALAN AS SATIRNOT, b.DEPO1 + h.STHAR_GCMIK AS BAKIYE FROM TBLSTSABIT s LEFT JOIN TBLSTHAR h"
               " ON h.STOK_KODU = s.STOK_KODU LEFT JOIN TBLSTSABITEK e ON e.STOK_KODU = s.STOK_KODU"
               " LEFT JOIN QOR_VW_STOKBAKIYE b ON b.STOK_KODU = s.STOK_KODU";
        QTest::newRow("condition pricing") << "SELECT ifnull(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =0";
        QTest::newRow("pictures") << "SELECT UPPER(substr(DOSYAADI,-3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD='x'";
        QTest::newRow("product info") << "select BILGI from TBLSTOKBIL WHERE STOK_KODU='x'";
        QTest::newRow("account movements")
            << "SELECT TARIH, BELGE_NO, ACIKLAMA, PLASIYER_KODU, VADE_TARIHI, BORC, ALACAK, HAREKET_TURU FROM TBLCAHAR"
               " WHERE CARI_KOD = 'x'";
        QTest::newRow("erp customer") << "SELECT CARI_ISIM, CARI_ADRES, CARI_IL, CARI_ILCE, CARI_TEL FROM TBLCASABIT";
    }

    void clientStatementsPrepare()
    {
        QFETCH(QString, statement);
        try {
            // SQLite resolves table and column names while preparing a statement, so empty tables
            // are enough. The error is caught to report its message, which names what was not
            // found, and to let the remaining rows run.
            m_db->query(statement);
        } catch (const kv::db::DbError& error) {
            QFAIL(qPrintable(error.message()));
        }
    }

    // Codes compare without letter case, as the distributor's server compares them.
    void codesAreUniqueWithoutLetterCase_data()
    {
        QTest::addColumn<QString>("insert");
        // One statement inserts both spellings, so the second row conflicts with the first and no
        // row has to exist beforehand.
        QTest::newRow("customer") << "INSERT INTO tb_carisabit (cari_kod) VALUES ('ABC.01'), ('abc.01')";
        QTest::newRow("representative") << "INSERT INTO tb_plasiyer (plasiyer_giris_kodu) VALUES ('pls09'), ('PLS09')";
        QTest::newRow("product") << "INSERT INTO tb_stoksabit (stok_kodu, stok_adi) VALUES ('bsh-1', 'a'), ('BSH-1', 'b')";
    }

    void codesAreUniqueWithoutLetterCase()
    {
        QFETCH(QString, insert);
        QVERIFY_THROWS_EXCEPTION(kv::db::DbError, m_db->exec(insert));
    }

    void customerTerminalsAreOneToEight()
    {
        // With the customer present and terminal 8 accepted, the number is the only difference
        // left to explain why 9 is refused.
        m_db->exec("INSERT INTO tb_carisabit (cari_kod) VALUES ('120.01.001')");
        m_db->exec("INSERT INTO TB_CARITERMINAL (CARI_KOD, TERMINALNO) VALUES ('120.01.001', 8)");
        QVERIFY_THROWS_EXCEPTION(kv::db::DbError,
                                 m_db->exec("INSERT INTO TB_CARITERMINAL (CARI_KOD, TERMINALNO) VALUES ('120.01.001', 9)"));
    }

    // The customer card the client reads carries no password digests.
    void customerViewLeavesPasswordsOut()
    {
        const QStringList columns = columnsOf(*m_db, "VW_CARI");
        // An empty column list would pass this loop, but then the check for wanted columns below
        // fails.
        for (const QString& column : columns)
            QVERIFY2(!column.startsWith("sifre", Qt::CaseInsensitive), qPrintable(column));
        // Compares without letter case because SQLite does the same with column names; the
        // spelling in the view may differ from the one here.
        for (const QString& wanted : {"cari_kod", "cari_isim", "adres1", "il", "ilce", "tel1", "kosul_kodu",
                                      "plasiyer_kodu", "cari_durumu", "AYNICARI", "IS_KARGOLIMIT"})
            QVERIFY2(columns.contains(wanted, Qt::CaseInsensitive), qPrintable(wanted));
    }
};

// Runs the tests with a core application and no GUI. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
