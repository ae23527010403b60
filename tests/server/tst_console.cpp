#include "server/engine/Database.h"
#include "support/TempHome.h"
#include <QProcess>
#include <QtTest>

using kv::server::Database;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

}  // namespace

class TestConsole : public QObject {
    Q_OBJECT

private:
    kv::test::TempHome m_home;

    Run server(const QStringList& arguments, const QString& now = QString())
    {
        QProcess process;
        if (!now.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("KAVELTRA_NOW", now);
            process.setProcessEnvironment(environment);
        }
        process.start(QStringLiteral(KAVELTRA_SERVER_BINARY), arguments);
        if (!process.waitForFinished(60000))
            process.kill();
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    Run sql(const QString& statement, const QStringList& params = {})
    {
        // Each entry of params gets its own -p and has the form NAME=value, NAME:type=value or
        // NAME:null.
        QStringList arguments{"sql", "--data", m_home.path(), "-q", statement};
        for (const QString& param : params)
            arguments << "-p" << param;
        return server(arguments);
    }

private slots:
    void initTestCase()
    {
        const Run demo = server({"demo", "--data", m_home.path(), "--scale", "60", "--seed", "7"});
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
        QVERIFY(!demo.out.isEmpty());
        Database db = Database::openFolder(m_home.path());
        // Row B carries a real tab and line feed to test escaping, and row C has a MIKTAR of 1 so
        // that a lower bound of 2 drops it.
        db.execScript("CREATE TABLE TST_KONSOL (KOD TEXT, MIKTAR INTEGER, FIYAT REAL, TARIH DATETIME, NOTU TEXT);"
                      "INSERT INTO TST_KONSOL VALUES ('A', 3, 12.5, '2024-03-09 14:05:07', NULL);"
                      "INSERT INTO TST_KONSOL VALUES ('B', 5, 0.1, NULL, 'iki' || char(9) || 'satır' || char(10) || 'not');"
                      "INSERT INTO TST_KONSOL VALUES ('C', 1, 2, NULL, 'x');");
    }

    // A process started with KAVELTRA_NOW runs its clock from there: getdate(), SQL's 'now'
    // and the procedures; the demo's --today writes the demo as of that day.
    void processClockFollowsItsSetting()
    {
        const QString statement = "SELECT getdate() AS G, datetime('now', 'localtime') AS N";
        const Run run = server({"sql", "--data", m_home.path(), "-q", statement}, "2028-02-29T23:30");
        QCOMPARE(run.exitCode, 0);
        const QStringList values = run.out.split('\n').value(1).split('\t');
        QVERIFY2(values.value(0).startsWith("2028-02-29 23:30"), qPrintable(run.out));
        QVERIFY2(values.value(1).startsWith("2028-02-29 23:30"), qPrintable(run.out));

        kv::test::TempHome other;
        const Run demo = server({"demo", "--data", other.path(), "--scale", "60", "--today", "2027-01-01T00:05"});
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
        Database db = Database::openFolder(other.path());
        QCOMPARE(db.scalar("SELECT max(TARIH) FROM erp.TBLCAHAR").toDateTime().date(), QDate(2027, 1, 1));
        QCOMPARE(db.scalar("SELECT max(YIL) FROM TB_STOKTABLO").toInt(), 2027);
        QCOMPARE(server({"demo", "--data", other.path(), "--today", "1 Ocak"}).exitCode, 2);
    }

    void selectPrintsHeaderAndRows()
    {
        // EN_AZ=2 drops row C. The quote in "it's" would end a literal if values were pasted into
        // the SQL. With YOK null, ISNULL yields KOD itself, so that condition holds for each row.
        const Run run = sql("SELECT KOD, MIKTAR, FIYAT, TARIH, NOTU FROM dbo.TST_KONSOL WITH(NOLOCK) "
                            "WHERE MIKTAR >= :EN_AZ AND KOD <> :KOD AND ISNULL(:YOK, KOD) = KOD ORDER BY KOD",
                            {"EN_AZ:int=2", "KOD=it's", "YOK:null"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        // A tab or line feed inside a value is printed as a backslash escape, which keeps one row
        // on one line and leaves real tabs as column separators.
        QCOMPARE(run.out, QString::fromUtf8("KOD\tMIKTAR\tFIYAT\tTARIH\tNOTU\n"
                                            "A\t3\t12.5\t2024-03-09 14:05:07\tNULL\n"
                                            "B\t5\t0.1\tNULL\tiki\\tsatır\\nnot\n"));
    }

    void selectTopLimitsTheRows()
    {
        const Run run = sql("SELECT TOP (:N) KOD FROM TST_KONSOL ORDER BY KOD DESC", {"N:int=2"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString("KOD\nC\nB\n"));
        QCOMPARE(sql("SELECT KOD FROM TST_KONSOL WHERE KOD = (SELECT TOP 1 KOD FROM TST_KONSOL ORDER BY MIKTAR)").out,
                 QString("KOD\nC\n"));
    }

    void updatePrintsRowsAffected()
    {
        // Here A and B are parameter names: B is bound to 'C', so rows A and C change and row B
        // does not.
        const Run run = sql("UPDATE TST_KONSOL SET FIYAT = FIYAT * :KAT WHERE KOD IN (:A, :B)",
                            {"KAT:float=2", "A=A", "B=C"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString("(2 rows affected)\n"));
        // 12.5 and 2 are doubled to 25 and 4, and 0.1 stays. Reading through a new connection
        // shows that the child process committed the change.
        QCOMPARE(Database::openFolder(m_home.path()).scalar("SELECT SUM(FIYAT) FROM TST_KONSOL").toDouble(), 25.0 + 0.1 + 4.0);
    }

    void execPrintsTheProcedureRows()
    {
        const Run run = sql("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY", {"PLASIYERKODU:null", "COMPANY=Velmora"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.section('\n', 0, 0),
                 QString("cari_kod\tcari_isim\tUIP\tUTERM\tUVERSIYON\tSORGU_SAYISI\tAKTIF_SURE\tUTIME\tPERIOD"));
    }

    void execPrintsRowsThenOutputs()
    {
        const QString customer = Database::openFolder(m_home.path()).scalar("SELECT MIN(cari_kod) FROM tb_carisabit").toString();
        const Run run = sql("EXEC ap_CariHareket :CARIKOD", {"CARIKOD=" + customer});
        if (run.err.startsWith("Could not find stored procedure"))
            QSKIP("ap_CariHareket is not part of the stand-in yet");
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        // Two output lines end the listing, so at least one line has to stand before them.
        QVERIFY(lines.size() >= 3);
        QVERIFY(lines[lines.size() - 2].startsWith("@TBORC\t"));
        QVERIFY(lines.last().startsWith("@TALACAK\t"));
        bool isNumber = false;
        lines.last().section('\t', 1).toDouble(&isNumber);
        QVERIFY(isNumber);
    }

    void failingStatementGoesToStderr_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString data = m_home.path();
        QTest::newRow("unknown table") << QStringList{"sql", "--data", data, "-q", "SELECT * FROM TST_YOK"} << 1
                                       << "no such table: TST_YOK";
        QTest::newRow("unknown procedure") << QStringList{"sql", "--data", data, "-q", "EXEC ap_Yok :A", "-p", "A=1"} << 1
                                           << "Could not find stored procedure 'ap_Yok'.";
        QTest::newRow("bad parameter") << QStringList{"sql", "--data", data, "-q", "SELECT :N", "-p", "N:int=bir"} << 2
                                       << "parameter \"N:int=bir\": \"bir\" is not a value of its type";
        QTest::newRow("sqlite limit") << QStringList{"sql", "--data", data, "-q", "SELECT KOD FROM TST_KONSOL LIMIT 1"} << 1
                                      << "Incorrect syntax near 'LIMIT'.";
        QTest::newRow("sqlite ifnull") << QStringList{"sql", "--data", data, "-q", "SELECT IFNULL(NOTU, '') FROM TST_KONSOL"}
                                       << 1 << "'IFNULL' is not a recognized built-in function name.";
        QTest::newRow("no statement") << QStringList{"sql", "--data", data} << 2 << "sql needs -q STATEMENT";
        QTest::newRow("no command") << QStringList{"--data", data} << 2 << "name one command";
    }

    void failingStatementGoesToStderr()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run run = server(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err.section('\n', 0, 0), message);
    }
};

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
