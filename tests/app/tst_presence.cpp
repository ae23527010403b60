/*
 * Checks what the client's data module sends to the presence service, with a local TCP server in
 * the service's place. Each test fills in the user and host properties by hand instead of logging
 * in, points the module at a port, and calls the connect and timer methods directly, so nothing
 * waits for a real timer interval. The results arrive through the event loop, hence the timed
 * waits.
 */
#include "app/TDataListeModul.h"
#include "core/ProgramVersion.h"
#include "support/ClientFixture.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;

namespace {

// A presence peer that records the lines it receives.
class LineRecorder : public QObject {
public:
    LineRecorder()
    {
        // No port is given, so the system picks a free one; tests read it back with serverPort().
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // drained.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // An incomplete line stays in the socket's buffer until its end arrives, so a
                    // message split over two reads is still recorded as one line.
                    while (socket->canReadLine())
                        lines << QString::fromUtf8(socket->readLine()).trimmed();
                });
            }
        });
    }
    QTcpServer server;
    QStringList lines;
    int connections = 0;
};

}  // namespace

class PresenceTest : public QObject {
    Q_OBJECT
private slots:
    void announcesIdentityThenKeepsAlive()
    {
        LineRecorder peer;
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        client.context.properties->QORHost = false;
        client.context.user->CariKodu = "120.01.001";
        client.context.user->Plasiyermi = "H";
        client.context.user->TerninalNo = 2;
        client.data.setPresencePort(peer.server.serverPort());
        client.data.AppUserKontrol();
        client.data.tmrKontrolTimer();
        QVERIFY(QTest::qWaitFor([&] { return peer.lines.size() == 2; }, 5000));
        // The identity is code, terminal and version joined with dots: customer 120.01.001 on
        // terminal 2 gives "120.01.001.t2.v" and the program version. The tick that follows adds
        // "PNG".
        QCOMPARE(peer.lines, (QStringList{"120.01.001.t2.v" + ProgramVersion(), "PNG"}));
        QVERIFY(client.data.tmrKontrol().isActive());
    }

    void representativeAnnouncesOwnCode()
    {
        LineRecorder peer;
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        client.context.properties->QORHost = false;
        // With "E" the representative's own code goes out even though a customer code is set:
        // "PLS01.t1.v" and the version.
        client.context.user->Plasiyermi = "E";
        client.context.user->PlasiyerKodu = "PLS01";
        client.context.user->CariKodu = "120.01.001";
        client.context.user->TerninalNo = 1;
        client.data.setPresencePort(peer.server.serverPort());
        client.data.AppUserKontrol();
        QVERIFY(QTest::qWaitFor([&] { return !peer.lines.isEmpty(); }, 5000));
        QCOMPARE(peer.lines.first(), "PLS01.t1.v" + ProgramVersion());
    }

    void serviceDownIsSilentAndALaterTickReconnects()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        client.context.properties->QORHost = false;
        quint16 port;
        {
            // The probe obtains a free port from the system and gives it up at the end of the
            // block, so nothing listens there when the client tries to connect.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            port = probe.serverPort();
        }
        client.data.setPresencePort(port);
        client.data.tmrKontrolTimer();
        QVERIFY(!client.data.presenceConnected());
        QVERIFY(fixture.dialogs.messages().isEmpty());

        LineRecorder peer;
        client.data.setPresencePort(peer.server.serverPort());
        // The same timer method that failed quietly before now finds a listener, and both connects
        // and sends.
        client.data.tmrKontrolTimer();
        QVERIFY(QTest::qWaitFor([&] { return peer.connections == 1 && !peer.lines.isEmpty(); }, 5000));
    }

    void hostedDatabaseNeverConnects()
    {
        LineRecorder peer;
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        client.context.properties->QORHost = true;
        client.data.setPresencePort(peer.server.serverPort());
        client.data.AppUserKontrol();
        // Gives an unwanted connection time to show up. Connections are counted instead of lines,
        // so even a silent one would fail the test.
        QTest::qWait(100);
        QCOMPARE(peer.connections, 0);
    }
};

QTEST_MAIN(PresenceTest)
#include "tst_presence.moc"
