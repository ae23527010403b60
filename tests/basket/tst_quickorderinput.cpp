// Reading quick-order lists and the rules of adding a line applied to them, without a database.
#include "basket/QuickOrder.h"
#include "basket/QuickOrderInput.h"
#include "core/Windows1254.h"
#include "platform/XlsxWriter.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv::basket;

namespace {

// Makes a product that passes the price rule unless a test says otherwise: the default price is
// 100, and a price of 0 alone is enough to have a line refused. The code also forms the name, and
// the unit is ADET, which turns up in the box messages.
QuickOrderProduct product(const QString& code, int minimum, int box, double price = 100.0)
{
    QuickOrderProduct p;
    p.stokKodu = code;
    p.stokAdi = code + QStringLiteral(" adı");
    p.birim = QStringLiteral("ADET");
    p.listeFiat = price;
    p.minSiparis = minimum;
    p.koliAdedi = box;
    return p;
}

// Builds a row as it looks after a successful check: checked, one match, and that match chosen by
// index 0. The line number is 1 for whatever row is made here, so tests tell rows apart by their
// place in the vector.
QuickOrderRow foundRow(int quantity, const QuickOrderProduct& p, double inBasket = 0, bool takeOffer = false)
{
    QuickOrderRow row;
    row.line.number = 1;
    row.line.code = p.stokKodu;
    row.line.quantity = quantity;
    row.checked = true;
    row.match.kind = CodeMatch::Kind::Found;
    row.match.products = {p};
    row.chosen = 0;
    // With nothing in the basket the optional basket line stays unset. The rules choose their
    // wording by it: "Sepete eklenecek" without a line, "Sepetteki satıra eklenecek" with one.
    if (inBasket > 0)
        row.basketLine = SepetSatiri{7, inBasket, 0, QStringLiteral("120.01.001"), QString(), 0};
    row.takeOffer = takeOffer;
    return row;
}

}  // namespace

// The temporary folder belongs to the test object, so the files of its tests share it and it is
// removed with the object.
class QuickOrderInputTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    // Returns the full path of a file holding exactly these bytes. Opening for writing truncates,
    // so a name can be used again, and the QFile closes on return, which flushes the bytes before
    // the caller reads them.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

