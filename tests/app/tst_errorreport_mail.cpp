/*
 * Checks that error reports arrive by mail, using a Python child process as SMTP server; it
 * demands a login and prints each accepted mail as one JSON line. The tests send through TMailSend
 * directly or by clicking the send button of a TfrmHata, then compare the parsed JSON with what
 * was put in. A test that starts a server checks its port first, because 0 means the script never
 * reported one. Failures are provoked with a wrong password, an empty host or a port that was just
 * released.
 */
#include "core/Clock.h"
#include "app/KaveltraApplication.h"
#include "app/TfrmHata.h"
#include "platform/MailSender.h"
#include "support/ClientFixture.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

using namespace kv;
using kv::platform::TMailSend;
using kv::test::ClientFixture;

namespace {

// An aiosmtpd server that requires a login and prints every mail it accepts as one JSON
// line, read back by Python's own e-mail parser.
const char* const kServerScript = R"(
import asyncio, json, sys, warnings
from email import message_from_bytes, policy
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

USER, PASSWORD = sys.argv[1].encode(), sys.argv[2].encode()
warnings.simplefilter("ignore")  # plain-text AUTH is what the test wants

def authenticate(server, session, envelope, mechanism, data):
    ok = isinstance(data, LoginPassword) and data.login == USER and data.password == PASSWORD
    return AuthResult(success=ok, handled=False, auth_data=data)

class Recorder:
    async def handle_DATA(self, server, session, envelope):
        mail = message_from_bytes(envelope.original_content, policy=policy.default)
        date = getattr(mail["Date"], "datetime", None)
        print(json.dumps({
            "login": session.auth_data.login.decode() if session.authenticated else "",
            "mailFrom": envelope.mail_from,
            "rcptTos": envelope.rcpt_tos,
            "from": str(mail["From"]),
            "to": str(mail["To"]),
            "subject": str(mail["Subject"]),
            "date": date.timestamp() if date else 0,
            "contentType": mail.get_content_type(),
            "charset": mail.get_content_charset(),
            "transferEncoding": str(mail["Content-Transfer-Encoding"]),
            "defects": [type(d).__name__ for d in mail.defects],
            "body": mail.get_content(),
        }), flush=True)
        return "250 OK"

async def main():
    server = await asyncio.get_running_loop().create_server(
        lambda: SMTP(Recorder(), authenticator=authenticate, auth_required=True, auth_require_tls=False),
        "127.0.0.1", 0)
    print("LISTENING", server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()

asyncio.run(main())
)";

// Used both as the login name and as the expected sender address, so it has to look like a mail
// address.
const QString kUser = QStringLiteral("hata@kaveltra.test");
// The letters outside ASCII matter: the script compares UTF-8 bytes, so the login succeeds only if
// the client sends the password in that encoding.
const QString kPassword = QStringLiteral("Gizli-Şifre1");

class SmtpServer {
public:
    // Blocks until the script has reported its port. When Python is missing, fails to start or
    // stays silent, m_port keeps its 0 and the caller has to notice.
    SmtpServer()
    {
        // Looks only in the two system folders and not in PATH, so the aiosmtpd module must be
        // installed for that interpreter.
        const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin", "/bin"});
        m_process.start(python, {"-c", QString::fromUtf8(kServerScript), kUser, kPassword});
        if (!m_process.waitForStarted(10000))
            return;
        // The script binds port 0, lets the system choose and prints the result: "LISTENING 40123"
        // splits into the word and the number. value() gives an empty array for a missing part, so
        // silence ends in the warning.
        const QList<QByteArray> listening = nextLine(10000).trimmed().split(' ');
        if (listening.value(0) == "LISTENING")
            m_port = listening.value(1).toInt();
        else
            qWarning("SMTP test server did not start: %s", m_process.readAllStandardError().constData());
    }

