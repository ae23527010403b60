#pragma once
#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QUrl>

namespace kv::test {

// An HTTPS server on 127.0.0.1 for update tests, with a certificate made for this run: it
// serves the files of its folder (404 for others), or, when silent, accepts connections and
// never answers.
class LocalUpdateServer : public QObject {
    Q_OBJECT
public:
    LocalUpdateServer();

    QString folder() const { return m_files.path(); }
    // Writes a file served under this path (below the folder).
    void put(const QString& path, const QByteArray& content);
    QUrl url(const QString& path = QString()) const;
    QSslCertificate certificate() const { return m_certificate; }
    void setSilent(bool silent) { m_silent = silent; }
    int requestCount() const { return m_requests; }

private:
    void answer(QSslSocket* socket);

    QTemporaryDir m_files;
    QSslServer m_server;
    QSslCertificate m_certificate;
    bool m_silent = false;
    int m_requests = 0;
};

// A signing key pair made for one test run, and the release helper script that signs.
class UpdateSigner {
public:
    UpdateSigner();
    QByteArray publicKeyPem() const { return m_publicKey; }
    QString privateKeyFile() const { return m_folder.filePath(QStringLiteral("update-key.pem")); }
    // The control file of a release folder, built and signed by scripts/make-update.sh.
    QByteArray controlFile(const QString& releaseFolder, const QString& version, const QString& news) const;
    // Signs a control file body with the key (the signature line appended).
    QByteArray sign(const QByteArray& body) const;

private:
    QTemporaryDir m_folder;
    QByteArray m_publicKey;
};

// Runs a program to its end; its standard output, or a failed test assertion message.
QByteArray runTool(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray());

}  // namespace kv::test
