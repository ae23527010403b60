/*
 * Checks the connection texts for the order and ERP databases as plain strings, with no server
 * involved. ConnectionTexts joins the pieces into one text, ConnectionOptions::parse takes such a
 * text apart, and OdbcConnectionText::build writes parsed options in the form an ODBC driver
 * manager reads. Some tests pin a whole text character by character, others send values through
 * build and parse, so the quoting on one side must match the unquoting on the other.
 */
#include "db/ConnectionOptions.h"
#include "db/ConnectionTexts.h"
#include "db/OdbcConnectionText.h"
#include <QtTest>

using namespace kv::db;

class ConnectionTextsTest : public QObject {
    Q_OBJECT
private slots:
    void orderDatabaseTextIsBuiltPieceByPiece()
    {
        const QString identity = ConnectionTexts::sessionIdentity("120.01.001", 3, "2.4.0.17");
        QCOMPARE(identity, QStringLiteral("120.01.001.t3.v2.4.0.17"));
        QCOMPARE(ConnectionTexts::orderDatabase("sa", "B2B", "SRV\\SQL2019", 1433, "gizli", identity),
                 QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=sa;"
                                "Initial Catalog=B2B;Data Source=SRV\\SQL2019,1433;Password=gizli;"
                                "Application Name=120.01.001.t3.v2.4.0.17"));
    }

    void erpTextCarriesNoPort()
    {
        QCOMPARE(ConnectionTexts::erpDatabase("netsis", "FIRMA2024", "10.0.0.5", "pw"),
                 QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=netsis;"
                                "Initial Catalog=FIRMA2024;Data Source=10.0.0.5;Password=pw;Application Name=B2B"));
    }

    void erpTextQuotesValuesSoTheyCannotAddOptions()
    {
        const QString text = ConnectionTexts::erpDatabase("netsis", "FIRMA2024", "10.0.0.5", "a;Data Source=evil\"x");
        // A semicolon would end the option, so the value is wrapped in double quotes and its own
        // quote is doubled.
        QVERIFY(text.contains(QStringLiteral("Password=\"a;Data Source=evil\"\"x\";")));
        const auto options = ConnectionOptions::parse(text);
        // Read without the quotes, the password's own Data Source=evil would count as a second
        // option.
        QCOMPARE(options.dataSource, QStringLiteral("10.0.0.5"));
        QCOMPARE(options.password, QStringLiteral("a;Data Source=evil\"x"));
        QCOMPARE(options.applicationName, QStringLiteral("B2B"));
    }

    void parsingGivesBackThePieces()
    {
        const auto options = ConnectionOptions::parse(
            ConnectionTexts::orderDatabase("sa", "B2B", "SRV\\INST", 1499, "p=w", "PLS01.t1.v1.0.0.1"));
        QCOMPARE(options.userId, QStringLiteral("sa"));
        QCOMPARE(options.initialCatalog, QStringLiteral("B2B"));
        // The text holds one Data Source, SRV\INST,1499; host() and port() split it at the comma.
        QCOMPARE(options.host(), QStringLiteral("SRV\\INST"));
        QCOMPARE(options.port(), 1499);
        QCOMPARE(options.password, QStringLiteral("p=w"));
        QCOMPARE(options.applicationName, QStringLiteral("PLS01.t1.v1.0.0.1"));
    }

    void odbcTextQuotesValuesThatWouldSplitIt()
    {
        ConnectionOptions options = ConnectionOptions::parse(
            ConnectionTexts::orderDatabase("sa", "B2B", "db.local", 1433, "x", "C.t1.v1"));
        options.password = QStringLiteral("a;b}c");
        const QString text = OdbcConnectionText::build(options, QStringLiteral("FreeTDS"));
        QVERIFY(text.startsWith(QStringLiteral("DRIVER={FreeTDS};")));
        // ODBC quotes with braces, and only a closing brace inside the value is doubled: a;b}c
        // becomes {a;b}}c}.
        QVERIFY(text.contains(QStringLiteral("PWD={a;b}}c}")));
        QVERIFY(text.contains(QStringLiteral("DATABASE=B2B")));
        QVERIFY(text.contains(QStringLiteral("APP=C.t1.v1")));
        QVERIFY(text.contains(QStringLiteral("SERVER=db.local;PORT=1433")));
    }
};

QTEST_GUILESS_MAIN(ConnectionTextsTest)
#include "tst_connectiontexts.moc"
