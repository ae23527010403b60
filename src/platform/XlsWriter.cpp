/*
 * Builds an Excel 97-2003 workbook in memory and writes it out in one go. The write methods check
 * a cell's place and keep it in ordered maps, while texts and formats are stored once and referred
 * to by index. save() has workbookStream() turn these into BIFF records and compoundFile() wrap
 * the records in the sectors of an OLE file. The indexes are positions of records in the stream,
 * so the order in which workbookStream() writes fonts, formats and XF records must match the
 * constants and lists they came from.
 */
#include "platform/XlsWriter.h"
#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kv::platform {

namespace {

// Little-endian values appended to a byte array, as BIFF and the compound file keep them.
class Bytes {
public:
    QByteArray data;

    Bytes& u8(quint8 value)
    {
        data.append(char(value));
        return *this;
    }
    Bytes& u16(quint16 value) { return u8(quint8(value)).u8(quint8(value >> 8)); }
    Bytes& u32(quint32 value) { return u16(quint16(value)).u16(quint16(value >> 16)); }
    Bytes& f64(double value)
    {
        // The bit pattern is copied as it stands and goes out low half first, so the number keeps
        // its full precision.
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return u32(quint32(bits)).u32(quint32(bits >> 32));
    }
    Bytes& utf16(const QString& text)
    {
        // A character outside the basic plane goes out as two units; the lengths in front of
        // strings count units too, as QString::size() does.
        for (const QChar c : text)
            u16(c.unicode());
        return *this;
    }
    // BIFF8 strings, always stored uncompressed (flag 1): an 8-bit or a 16-bit length first.
    Bytes& shortString(const QString& text) { return u8(quint8(text.size())).u8(1).utf16(text); }
    Bytes& longString(const QString& text) { return u16(quint16(text.size())).u8(1).utf16(text); }
};

// The most bytes a BIFF8 record may carry after its header; sharedStrings() splits its data to
// stay within it.
constexpr int MaxRecordData = 8224;
constexpr int FirstCustomFormat = 164;
constexpr int FirstCellXf = 16;   // 15 style records and the default cell record come first
constexpr int BoldFont = 5;       // the fifth font record (font index 4 does not exist)

enum Record : quint16 {
    Bof = 0x0809, Eof = 0x000A, CodePage = 0x0042, Window1 = 0x003D, DateMode = 0x0022, Font = 0x0031,
    Format = 0x041E, Xf = 0x00E0, Style = 0x0293, BoundSheet = 0x0085, Sst = 0x00FC, Continue = 0x003C,
    Dimensions = 0x0200, ColInfo = 0x007D, Window2 = 0x023E, LabelSst = 0x00FD, Number = 0x0203, BoolErr = 0x0205,
};

// The header takes four bytes, type and body length, which the offset sum in workbookStream()
// relies on.
void record(QByteArray& out, quint16 type, const QByteArray& body)
{
    Bytes header;
    header.u16(type).u16(quint16(body.size()));
    out += header.data + body;
}

QByteArray bof(quint16 kind)
{
    Bytes b;
    b.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(6);
    return b.data;
}

QByteArray font(bool bold)
{
    Bytes b;
    b.u16(200).u16(0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0).shortString(QStringLiteral("Arial"));
    return b.data;
}

QByteArray xf(int fontIndex, int format, bool style)
{
    Bytes b;
    b.u16(quint16(fontIndex)).u16(quint16(format)).u16(style ? 0xFFF5 : 0x0001).u8(0x20).u8(0).u8(0)
        .u8(style ? 0x00 : 0xFC).u32(0).u32(0).u16(0x20C0);
    return b.data;
}

// The shared strings in an SST record and as many CONTINUE records as they need. A string
// split between records goes on after a new flags byte.
void sharedStrings(QByteArray& out, const QStringList& strings, quint32 uses)
{
    // The first body becomes the SST record, later ones CONTINUE records. It opens with two
    // counts: the cells that use a string, then the distinct strings.
    std::vector<QByteArray> bodies(1);
    Bytes head;
    head.u32(uses).u32(quint32(strings.size()));
    bodies.back() = head.data;
    for (const QString& text : strings) {
        // A string's three header bytes and its first two-byte character must share a record,
        // hence the 5.
        if (bodies.back().size() + 5 > MaxRecordData)
            bodies.emplace_back();
        Bytes header;
        header.u16(quint16(text.size())).u8(1);
        bodies.back() += header.data;
        qsizetype done = 0;
        while (done < text.size()) {
            // Whole characters only, so an odd last byte stays unused. After 8 bytes of counts and
            // a 3-byte header the first record has room for (8224 - 11) / 2 = 4106 characters; a
            // first string of 5000 puts the other 894 into a CONTINUE record.
            qsizetype room = (MaxRecordData - bodies.back().size()) / 2;
            if (room == 0) {
                bodies.emplace_back(1, char(1));
                room = (MaxRecordData - 1) / 2;
            }
            const qsizetype take = std::min(room, text.size() - done);
            Bytes chars;
            chars.utf16(text.mid(done, take));
            bodies.back() += chars.data;
            done += take;
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        record(out, i == 0 ? Sst : Continue, bodies[i]);
}

// Marks in the sector table (FAT), where other entries give the number of the next sector in a
// chain.
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int SectorSize = 512;
constexpr int IdsPerSector = SectorSize / 4;
// The header itself lists the first 109 FAT sectors; DIFAT sectors list the rest.
constexpr int HeaderDifatIds = 109;

// An entry is 128 bytes, so four fill a sector. The name has 64 bytes with its closing zero, which
// limits it to 31 characters; its length is kept in bytes, 18 for "Workbook".
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    Bytes b;
    if (!name.isEmpty()) {
        b.utf16(name).u16(0);
        b.data.resize(64, '\0');
        b.u16(quint16((name.size() + 1) * 2)).u8(type).u8(1);
    } else {
        b.data.resize(64, '\0');
        b.u16(0).u8(0).u8(0);
    }
    b.u32(NoStream).u32(NoStream).u32(child);
    b.data.resize(b.data.size() + 16 + 4 + 16, '\0');  // class id, state bits, times
    b.u32(start).u32(size).u32(0);
    return b.data;
}

}  // namespace

// After the header come the stream, the directory, the FAT and the DIFAT, with sectors numbered
// from 0 at the start of the stream.
QByteArray compoundFile(const QString& name, QByteArray stream)
{
    // Rounded up to whole sectors: 5000 bytes become 5120, or 10 sectors. Below 4096 bytes, the
    // limit given in the header, a reader would look for the data in a mini stream, which this
    // file does not have.
    const qsizetype padded = std::max<qsizetype>(4096, (stream.size() + SectorSize - 1) / SectorSize * SectorSize);
    stream.resize(padded, '\0');
    const quint32 streamSectors = quint32(padded / SectorSize);
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    // The FAT needs an entry for every sector, its own and the DIFAT's included, so its size is
    // searched upwards. 126 stream sectors, the directory and one FAT sector fill its 128 entries;
    // with 127 the total is 129 and a second FAT sector is added.
    for (;;) {
        // A DIFAT sector holds 127 FAT ids and a link to the next, rounded up here: 110 FAT
        // sectors need one, 237 need two.
        difatSectors = fatSectors > HeaderDifatIds ? (fatSectors - HeaderDifatIds + IdsPerSector - 2) / (IdsPerSector - 1) : 0;
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        if (fatSectors * IdsPerSector >= total)
            break;
        ++fatSectors;
    }
    const quint32 directory = streamSectors;
    const quint32 firstFat = directory + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    std::vector<quint32> fat(size_t(fatSectors) * IdsPerSector, FreeSector);
    for (quint32 s = 0; s < streamSectors; ++s)
        fat[s] = s + 1 < streamSectors ? s + 1 : EndOfChain;
    fat[directory] = EndOfChain;
    for (quint32 s = 0; s < fatSectors; ++s)
        fat[firstFat + s] = FatSector;
    for (quint32 s = 0; s < difatSectors; ++s)
        fat[firstDifat + s] = DifatSector;

    // The fields before the id list come to 76 bytes, and 76 + 109 * 4 fills exactly 512; a field
    // added or dropped would shift every sector.
    Bytes header;
    header.u32(0xE011CFD0).u32(0xE11AB1A1);
    header.data.resize(header.data.size() + 16, '\0');
    header.u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6);
    header.data.resize(header.data.size() + 6, '\0');
    header.u32(0).u32(fatSectors).u32(directory).u32(0).u32(4096).u32(EndOfChain).u32(0)
        .u32(difatSectors ? firstDifat : EndOfChain).u32(difatSectors);
    for (quint32 i = 0; i < HeaderDifatIds; ++i)
        header.u32(i < fatSectors ? firstFat + i : FreeSector);

