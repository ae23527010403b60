/*
 * Tests an embedded database backend through stored procedures written as C++ lambdas, plain SQL
 * text, and the provider that builds backends from connection strings. Before each test a new
 * folder, table and procedure registry are set up and a backend is opened on them, so no rows
 * carry over. The tests send a Command that holds either SQL text or a procedure name, then look
 * at the returned rows, the output parameters or the DbError thrown. What a call really kept is
 * checked afterwards by counting the rows of TST_KAYIT.
 */
#include "db/DbError.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "server/engine/EmbeddedBackendProvider.h"
#include "support/TempHome.h"
#include <QtTest>

using kv::db::Command;
using kv::db::CommandResult;
using kv::db::DbError;
using kv::db::Param;
using kv::db::ParamDirection;
using kv::db::ParamType;
using namespace kv::server;

namespace {

// ap_TstKaydet @KOD text, @MIKTAR int, @ONAY bool -> @TOPLAM int out, @MESAJ text out:
// writes one row and returns the rows of that code.
ProcedureDef saveProcedure()
{
    // The order of this parameter list matters: an EXEC text binds its arguments by position,
    // while a procedure object binds them by name.
    return {"ap_TstKaydet",
            {{"KOD"}, {"MIKTAR", ParamType::Int32}, {"ONAY", ParamType::Bool},
             {"TOPLAM", ParamType::Int32, ParamDirection::Output}, {"MESAJ", ParamType::Text, ParamDirection::Output}},
            [](ProcContext& ctx) {
                // Arguments the caller left out are bound as null here, so the row is still
                // written, with NULL in those columns.
                ctx.db().exec("INSERT INTO TST_KAYIT (KOD, MIKTAR, ONAY) VALUES (:kod, :miktar, :onay)",
                              {{"kod", ctx.arg("KOD")}, {"miktar", ctx.arg("MIKTAR")}, {"onay", ctx.arg("ONAY")}});
                // The sum covers the whole table and runs after the insert, so it includes other
                // codes: 5 stored under B plus a new 3 under A gives 8.
                ctx.setOutput("TOPLAM", ctx.db().scalar("SELECT SUM(MIKTAR) FROM TST_KAYIT"));
                // Set with a leading @ while TOPLAM is set without one; the tests read both back
                // by the bare name.
                ctx.setOutput("@MESAJ", ctx.isNull("MIKTAR") ? "miktar yok" : "tamam");
                // The returned set becomes the rows of the CommandResult, separate from the
                // outputs set above.
                return ctx.db().query("SELECT KOD, MIKTAR, ONAY FROM TST_KAYIT WHERE KOD = :kod", {{"kod", ctx.arg("KOD")}});
            }};
}

// ap_TstHata: writes a row, then fails.
ProcedureDef failingProcedure()
{
    // The return type is spelled out because it cannot be deduced from the braces in "return {}".
    return {"ap_TstHata", {{"KOD"}}, [](ProcContext& ctx) -> kv::db::ResultSet {
                // This insert succeeds, so there is a row to undo when the next statement fails.
                ctx.db().exec("INSERT INTO TST_KAYIT (KOD, MIKTAR) VALUES (:kod, 1)", {{"kod", ctx.arg("KOD")}});
                // init() creates no TST_YOK table, so this throws and the return below is not
                // reached.
                ctx.db().exec("INSERT INTO TST_YOK VALUES (1)");
                return {};
            }};
}

// The name may be written with or without the @ prefix; the tests use both forms.
Param input(const QString& name, ParamType type, const QVariant& value)
{
    return {name, type, ParamDirection::Input, value};
}

// Leaves Command::kind at its default, which the backend runs as SQL text, including EXEC and
// transaction statements.
Command text(const QString& statement, kv::db::ParamList params = {})
{
    Command command;
    command.text = statement;
    command.params = std::move(params);
    return command;
}

// Same Command as text() builds, but the kind makes the backend take the text as a procedure name
// instead of SQL.
Command procedure(const QString& name, kv::db::ParamList params)
{
    Command command = text(name, std::move(params));
    command.kind = Command::Kind::Procedure;
    return command;
}

// Returns a marker for an absent output, so that a missing parameter can be told apart from one
// whose value is null or empty.
QString outputText(const CommandResult& result, const QString& name)
{
    const Param* param = kv::db::findParam(result.outputs, name);
    return param ? param->value.toString() : QString("<none>");
}

}  // namespace

