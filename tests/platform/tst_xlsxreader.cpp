/*
 * Reads the first sheet of .xlsx files from bytes in memory and checks the cells, then checks that
 * damaged or foreign input ends in an XlsxError. workbook() makes a good file with XlsxWriter, and
 * several refusal rows break one thing in a copy of its bytes. As an .xlsx file is a ZIP archive,
 * the helpers change fields of the ZIP directory directly.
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
        const QString file = folder.filePath(QStringLiteral("liste.xlsx"));
        XlsxWriter writer(file);
        writer.writeHeader({QStringLiteral("Stok Kodu"), QStringLiteral("Miktar")});
        writer.writeText(1, 0, QStringLiteral("BSH-0 986 452 041"));
        writer.writeNumber(1, 1, 12);
        writer.writeText(2, 0, QStringLiteral("Şanzıman İğnesi"));
        writer.writeText(2, 1, QStringLiteral("1.000"));
        // Row 3 gets no cell, and row 5 starts at column 2: the reader has to keep both gaps.
        writer.writeNumber(4, 0, 986452041);
        writer.writeNumber(4, 1, 2.5);
        writer.writeBoolean(5, 2, true);
        writer.save();
        QFile saved(file);
        saved.open(QIODevice::ReadOnly);
        return saved.readAll();
    }

    // Overwrites four bytes with the value, lowest byte first as ZIP stores numbers: 0x12345678
    // becomes 78 56 34 12. The array does not grow, so at + 3 must lie inside it.
    static void patch32(QByteArray& bytes, qsizetype at, quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    }

    // The central directory entry of the worksheet, found by its name.
    static qsizetype directoryEntryOf(const QByteArray& bytes, const QByteArray& name)
    {
        // The name also stands in the member's local header; the last hit is the one in the
        // directory at the end of the archive. The entry's signature is then searched backwards
        // from there.
        qsizetype at = bytes.lastIndexOf(name);
        return bytes.lastIndexOf(QByteArray("PK\x01\x02", 4), at);
    }

private slots:
    void cellsComeBackInTheirTypesAndRows()
    {
        const QList<XlsxReader::Row> rows = XlsxReader::firstSheet(workbook());
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0], (XlsxReader::Row{QStringLiteral("Stok Kodu"), QStringLiteral("Miktar")}));
        QCOMPARE(rows[1], (XlsxReader::Row{QStringLiteral("BSH-0 986 452 041"), 12.0}));
        QCOMPARE(rows[2], (XlsxReader::Row{QStringLiteral("Şanzıman İğnesi"), QStringLiteral("1.000")}));
        QVERIFY(rows[3].isEmpty());
        QCOMPARE(rows[4], (XlsxReader::Row{986452041.0, 2.5}));
        QCOMPARE(rows[5].size(), 3);
        // Columns that were not written come back as invalid variants, which keeps the later value
        // at its index 2.
        QVERIFY(!rows[5][0].isValid());
        QCOMPARE(rows[5][2], QVariant(true));
    }

    void damagedOrForeignFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = workbook();
        QTest::newRow("text") << QByteArray("Stok Kodu;Miktar\nA;1\n");
        QTest::newRow("binary junk") << QByteArray("PK\x03\x04\x00\xff\xfe\x01garbage", 16);
        QTest::newRow("cut in half") << good.left(good.size() / 2);

        QByteArray huge = good;
        // Offset 24 of an entry is the unpacked size: the data stays small while the directory
        // claims just under 4 GB.
        patch32(huge, directoryEntryOf(huge, "xl/worksheets/sheet1.xml") + 24, 0xFFFFFF00u);
        QTest::newRow("member claims 4 GB") << huge;

        QByteArray wrongSum = good;
        const qsizetype entry = directoryEntryOf(wrongSum, "xl/worksheets/sheet1.xml");
        // Offset 16 holds the CRC-32 of the unpacked data, which no longer matches the untouched
        // content.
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
