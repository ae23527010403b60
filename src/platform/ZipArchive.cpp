/*
 * Turns the bytes of a zip archive into its members by name. The constructor finds the end record
 * and fills m_members from the central directory, so a damaged directory is reported before any
 * member is asked for. read() then looks a name up, charges its size to the running total in
 * m_unpacked, cuts out the packed bytes, unpacks them and compares the checksum. Header fields are
 * fetched with word16 and word32, whose bounds check turns a bad offset into a ZipError.
 */
#include "platform/ZipArchive.h"
#include <zlib.h>

namespace kv::platform {

namespace {

constexpr quint32 EndOfDirectorySignature = 0x06054b50;
constexpr quint32 DirectoryEntrySignature = 0x02014b50;
constexpr quint32 LocalHeaderSignature = 0x04034b50;
constexpr int EndOfDirectorySize = 22;
constexpr int DirectoryEntrySize = 46;
constexpr int LocalHeaderSize = 30;
constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;

[[noreturn]] void fail(const char* reason)
{
    throw ZipError(reason);
}

quint16 word16(const QByteArray& bytes, qint64 at)
{
    if (at < 0 || at + 2 > bytes.size())
        fail("zip: truncated");
    // Both bytes go through uchar because char may be signed: 0x80 would otherwise extend its sign
    // over the other byte.
    return quint16(uchar(bytes.at(at)) | (uchar(bytes.at(at + 1)) << 8));
}

quint32 word32(const QByteArray& bytes, qint64 at)
{
    return quint32(word16(bytes, at)) | (quint32(word16(bytes, at + 2)) << 16);
}

QByteArray inflated(const QByteArray& packed, quint32 size)
{
    if (size == 0)
        return {};
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits select raw deflate data, the form zip members have, without zlib's own
    // header and trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        fail("zip: inflate unavailable");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    inflateEnd(&stream);
    // The buffer holds exactly the size the directory gives, so a longer stream cannot end in it
    // and a shorter one leaves written below size; both are refused. inflateEnd has already run,
    // so the throw leaks nothing.
    if (result != Z_STREAM_END || written != size)
        fail("zip: damaged member");
    return out;
}

}  // namespace

ZipArchive::ZipArchive(QByteArray bytes) : m_bytes(std::move(bytes))
{
    readDirectory();
}

bool ZipArchive::looksLikeZip(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArray("PK\x03\x04", 4));
}

// The end record sits within the last 64 KiB (its comment); the directory it points to lists
// every member with its sizes and the place of its local header.
void ZipArchive::readDirectory()
{
    qint64 end = m_bytes.size() - EndOfDirectorySize;
    // With 10 bytes end is -12 and lowest 0: the loop is skipped and the archive refused.
    const qint64 lowest = std::max<qint64>(0, end - 0xFFFF);
    while (end >= lowest && word32(m_bytes, end) != EndOfDirectorySignature)
        --end;
    if (end < lowest)
        fail("zip: no directory");
    const quint16 count = word16(m_bytes, end + 10);
    qint64 at = word32(m_bytes, end + 16);
    for (int i = 0; i < count; ++i) {
        if (word32(m_bytes, at) != DirectoryEntrySignature)
            fail("zip: damaged directory");
        Member member;
        member.method = word16(m_bytes, at + 10);
        member.crc = word32(m_bytes, at + 16);
        member.packedSize = word32(m_bytes, at + 20);
        member.size = word32(m_bytes, at + 24);
        const quint16 nameLength = word16(m_bytes, at + 28);
        const qint64 next = at + DirectoryEntrySize + nameLength + word16(m_bytes, at + 30) + word16(m_bytes, at + 32);
        member.localHeader = word32(m_bytes, at + 42);
        if (at + DirectoryEntrySize + nameLength > m_bytes.size())
            fail("zip: truncated");
        m_members.insert(QString::fromUtf8(m_bytes.mid(at + DirectoryEntrySize, nameLength)), member);
        at = next;
    }
}

QStringList ZipArchive::names() const { return m_members.keys(); }

bool ZipArchive::contains(const QString& name) const { return m_members.contains(name); }

QByteArray ZipArchive::packedData(const Member& member) const
{
    const qint64 at = member.localHeader;
    if (word32(m_bytes, at) != LocalHeaderSignature)
        fail("zip: damaged member header");
    // The local header has its own name and extra lengths, which may differ from the directory's,
    // so the data's start is computed from these.
    const qint64 data = at + LocalHeaderSize + word16(m_bytes, at + 26) + word16(m_bytes, at + 28);
    if (data + qint64(member.packedSize) > m_bytes.size())
        fail("zip: truncated");
    return m_bytes.mid(data, member.packedSize);
}

QByteArray ZipArchive::read(const QString& name)
{
    const auto found = m_members.constFind(name);
    if (found == m_members.cend())
        fail("zip: member missing");
    const Member& member = found.value();
    // Sizes are checked before anything is allocated. Repeated reads count again: four reads of a
    // 64 MiB member reach the 256 MiB limit exactly, and a fifth throws.
    if (member.size > MaxMemberSize || m_unpacked + member.size > MaxUnpackedSize)
        throw ZipTooLarge("zip: member too large");
    m_unpacked += member.size;
    const QByteArray packed = packedData(member);
    QByteArray content;
    if (member.method == Stored && member.packedSize == member.size)
        content = packed;
    else if (member.method == Deflated)
        content = inflated(packed, member.size);
    else
        fail("zip: unsupported compression");
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()));
    if (crc != member.crc)
        fail("zip: checksum mismatch");
    return content;
}

}  // namespace kv::platform
