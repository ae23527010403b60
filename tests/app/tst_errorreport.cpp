/*
 * Pins the HTML error report that ErrorReport builds from a set of values. The tests start from
 * the same known values, change some of them where needed, and check the resulting lines, the
 * escaping of the values and the bytes written to disk. Line numbers in the data tables count from
 * 1, while lines() is indexed from 0.
 */
#include "app/ErrorReport.h"
#include "core/Windows1254.h"
#include "support/TempHome.h"
#include <QFile>
#include <QtTest>

using namespace kv;

namespace {
ErrorReport::Values knownError()
{
    ErrorReport::Values values;
    values.title = QStringLiteral("Velmora B2B");
    values.customerCode = QStringLiteral("120.01.001");
    values.customerName = QStringLiteral("ÖZGÜR OTO YEDEK PARÇA");
    values.version = QStringLiteral("1.0.0.1");
    values.time = QStringLiteral("22.12.2026 10:30");
    values.className = QStringLiteral("kv::db::DbError");
    values.sender = QStringLiteral("QPushButton");
    // The line breaks inside this text stay within one entry of lines(), so a longer description
    // doesn't change the number of entries.
    values.description = QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\nno such column: X");
    return values;
}
}  // namespace

class ErrorReportTest : public QObject {
    Q_OBJECT
private slots:
    void reportLines_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("line");
        const QStringList expected = {
            "<html>",
            "<Title>Hata Bildirim Raporu</Title>",
            "<Body style=\"font-family: verdana;\">",
            "<Center>",
            "<H4>QOR Yazılım",
            "<br>Hata Bildirim Raporu<br><H4>",
            "<HR Style=\"Color: Red;\">",
            "<Table Width=\"100%\">",
            "<TR>",
            "<TD Width='17%'><b>Program Türü",
            "<TD Style=\"Color: Navy;\"><b>Velmora B2B Müşteri Kaveltra<b>",
            "<TR>",
            "<TR>",
            "<TD Width='17%'><b>Hata Alan Müşteri<b>",
            "<TD Style=\"Color: Navy;\"><b>120.01.001 - ÖZGÜR OTO YEDEK PARÇA<b>",
            "<TR>",
            "<TR>",
            "<TD Width='17%'><b>Program Versiyonu",
            "<TD Style=\"Color: Navy;\"><b>1.0.0.1<b>",
            "<TR>",
            "<TD><b>Tarih",
            "<TD Style=\"Color: Navy;\"><B>22.12.2026 10:30",
            "<TR>",
            "<TD><b>Başlık<TD>",
            "Velmora B2B",
            "<TR>",
            "<TD><b>Sınf Adı<TD>",
            "kv::db::DbError",
            "<TR>",
            "<TD><b>Hatayı oluşturan<TD>",
            "QPushButton",
            "<TR>",
            "<TD><b>Hata açıklaması<TD>",
            "DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\nno such column: X",
            "</Table>",
            "<br><HR Style=\"Color: navy;\"> ",
            "</Center>",
            "</Body>",
            "</html>",
        };
        // Each expected line becomes its own row named after its number, so a failure points at
        // the line that differs.
        for (int i = 0; i < expected.size(); ++i)
            QTest::addRow("%d", i + 1) << i + 1 << expected[i];
    }

    void reportLines()
    {
        QFETCH(int, number);
        QFETCH(QString, line);
        const ErrorReport report(knownError());
        // Checked besides the single line, because rows for 39 known lines would not notice a
        // fortieth.
        QCOMPARE(report.lines().size(), 39);
        QCOMPARE(report.lines().at(number - 1), line);
    }

    void noCustomerLeavesOnlyTheDash()
    {
        ErrorReport::Values values = knownError();
        values.customerCode.clear();
        values.customerName.clear();
        QCOMPARE(ErrorReport(values).lines().at(14), QStringLiteral("<TD Style=\"Color: Navy;\"><b> - <b>"));
    }

    // No value may bring its own markup into the report.
    void valuesCannotAddMarkup_data()
    {
        // "field" is an index into the pointer array of valuesCannotAddMarkup(), and "number" is
        // the report line that shows this value. Reordering the array or adding a report line
        // means changing these rows too.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("number");
        QTest::newRow("error text") << 7 << 34;
        QTest::newRow("customer name") << 2 << 15;
        QTest::newRow("customer code") << 1 << 15;
        QTest::newRow("title") << 0 << 25;
        QTest::newRow("class name") << 5 << 28;
        QTest::newRow("sender") << 6 << 31;
        QTest::newRow("time") << 4 << 22;
        QTest::newRow("version") << 3 << 19;
    }

    void valuesCannotAddMarkup()
    {
        QFETCH(int, field);
        QFETCH(int, number);
        ErrorReport::Values values = knownError();
        // The pointers lead into the local copy, so writing through one changes that single value.
        // This has to happen before the report is built from it.
        QString* fields[] = {&values.title,     &values.customerCode, &values.customerName, &values.version,
                             &values.time,      &values.className,    &values.sender,       &values.description};
        *fields[field] = QStringLiteral("<script>alert(\"x\")</script> & 'y'");
        const ErrorReport report(values);
        // Searches the whole report, so a raw copy of the value on another line would be noticed
        // as well.
        QVERIFY(!report.lines().join('\n').contains("<script>"));
        QVERIFY(report.lines().at(number - 1).contains(
            "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;y&#39;"));
    }

    // Turkish letters stay letters; what ISO-8859-9 cannot hold becomes a character reference.
    void charactersOutsideTheCodePageBecomeReferences()
    {
        // The emoji takes two UTF-16 units in a QString but must give one reference, &#128512;,
        // and not one for each half. The euro sign and curly quotes do exist in Windows-1254, yet
        // they are written as references too.
        QCOMPARE(ErrorReport::escaped(QStringLiteral("İğşı € “x” → 😀")),
                 QStringLiteral("İğşı &#8364; &#8220;x&#8221; &#8594; &#128512;"));
    }

    void fileBytesAreWindows1254WithWindowsLineEnds()
    {
        const ErrorReport report(knownError());
        const QByteArray bytes = report.bytes();
        // \xFD is the dotless i. The hex escape ends at the next character because l and m aren't
        // hex digits; a letter from a to f there would be read as part of it.
        QVERIFY(bytes.contains("<H4>QOR Yaz\xFDl\xFDm\r\n"));
        QVERIFY(bytes.endsWith("</Body>\r\n</html>\r\n"));
        // Windows-1254 and ISO-8859-9 differ in the range 0x80 to 0x9F. With no byte in it, the
        // file reads the same under either name.
        for (const char byte : bytes)
            QVERIFY(static_cast<unsigned char>(byte) < 0x80 || static_cast<unsigned char>(byte) > 0x9F);
        // join() puts line ends between the lines, so the one after the last line is added
        // separately.
        QCOMPARE(Windows1254::toUnicode(bytes), report.lines().join("\r\n") + "\r\n");

        test::TempHome folder;
        const QString path = folder.file("Hata.html");
        QVERIFY(report.save(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
        // save() reports a missing folder by returning false.
        QVERIFY(!report.save(folder.file("no-such-folder/Hata.html")));
    }
};

// A QCoreApplication is enough here, as no widget is created.
QTEST_GUILESS_MAIN(ErrorReportTest)
#include "tst_errorreport.moc"