private slots:
    // An empty problem means the text is accepted. A dot groups thousands and a comma starts the
    // decimals, so "12.500,00" is 12500.
    void quantitiesInTurkishForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("problem");
        QTest::newRow("plain") << "12" << 12 << "";
        QTest::newRow("thousands") << "1.000" << 1000 << "";
        QTest::newRow("zero decimals") << "2,0" << 2 << "";
        QTest::newRow("both") << "12.500,00" << 12500 << "";
        // Two kinds of refusal are kept apart. "2,5" is a proper number that is not whole, while
        // in "1.5" the dot is not followed by three digits, so the text cannot be read at all and
        // is not taken for 15.
        QTest::newRow("fraction") << "2,5" << 0 << "Miktar tam sayı olmalı: 2,5";
        QTest::newRow("dot fraction") << "1.5" << 0 << "Miktar okunamadı: 1.5";
        QTest::newRow("zero") << "0" << 0 << "Miktar sıfırdan büyük olmalı";
        QTest::newRow("negative") << "-3" << 0 << "Miktar sıfırdan büyük olmalı";
        // The limit is inclusive: 1.000.000 passes and one more is refused.
        QTest::newRow("largest") << "1.000.000" << 1000000 << "";
        QTest::newRow("too large") << "1.000.001" << 0 << "Miktar en fazla 1.000.000 olabilir";
        QTest::newRow("words") << "on iki" << 0 << "Miktar okunamadı: on iki";
    }

    void quantitiesInTurkishForm()
    {
        QFETCH(QString, text);
        QFETCH(int, quantity);
        QFETCH(QString, problem);
        QString said;
        const std::optional<int> read = QuickOrderInput::readQuantity(text, &said);
        // A refused text gives no value, which shows here as 0. That cannot hide a wrongly
        // accepted zero, because the message is compared too and "0" must come with one.
        QCOMPARE(read.value_or(0), quantity);
        QCOMPARE(said, problem);
    }

    void linesAsSpreadsheetsAndShopProgramsGiveThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");  // "number|code|quantity|problem" per line
        // The tab wins over the blanks inside the first code, the letter case of the second is
        // kept, and the CRLF does not end up in the quantity.
        QTest::newRow("spreadsheet copy") << "BSH-0 986 452 041\t12\r\nngk-zfr7f-11\t1.000\r\n"
                                          << QStringList{"1|BSH-0 986 452 041|12|", "2|ngk-zfr7f-11|1000|"};
        // A quoted field may hold the separator: "B;2" stays one code and loses its quotes.
        QTest::newRow("semicolons, quoted decimal") << "A-1;3\n\"B;2\";\"2,0\"\n"
                                                    << QStringList{"1|A-1|3|", "2|B;2|2|"};
        // Here the comma is both separator and decimal sign, and the quotes decide: "2,0" is the
        // quantity 2, not two more fields.
        QTest::newRow("commas") << "A-1,3\nB-2,\"2,0\"" << QStringList{"1|A-1|3|", "2|B-2|2|"};
        QTest::newRow("spaces: last number is the quantity") << "0 986 452 041 4\nZFR7F-11   2"
                                                             << QStringList{"1|0 986 452 041|4|", "2|ZFR7F-11|2|"};
        QTest::newRow("header names the columns") << "Miktar;Ürün Adı;Stok Kodu\n5;Filtre;A-1"
                                                  << QStringList{"2|A-1|5|"};
        // Numbers follow the lines of the source, so a message points to the place the user sees.
        // A line of blanks counts as empty.
        QTest::newRow("empty lines keep the numbers") << "\n\nA-1\t1\n   \nB-2\t2\n"
                                                      << QStringList{"3|A-1|1|", "5|B-2|2|"};
        // A bad line is kept with its own problem and quantity 0, and the reading goes on with the
        // next one.
        QTest::newRow("code only, quantity only, fraction")
            << "A-1\n\t5\nB-2\t2,5" << QStringList{"1|A-1|0|Miktar yok", "2||0|Stok kodu yok",
                                                   "3|B-2|0|Miktar tam sayı olmalı: 2,5"};
        // Control characters spoil the whole line: the 9 after the tab would be a good quantity,
        // yet neither code nor quantity is taken.
        QTest::newRow("binary junk") << QString::fromLatin1("\x01\x02PK\x03\x04\t9")
                                     << QStringList{"1||0|Satırda okunamayan karakterler var"};
    }

    void linesAsSpreadsheetsAndShopProgramsGiveThem()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QStringList read;
        for (const QuickOrderLine& line : QuickOrderInput::fromText(text))
            read << QStringLiteral("%1|%2|%3|%4").arg(line.number).arg(line.code).arg(line.quantity).arg(line.problem);
        QCOMPARE(read, expected);
    }

    // fileText turns a file into the kind of text fromText reads, with tabs between cells and a
    // newline between rows. What it cannot read is thrown as QuickOrderFileError with a message
    // for the user.
    void filesBecomeLinesOrATurkishMessage()
    {
        const QString sheet = folder.filePath(QStringLiteral("liste.xlsx"));
        kv::platform::XlsxWriter writer(sheet);
        // Rows and columns count from 0, so column 0 stays empty in this sheet. The expected text
        // has no leading tab because that column is dropped.
        writer.writeText(0, 1, QStringLiteral("Stok Kodu"));
        writer.writeText(0, 2, QStringLiteral("Miktar"));
        writer.writeText(1, 1, QStringLiteral("ŞAFT-1"));
        writer.writeNumber(1, 2, 12);
        writer.writeNumber(2, 1, 40776);
        // The number comes out as "2,5" with a decimal comma. readQuantity then says that the
        // quantity must be whole; "2.5" would be reported as unreadable.
        writer.writeNumber(2, 2, 2.5);
        writer.save();
        QCOMPARE(QuickOrderInput::fileText(sheet), QStringLiteral("Stok Kodu\tMiktar\nŞAFT-1\t12\n40776\t2,5"));

        // Cells at the far right (XFD) and columns empty in every row leave no run of tabs.
        const QString wide = folder.filePath(QStringLiteral("genis.xlsx"));
        kv::platform::XlsxWriter wideWriter(wide);
        for (int row = 0; row < 3; ++row) {
            wideWriter.writeText(row, 3, QStringLiteral("KOD-%1").arg(row));
            // 16383 is XFD counted from 0, the last of the 16384 columns a sheet can have.
            wideWriter.writeNumber(row, 16383, row + 1);
        }
        wideWriter.save();
        QCOMPARE(QuickOrderInput::fileText(wide), QStringLiteral("KOD-0\t1\nKOD-1\t2\nKOD-2\t3"));

        // Cells spread over thousands of columns, one further right on each row: a small file
        // whose table would be millions of cells is refused as too large, not as damaged.
        const QString spread = folder.filePath(QStringLiteral("yayvan.xlsx"));
        kv::platform::XlsxWriter spreadWriter(spread);
        // One cell on the diagonal of each row leaves no column empty, so dropping empty columns
        // does not help: 2100 written cells span 2100 × 2100 = 4,410,000.
        for (int row = 0; row < 2100; ++row)
            spreadWriter.writeNumber(row, row, 1);
        spreadWriter.save();
        // Proves that the refusal below comes from the size of the table and not from the size of
        // the file.
        QVERIFY(QFileInfo(spread).size() < 100 * 1024);
        try {
            QuickOrderInput::fileText(spread);
            QFAIL("an oversized sheet was read");
        } catch (const QuickOrderFileError& error) {
            QCOMPARE(error.message(), QStringLiteral("Dosya okunamadı: çalışma sayfası çok büyük."));
        }

        // In Windows-1254 the Ş is the single byte DE, which is not valid UTF-8 before an A, so
        // the reader has to recognise the Turkish code page. The CRLF of a text file is passed on
        // unchanged.
        const QString ansi = writeFile("ansi.csv", kv::Windows1254::fromUnicode(QStringLiteral("ŞAFT-1;3\r\n")));
        QCOMPARE(QuickOrderInput::fileText(ansi), QStringLiteral("ŞAFT-1;3\r\n"));

        // The lengths are given because the first sample contains zero bytes, which would
        // otherwise end it early. The samples are all written under a .csv name, so it is the
        // content that decides which message appears.
        const QList<QPair<QByteArray, QString>> refused = {
            {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Dosya bir CSV, metin ya da XLSX dosyası değil: bozuk.csv"},
            {QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8),
             "Eski Excel (.xls) dosyası okunamaz; dosyayı XLSX ya da CSV olarak kaydedip tekrar deneyiniz."},
            {QByteArray("PK\x03\x04not really a workbook", 25), "Dosya okunamadı: XLSX çalışma kitabı değil ya da bozuk."},
        };
        for (const auto& [bytes, message] : refused) {
            const QString file = writeFile(QStringLiteral("bozuk.csv"), bytes);
            try {
                QuickOrderInput::fileText(file);
                QFAIL("a foreign file was read");
            } catch (const QuickOrderFileError& error) {
                QCOMPARE(error.message(), message);
            }
        }
        // The message carries the bare file name, without the folder.
        try {
            QuickOrderInput::fileText(folder.filePath(QStringLiteral("yok.csv")));
            QFAIL("a missing file was read");
        } catch (const QuickOrderFileError& error) {
            QCOMPARE(error.message(), QStringLiteral("Dosya açılamadı: yok.csv"));
        }
    }

    void rulesOfAddingALine_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("box");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("inBasket");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("takeOffer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("add");
        QTest::addColumn<int>("offer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("plain") << 1 << 1 << 10.0 << 0.0 << 5 << false << true << 5 << 0 << "Sepete eklenecek";
        QTest::newRow("multiple of 6") << 6 << 0 << 10.0 << 0.0 << 12 << false << true << 12 << 0 << "Sepete eklenecek";
        // 8 lies between 6 and 12, so the line is refused with nothing to add and the next
        // multiple on offer. The row after it takes that offer and adds 12.
        QTest::newRow("not a multiple")
            << 6 << 0 << 10.0 << 0.0 << 8 << false << false << 0 << 12
            << "Sipariş miktarı minimum adedin (6) katları olmak zorunda; önerilen: 12";
        QTest::newRow("next multiple taken") << 6 << 0 << 10.0 << 0.0 << 8 << true << true << 12 << 12
                                             << "Sepete eklenecek; minimum adedin (6) katına tamamlandı";
        // A box is advice and not a condition: 7 is accepted as it stands and 10 is merely
        // suggested.
        QTest::newRow("half a box") << 1 << 10 << 10.0 << 0.0 << 7 << false << true << 7 << 10
                                    << "Sepete eklenecek; kolisi 10 ADET; koliye tamamlamak için 10 önerilir";
        // 13 goes up to the second full box, 20, although just 3 are over the first. A quantity of
        // 3 on its own gets no offer.
        QTest::newRow("full box taken") << 1 << 10 << 10.0 << 0.0 << 13 << true << true << 20 << 20
                                        << "Sepete eklenecek; koliye tamamlandı (koli 10 ADET)";
        QTest::newRow("under half a box") << 1 << 10 << 10.0 << 0.0 << 3 << false << true << 3 << 0 << "Sepete eklenecek";
        // The sum 4 + 6 is what must be a multiple of 2; the quantity to add stays 6.
        QTest::newRow("added to the basket line") << 2 << 0 << 10.0 << 4.0 << 6 << false << true << 6 << 0
                                                  << "Sepetteki satıra eklenecek (4 + 6 = 10)";
        // 6 alone would be a multiple, but 4 + 6 = 10 is not. The next total is 12, and the offer
        // is the part still to be added: 12 - 4 = 8.
        QTest::newRow("basket line makes it no multiple")
            << 6 << 0 << 10.0 << 4.0 << 6 << false << false << 0 << 8
            << "Sipariş miktarı minimum adedin (6) katları olmak zorunda; önerilen: 8";
        // 5 satisfies both the minimum and the box of 1, so the price is the sole reason for the
        // refusal, and no offer is made.
        QTest::newRow("zero price") << 1 << 1 << 0.0 << 0.0 << 5 << false << false << 0 << 0
                                    << "Fiyatı Sıfır olan ürün sipariş geçilemez";
    }

    void rulesOfAddingALine()
    {
        QFETCH(int, minimum);
        QFETCH(int, box);
        QFETCH(double, price);
        QFETCH(double, inBasket);
        QFETCH(int, quantity);
        QFETCH(bool, takeOffer);
        std::vector<QuickOrderRow> rows{foundRow(quantity, product("A-1", minimum, box, price), inBasket, takeOffer)};
        // The rules write their results into the rows they are given. QTEST then compares each
        // with the data column of the same name, which is why those columns are not fetched.
        applyBasketRules(rows);
        QTEST(rows[0].accepted, "accepted");
        QTEST(rows[0].add, "add");
        QTEST(rows[0].offer, "offer");
        QTEST(rows[0].outcome, "outcome");
    }

    void laterLinesOfAProductSeeTheEarlierOnesAndUnmatchedLinesAreRefused()
    {
        const QuickOrderProduct filter = product("A-1", 2, 0);
        // The three rows carry the same basket quantity of 4, as they were checked against the
        // same basket. The rules have to keep the running total: 4 + 2 = 6, then 6 + 4 = 10.
        std::vector<QuickOrderRow> rows{foundRow(2, filter, 4), foundRow(4, filter, 4), foundRow(3, filter, 4)};
        // Open orders are just mentioned in the text; the 5 does not enter the sum.
        rows[0].onOrder = 5;
        // No product is chosen here, so two matches lead to a request to choose one, with their
        // number in the text.
        QuickOrderRow ambiguous;
        ambiguous.checked = true;
        ambiguous.line.quantity = 1;
        ambiguous.match.kind = CodeMatch::Kind::Ambiguous;
        ambiguous.match.products = {filter, product("B-2", 1, 1)};
        QuickOrderRow unknown;
        unknown.checked = true;
        unknown.line.quantity = 1;
        // Left unchecked, which must be reported as such and not as a product that was not found.
        QuickOrderRow notChecked;
        notChecked.line.quantity = 1;
        rows.insert(rows.end(), {ambiguous, unknown, notChecked});
        applyBasketRules(rows);
        QCOMPARE(rows[0].outcome, QStringLiteral("Sepetteki satıra eklenecek (4 + 2 = 6); bakiyede 5 adet açık sipariş var"));
        QCOMPARE(rows[1].outcome, QStringLiteral("Sepetteki satıra eklenecek (6 + 4 = 10)"));
        QVERIFY(!rows[2].accepted);  // 10 + 3 is no multiple of 2
        // The refused line is measured against 10: the next multiple after 13 is 14, which leaves
        // 4 to add.
        QCOMPARE(rows[2].offer, 4);
        QCOMPARE(rows[3].outcome, QStringLiteral("2 ürün eşleşti: aşağıdaki listeden seçiniz"));
        QCOMPARE(rows[4].outcome, QStringLiteral("Bulunamadı"));
        QCOMPARE(rows[5].outcome, QStringLiteral("Kontrol edilmedi"));
        // The cast is needed because QCOMPARE wants both sides of one type and count_if returns a
        // difference type.
        QCOMPARE(int(std::count_if(rows.begin(), rows.end(), [](const QuickOrderRow& r) { return r.accepted; })), 2);
    }
};

QTEST_GUILESS_MAIN(QuickOrderInputTest)
#include "tst_quickorderinput.moc"
