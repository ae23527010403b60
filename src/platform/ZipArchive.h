#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kv::platform {

// A zip archive read whole from memory (the container of XLSX files): stored and deflated
// members (zlib), each checked against its CRC-32. Members and the whole unpacked content are
// limited in size, so a crafted archive cannot fill the memory. Every fault throws ZipError.
class ZipArchive {
public:
    static constexpr qint64 MaxMemberSize = 64 * 1024 * 1024;
    static constexpr qint64 MaxUnpackedSize = 256 * 1024 * 1024;

    // Reads the directory; throws ZipError when the bytes are no zip archive.
    explicit ZipArchive(QByteArray bytes);

    QStringList names() const;
    bool contains(const QString& name) const;
    // The unpacked content of a member; throws ZipError when it is missing or damaged.
    QByteArray read(const QString& name);

    // True when the bytes begin like a zip archive.
    static bool looksLikeZip(const QByteArray& bytes);

private:
    struct Member {
        quint16 method = 0;
        quint32 crc = 0;
        quint32 packedSize = 0;
        quint32 size = 0;
        quint32 localHeader = 0;
    };
    QByteArray m_bytes;
    QHash<QString, Member> m_members;
    qint64 m_unpacked = 0;

    void readDirectory();
    QByteArray packedData(const Member& member) const;
};

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A member, or the archive's unpacked content, beyond the size limits.
class ZipTooLarge : public ZipError {
public:
    using ZipError::ZipError;
};

}  // namespace kv::platform
