/*
 * Tests Query, StoredProc, ResultSet and Connection against a recording back end in place of a
 * database. Each command sent ends up in the shared recorder, where a test reads back its text,
 * kind and parameters. Answers travel the other way: a test fills recorder.answer before it runs
 * the statement. The provider is registered once, while init() clears the recorder and opens a new
 * connection before each test.
 */
#include "db/BackendRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/RecordingBackend.h"
#include <QtTest>

using namespace kv::db;

using kv::test::Recorder;
using kv::test::RecordingProvider;

// The provider is built on this recorder, so init() assigns a fresh value into the same object
// instead of replacing the object.
class QueryTest : public QObject {
    Q_OBJECT
    Recorder recorder;
    BackendRegistry registry;
    std::unique_ptr<Connection> connection;

private slots:
    void initTestCase() { registry.add(std::make_unique<RecordingProvider>(recorder, "recorder")); }

    void init()
    {
        recorder = Recorder();
        connection = std::make_unique<Connection>("dbSirket", registry);
        // The host part of Data Source, recorder, is the name the provider was registered under;
        // that is how the connection reaches it.
        connection->setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Data Source=recorder,1433;Password=x");
        connection->open();
    }

    void statementGoesOutWithTypedParameters()
    {
        Query query(*connection);
        query.add("select * from VW_CARI");
        query.add(" where cari_kod=:cari_kod and x=:X");
        // The value holds a quote, a semicolon and a comment mark, and has to arrive unchanged as
        // a parameter while the statement keeps its :cari_kod.
        query.setText("cari_kod", "120'01;--%");
        query.setInt("X", 5);
        query.setNull("Y", ParamType::Int32);
        query.setText("E", QString());
        query.open();
        QCOMPARE(recorder.commands.size(), size_t(1));
        const Command& sent = recorder.commands.front();
        // add() puts a line break between the pieces and leaves their own spaces alone, hence the
        // break followed by a space.
        QCOMPARE(sent.text, QStringLiteral("select * from VW_CARI\n where cari_kod=:cari_kod and x=:X"));
        QCOMPARE(sent.kind, Command::Kind::Text);
        QCOMPARE(findParam(sent.params, "CARI_KOD")->value.toString(), QStringLiteral("120'01;--%"));
        // findParam ignores case and a leading colon: :x finds the parameter set as X.
        QCOMPARE(findParam(sent.params, ":x")->type, ParamType::Int32);
        QVERIFY(findParam(sent.params, "Y")->value.isNull());
        const Param* empty = findParam(sent.params, "E");
        QVERIFY(!empty->value.isNull());  // an empty text is an empty string, not NULL
        QCOMPARE(empty->value.toString(), QString());
    }

    void storedProcReadsOutputsByName()
    {
        // The answer has to be in place before execProc(), which collects the outputs.
        recorder.answer.outputs = {Param{"ODEMENO", ParamType::Int32, ParamDirection::Output, 42}};
        StoredProc proc(*connection, "ap_OdemeIstekKaydet");
        proc.addParam("@CARIKOD", ParamType::Text, ParamDirection::Input, "120.01.001");
        proc.addParam("@ODEMENO", ParamType::Int32, ParamDirection::Output);
        proc.execProc();
        const Command& sent = recorder.commands.front();
        QCOMPARE(sent.kind, Command::Kind::Procedure);
        QCOMPARE(sent.text, QStringLiteral("ap_OdemeIstekKaydet"));
        // The @ is dropped when the parameter is added, and output() accepts the name with it and
        // in another case.
        QCOMPARE(sent.params.front().name, QStringLiteral("CARIKOD"));
        QCOMPARE(proc.output("@odemeno").toInt(), 42);
    }

    void resultColumnsAreCaseInsensitiveAndMissingOnesFail()
    {
        // The flag column mixes E and 0, and F holds a NULL, so toBool() is tried on a text, a
        // number and a missing value.
        recorder.answer.rows = ResultSet({"SONUC", "CariDurum", "IS_KARGOLIMIT", "F"},
                                         {{0, "B", "E", QVariant()}, {7, "", 0, 1.5}});
        Query query(*connection);
        query.add("EXEC ap_LoginKontrol");
        ResultSet& rows = query.open();
        QCOMPARE(rows.toInt("sonuc"), 0);
        QCOMPARE(rows.text("CARIDURUM"), QStringLiteral("B"));
        QVERIFY(rows.toBool("is_kargolimit"));
        QVERIFY(!rows.toBool("F"));
        // open() leaves the result on its first row; next() moves to the one with 7, an empty
        // text, 0 and 1.5.
        rows.next();
        QVERIFY(!rows.toBool("IS_KARGOLIMIT"));
        QCOMPARE(rows.toDouble("F"), 1.5);
        try {
            rows.value("PLSKODU");
            QFAIL("a missing column must fail");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::UnknownField);
            QCOMPARE(error.message(), QStringLiteral("field PLSKODU not found"));
        }
    }

    void closedConnectionFailsAsLostConnection()
    {
        // Closing here does not disturb other tests, because init() opens a new connection for
        // each.
        connection->close();
        Query query(*connection);
        query.add("select 1");
        try {
            query.open();
            QFAIL("a closed connection must fail");
        } catch (const DbError& error) {
            QVERIFY(error.isConnectionLost());
        }
    }

    void registryPicksTheProviderAndItsNetworkHost()
    {
        // A name that a provider claims gives that provider's address; an unclaimed one such as
        // SRV01 comes back as it is.
        QCOMPARE(registry.networkHost("recorder"), QStringLiteral("127.0.0.1"));
        QCOMPARE(registry.networkHost("SRV01"), QStringLiteral("SRV01"));
    }
};

QTEST_GUILESS_MAIN(QueryTest)
#include "tst_query.moc"