    Bytes body;
    body.data = header.data + stream;
    // Entries refer to each other by position: the root's child 1 is the stream, which starts at
    // sector 0. The two unused entries fill up the directory sector.
    body.data += directoryEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    body.data += directoryEntry(name, 2, NoStream, 0, quint32(padded));
    body.data += directoryEntry(QString(), 0, NoStream, 0, 0);
    body.data += directoryEntry(QString(), 0, NoStream, 0, 0);
    for (const quint32 id : fat)
        body.u32(id);
    // Goes on where the header's list ended.
    quint32 nextFat = HeaderDifatIds;
    for (quint32 s = 0; s < difatSectors; ++s) {
        for (int i = 0; i < IdsPerSector - 1; ++i, ++nextFat)
            body.u32(nextFat < fatSectors ? firstFat + nextFat : FreeSector);
        body.u32(s + 1 < difatSectors ? firstDifat + s + 1 : EndOfChain);
    }
    return body.data;
}

XlsWriter::XlsWriter(const QString& fileName) : m_fileName(fileName) {}

void XlsWriter::fail(const QString& reason) const
{
    throw std::runtime_error(
        QStringLiteral("%1 yazılamadı: %2").arg(QDir::toNativeSeparators(m_fileName), reason).toStdString());
}

// Checked before the maps are touched, as row and column are later written as 16-bit numbers. A
// second write to the same cell replaces the first.
void XlsWriter::put(int row, int column, Cell cell)
{
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        fail(QStringLiteral("Excel 97-2003 sayfası en fazla %1 satır ve %2 sütun alır.").arg(MaxRows).arg(MaxColumns));
    m_rows[row][column] = cell;
}

