#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::platform {

// Sends one HTML mail through an SMTP server (libcurl): STARTTLS when the server offers it,
// login with the account's user name and password, the user name as sender address. Texts
// travel as ISO-8859-9: the body quoted-printable, the subject and sender name as encoded
// words. Blocks the caller until the server has answered.
class TMailSend {
public:
    static constexpr int DefaultPort = 587;

    TMailSend(QString host, QString senderName, QString password, QString userName, int port = DefaultPort);
    ~TMailSend();
    TMailSend(const TMailSend&) = delete;
    TMailSend& operator=(const TMailSend&) = delete;

    // True when the server accepted the mail; any failure (connection, login, a refused
    // recipient) gives false.
    bool SendMesaj(const QStringList& recipients, const QString& subject, const QStringList& lines);

private:
    QByteArray message(const QStringList& recipients, const QString& subject, const QStringList& lines) const;
    bool transfer(const QStringList& recipients, const QByteArray& message);

    QString m_host;
    QString m_senderName;
    QByteArray m_password;
    QString m_userName;
    int m_port;
};

}  // namespace kv::platform