// Qt Test calls init() and cleanup() around each data row as well as each plain test, so rows of
// one data table do not see each other's writes.
class TestEngineProcedures : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<EmbeddedBackend> m_backend;

    // Counts through the backend's own database, so tests that open a transaction end it first;
    // otherwise the count would not show what was kept.
    int storedRows() { return m_backend->database().scalar("SELECT COUNT(*) FROM TST_KAYIT").toInt(); }

private slots:
    void init()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        // The table is created through a separate Database handle before the backend opens the
        // same folder.
        Database::openFolder(m_home->path())
            .execScript("CREATE TABLE TST_KAYIT (ID INTEGER PRIMARY KEY, KOD TEXT, MIKTAR INTEGER, ONAY BIT, TARIH DATETIME)");
        auto registry = std::make_shared<ProcedureRegistry>();
        registry->add(saveProcedure());
        registry->add(failingProcedure());
        // The 1 is the number of arguments. SQL text reaches this function as dbo.af_TstCift(...).
        registry->addFunction({"af_TstCift", 1, [](Database&, const QVariantList& args) { return args[0].toInt() * 2; }});
        m_backend = std::make_unique<EmbeddedBackend>(m_home->path(), EmbeddedBackend::Target::OrderDatabase, registry);
        m_backend->open();
    }

    void cleanup()
    {
        // The backend works on files inside the folder held by m_home, so it has to go first.
        m_backend.reset();
        m_home.reset();
    }

    void execAndProcedureObjectReachTheSameBody_data()
    {
        QTest::addColumn<bool>("asProcedureObject");
        QTest::newRow("EXEC text") << false;
        QTest::newRow("procedure object") << true;
    }

    // Runs one call in both forms and expects identical rows and outputs from them.
    void execAndProcedureObjectReachTheSameBody()
    {
        QFETCH(bool, asProcedureObject);
        // This row separates the two results: it counts in TOPLAM, 5 + 3 = 8, but must not appear
        // in the rows returned for code A.
        m_backend->run(text("INSERT INTO TST_KAYIT (KOD, MIKTAR) VALUES ('B', 5)"));
        // Both forms pass their parameters out of order. The object form is matched by name,
        // ignoring the @ and letter case, so @onay and @Miktar find ONAY and MIKTAR. In the EXEC
        // form K, M and O are only placeholder names, and their places in the text decide which
        // argument they fill.
        const CommandResult result = asProcedureObject
            ? m_backend->run(procedure("ap_TstKaydet", {input("@onay", ParamType::Bool, true),
                                                        input("@KOD", ParamType::Text, "A"),
                                                        input("@Miktar", ParamType::Int32, 3),
                                                        {"TOPLAM", ParamType::Int32, ParamDirection::Output, {}}}))
            : m_backend->run(text("EXEC ap_TstKaydet :K,:M,:O", {input("O", ParamType::Bool, true),
                                                                 input("K", ParamType::Text, "A"),
                                                                 input("M", ParamType::Int32, 3)}));
        QCOMPARE(result.rows.rowCount(), 1);
        QCOMPARE(result.rows.text("KOD"), QString("A"));
        QCOMPARE(result.rows.toInt("MIKTAR"), 3);
        QVERIFY(result.rows.toBool("ONAY"));
        QCOMPARE(outputText(result, "TOPLAM"), QString("8"));
        // Neither form asked for MESAJ, yet it has to come back among the outputs.
        QCOMPARE(outputText(result, "MESAJ"), QString("tamam"));
        // The value must have the declared Int32 type, not just print as 8.
        QCOMPARE(kv::db::findParam(result.outputs, "TOPLAM")->value.userType(), int(QMetaType::Int));
    }

    void missingArgumentsAreNull()
    {
        // Only KOD is given, so MIKTAR and ONAY are missing at the end of the list; the by-name
        // call below leaves out the same two.
        const CommandResult positional = m_backend->run(text("EXEC ap_TstKaydet :K", {input("K", ParamType::Text, "C")}));
        QCOMPARE(outputText(positional, "MESAJ"), QString("miktar yok"));
        const CommandResult byName = m_backend->run(procedure("ap_TstKaydet", {input("KOD", ParamType::Text, "D")}));
        QCOMPARE(outputText(byName, "MESAJ"), QString("miktar yok"));
        // The missing amount must reach the table as NULL, not as 0.
        QVERIFY(m_backend->database().scalar("SELECT MIKTAR FROM TST_KAYIT WHERE KOD = 'D'").isNull());
    }

    // ap_TstHata declares only KOD. With two arguments the EXEC form has one too many, while the
    // object form fails on the name it cannot match. The dbo. prefix is dropped from the name in
    // the message.
    void callErrorsUseServerWording_data()
    {
        QTest::addColumn<bool>("asProcedureObject");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown EXEC") << false << "ap_Yok" << "Could not find stored procedure 'ap_Yok'.";
        QTest::newRow("unknown schema EXEC") << false << "dbo.ap_Yok" << "Could not find stored procedure 'ap_Yok'.";
        QTest::newRow("unknown object") << true << "ap_Yok" << "Could not find stored procedure 'ap_Yok'.";
        QTest::newRow("too many") << false << "ap_TstHata" << "Procedure or function ap_TstHata has too many arguments specified.";
        QTest::newRow("unknown parameter") << true << "ap_TstHata" << "@FAZLA is not a parameter for procedure ap_TstHata.";
    }

    void callErrorsUseServerWording()
    {
        QFETCH(bool, asProcedureObject);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const kv::db::ParamList params{input("KOD", ParamType::Text, "x"), input("FAZLA", ParamType::Text, "y")};
        try {
            m_backend->run(asProcedureObject ? procedure(name, params) : text("EXEC " + name + " :KOD,:FAZLA", params));
            // Reached only when run() returned normally; QFAIL then ends the test as failed.
            QFAIL("no error");
        } catch (const DbError& error) {
            QCOMPARE(error.message(), message);
        }
        QCOMPARE(storedRows(), 0);
    }

    void failingBodyLeavesNothing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("alone") << QString();
        QTest::newRow("inside a client transaction") << "BEGIN TRANSACTION";
    }

    // Calls the failing procedure in both forms, once on its own and once inside a transaction the
    // client opened earlier.
    void failingBodyLeavesNothing()
    {
        QFETCH(QString, before);
        if (!before.isEmpty())
            m_backend->run(text(before));
        QVERIFY_THROWS_EXCEPTION(DbError, m_backend->run(text("EXEC ap_TstHata :KOD", {input("KOD", ParamType::Text, "X")})));
        QVERIFY_THROWS_EXCEPTION(DbError, m_backend->run(procedure("ap_TstHata", {input("KOD", ParamType::Text, "Y")})));
        // The client's transaction is committed, not rolled back, so a count of 0 shows that each
        // failed call undid its own insert.
        if (!before.isEmpty())
            m_backend->run(text("COMMIT TRANSACTION"));
        QCOMPARE(storedRows(), 0);
    }

    // Another terminal writes between this procedure's read and its write: the call runs
    // again holding the write lock and succeeds once.
    void readThenWriteSurvivesAnotherWriter()
    {
        // A second handle on the same folder plays the other terminal.
        Database other = Database::openFolder(m_home->path());
        int runs = 0;
        auto registry = std::make_shared<ProcedureRegistry>();
        // The lambda captures other and runs by reference, so both are declared before the backend
        // that calls it and outlive it.
        registry->add({"ap_TstOkuYaz", {}, [&](ProcContext& ctx) {
                           const int before = ctx.db().scalar("SELECT COUNT(*) FROM TST_KAYIT").toInt();
                           // Only the first run lets the other terminal write, right after this
                           // run has read a count of 0. The second run skips it, otherwise each
                           // retry would meet a new conflict.
                           if (runs++ == 0)
                               other.exec("INSERT INTO TST_KAYIT (KOD) VALUES ('OTHER')");
                           // Stores the count this run had read, which shows later which of the
                           // two runs was kept.
                           ctx.db().exec("INSERT INTO TST_KAYIT (KOD, MIKTAR) VALUES ('MINE', :n)", {{"n", before}});
                           return kv::db::ResultSet();
                       }});
        EmbeddedBackend backend(m_home->path(), EmbeddedBackend::Target::OrderDatabase, registry);
        backend.open();
        backend.run(text("EXEC ap_TstOkuYaz"));
        // A procedure body can run more than once for one call, so effects outside the database,
        // like this counter, are repeated.
        QCOMPARE(runs, 2);
        QCOMPARE(storedRows(), 2);
        // The kept row holds 1, the count after OTHER was written. A 0 would mean the stale first
        // read had been used.
        QCOMPARE(m_backend->database().scalar("SELECT MIKTAR FROM TST_KAYIT WHERE KOD = 'MINE'").toInt(), 1);
    }

    // The procedure itself succeeds here, so its write must stay part of the client's transaction
    // and vanish with the rollback. The short form TRAN must work like TRANSACTION.
    void clientTransactionRollsBackProcedureWrites()
    {
        m_backend->run(text("BEGIN TRAN"));
        m_backend->run(text("EXEC ap_TstKaydet :K,:M", {input("K", ParamType::Text, "T"), input("M", ParamType::Int32, 1)}));
        m_backend->run(text("ROLLBACK TRAN"));
        QCOMPARE(storedRows(), 0);
    }

    // Each code would change the outcome if it were pasted into the SQL. The comment row begins
    // with the seeded 120.01, so cutting it at the dashes would match that row, and the last one
    // looks like the placeholder itself.
    void hostileTextIsJustAValue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("quotes") << "x' OR '1'='1";
        QTest::newRow("percent") << "%";
        QTest::newRow("comment") << "120.01 -- drop";
        QTest::newRow("semicolon") << "a'; DELETE FROM TST_KAYIT; --";
        QTest::newRow("colon name") << ":KOD";
    }

    void hostileTextIsJustAValue()
    {
        QFETCH(QString, code);
        // A bystander row: it must not be matched by the search below, nor deleted, so the final
        // count is 2.
        m_backend->run(text("INSERT INTO TST_KAYIT (KOD, MIKTAR) VALUES ('120.01', 1)"));
        m_backend->run(text("EXEC ap_TstKaydet :KOD,:M", {input("KOD", ParamType::Text, code), input("M", ParamType::Int32, 2)}));
        const CommandResult found = m_backend->run(
            text("SELECT KOD FROM TST_KAYIT WHERE KOD = :KOD", {input("KOD", ParamType::Text, code)}));
        QCOMPARE(found.rows.rowCount(), 1);
        QCOMPARE(found.rows.text("KOD"), code);
        QCOMPARE(storedRows(), 2);
    }

    // Follows one row through insert, update and select: MIKTAR goes from 4 to 5, and the
    // registered function doubles it to 10. ONAY was never set, so ISNULL supplies the 0.
    void statementsReportRowsAndValues()
    {
        const QDateTime at(QDate(2024, 5, 1), QTime(9, 30));
        const CommandResult inserted = m_backend->run(text(
            "INSERT INTO TST_KAYIT (KOD, MIKTAR, TARIH) VALUES (:KOD, :M, :T)",
            {input("KOD", ParamType::Text, "Z"), input("M", ParamType::Int32, 4), input("T", ParamType::DateTime, at)}));
        QCOMPARE(inserted.rowsAffected, 1);
        QCOMPARE(m_backend->run(text("UPDATE TST_KAYIT SET MIKTAR = MIKTAR + 1")).rowsAffected, 1);
        const CommandResult read = m_backend->run(text(
            "SELECT dbo.af_TstCift(MIKTAR) AS CIFT, ISNULL(ONAY, 0) AS ONAY, TARIH FROM dbo.TST_KAYIT WITH(NOLOCK) WHERE KOD = :KOD",
            {input("KOD", ParamType::Text, "Z")}));
        // A SELECT reports -1 rather than the number of rows it returned.
        QCOMPARE(read.rowsAffected, -1);
        QCOMPARE(read.rows.toInt("CIFT"), 10);
        QVERIFY(!read.rows.toBool("ONAY"));
        QCOMPARE(read.rows.toDateTime("TARIH"), at);
        // No parameter named NONE is supplied; the expected result is no rows, not an error.
        QCOMPARE(m_backend->run(text("SELECT KOD FROM TST_KAYIT WHERE KOD = :NONE")).rows.rowCount(), 0);
    }

    void commandTimeoutInterrupts()
    {
        // The recursion has no end condition, so only the time-out can stop this query.
        Command endless = text("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n");
        endless.timeoutSeconds = 1;
        QElapsedTimer clock;
        clock.start();
        try {
            m_backend->run(endless);
            QFAIL("no time-out");
        } catch (const DbError& error) {
            QCOMPARE(error.message(), QString("Query timeout expired"));
        }
        // The limit is one second; the wide margin leaves room for a slow machine.
        QVERIFY(clock.elapsed() < 5000);
        // The interrupted connection must still be usable for the next command.
        QCOMPARE(m_backend->run(text("SELECT 1 AS X")).rows.toInt("X"), 1);
    }

    // Both a closed backend and a folder that does not exist must be reported as a lost
    // connection, not as an SQL error.
    void closedOrMissingDatabaseIsAConnectionError()
    {
        m_backend->close();
        try {
            m_backend->run(text("SELECT 1"));
            QFAIL("ran on a closed connection");
        } catch (const DbError& error) {
            QVERIFY(error.isConnectionLost());
        }
        EmbeddedBackend missing(m_home->file("nowhere"), EmbeddedBackend::Target::OrderDatabase,
                                std::make_shared<ProcedureRegistry>());
        try {
            missing.open();
            QFAIL("opened a missing folder");
        } catch (const DbError& error) {
            QVERIFY(error.isConnectionLost());
        }
        // The failed open must not create the folder as a side effect.
        QVERIFY(!QFileInfo::exists(m_home->file("nowhere")));
    }

    // An absolute path counts as a data folder, with or without a port suffix, and maps to the
    // local host. The other sources are refused and come back unchanged as their network host.
    void providerTakesDataFolders_data()
    {
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("networkHost");
        QTest::newRow("folder") << "/var/lib/kaveltra" << true << "127.0.0.1";
        QTest::newRow("folder with port") << "/var/lib/kaveltra,1433" << true << "127.0.0.1";
        QTest::newRow("instance") << "SRV\\INST" << false << "SRV\\INST";
        QTest::newRow("host and port") << "10.0.0.5,1433" << false << "10.0.0.5,1433";
        QTest::newRow("relative") << "data" << false << "data";
    }

    void providerTakesDataFolders()
    {
        QFETCH(QString, dataSource);
        QFETCH(bool, accepted);
        QFETCH(QString, networkHost);
        EmbeddedBackendProvider provider(std::make_shared<ProcedureRegistry>());
        const auto options = kv::db::ConnectionOptions::parse(
            "Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=B2B;Data Source=" + dataSource + ";Password=x");
        // accepts() judges the parsed options, while networkHost() takes the raw data source, port
        // suffix included.
        QCOMPARE(provider.accepts(options), accepted);
        QCOMPARE(provider.networkHost(dataSource), networkHost);
    }

    // The catalog name in the connection string selects the ERP database, although the data source
    // is the same folder the order database lives in.
    void erpCatalogOpensTheErpFileAlone()
    {
        Database::openErp(m_home->path()).execScript("CREATE TABLE TBLKVPROBE (X INTEGER)");
        EmbeddedBackendProvider provider(std::make_shared<ProcedureRegistry>());
        auto erp = provider.create(kv::db::ConnectionOptions::parse(
            "Provider=SQLOLEDB.1;Initial Catalog=netsis;Data Source=" + m_home->path() + ";Application Name=B2B"));
        erp->open();
        QCOMPARE(erp->run(text("SELECT COUNT(*) AS N FROM TBLKVPROBE")).rows.toInt("N"), 0);
        // TST_KAYIT was created by init() in the order database, so this backend must not find it.
        QVERIFY_THROWS_EXCEPTION(DbError, erp->run(text("SELECT COUNT(*) FROM TST_KAYIT")));
    }
};

// Runs the tests without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestEngineProcedures)
#include "tst_engine_procedures.moc"