// Equal texts share one entry. Entries stay even when their cell is overwritten, so indexes
// already handed out remain valid.
int XlsWriter::stringIndex(const QString& text)
{
    const auto found = m_stringIndex.constFind(text);
    if (found != m_stringIndex.cend())
        return found.value();
    m_strings << text;
    return m_stringIndex.insert(text, int(m_strings.size() - 1)).value();
}

// Finds the XF index for a number format and weight, adding a record the first time. A bold header
// written first gets 16; "#,##0.00" then becomes format 164 in XF 17.
int XlsWriter::xfFor(const QString& numberFormat, bool bold)
{
    const QString key = (bold ? QStringLiteral("B|") : QStringLiteral("N|")) + numberFormat;
    const auto found = m_xfByFormat.constFind(key);
    if (found != m_xfByFormat.cend())
        return found.value();
    int format = 0;
    if (!numberFormat.isEmpty()) {
        qsizetype known = m_formats.indexOf(numberFormat);
        if (known < 0) {
            m_formats << numberFormat;
            known = m_formats.size() - 1;
        }
        format = FirstCustomFormat + int(known);
    }
    m_cellFormats.push_back(format);
    m_cellBold.push_back(bold);
    return m_xfByFormat.insert(key, FirstCellXf + int(m_cellFormats.size() - 1)).value();
}

void XlsWriter::writeHeader(const QStringList& captions)
{
    const int bold = xfFor(QString(), true);
    // Cut to the 32767 characters an Excel cell can hold, which also fits the 16-bit length.
    for (int column = 0; column < captions.size(); ++column)
        put(0, column, {Kind::Text, 0, stringIndex(captions[column].left(32767)), bold});
}

// Values out of range are ignored, where put() would throw.
void XlsWriter::setColumnWidth(int column, int pixels)
{
    if (column >= 0 && column < MaxColumns && pixels > 0)
        m_widths[column] = pixels;
}

void XlsWriter::writeText(int row, int column, const QString& text)
{
    put(row, column, {Kind::Text, 0, stringIndex(text.left(32767)), 15});
}

void XlsWriter::writeNumber(int row, int column, double value, const QString& numberFormat)
{
    put(row, column, {Kind::Number, value, -1, numberFormat.isEmpty() ? 15 : xfFor(numberFormat)});
}

void XlsWriter::writeBoolean(int row, int column, bool value)
{
    put(row, column, {Kind::Boolean, value ? 1.0 : 0.0, -1, 15});
}

// The date gives whole days and the time adds its fraction: 1 March 1900 at 06:00 is 61.25.
void XlsWriter::writeDateTime(int row, int column, const QDateTime& value, const QString& numberFormat)
{
    const QDate day = value.date();
    qint64 serial = QDate(1899, 12, 30).daysTo(day);
    if (day < QDate(1900, 3, 1))
        serial -= 1;  // Excel counts a 29 February 1900 that never was
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    put(row, column, {Kind::Number, double(serial) + fraction, -1, xfFor(numberFormat)});
}