    ~SmtpServer()
    {
        // The script serves forever and would not end by itself. Waiting after the kill keeps
        // QProcess from being destroyed while its child still runs.
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    int port() const { return m_port; }

    // The next mail the server accepted; empty when none arrives in time.
    QJsonObject nextMail(int timeoutMs = 10000)
    {
        return QJsonDocument::fromJson(nextLine(timeoutMs)).object();
    }

private:
    QByteArray nextLine(int timeoutMs)
    {
        // One deadline covers the whole call, however many partial reads it takes.
        QDeadlineTimer deadline(timeoutMs);
        // A read may deliver just part of a line, so the loop goes on until a newline is there.
        // The state check ends the wait early if Python has exited.
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
            m_process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        return m_process.canReadLine() ? m_process.readLine() : QByteArray();
    }

    QProcess m_process;
    int m_port = 0;
};

// A local port on which nothing listens.
int closedPort()
{
    // Listening without a port number makes the system pick a free one. After close() the number
    // refers to no listener, so a connection to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// Brings both sides of a body comparison to "\n", since mail lines travel with "\r\n".
QString plainLines(const QString& text)
{
    return QString(text).replace("\r\n", "\n");
}

QStringList texts(const QJsonValue& array)
{
    QStringList result;
    for (const QJsonValue& value : array.toArray())
        result << value.toString();
    return result;
}

}  // namespace

class ErrorReportMailTest : public QObject {
    Q_OBJECT
private slots:
    void mailArrivesAsIso88599Html()
    {
        SmtpServer server;
        QVERIFY(server.port() > 0);
        // Each line strains another part of the encoding: Turkish letters need ISO-8859-9, "=" is
        // the escape sign of quoted-printable, a leading dot collides with SMTP's end mark, and a
        // trailing space must be encoded to survive. The last line has 131 characters, beyond the
        // 76 that quoted-printable allows, so it must be folded and joined again.
        const QStringList lines = {
            "<html>",
            "Türkçe: ĞÜŞİÖÇ ğüşıöç = eşittir",
            ".satır noktayla başlar ",
            QString(120, u'x') + " uzun satır",
        };
        // The password comes before the user name; both are strings, so swapping them would still
        // compile.
        TMailSend mail("127.0.0.1", "Velmora B2B - Kaveltra", kPassword, kUser, server.port());
        const qint64 before = kv::Clock::now().toSecsSinceEpoch();
        QVERIFY(mail.SendMesaj({"destek@qor.test", "yedek@qor.test"}, "Hata Kaydı", lines));

        const QJsonObject received = server.nextMail();
        QCOMPARE(received["login"].toString(), kUser);
        QCOMPARE(received["mailFrom"].toString(), kUser);
        // These are the envelope recipients, which decide on delivery; the To header is separate
        // text and is checked on its own below.
        QCOMPARE(texts(received["rcptTos"]), (QStringList{"destek@qor.test", "yedek@qor.test"}));
        QCOMPARE(received["from"].toString(), "Velmora B2B - Kaveltra <" + kUser + ">");
        QCOMPARE(received["to"].toString(), QStringLiteral("destek@qor.test, yedek@qor.test"));
        QCOMPARE(received["subject"].toString(), QStringLiteral("Hata Kaydı"));
        QCOMPARE(received["contentType"].toString(), QStringLiteral("text/html"));
        QCOMPARE(received["charset"].toString(), QStringLiteral("iso-8859-9"));
        QCOMPARE(received["transferEncoding"].toString(), QStringLiteral("quoted-printable"));
        QVERIFY(texts(received["defects"]).isEmpty());
        // The script reports 0 for a missing or unreadable date, which lies far outside the two
        // minutes allowed here.
        QVERIFY(std::abs(received["date"].toDouble() - before) < 120);
        // The last line is terminated too, hence the extra newline after the join.
        QCOMPARE(plainLines(received["body"].toString()), lines.join('\n') + '\n');
    }

