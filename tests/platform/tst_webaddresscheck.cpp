/*
 * Tests the reachability check against small servers on the local machine, so no outside network
 * is needed. StatusServer turns the path of a request into the status of its reply, which lets a
 * data row choose the answer through the address alone, and it keeps the request for a test that
 * looks at the headers. Other tests use a port nobody listens on and a server that stays silent.
 */
#include <QtTest>

#include <QTcpServer>
#include <QTcpSocket>

#include "platform/WebAddressCheck.h"

using kv::platform::WebAddressCheck;

namespace {

// Answers every request with the status named by its path ("/302" -> 302) and keeps the
// request lines it received.
class StatusServer : public QObject {
public:
    StatusServer()
    {
        // No port is named, so the system picks a free one; base() reads it back and leaves out
        // the scheme.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
        });
    }

    QString base() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    const QByteArray& lastRequest() const { return m_lastRequest; }

private:
    QTcpServer m_server;
    QByteArray m_pending;
    QByteArray m_lastRequest;

    void answer(QTcpSocket& socket)
    {
        // A request may come in pieces, so bytes are gathered until the blank line that ends the
        // headers. The buffer is shared by all sockets, which suits tests that send one request at
        // a time.
        m_pending += socket.readAll();
        if (!m_pending.contains("\r\n\r\n"))
            return;
        m_lastRequest = m_pending;
        m_pending.clear();
        // The second word of the request line: "GET /302 HTTP/1.1" gives "/302", and without the
        // slash the status 302.
        const QByteArray path = m_lastRequest.split(' ').value(1);
        const QByteArray status = path.mid(1);
        QByteArray reply = "HTTP/1.1 " + status + " Status\r\nContent-Length: 0\r\nConnection: close\r\n";
        // The redirect leads away from this server, so a 302 counted as reachable has to be judged
        // by its own status and not by the target.
        if (status.startsWith('3'))
            reply += "Location: http://127.0.0.1:1/elsewhere\r\n";
        socket.write(reply + "\r\n");
        // Closes once the written reply has gone out.
        socket.disconnectFromHost();
    }
};

}  // namespace

class TestWebAddressCheck : public QObject {
    Q_OBJECT

private slots:
    void reachableOnlyFor200And302_data();
    void reachableOnlyFor200And302();
    void requestIsFreshAndNamed();
    void schemeIsAddedWhenMissing_data();
    void schemeIsAddedWhenMissing();
    void nothingListeningIsUnreachable();
    void silentServerTimesOut();
};

void TestWebAddressCheck::reachableOnlyFor200And302_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("200") << "/200" << true;
    QTest::newRow("302 redirect") << "/302" << true;
    // A redirect as such is not enough: 302 passes and 301 does not.
    QTest::newRow("301 redirect") << "/301" << false;
    QTest::newRow("404") << "/404" << false;
    QTest::newRow("500") << "/500" << false;
}

void TestWebAddressCheck::reachableOnlyFor200And302()
{
    QFETCH(QString, path);
    QFETCH(bool, reachable);
    StatusServer server;
    QCOMPARE(WebAddressCheck(3000).reachable("http://" + server.base() + path), reachable);
}

void TestWebAddressCheck::requestIsFreshAndNamed()
{
    StatusServer server;
    QVERIFY(WebAddressCheck(3000).reachable(server.base() + "/200"));  // no scheme given
    const QByteArray request = server.lastRequest();
    QVERIFY2(request.startsWith("GET /200 HTTP/1.1\r\n"), request.constData());
    QVERIFY2(request.contains("User-Agent: InetURL:/1.0\r\n"), request.constData());
    QVERIFY2(request.contains("Cache-Control: no-cache\r\n"), request.constData());
}

void TestWebAddressCheck::schemeIsAddedWhenMissing_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare host") << "www.example.com/resim.jpg" << "http://www.example.com/resim.jpg";
    QTest::newRow("http kept") << "http://host/a" << "http://host/a";
    QTest::newRow("https kept") << "https://host/a" << "https://host/a";
    QTest::newRow("upper-case scheme kept") << "HTTP://host/a" << "HTTP://host/a";
    // Only http and https count as a scheme here; any other is treated as part of a bare address.
    QTest::newRow("other scheme gets http") << "ftp://host/a" << "http://ftp://host/a";
}

void TestWebAddressCheck::schemeIsAddedWhenMissing()
{
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(WebAddressCheck::withScheme(address), expected);
}

void TestWebAddressCheck::nothingListeningIsUnreachable()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // Opened only to learn a free port; once closed, a connection to it finds no listener.
    probe.close();
    QVERIFY(!WebAddressCheck(3000).reachable(QStringLiteral("127.0.0.1:%1/200").arg(port)));
    QVERIFY(!WebAddressCheck(3000).reachable(""));
}

void TestWebAddressCheck::silentServerTimesOut()
{
    QTcpServer silent;  // accepts and never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!WebAddressCheck(200).reachable(QStringLiteral("127.0.0.1:%1/200").arg(silent.serverPort())));
    // Far above the 200 ms limit to allow for a slow machine, yet low enough to show that the
    // limit was applied.
    QVERIFY(clock.elapsed() < 3000);
}

QTEST_MAIN(TestWebAddressCheck)
#include "tst_webaddresscheck.moc"
