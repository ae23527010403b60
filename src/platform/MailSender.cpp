/*
 * Builds one HTML mail as a text and hands it to an SMTP server through libcurl. SendMesaj checks
 * its input, message() writes the headers and the quoted-printable body, and transfer() sets up a
 * fresh curl handle and runs it to the end. During that run libcurl pulls the text through
 * readUpload, which keeps its position in an Upload on transfer()'s stack. Failures of libcurl
 * come back as false, not as exceptions.
 */
#include "core/Clock.h"
#include "platform/MailSender.h"
#include "core/Windows1254.h"
#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <memory>

namespace kv::platform {

namespace {

// These are long because curl_easy_setopt is variadic and reads numeric options as long; an int
// could be misread there.
constexpr long kConnectTimeoutSeconds = 20;
constexpr long kTransferTimeoutSeconds = 120;
constexpr int kMaxEncodedLine = 76;
// A multiple of 3, so full words carry no base64 padding. With the charset name the word is 2 + 10
// + 3 + 56 + 2 = 73 characters.
constexpr qsizetype kBytesPerEncodedWord = 42;  // 56 base64 letters: the word stays within 75

const QByteArray kCharset = "iso-8859-9";

// The static runs the global setup once per process, at the first mail, and a failed result is
// remembered too.
bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// An RFC 2047 header text: base64 encoded words, folded onto continuation lines.
QByteArray encodedWords(const QString& text)
{
    const QByteArray bytes = Windows1254::fromUnicode(text);
    QByteArrayList words;
    // Cutting by bytes cannot split a character, since the charset has one byte per character. A
    // text of 100 bytes gives words of 42, 42 and 16 bytes; an empty text gives none.
    for (qsizetype start = 0; start < bytes.size(); start += kBytesPerEncodedWord)
        words << "=?" + kCharset + "?B?" + bytes.mid(start, kBytesPerEncodedWord).toBase64() + "?=";
    return words.join("\r\n ");
}

// Encodes one line without its line break: "a=b " becomes "a=3Db=20". A space or tab at the end is
// escaped because mail servers may strip trailing blanks.
QByteArray quotedPrintableLine(const QByteArray& line)
{
    QByteArray encoded;
    int width = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        const bool literal = (byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last);
        const QByteArray token = literal ? QByteArray(1, char(byte))
                                         : "=" + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        // One column stays free for the "=" of the soft break, so 75 characters plus "=" reach the
        // limit of 76. Testing the whole token keeps an escape such as "=3D" from being split.
        if (width + token.size() > kMaxEncodedLine - 1) {
            encoded += "=\r\n";
            width = 0;
        }
        encoded += token;
        width += int(token.size());
    }
    return encoded;
}

// The lines as one quoted-printable text; a line break inside a line becomes CR LF too.
QByteArray quotedPrintableBody(const QStringList& lines)
{
    QString text = lines.join(u'\n');
    // CR LF has to go first; otherwise its CR would become a second line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QByteArray body;
    for (const QByteArray& line : Windows1254::fromUnicode(text).split('\n'))
        body += quotedPrintableLine(line) + "\r\n";
    return body;
}

// Holds a reference, so the message must outlive the transfer.
struct Upload {
    const QByteArray& data;
    qsizetype sent = 0;
};

// Called by libcurl until it returns 0, which marks the end of the mail; that happens once sent
// has reached the size of the data.
size_t readUpload(char* buffer, size_t size, size_t count, void* userData)
{
    auto* upload = static_cast<Upload*>(userData);
    const size_t left = size_t(upload->data.size() - upload->sent);
    const size_t chunk = std::min(left, size * count);
    std::memcpy(buffer, upload->data.constData() + upload->sent, chunk);
    upload->sent += qsizetype(chunk);
    return chunk;
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using CurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

CurlList recipientList(const QStringList& recipients)
{
    curl_slist* list = nullptr;
    for (const QString& recipient : recipients) {
        // On failure curl_slist_append returns null and leaves the old list alone, so the result
        // goes into a second pointer first and the old list can still be freed.
        curl_slist* longer = curl_slist_append(list, ("<" + recipient.toUtf8() + ">").constData());
        if (!longer) {
            curl_slist_free_all(list);
            return CurlList(nullptr, &curl_slist_free_all);
        }
        list = longer;
    }
    return CurlList(list, &curl_slist_free_all);
}

}  // namespace

TMailSend::TMailSend(QString host, QString senderName, QString password, QString userName, int port)
    : m_host(std::move(host)),
      m_senderName(std::move(senderName)),
      m_password(password.toUtf8()),
      m_userName(std::move(userName)),
      m_port(port)
{
}

// The password leaves no copy of its own behind.
TMailSend::~TMailSend()
{
    m_password.fill('\0');
}

bool TMailSend::SendMesaj(const QStringList& recipients, const QString& subject, const QStringList& lines)
{
    // An empty recipient list has to stop here, as recipientList would return null for it just as
    // it does when memory runs out.
    if (m_host.isEmpty() || recipients.isEmpty() || !curlReady())
        return false;
    return transfer(recipients, message(recipients, subject, lines));
}

QByteArray TMailSend::message(const QStringList& recipients, const QString& subject, const QStringList& lines) const
{
    QByteArray headers;
    headers += "Date: " + Clock::now().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    headers += "From: " + encodedWords(m_senderName) + " <" + m_userName.toUtf8() + ">\r\n";
    headers += "To: " + recipients.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    headers += "Subject: " + encodedWords(subject) + "\r\n";
    headers += "MIME-Version: 1.0\r\n";
    headers += "Content-Type: text/html; charset=" + kCharset + "\r\n";
    headers += "Content-Transfer-Encoding: quoted-printable\r\n";
    // The empty line ends the headers; without it the body would be read as further headers.
    return headers + "\r\n" + quotedPrintableBody(lines);
}

bool TMailSend::transfer(const QStringList& recipients, const QByteArray& message)
{
    CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    CurlList recipientsList = recipientList(recipients);
    if (!curl || !recipientsList)
        return false;
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(m_host).arg(m_port).toUtf8();
    const QByteArray sender = "<" + m_userName.toUtf8() + ">";
    const QByteArray user = m_userName.toUtf8();
    // libcurl keeps only pointers to this and to the recipient list, so both must live until
    // curl_easy_perform returns.
    Upload upload{message};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // With an empty user name no login is attempted, and the sender becomes "<>".
    if (!user.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, m_password.constData());
    }
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipientsList.get());
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Limits the whole operation, connecting included, so the caller is blocked for about two
    // minutes at most.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    return curl_easy_perform(handle) == CURLE_OK;
}

}  // namespace kv::platform
