/*
 * Checks that the reader gives back what the writer wrote, and that it refuses damaged, foreign
 * and oversized files with the right exception. Good input comes from XlsxWriter through a
 * temporary folder. Bad input is made in two ways: by changing single bytes of a good workbook, or
 * by putting a small zip archive together by hand, so that rows the writer would not produce can
 * be tested. The reader gets the whole file as bytes in memory.
 */
#include "platform/XlsxReader.h"
#include "platform/XlsxWriter.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kv::platform::XlsxError;
using kv::platform::XlsxReader;
using kv::platform::XlsxWriter;

class XlsxReaderTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    // A workbook as a spreadsheet program saves it: a header, text and number cells, a gap.
    QByteArray workbook()
    {
        // Row 3 is left out on purpose and is the gap. Rows and columns count from 0 here.
        const QString file = folder.filePath(QStringLiteral("liste.xlsx"));
        XlsxWriter writer(file);
        writer.writeHeader({QStringLiteral("Stok Kodu"), QStringLiteral("Miktar")});
        writer.writeText(1, 0, QStringLiteral("BSH-0 986 452 041"));
        writer.writeNumber(1, 1, 12);
        writer.writeText(2, 0, QStringLiteral("Şanzıman İğnesi"));
        // A text that looks like a number: it has to come back as the text "1.000", not as 1 or
        // 1000.
        writer.writeText(2, 1, QStringLiteral("1.000"));
        writer.writeNumber(4, 0, 986452041);
        writer.writeNumber(4, 1, 2.5);
        writer.writeBoolean(5, 2, true);
        writer.save();
        QFile saved(file);
        saved.open(QIODevice::ReadOnly);
        return saved.readAll();
    }

    // Overwrites four bytes in place, lowest byte first as zip stores numbers: 0x12345678 becomes
    // 78 56 34 12. The length stays the same, so the other offsets in the archive still hold.
    static void patch32(QByteArray& bytes, qsizetype at, quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    }

    // The central directory entry of the worksheet, found by its name.
    static qsizetype directoryEntryOf(const QByteArray& bytes, const QByteArray& name)
    {
        // A member's name stands in its local header and again in the directory at the end, so the
        // last match is the directory's. The entry's signature is then searched backwards from
        // there.
        qsizetype at = bytes.lastIndexOf(name);
        return bytes.lastIndexOf(QByteArray("PK\x01\x02", 4), at);
    }

    // The workbook with its sheet's rows replaced by the given XML, stored unpacked so the
    // rows can be written by hand.
    QByteArray sheetOf(const QByteArray& rows)
    {
        const QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\""
                                 "http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                                 + rows + "</sheetData></worksheet>";
        // Expects the rows as ready XML; they are put in unescaped.
        return storedZip({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\"/></sheets></workbook>"},
                          {"xl/worksheets/sheet1.xml", sheet}});
    }

    // Builds a zip archive without compression: a local header and the data of each member, then
    // the directory, then the end record. Sizes, offsets and checksums are computed here, so a
    // refusal by the reader comes from the rows and not from a broken archive.
    static QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>>& members)
    {
        QByteArray out;
        QByteArray directory;
        auto put16 = [](QByteArray& to, quint16 v) { to.append(char(v & 0xFF)).append(char(v >> 8)); };
        auto put32 = [&](QByteArray& to, quint32 v) { put16(to, quint16(v & 0xFFFF)); put16(to, quint16(v >> 16)); };
        for (const auto& [name, data] : members) {
            const quint32 crc = quint32(crc32Of(data));
            // The offset is taken before the header is written, because the directory entry must
            // point at the header's first byte.
            const quint32 at = quint32(out.size());
            put32(out, 0x04034b50); put16(out, 20); put16(out, 0); put16(out, 0); put32(out, 0);
            // Method 0 means stored, so the packed and unpacked sizes are the same number.
            put32(out, crc); put32(out, quint32(data.size())); put32(out, quint32(data.size()));
            put16(out, quint16(name.size())); put16(out, 0);
            out += name + data;
            // Directory entries gather in a buffer of their own, since they have to follow the
            // last member. In this layout the checksum lies 16 bytes and the unpacked size 24
            // bytes from the start of an entry; the patched workbooks below rely on both.
            put32(directory, 0x02014b50); put16(directory, 20); put16(directory, 20); put16(directory, 0);
            put16(directory, 0); put32(directory, 0); put32(directory, crc); put32(directory, quint32(data.size()));
            put32(directory, quint32(data.size())); put16(directory, quint16(name.size())); put16(directory, 0);
            put16(directory, 0); put16(directory, 0); put16(directory, 0); put32(directory, 0); put32(directory, at);
            directory += name;
        }
        // Taken before the directory is appended: the end record needs the place where it starts.
        const quint32 directoryAt = quint32(out.size());
        out += directory;
        put32(out, 0x06054b50); put16(out, 0); put16(out, 0); put16(out, quint16(members.size()));
        put16(out, quint16(members.size())); put32(out, quint32(directory.size())); put32(out, directoryAt); put16(out, 0);
        return out;
    }

    // The CRC-32 that zip uses, one bit at a time. 0u - (crc & 1u) is all ones when the low bit is
    // set and 0 otherwise, so the polynomial is mixed in for set bits alone. Empty data gives 0.
    static quint32 crc32Of(const QByteArray& data)
    {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : data) {
            crc ^= uchar(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }

private slots:
    // Qt Test does not run this as a test although it stands among the slots, because it takes a
    // parameter and returns a value. Columns without a cell give an invalid QVariant, so gaps keep
    // their place in the list.
    static QVariantList valuesOf(const XlsxReader::Row& row)
    {
        QVariantList values;
        for (int column = 0; column < row.width(); ++column)
            values << row.value(column);
        return values;
    }

    void cellsComeBackInTheirTypesAndRows()
    {
        const QList<XlsxReader::Row> rows = XlsxReader::firstSheet(workbook());
        // Rows 0 to 5: the unwritten row 3 is counted too, so an index in the list equals the
        // row's place in the sheet.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(valuesOf(rows[0]), (QVariantList{QStringLiteral("Stok Kodu"), QStringLiteral("Miktar")}));
        QCOMPARE(valuesOf(rows[1]), (QVariantList{QStringLiteral("BSH-0 986 452 041"), 12.0}));
        QCOMPARE(valuesOf(rows[2]), (QVariantList{QStringLiteral("Şanzıman İğnesi"), QStringLiteral("1.000")}));
        QVERIFY(rows[3].isEmpty());
        QCOMPARE(valuesOf(rows[4]), (QVariantList{986452041.0, 2.5}));
        // The width reaches to the last filled column, here column 2, while cells() holds just the
        // one cell that was written.
        QCOMPARE(rows[5].width(), 3);
        QCOMPARE(rows[5].cells().size(), 1);
        QVERIFY(!rows[5].value(0).isValid());
        QCOMPARE(rows[5].value(2), QVariant(true));
    }

    // One cell at the sheet's last column (XFD) on every row: each row keeps that one cell,
    // it is not padded with 16,383 empty ones.
    void farColumnsCostOnlyTheirCells()
    {
        const QString file = folder.filePath(QStringLiteral("uzak.xlsx"));
        XlsxWriter writer(file);
        for (int row = 0; row < 4000; ++row)
            writer.writeText(row, 16383, QStringLiteral("X%1").arg(row));
        writer.save();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The file stays small while a padded reading would create 4000 x 16,384 = 65,536,000
        // cells.
        QVERIFY(bytes.size() < 64 * 1024);

        const QList<XlsxReader::Row> rows = XlsxReader::firstSheet(bytes);
        QCOMPARE(rows.size(), 4000);
        for (const XlsxReader::Row& row : rows) {
            QCOMPARE(row.cells().size(), 1);
            QCOMPARE(row.cells().first().column, 16383);
        }
        QCOMPARE(rows[3999].value(16383), QVariant(QStringLiteral("X3999")));
    }

    // Sheets beyond the limits are refused as too large, not read until the memory runs out.
    void oversizedSheetsAreTooLarge_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = workbook();
        QByteArray huge = good;
        // Just the unpacked size in the directory changes, to 4,294,967,040 bytes; the data stays
        // small. 0xFFFFFFFF is avoided because zip reserves it to say that the real size is stored
        // elsewhere.
        patch32(huge, directoryEntryOf(huge, "xl/worksheets/sheet1.xml") + 24, 0xFFFFFF00u);
        QTest::newRow("member claims 4 GB") << huge;
        // A sheet ends at row 1,048,576 and column XFD, so this row and the column below are each
        // one step outside.
        QTest::newRow("row beyond the sheet") << sheetOf(QByteArrayLiteral(R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)"));
        QTest::newRow("column beyond the sheet") << sheetOf(QByteArrayLiteral(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"));
    }

    void oversizedSheetsAreTooLarge()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(kv::platform::XlsxTooLarge, XlsxReader::firstSheet(bytes));
    }

    void damagedOrForeignFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = workbook();
        QTest::newRow("text") << QByteArray("Stok Kodu;Miktar\nA;1\n");
        // The length is given because the data holds a zero byte, which would otherwise end it
        // after the four bytes of the zip signature.
        QTest::newRow("binary junk") << QByteArray("PK\x03\x04\x00\xff\xfe\x01garbage", 16);
        // The start still looks like a zip archive, but the directory at the end is gone.
        QTest::newRow("cut in half") << good.left(good.size() / 2);

        QByteArray wrongSum = good;
        const qsizetype entry = directoryEntryOf(wrongSum, "xl/worksheets/sheet1.xml");
        // The packed data is left intact and just the checksum in the directory is changed, so the
        // refusal depends on the reader comparing the two.
        patch32(wrongSum, entry + 16, 0x12345678u);
        QTest::newRow("checksum differs") << wrongSum;
    }

    void damagedOrForeignFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(XlsxError, XlsxReader::firstSheet(bytes));
    }
};

QTEST_GUILESS_MAIN(XlsxReaderTest)
#include "tst_xlsxreader.moc"
