/*
 * Checks how Database converts values, binds parameters, nests transactions, reports failures and
 * keeps a deadline, and how SchemaMigrator applies numbered scripts through it. Each test creates
 * its own TempHome, so the tests share no data and need no order. openFolder works on the pair
 * siparis.db and netsis.db, openErp gives direct access to the ERP tables, and openFile opens a
 * single named file.
 */
#include "server/engine/Database.h"
#include "server/engine/SchemaMigrator.h"
#include "db/DbError.h"
#include "support/TempHome.h"
#include <QFile>
#include <QtTest>

using kv::db::DbError;
using kv::server::Database;
using kv::server::SchemaMigrator;

class TestEngineDatabase : public QObject {
    Q_OBJECT

private:
    // Opening with WriteOnly truncates, so a second call replaces the file. The text is flushed
    // when file goes out of scope, before the caller goes on. A failed QVERIFY leaves just this
    // helper, not the test that called it.
    static void writeFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private slots:
    void valuesComeBackTyped()
    {
        kv::test::TempHome home;
        Database db = Database::openFolder(home.path());
        db.execScript("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, amount REAL, name TEXT, "
                      "at DATETIME, day DATE, flag BIT)");
        const QDateTime at(QDate(2024, 3, 9), QTime(14, 5, 7));
        // The map keys are matched to the named parameters, and id is left out so that SQLite
        // numbers the rows for the ORDER BY below.
        db.exec("INSERT INTO t (n, amount, name, at, day, flag) VALUES (:n, :amount, :name, :at, :day, :flag)",
                QVariantMap{{"n", 42}, {"amount", 12.5}, {"name", QString::fromUtf8("Şişli")}, {"at", at},
                            {"day", QDate(2024, 3, 10)}, {"flag", true}});
        db.exec("INSERT INTO t (n) VALUES (NULL)");

        const kv::db::ResultSet rows = db.query("SELECT n, amount, name, at, day, flag, at AS raw_at FROM t ORDER BY id");
        QCOMPARE(rows.columns(), QStringList({"n", "amount", "name", "at", "day", "flag", "raw_at"}));
        // Integers come back as 64-bit values, and so does the BIT column further down: true is
        // read as 1, not as a bool.
        QCOMPARE(rows.at(0, 0).userType(), int(QMetaType::LongLong));
        QCOMPARE(rows.at(0, 0).toInt(), 42);
        QCOMPARE(rows.at(0, 1).toDouble(), 12.5);
        QCOMPARE(rows.at(0, 2).toString(), QString::fromUtf8("Şişli"));
        QCOMPARE(rows.at(0, 3).toDateTime(), at);
        // A DATE column is read as a date with time, at the start of that day.
        QCOMPARE(rows.at(0, 4).toDateTime(), QDate(2024, 3, 10).startOfDay());
        QCOMPARE(rows.at(0, 5).userType(), int(QMetaType::LongLong));
        QCOMPARE(rows.at(0, 5).toInt(), 1);
        QVERIFY(rows.at(1, 0).isNull());
        // The result of an expression has no declared column type, so it comes back as the stored
        // text. This shows the format on disk, and the next check shows that a plain date is
        // stored with 00:00:00 added.
        QCOMPARE(db.scalar("SELECT typeof(at) || ' ' || at FROM t WHERE n = 42").toString(),
                 QString("text 2024-03-09 14:05:07"));
        QCOMPARE(db.scalar("SELECT day || '' FROM t WHERE n = 42").toString(), QString("2024-03-10 00:00:00"));
    }