    // Each row breaks one thing and leaves the rest valid, so the failure can be traced to it.
    // serverPort chooses between the running server and a closed port.
    void failuresGiveFalse_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("serverPort");
        QTest::newRow("wrong password") << "127.0.0.1" << "yanlış" << true;
        QTest::newRow("connection refused") << "127.0.0.1" << kPassword << false;
        QTest::newRow("no host") << "" << kPassword << true;
    }

    void failuresGiveFalse()
    {
        QFETCH(QString, host);
        QFETCH(QString, password);
        QFETCH(bool, serverPort);
        SmtpServer server;
        QVERIFY(server.port() > 0);
        TMailSend mail(host, "Kaveltra", password, kUser, serverPort ? server.port() : closedPort());
        QVERIFY(!mail.SendMesaj({"destek@qor.test"}, "Hata Kaydı", {"<html>"}));
        // Nothing should come, so the full time is spent; 300 ms keeps each row short.
        QVERIFY(server.nextMail(300).isEmpty());
    }

    void hataGonderMailsTheReportToSupport()
    {
        SmtpServer server;
        QVERIFY(server.port() > 0);
        ClientFixture fixture;
        fixture.installation.mailHost = "127.0.0.1";
        fixture.installation.mailUser = kUser;
        fixture.installation.mailPassword = kPassword;
        fixture.installation.supportMailAddress = "destek@qor.test";
        ClientWindows& client = fixture.start();
        // The installation settings filled in here hold no port, so the server's port goes in
        // through the constructor.
        TfrmHata window(client.context, &client.shell, server.port());
        window.fCaption = "Velmora B2B";
        window.fClassName = "std::runtime_error";
        window.fHata = TfrmHata::Heading + "<script>alert(1)</script>";
        window.show();
        // Taken before the click, while the window still holds the report about to be sent.
        const QStringList report = window.report().lines();
        window.findChild<QPushButton*>("btnPOSTA")->click();

        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{"Hata başarıyla gönderildi"});
        QCOMPARE(fixture.dialogs.messages().first().kind, MessageKind::Positive);
        QVERIFY(!window.isVisible());
        const QJsonObject received = server.nextMail();
        QCOMPARE(received["login"].toString(), kUser);
        QCOMPARE(texts(received["rcptTos"]), QStringList{"destek@qor.test"});
        QCOMPARE(received["from"].toString(), "Velmora B2B - Kaveltra <" + kUser + ">");
        QCOMPARE(received["subject"].toString(), QStringLiteral("Hata Kaydı"));
        QCOMPARE(received["contentType"].toString(), QStringLiteral("text/html"));
        QCOMPARE(received["charset"].toString(), QStringLiteral("iso-8859-9"));
        // The report needs normalizing as well, because a single entry of lines() can contain
        // "\r\n" of its own.
        QCOMPARE(plainLines(received["body"].toString()), plainLines(report.join('\n') + '\n'));
        // The error text carried a script tag; in an HTML mail it must arrive escaped, as text.
        QVERIFY(!received["body"].toString().contains("<script>"));
    }

    void hataGonderThatFailsKeepsTheWindow()
    {
        ClientFixture fixture;
        fixture.installation.mailHost = "127.0.0.1";
        fixture.installation.mailUser = kUser;
        fixture.installation.supportMailAddress = "destek@qor.test";
        ClientWindows& client = fixture.start();
        // No server runs in this test; the closed port is what makes sending fail.
        TfrmHata window(client.context, &client.shell, closedPort());
        window.show();
        window.findChild<QPushButton*>("btnPOSTA")->click();
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{"Hata gönderilemedi"});
        QCOMPARE(fixture.dialogs.messages().first().kind, MessageKind::Caution);
        // After a failure the window stays, so the report can still be sent again or saved.
        QVERIFY(window.isVisible());
    }
};

int main(int argc, char** argv)
{
    kv::KaveltraApplication application(argc, argv);
    ErrorReportMailTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorreport_mail.moc"
