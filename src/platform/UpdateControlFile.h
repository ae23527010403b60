#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <stdexcept>

namespace kv::platform {

// A program update that cannot go on; the text says why (for the update log).
class UpdateError : public std::runtime_error {
public:
    enum class Kind {
        Unreachable,  // no connection to the update server, or no answer in time
        NotFound,     // the server holds no control file
        Refused,      // a control file or a file that fails its checks
        Install,      // the program folder could not be changed
        Cancelled,
    };
    UpdateError(Kind kind, const QString& text) : std::runtime_error(text.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// One file of a version: its name relative to the program folder ("/" between folders),
// its size in bytes and its SHA-256 digest (32 bytes).
struct UpdateFile {
    QString name;
    qint64 size = 0;
    QByteArray sha256;
};

// The control file of the update server (docs/UPDATE.md): the version it offers, its date,
// the "Neler Yeni" text and its files, signed as a whole with the maker's key.
struct UpdateControlFile {
    QString version;
    QDateTime date;
    QString news;
    QList<UpdateFile> files;

    // Reads a control file and checks its signature against the PEM public key. Throws
    // UpdateError (Refused) for a bad signature, a malformed line or an unsafe file name.
    static UpdateControlFile parse(const QByteArray& text, const QByteArray& publicKeyPem);
};

// True when the name stays inside the folder it is relative to: not empty, not absolute, no
// drive, no backslash, no "." or ".." component, no empty component, no control character.
bool isConfinedFileName(const QString& name);

// Dotted versions compared part by part as numbers ("1.2" is "1.2.0.0"). A text that is not
// a version is never newer.
bool isNewerVersion(const QString& offered, const QString& running);

// Whether the signature (raw bytes) of the data verifies with the PEM public key (Ed25519,
// or any key kind OpenSSL verifies with SHA-256).
bool verifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem);

}  // namespace kv::platform
