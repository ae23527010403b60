/*
 * Turns the bytes of a signed control file into an UpdateControlFile, or refuses them with an
 * UpdateError. parse splits off the signature line and verifies the text before it, and only then
 * interprets the lines one by one through readLine and parseFileLine. A malformed line rejects the
 * whole file, so callers do not receive a partly read result. The name and version checks are free
 * functions that can be used without a control file.
 */
#include "platform/UpdateControlFile.h"
#include <QRegularExpression>
#include <QVersionNumber>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <memory>

namespace kv::platform {

namespace {

const QByteArray kHeader = "Kaveltra-Update: 1";
const QByteArray kSignatureKey = "Signature: ";

[[noreturn]] void refuse(const QString& text) { throw UpdateError(UpdateError::Kind::Refused, text); }

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyDeleter> readPublicKey(const QByteArray& pem)
{
    // The BIO reads straight from the caller's bytes without copying them, which is enough because
    // the key is parsed before this function returns.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    if (!bio)
        return nullptr;
    // Text that is not a PEM public key gives null, which verifySignature reports as false.
    return std::unique_ptr<EVP_PKEY, KeyDeleter>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

// Ed25519 signs the message itself; other key kinds sign its SHA-256 digest.
const EVP_MD* digestFor(EVP_PKEY* key)
{
    // A null digest is how OpenSSL is told that the algorithm does its own hashing; Ed448 is
    // handled like Ed25519.
    return EVP_PKEY_get_id(key) == EVP_PKEY_ED25519 || EVP_PKEY_get_id(key) == EVP_PKEY_ED448 ? nullptr
                                                                                              : EVP_sha256();
}

UpdateFile parseFileLine(const QString& value)
{
    // Digest, size and name are parted by single spaces, and the name may contain spaces itself.
    // 64 hexadecimal digits make the 32 digest bytes, and at most 15 digits keep the size well
    // within 64 bits.
    static const QRegularExpression pattern(QStringLiteral("^([0-9a-fA-F]{64}) ([0-9]{1,15}) (.+)$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch())
        refuse(QStringLiteral("dosya satırı okunamadı: %1").arg(value));
    UpdateFile file;
    file.sha256 = QByteArray::fromHex(match.captured(1).toLatin1());
    file.size = match.captured(2).toLongLong();
    file.name = match.captured(3);
    if (!isConfinedFileName(file.name))
        refuse(QStringLiteral("program klasörü dışında dosya adı: %1").arg(file.name));
    return file;
}

void readLine(UpdateControlFile& control, QStringList& news, const QString& line)
{
    // The first ": " divides the line, so a value may contain further ones. The key must not be
    // empty.
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (colon <= 0)
        refuse(QStringLiteral("satır okunamadı: %1").arg(line));
    const QString key = line.left(colon);
    const QString value = line.mid(colon + 2);
    if (key == QStringLiteral("Version")) {
        qsizetype end = 0;
        // fromString stops at the first character that does not fit. For "1.2 beta" it stops at 3
        // of 8 characters, so the line is refused.
        if (QVersionNumber::fromString(value, &end).isNull() || end != value.size())
            refuse(QStringLiteral("sürüm okunamadı: %1").arg(value));
        control.version = value;
    } else if (key == QStringLiteral("Date")) {
        control.date = QDateTime::fromString(value, QStringLiteral("dd/MM/yyyy HH:mm"));
        if (!control.date.isValid())
            refuse(QStringLiteral("tarih okunamadı: %1").arg(value));
    } else if (key == QStringLiteral("News")) {
        // Each News line adds one line of text; an empty value gives a blank line.
        news << value;
    } else if (key == QStringLiteral("File")) {
        const UpdateFile file = parseFileLine(value);
        for (const UpdateFile& other : control.files) {
            // Names differing only in letter case would be the same file on a Windows disk, where
            // one entry would overwrite the other.
            if (other.name.compare(file.name, Qt::CaseInsensitive) == 0)
                refuse(QStringLiteral("dosya iki kez listelenmiş: %1").arg(file.name));
        }
        control.files << file;
    }
    // Other keys belong to later formats and are skipped.
}

}  // namespace

bool verifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem)
{
    const auto key = readPublicKey(publicKeyPem);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, digestFor(key.get()), nullptr, key.get()) != 1)
        return false;
    // The one-call form is required for Ed25519, which cannot take the data in pieces. Only 1
    // means a match; 0 is a mismatch and negative values are errors.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                            size_t(data.size()))
        == 1;
}

UpdateControlFile UpdateControlFile::parse(const QByteArray& text, const QByteArray& publicKeyPem)
{
    // The signature line is the last one and signs every byte before it.
    QByteArray body = text.endsWith('\n') ? text.chopped(1) : text;
    // For "H\nV\nSignature: x" the last break is at index 3, so the signature line starts at 4.
    // Without any line break the result is 0, and the text is refused as unsigned.
    const qsizetype lastLine = body.lastIndexOf('\n') + 1;
    if (lastLine == 0 || !body.mid(lastLine).startsWith(kSignatureKey))
        refuse(QStringLiteral("imza satırı yok"));
    const QByteArray signature = QByteArray::fromBase64(body.mid(lastLine + kSignatureKey.size()).trimmed());
    // The signed part keeps the line break before the signature line; a signer must include that
    // byte.
    body.truncate(lastLine);
    if (signature.isEmpty() || !verifySignature(body, signature, publicKeyPem))
        refuse(QStringLiteral("imza doğrulanamadı"));

    const QStringList lines = QString::fromUtf8(body).split(u'\n', Qt::SkipEmptyParts);
    // The header must match exactly, so a file with CR LF line ends fails here on the remaining
    // CR.
    if (lines.isEmpty() || lines.first().toUtf8() != kHeader)
        refuse(QStringLiteral("kontrol dosyasının biçimi tanınmadı"));
    UpdateControlFile control;
    QStringList news;
    for (qsizetype i = 1; i < lines.size(); ++i)
        readLine(control, news, lines[i]);
    // Version and date are required; News and File lines may be absent.
    if (control.version.isEmpty() || !control.date.isValid())
        refuse(QStringLiteral("sürüm veya tarih eksik"));
    control.news = news.join(u'\n');
    return control;
}

bool isConfinedFileName(const QString& name)
{
    // The backslash and colon are refused on every platform, so a name such as "C:a" gets the same
    // answer everywhere.
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    for (const QString& part : name.split(u'/')) {
        // "lib/a.dll" passes. "lib//a.dll" and "lib/" fail through an empty part, and
        // "lib/../a.dll" through the "..".
        if (part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral(".."))
            return false;
    }
    return true;
}

bool isNewerVersion(const QString& offered, const QString& running)
{
    const QVersionNumber offeredNumber = QVersionNumber::fromString(offered.trimmed());
    if (offeredNumber.isNull())
        return false;
    return QVersionNumber::compare(offeredNumber.normalized(), QVersionNumber::fromString(running.trimmed()).normalized()) > 0;
}

}  // namespace kv::platform
