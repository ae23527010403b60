/*
 * Runs a real presence service on a local port over a temporary folder and checks that TB_ONLINE
 * follows what TCP clients do. A client's first valid identity line opens its session, later PNG
 * lines renew the last signal, and the end of the connection removes the row. The tests read the
 * table through a second database handle on the same folder, never through the service. Socket
 * work finishes some time after a send, so the checks on rows and socket states mostly poll with
 * the QTRY macros.
 */
#include "core/Clock.h"
#include "server/engine/Database.h"
#include "server/presence/PresenceService.h"
#include "server/presence/SessionIdentity.h"
#include "support/TempHome.h"
#include <QTcpSocket>
#include <QtTest>

using kv::server::Database;
using kv::server::PresenceService;
using kv::server::SessionIdentity;
using namespace std::chrono_literals;

class TestPresence : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kv::test::TempHome> m_home;
    std::unique_ptr<PresenceService> m_service;
    std::optional<Database> m_db;  // the view of another terminal on the same files

    // Waits up to five seconds for the connection. A failure only logs a warning and still returns
    // the socket, so the test then fails at its own checks.
    std::unique_ptr<QTcpSocket> connectClient()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, m_service->port());
        if (!socket->waitForConnected(5000))
            qWarning() << "not connected:" << socket->errorString();
        return socket;
    }

    // The flush hands over what the system accepts at once; the rest of a large buffer leaves
    // while the event loop runs.
    static void send(QTcpSocket& socket, const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    // Counts afresh on every call, so it can be polled.
    int onlineRows() { return m_db->scalar("SELECT COUNT(*) FROM TB_ONLINE").toInt(); }

    QDateTime lastSignal(const QString& user)
    {
        return m_db->query("SELECT SON_SINYAL FROM TB_ONLINE WHERE KULLANICI = :u", {{"u", user}}).toDateTime("SON_SINYAL");
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no test sees the rows
    // of another.
    void init()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        Database db = Database::openFolder(m_home->path());
        db.execScript("CREATE TABLE IF NOT EXISTS TB_ONLINE(ID INTEGER PRIMARY KEY, KULLANICI TEXT, UTERM INTEGER, "
                      "UVERSIYON TEXT, UIP TEXT, UTIME DATETIME, SON_SINYAL DATETIME)");
        // Written before the service exists, so a count of zero later shows that the service
        // clears old rows at start.
        db.exec("INSERT INTO TB_ONLINE (KULLANICI) VALUES ('left over from the last run')");
        m_db.emplace(Database::openFolder(m_home->path()));
        m_service = std::make_unique<PresenceService>(std::move(db));
        // Port 0 lets the system pick a free port; connectClient asks the service which one it
        // got.
        QVERIFY2(m_service->listen(0, QHostAddress::LocalHost), qPrintable(m_service->errorString()));
    }

    void cleanup()
    {
        // Both database handles go before the owner of the folder they were opened on.
        m_service.reset();
        m_db.reset();
        m_home.reset();
    }

    void identityIsReadFromTheRight_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("version");
        QTest::newRow("customer") << "120.01.001.t3.v2.4.0.17" << true << "120.01.001" << 3 << "2.4.0.17";
        // The last .v and the last .t before it are the separators: the code is A.t1.v2, the
        // terminal 12, the version 1.0.0.5. Reading from the left would give code A and terminal
        // 1.
        QTest::newRow("code with .t and .v") << "A.t1.v2.t12.v1.0.0.5" << true << "A.t1.v2" << 12 << "1.0.0.5";
        QTest::newRow("empty version") << "PLS01.t1.v" << true << "PLS01" << 1 << "";
        QTest::newRow("turkish code") << QString::fromUtf8("ŞİŞLİ.t2.v1.0.0.1") << true << QString::fromUtf8("ŞİŞLİ") << 2 << "1.0.0.1";
        // In the rejected rows the last three values only fill the columns; the test returns
        // before comparing them.
        QTest::newRow("no terminal") << "120.01.v2.4.0.17" << false << "" << 0 << "";
        QTest::newRow("no code") << ".t3.v2.4.0.17" << false << "" << 0 << "";
        QTest::newRow("letters in version") << "X.t3.v2.a" << false << "" << 0 << "";
        QTest::newRow("control character") << "X\x01.t3.v1" << false << "" << 0 << "";
    }

    void identityIsReadFromTheRight()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        const auto identity = SessionIdentity::parse(line);
        QCOMPARE(identity.has_value(), valid);
        if (!identity)
            return;
        QFETCH(QString, user);
        QFETCH(int, terminal);
        QFETCH(QString, version);
        QCOMPARE(identity->userCode, user);
        QCOMPARE(identity->terminal, terminal);
        QCOMPARE(identity->version, version);
    }

    void sessionLivesAsLongAsTheConnection()
    {
        QCOMPARE(onlineRows(), 0);  // cleared at start
        // One second of slack, so a connect time stored without its fraction still passes.
        const QDateTime before = kv::Clock::now().addSecs(-1);
        auto client = connectClient();
        // The leading blank line must not count as an identity, and the carriage return must not
        // end up in the version.
        send(*client, "\r\n120.01.001.t3.v2.4.0.17\r\n");
        QTRY_COMPARE(onlineRows(), 1);
        const kv::db::ResultSet row = m_db->query("SELECT * FROM TB_ONLINE");
        QCOMPARE(row.text("KULLANICI"), QString("120.01.001"));
        QCOMPARE(row.toInt("UTERM"), 3);
        QCOMPARE(row.text("UVERSIYON"), QString("2.4.0.17"));
        QCOMPARE(row.text("UIP"), QString("127.0.0.1"));
        QVERIFY(row.toDateTime("UTIME") >= before);
        QCOMPARE(row.toDateTime("SON_SINYAL"), row.toDateTime("UTIME"));

        const QDateTime connected = lastSignal("120.01.001");
        // Longer than a second, so the new signal differs even if times are kept in whole seconds.
        QTest::qWait(1100);
        send(*client, "PNG\n");
        QTRY_VERIFY(lastSignal("120.01.001") > connected);

        client->disconnectFromHost();
        QTRY_COMPARE(onlineRows(), 0);
    }

    void garbageDoesNotStopTheService()
    {
        auto noisy = connectClient();
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end. The PNG here comes before any identity and must not open a session.
        send(*noisy, QByteArray("\x00\xff\xfe binary\n", 11) + "PNG\nnot an identity\n");
        // The first valid identity holds for the whole connection; the second one neither adds a
        // row nor replaces PLS7.
        send(*noisy, "PLS7.t1.v1.0.0.2\nPLS8.t2.v1.0.0.2\n");
        QTRY_COMPARE(onlineRows(), 1);
        QCOMPARE(m_db->scalar("SELECT KULLANICI FROM TB_ONLINE").toString(), QString("PLS7"));

        auto flooding = connectClient();
        send(*flooding, "FLOOD.t1.v1.0.0.1\n");
        QTRY_COMPARE(onlineRows(), 2);
        // 100 KiB without a line end: the service must close the connection instead of buffering
        // on, and the row goes with it.
        send(*flooding, QByteArray(100 * 1024, 'x'));
        QTRY_COMPARE(flooding->state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(onlineRows(), 1);

        auto abrupt = connectClient();
        send(*abrupt, "ABRUPT.t4.v1.0.0.1\n");
        QTRY_COMPARE(onlineRows(), 2);
        // Drops the connection at once, without the orderly close of disconnectFromHost; the row
        // must go all the same.
        abrupt->abort();
        QTRY_COMPARE(onlineRows(), 1);

        auto later = connectClient();
        send(*later, "LATER.t5.v1.0.0.1\n");
        QTRY_COMPARE(onlineRows(), 2);
    }

    // A flood of keep-alives from one terminal touches its row at most once per interval and
    // keeps no other terminal out; a flood of lines that mean nothing is logged once.
    void floodsAreBounded()
    {
        // The trigger is stored in the database itself, so it also counts the updates made through
        // the service's own handle.
        m_db->execScript("CREATE TABLE KV_DOKUNMA (N INTEGER); INSERT INTO KV_DOKUNMA VALUES (0);"
                         "CREATE TRIGGER KV_DOKUNMA_SAY AFTER UPDATE OF SON_SINYAL ON TB_ONLINE"
                         " BEGIN UPDATE KV_DOKUNMA SET N = N + 1; END;");
        // Static because a message handler is a plain function pointer and its lambda can capture
        // nothing; hence also the reset before use.
        static QAtomicInt ignoredWarnings;
        ignoredWarnings = 0;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg && text.contains("ignored line"))
                ignoredWarnings.ref();
        });
        auto flooding = connectClient();
        send(*flooding, "FLOOD.t1.v1.0.0.1\n");
        QTRY_COMPARE(onlineRows(), 1);
        send(*flooding, QByteArray("PNG\n").repeated(50000) + QByteArray("nonsense\n").repeated(2000));
        auto other = connectClient();
        send(*other, "OTHER.t2.v1.0.0.1\n");
        QTRY_COMPARE(onlineRows(), 2);
        // The flood is about 218,000 bytes, so wait until the socket has passed on all of it
        // before judging the result.
        QTRY_VERIFY(flooding->bytesToWrite() == 0);
        QTRY_VERIFY_WITH_TIMEOUT(ignoredWarnings.loadRelaxed() >= 1, 10000);
        // Leaves time for a second warning to show up, which the check for exactly one would
        // catch.
        QTest::qWait(300);
        qInstallMessageHandler(previous);
        QVERIFY(m_db->scalar("SELECT N FROM KV_DOKUNMA").toInt() <= 1);
        QCOMPARE(ignoredWarnings.loadRelaxed(), 1);
        // Unlike the endless line in garbageDoesNotStopTheService, a flood of short lines does not
        // cost the client its connection.
        QCOMPARE(flooding->state(), QAbstractSocket::ConnectedState);
    }

    void silentClientsAreDropped()
    {
        m_service->setIdleTimeout(300ms);
        auto quiet = connectClient();
        send(*quiet, "QUIET.t1.v1.0.0.1\n");
        auto chatty = connectClient();
        send(*chatty, "CHATTY.t2.v1.0.0.1\n");
        QTRY_COMPARE(onlineRows(), 2);
        // Eight signals 100 ms apart last over 800 ms, more than twice the timeout, while no gap
        // is meant to reach 300 ms. So only the quiet client runs out of time.
        for (int i = 0; i < 8; ++i) {
            QTest::qWait(100);
            send(*chatty, "PNG\n");
        }
        QTRY_COMPARE(quiet->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(m_db->scalar("SELECT group_concat(KULLANICI) FROM TB_ONLINE").toString(), QString("CHATTY"));
    }

    void twoHundredClientsAtOnce()
    {
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < 200; ++i) {
            // Does not use connectClient, which would wait for each connection in turn. The line
            // written here is buffered until the socket connects, so all 200 are under way
            // together.
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, m_service->port());
            // The codes C0 to C199 are distinct while the terminals repeat from 1 to 9: client 0
            // is C0.t1, client 199 is C199.t2.
            socket->write(QStringLiteral("C%1.t%2.v1.0.0.1\n").arg(i).arg(i % 9 + 1).toUtf8());
            clients.push_back(std::move(socket));
        }
        QTRY_COMPARE_WITH_TIMEOUT(onlineRows(), 200, 30000);
        QCOMPARE(m_db->scalar("SELECT COUNT(DISTINCT KULLANICI) FROM TB_ONLINE").toInt(), 200);
        // Destroying the sockets closes all connections at once, and every row must go.
        clients.clear();
        QTRY_COMPARE_WITH_TIMEOUT(onlineRows(), 0, 30000);
    }
};

QTEST_GUILESS_MAIN(TestPresence)
#include "tst_presence.moc"
