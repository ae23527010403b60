/*
 * Runs an HTTPS server inside the test process and signs update control files, leaving key and
 * certificate work to the openssl command line tool. Each connection gets at most one response:
 * its first request line picks a file below the temporary folder, then the socket is closed. The
 * answers are sent from signal handlers, so the event loop of the server's thread must run while a
 * client waits. The signer keeps its private key in its own temporary folder, so the key file
 * lives as long as the signer.
 */
#include "support/LocalUpdateServer.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>
#include <stdexcept>

namespace kv::test {

// Throws unless the program ends normally with exit code 0 within 30 seconds; the message holds
// the command line and the program's standard error.
QByteArray runTool(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Gives the program its end of input; one that reads to the end would otherwise wait until the
    // timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + u' ' + arguments.join(u' ') + QStringLiteral(": ")
                                  + QString::fromUtf8(process.readAllStandardError())).toStdString());
    return process.readAllStandardOutput();
}

namespace {
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}
}  // namespace

LocalUpdateServer::LocalUpdateServer()
{
    // The PEM files are needed only until they are loaded below; the folder goes when the
    // constructor returns.
    QTemporaryDir tls;
    const QString key = tls.filePath(QStringLiteral("key.pem"));
    const QString certificate = tls.filePath(QStringLiteral("cert.pem"));
    // url() names the host by IP address, so a client's host check needs the IP entry among the
    // alternative names.
    runTool(QStringLiteral("openssl"),
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
             "-out", certificate, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
             "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    m_certificate = QSslCertificate(readFile(certificate), QSsl::Pem);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_certificate);
    configuration.setPrivateKey(QSslKey(readFile(key), QSsl::Ec, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal can stand for several waiting connections, so the queue is drained until it
        // returns null.
        while (auto* socket = static_cast<QSslSocket*>(m_server.nextPendingConnection())) {
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes that arrived before readyRead was connected may bring no further signal.
            if (socket->bytesAvailable() > 0)
                answer(socket);
        }
    });
    // Without a port argument the system picks a free one, which url() reads back.
    if (!m_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the test update server cannot listen");
}

void LocalUpdateServer::put(const QString& path, const QByteArray& content)
{
    const QString target = QDir(m_files.path()).filePath(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + target.toStdString());
}

QUrl LocalUpdateServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path));
}

void LocalUpdateServer::answer(QSslSocket* socket)
{
    // A request can arrive in pieces: nothing happens before the first line is whole, and the
    // property stops later header data from being answered again.
    if (!socket->canReadLine() || !socket->property("answered").isNull())
        return;
    const QList<QByteArray> request = socket->readLine().trimmed().split(' ');
    socket->setProperty("answered", true);
    // Counted before the silent check, so requests left without an answer count too.
    ++m_requests;
    if (m_silent)
        return;
    // "GET /a/b.txt HTTP/1.1" splits into three parts; the second, decoded and without its leading
    // slash, gives "a/b.txt".
    const QString path = request.size() >= 2 ? QUrl::fromPercentEncoding(request[1]).mid(1) : QString();
    QFile file(QDir(m_files.path()).filePath(path));
    const bool found = !path.contains(QStringLiteral("..")) && file.open(QIODevice::ReadOnly);
    const QByteArray body = found ? file.readAll() : QByteArray("not found");
    socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Length: ")
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the written bytes have gone out.
    socket->disconnectFromHost();
}

UpdateSigner::UpdateSigner()
{
    runTool(QStringLiteral("openssl"), {"genpkey", "-algorithm", "ed25519", "-out", privateKeyFile()});
    m_publicKey = runTool(QStringLiteral("openssl"), {"pkey", "-in", privateKeyFile(), "-pubout"});
}

QByteArray UpdateSigner::controlFile(const QString& releaseFolder, const QString& version, const QString& news) const
{
    const QString newsFile = m_folder.filePath(QStringLiteral("news.txt"));
    QFile file(newsFile);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(news.toUtf8());
    file.close();
    return runTool(QStringLiteral(KV_SOURCE_DIR "/scripts/make-update.sh"),
                   {releaseFolder, version, newsFile, privateKeyFile()});
}

// The signature covers exactly the body's bytes, so the body must bring its own final newline for
// the signature to start a new line.
QByteArray UpdateSigner::sign(const QByteArray& body) const
{
    const QString bodyFile = m_folder.filePath(QStringLiteral("body"));
    QFile file(bodyFile);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(body);
    file.close();
    const QByteArray signature = runTool(QStringLiteral("openssl"),
                                         {"pkeyutl", "-sign", "-inkey", privateKeyFile(), "-rawin", "-in", bodyFile});
    return body + "Signature: " + signature.toBase64() + "\n";
}

}  // namespace kv::test
