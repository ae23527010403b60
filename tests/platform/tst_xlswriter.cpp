/*
 * Writes .xls workbooks with XlsWriter and reads them back with XlsReadBack, comparing values,
 * cell types and number formats. Rows and columns count from 0, and writeHeader() fills row 0. The
 * reader is opened after save(), which puts the cells into the file. One further test has
 * LibreOffice convert a workbook, so that an independent program judges the file too.
 */
#include "platform/XlsWriter.h"
#include "support/TempHome.h"
#include "support/XlsReadBack.h"
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using kv::platform::XlsWriter;
using kv::test::XlsReadBack;

class TestXlsWriter : public QObject {
    Q_OBJECT

private slots:
    void cellsReadBackInTheirTypes()
    {
        kv::test::TempHome home;
        XlsWriter sheet(home.file("liste.xls"));
        sheet.writeHeader({"Kod", "Tutar", "Adet", "Var", "Tarih", "Eski"});
        sheet.setColumnWidth(0, 120);
        sheet.writeText(1, 0, "Şişli Çağrı ÖĞÜ");
        sheet.writeNumber(1, 1, -1234.5, "#,##0.00;-#,##0.00");
        sheet.writeNumber(1, 2, 7);
        sheet.writeBoolean(1, 3, true);
        sheet.writeDateTime(1, 4, QDateTime(QDate(2026, 3, 11), QTime(18, 30)), "dd.mm.yyyy hh:mm");
        sheet.writeDateTime(1, 5, QDateTime(QDate(1900, 1, 15), QTime(0, 0)), "dd.mm.yyyy");
        // An empty text still makes a cell: its type is checked as Text below, not as a missing
        // cell.
        sheet.writeText(2, 0, "");
        sheet.writeDateTime(2, 5, QDateTime(QDate(1900, 3, 1), QTime(0, 0)), "dd.mm.yyyy");
        sheet.save();

        const XlsReadBack book(sheet.fileName());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.rowCount(), 3);
        QCOMPARE(book.rowTexts(0), QStringList({"Kod", "Tutar", "Adet", "Var", "Tarih", "Eski"}));
        QCOMPARE(book.value(1, 0).toString(), QString("Şişli Çağrı ÖĞÜ"));
        QCOMPARE(book.type(1, 1), int(XlsReadBack::Number));
        QCOMPARE(book.value(1, 1).toDouble(), -1234.5);
        QCOMPARE(book.format(1, 1), QString("#,##0.00;-#,##0.00"));
        QCOMPARE(book.value(1, 2).toDouble(), 7.0);
        QCOMPARE(book.format(1, 2), QString("General"));
        QCOMPARE(book.type(1, 3), int(XlsReadBack::Boolean));
        QCOMPARE(book.value(1, 3).toInt(), 1);
        QCOMPARE(book.type(1, 4), int(XlsReadBack::Date));
        // 18:30 is 18.5 of 24 hours, so the serial is 46092 days plus about 0.7708; the tolerance
        // covers floating-point rounding.
        QVERIFY(qAbs(book.value(1, 4).toDouble() - (46092 + 18.5 / 24)) < 1e-9);
        QCOMPARE(book.format(1, 4), QString("dd.mm.yyyy hh:mm"));
        QCOMPARE(book.value(1, 5).toDouble(), 15.0);  // Excel's serials before its 29 February 1900
        // 1 March 1900 is the 60th real day of that year (31 + 28 + 1); the counted 29 February
        // makes it 61.
        QCOMPARE(book.value(2, 5).toDouble(), 61.0);
        QCOMPARE(book.type(2, 0), int(XlsReadBack::Text));
    }

    // Strings beyond one record's room go on in further records (split inside a string too),
    // and a file of several megabytes needs the compound file's extra allocation sectors.
    void largeTextsAndFiles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("length");
        QTest::newRow("many short strings") << 3000 << 12;
        QTest::newRow("one string longer than a record") << 3 << 20000;
        // 420 × 10000 is 4.2 million characters, or 8.4 MB at two bytes each.
        QTest::newRow("eight megabytes of text") << 420 << 10000;
    }
    void largeTextsAndFiles()
    {
        QFETCH(int, count);
        QFETCH(int, length);
        kv::test::TempHome home;
        XlsWriter sheet(home.file("buyuk.xls"));
        // Builds a text that differs from row to row and is exactly length characters long. For
        // length 12, row 0 gives "Ürün 0 aaaaa": a start of 7 characters, filled up and then cut.
        // A piece lost or shifted where a string is split would show in the comparison.
        const auto textOf = [length](int row) {
            const QString start = QStringLiteral("Ürün %1 ").arg(row);
            return (start + QString(length, QChar(u'a' + row % 26))).left(length);
        };
        for (int row = 0; row < count; ++row) {
            sheet.writeText(row, 0, textOf(row));
            sheet.writeNumber(row, 1, row);
        }
        sheet.save();
        const XlsReadBack book(sheet.fileName());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.rowCount(), count);
        for (int row = 0; row < count; ++row) {
            QCOMPARE(book.value(row, 0).toString(), textOf(row));
            QCOMPARE(book.value(row, 1).toInt(), row);
        }
    }

    void refusesWhatTheFormatCannotHold()
    {
        kv::test::TempHome home;
        XlsWriter sheet(home.file("x.xls"));
        // Indexes start at 0, so MaxRows and MaxColumns are the first ones outside the sheet.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sheet.writeNumber(XlsWriter::MaxRows, 0, 1));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sheet.writeText(0, XlsWriter::MaxColumns, "x"));
        // Made outside the try: a missing folder is reported by save(), not by the constructor.
        XlsWriter nowhere(home.file("yok/x.xls"));
        try {
            nowhere.save();
            QFAIL("saved into a missing folder");
        } catch (const std::runtime_error& error) {
            QVERIFY(QString::fromUtf8(error.what()).contains("x.xls"));
        }
    }

    void libreOfficeOpensIt()
    {
        const QString office = QStandardPaths::findExecutable("soffice");
        if (office.isEmpty())
            QSKIP("LibreOffice is not installed");
        kv::test::TempHome home;
        XlsWriter sheet(home.file("liste.xls"));
        sheet.writeHeader({"Kod", "Tutar"});
        sheet.writeText(1, 0, "Çağrı");
        sheet.writeNumber(1, 1, 12.5, "0.00");
        sheet.save();
        QProcess convert;
        // Comma separated, UTF-8, cells as they are shown (with their number formats).
        convert.start(office, {"--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true",
                               "--outdir", home.path(), sheet.fileName()});
        // False after two minutes without an end, or when the program did not start.
        QVERIFY(convert.waitForFinished(120000));
        QFile csv(home.file("liste.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        // 12.5 with the format 0.00 is shown as 12.50, so the format arrived as well as the
        // number.
        QVERIFY2(text.contains("Kod") && text.contains("Çağrı") && text.contains("12.50"), qPrintable(text));
    }
};

QTEST_MAIN(TestXlsWriter)
#include "tst_xlswriter.moc"