void XlsWriter::writeTime(int row, int column, const QTime& value, const QString& numberFormat)
{
    put(row, column, {Kind::Number, value.msecsSinceStartOfDay() / 86400000.0, -1, xfFor(numberFormat)});
}

QByteArray XlsWriter::workbookStream() const
{
    QByteArray out;
    record(out, Bof, bof(0x0005));
    record(out, CodePage, Bytes().u16(1200).data);
    record(out, Window1, Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258).data);
    record(out, DateMode, Bytes().u16(0).data);
    // Fonts are found by position: four plain ones must come first for BoldFont to name the bold
    // one.
    for (int i = 0; i < 4; ++i)
        record(out, Font, font(false));
    record(out, Font, font(true));
    for (int i = 0; i < m_formats.size(); ++i)
        record(out, Format, Bytes().u16(quint16(FirstCustomFormat + i)).longString(m_formats[i]).data);
    // Style records take indexes 0 to 14 and the default cell record 15; those added by xfFor()
    // follow in their order, from FirstCellXf on.
    for (int i = 0; i < 15; ++i)
        record(out, Xf, xf(0, 0, true));
    record(out, Xf, xf(0, 0, false));
    for (size_t i = 0; i < m_cellFormats.size(); ++i)
        record(out, Xf, xf(m_cellBold[i] ? BoldFont : 0, m_cellFormats[i], false));
    record(out, Style, Bytes().u16(0x8000).u8(0).u8(0xFF).data);
    // The sheet's offset is the first field of the BoundSheet body, after the 4-byte record
    // header. It goes out as 0 and is filled in below, once the globals are complete and the
    // sheet's start is known.
    const qsizetype sheetOffsetAt = out.size() + 4;
    record(out, BoundSheet, Bytes().u32(0).u8(0).u8(0).shortString(QStringLiteral("Sayfa1")).data);
    // Counts text cells, not distinct texts: two cells with the same text are two uses of one
    // string.
    quint32 uses = 0;
    for (const auto& [row, cells] : m_rows)
        for (const auto& [column, cell] : cells)
            uses += cell.kind == Kind::Text ? 1 : 0;
    sharedStrings(out, m_strings, uses);
    record(out, Eof, {});

    const quint32 sheetStart = quint32(out.size());
    for (int i = 0; i < 4; ++i)
        out[sheetOffsetAt + i] = char((sheetStart >> (8 * i)) & 0xFF);
    record(out, Bof, bof(0x0010));
    int lastColumn = -1;
    // Dimensions takes one past the last row and column, so a sheet without cells gives 0 for
    // both.
    for (const auto& [row, cells] : m_rows)
        if (!cells.empty())
            lastColumn = std::max(lastColumn, cells.rbegin()->first);
    const int lastRow = m_rows.empty() ? -1 : m_rows.rbegin()->first;
    record(out, Dimensions, Bytes().u32(0).u32(quint32(lastRow + 1)).u16(0).u16(quint16(lastColumn + 1)).u16(0).data);
    // Widths are in 1/256 of a character of 7 pixels: 70 pixels become 2560, ten characters.
    for (const auto& [column, pixels] : m_widths)
        record(out, ColInfo, Bytes().u16(quint16(column)).u16(quint16(column))
                                 .u16(quint16(std::min(65535, pixels * 256 / 7))).u16(15).u16(0).u16(0).data);
    record(out, Window2, Bytes().u16(0x06B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0).data);
    // The maps give the cells by rising row and column, whatever order they were written in.
    for (const auto& [row, cells] : m_rows) {
        for (const auto& [column, cell] : cells) {
            Bytes b;
            b.u16(quint16(row)).u16(quint16(column)).u16(quint16(cell.xf));
            switch (cell.kind) {
            case Kind::Text: record(out, LabelSst, b.u32(quint32(cell.string)).data); break;
            case Kind::Number: record(out, Number, b.f64(cell.number).data); break;
            case Kind::Boolean: record(out, BoolErr, b.u8(cell.number != 0 ? 1 : 0).u8(0).data); break;
            }
        }
    }
    record(out, Eof, {});
    return out;
}

void XlsWriter::save()
{
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    const QByteArray content = compoundFile(QStringLiteral("Workbook"), workbookStream());
    // A short write throws before commit(), so the old file stays as it was.
    if (file.write(content) != content.size() || !file.commit())
        fail(file.errorString());
}

}  // namespace kv::platform