    // Texts repeated line after line, a value of another type between equal texts, an empty
    // text and NULL each come back as stored, and a changed row never keeps the text above it.
    void repeatedTextsComeBackAsStored()
    {
        kv::test::TempHome home;
        Database db = Database::openFolder(home.path());
        // Column v has no declared type, so SQLite keeps 5 as an integer between two equal texts.
        // The at column repeats, shortens and drops its text on different rows than v does.
        db.execScript("CREATE TABLE t (id INTEGER PRIMARY KEY, v, at DATETIME);"
                      "INSERT INTO t (v, at) VALUES ('Şişli', '2024-03-09 14:05:07'), ('Şişli', '2024-03-09 14:05:07'),"
                      " (5, '2024-03-09 14:05:07'), ('Şişli', '2024-03-10'), ('', NULL), ('', 'x'), (NULL, 'x'),"
                      " ('Şişlİ', '2024-03-10');");
        const kv::db::ResultSet rows = db.query("SELECT v, at FROM t ORDER BY id");
        const QVariantList values = {QString::fromUtf8("Şişli"), QString::fromUtf8("Şişli"), 5LL, QString::fromUtf8("Şişli"),
                                     QString(""), QString(""), QVariant(), QString::fromUtf8("Şişlİ")};
        for (int row = 0; row < rows.rowCount(); ++row) {
            // NULL is checked apart from the value, because an empty text and NULL must not pass
            // for each other.
            QCOMPARE(rows.at(row, 0).isNull(), values[row].isNull());
            QCOMPARE(rows.at(row, 0), values[row]);
        }
        // Row 2 repeats the date text of the rows above while v changes, and row 3 changes the
        // date. At row 6 the unreadable 'x' repeats and stays text.
        QCOMPARE(rows.at(2, 1).toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)));
        QCOMPARE(rows.at(3, 1).toDateTime(), QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
        QVERIFY(rows.at(4, 1).isNull());
        QCOMPARE(rows.at(6, 1).toString(), QStringLiteral("x"));
    }

    void storedDateTimeTextsAreRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("read");
        QTest::newRow("seconds") << "2024-03-09 14:05:07" << QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)));
        QTest::newRow("milliseconds") << "2024-03-09 14:05:07.250" << QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7, 250)));
        // The fraction is read as a decimal: .5 is 500 milliseconds, not 5.
        QTest::newRow("tenths with T") << "2024-03-09T14:05:07.5" << QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7, 500)));
        QTest::newRow("minutes") << "2024-03-09 14:05" << QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5)));
        QTest::newRow("date") << "2024-03-09" << QVariant(QDate(2024, 3, 9).startOfDay());
        QTest::newRow("not a date") << "yarın" << QVariant(QString::fromUtf8("yarın"));
        // A text that is not a valid date and time is returned unchanged: 30 February is not moved
        // into March, and a zone suffix is not interpreted.
        QTest::newRow("bad day") << "2024-02-30 10:00:00" << QVariant(QString("2024-02-30 10:00:00"));
        QTest::newRow("zone suffix") << "2024-03-09 14:05:07Z" << QVariant(QString("2024-03-09 14:05:07Z"));
    }

    void storedDateTimeTextsAreRead()
    {
        QFETCH(QString, stored);
        QFETCH(QVariant, read);
        kv::test::TempHome home;
        Database db = Database::openFile(home.file("dates.db"));
        db.execScript("CREATE TABLE t (at DATETIME)");
        db.exec("INSERT INTO t VALUES (?)", QVariantList{stored});
        const QVariant value = db.scalar("SELECT at FROM t");
        // The type is compared first, so that a text that merely looks like the expected date is
        // not accepted.
        QCOMPARE(value.userType(), read.userType());
        QCOMPARE(value, read);
    }

    void parametersBindByNameOrPosition()
    {
        kv::test::TempHome home;
        Database db = Database::openFolder(home.path());
        db.execScript("CREATE TABLE t (code TEXT, qty INTEGER)");
        // Names match regardless of case, and the map key may carry the prefix or not: ":code"
        // serves :Code and "qty" serves @QTY.
        db.exec("INSERT INTO t VALUES (:Code, @QTY)", QVariantMap{{":code", "A"}, {"qty", 3}});
        db.exec("INSERT INTO t VALUES (?, ?)", QVariantList{"B", 4});
        QCOMPARE(db.scalar("SELECT qty FROM t WHERE code = :CODE", {{"code", "B"}}).toInt(), 4);
        QCOMPARE(db.query("SELECT code FROM t WHERE qty > ?", QVariantList{2}).rowCount(), 2);
        QCOMPARE(db.exec("UPDATE t SET qty = qty + 1"), 2);
        // A name without a value, a position without a value and a second statement in one string
        // are all refused. The count of 2 at the end shows that the first DELETE of the pair had
        // no effect either.
        QVERIFY_THROWS_EXCEPTION(DbError, db.query("SELECT * FROM t WHERE code = :missing"));
        QVERIFY_THROWS_EXCEPTION(DbError, db.query("SELECT * FROM t WHERE code = ?", QVariantList{}));
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("DELETE FROM t; DELETE FROM t"));
        QCOMPARE(db.scalar("SELECT count(*) FROM t").toInt(), 2);
    }

    void transactionsRollBackUnlessCommitted()
    {
        kv::test::TempHome home;
        Database db = Database::openFolder(home.path());
        db.execScript("CREATE TABLE t (x INTEGER)");
        {
            // The first inner transaction is dropped and takes 2 back without harming the outer
            // one. The second keeps 3, but only as part of outer, whose commit makes 1 and 3
            // permanent.
            Database::Transaction outer(db);
            db.exec("INSERT INTO t VALUES (1)");
            {
                Database::Transaction inner(db);
                db.exec("INSERT INTO t VALUES (2)");
            }
            {
                Database::Transaction inner(db);
                db.exec("INSERT INTO t VALUES (3)");
                inner.commit();
            }
            outer.commit();
        }
        {
            // Leaving the scope without commit undoes the insert of 4.
            Database::Transaction dropped(db);
            db.exec("INSERT INTO t VALUES (4)");
        }
        QCOMPARE(db.query("SELECT x FROM t ORDER BY x").rowCount(), 2);
        QCOMPARE(db.scalar("SELECT group_concat(x) FROM t").toString(), QString("1,3"));
    }

    void erpTablesAreReachableUnqualified()
    {
        kv::test::TempHome home;
        // The table is created through the ERP database alone. The INSERT below names no schema,
        // and reading the value back through openErp shows that it landed there.
        Database::openErp(home.path()).execScript("CREATE TABLE TBLKVPROBE (CARI_KOD TEXT, BORC REAL)");
        Database db = Database::openFolder(home.path());
        db.exec("INSERT INTO TBLKVPROBE VALUES ('120.01', 10.5)");
        QCOMPARE(Database::openErp(home.path()).scalar("SELECT BORC FROM TBLKVPROBE").toDouble(), 10.5);
        QVERIFY(QFile::exists(home.file("siparis.db")));
        QVERIFY(QFile::exists(home.file("netsis.db")));
    }

    void failuresCarrySqliteTextAndKind()
    {
        kv::test::TempHome home;
        Database db = Database::openFolder(home.path());
        try {
            db.query("SELECT * FROM no_such_table");
            // Reached only if the query did not throw, which would otherwise let the test pass
            // without checking anything.
            QFAIL("no error");
        } catch (const DbError& error) {
            QCOMPARE(error.message(), QString("no such table: no_such_table"));
            QVERIFY(!error.isConnectionLost());
        }
        // A regular file stands where the data folder should be, so opening fails. That failure
        // counts as a lost connection, unlike the faulty statement above.
        writeFile(home.file("blocked"), "a file where a folder should be");
        try {
            Database::openFolder(home.file("blocked"));
            QFAIL("no error");
        } catch (const DbError& error) {
            QVERIFY(error.isConnectionLost());
        }
    }

    void deadlineInterruptsLongStatements()
    {
        kv::test::TempHome home;
        Database db = Database::openFolder(home.path());
        db.setDeadline(QDeadlineTimer(50));
        // The recursion has no end condition, so only the deadline of 50 milliseconds can stop
        // this query.
        const QString endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";
        try {
            db.query(endless);
            QFAIL("no time-out");
        } catch (const DbError& error) {
            QCOMPARE(error.message(), QString("Query timeout expired"));
        }
        // Lifting the deadline shows that the connection stays usable after an interrupted
        // statement.
        db.setDeadline(QDeadlineTimer(QDeadlineTimer::Forever));
        QCOMPARE(db.scalar("SELECT 1").toInt(), 1);
    }

    void migratorAppliesEachFileOnceInOrder()
    {
        kv::test::TempHome home;
        QDir().mkpath(home.file("scripts/temp"));
        // File 002 is written before 001 and inserts into the table that 001 creates, so applying
        // the files in any order but that of their numbers would fail.
        writeFile(home.file("scripts/002_fill.sql"), "INSERT INTO log VALUES ('second');");
        writeFile(home.file("scripts/001_create.sql"), "CREATE TABLE log (step TEXT);\nINSERT INTO log VALUES ('first');");
        writeFile(home.file("scripts/temp/001_view.sql"), "CREATE TEMP VIEW vw_log AS SELECT step FROM log;");
        writeFile(home.file("scripts/notes.txt"), "not a schema file");
        Database db = Database::openFile(home.file("plain.db"));
        SchemaMigrator migrator(db, home.file("scripts"));

        // apply returns the names it has just applied, so the second call returns none. The text
        // file and the script in the temp subfolder are not among them.
        QCOMPARE(migrator.apply(), QStringList({"001_create.sql", "002_fill.sql"}));
        QCOMPARE(migrator.apply(), QStringList());
        // A temporary view belongs to one connection, so it has to be created again on each new
        // one instead of being recorded as applied.
        migrator.createTemporaryObjects();
        QCOMPARE(db.scalar("SELECT group_concat(step) FROM vw_log").toString(), QString("first,second"));

        // The first INSERT is valid and the second fails. The log still has two rows and version 3
        // is not recorded, so a file is applied as a whole or not at all.
        writeFile(home.file("scripts/003_broken.sql"), "INSERT INTO log VALUES ('third'); INSERT INTO nowhere VALUES (1);");
        QVERIFY_THROWS_EXCEPTION(DbError, migrator.apply());
        QCOMPARE(db.scalar("SELECT count(*) FROM log").toInt(), 2);
        QCOMPARE(db.scalar("SELECT group_concat(version) FROM schema_version").toString(), QString("1,2"));

        writeFile(home.file("scripts/003_broken.sql"), "INSERT INTO log VALUES ('third');");
        // Since the failed version was not recorded, the corrected file is picked up under the
        // same name.
        QCOMPARE(migrator.apply(), QStringList({"003_broken.sql"}));
        QCOMPARE(db.scalar("SELECT count(*) FROM log").toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TestEngineDatabase)
#include "tst_engine_database.moc"
