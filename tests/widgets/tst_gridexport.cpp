/*
 * Exports grids and result sets to real spreadsheet files and checks the outcome by reading those
 * files back. The usual path is to build a grid from stockRows and stockColumns, queue a file name
 * in ScriptedDialogs before the export asks for it, and run GridExport::SaveToExcel. The xlsx it
 * writes goes through Workbook, which needs the unzip program on the machine; the xls from
 * ExportViewToExcel goes through XlsReadBack instead. Expected figures follow from the formulas in
 * stockRows, so a change there must be carried into the tests.
 */
#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QXmlStreamReader>
#include <memory>
#include <stdexcept>

#include "support/TempHome.h"
#include "support/XlsReadBack.h"
#include "widgets/DataGrid.h"
#include "widgets/GridExport.h"
#include "widgets/ResultSetModel.h"
#include "widgets/ScriptedDialogs.h"

using namespace kv::widgets;
using kv::ScriptedDialogs;

// Lets a GridColumn travel through QVariant, which addColumn and QFETCH rely on to hand test data
// to cellsKeepTheirTypes. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(GridColumn)
using kv::db::ResultSet;

namespace {

struct Cell {
    QString type;   // the t attribute: empty for numbers, "s" shared string, "b" Boolean
    int style = 0;  // index into the cell formats
    QString value;  // the <v> text
};

// A written workbook as a spreadsheet program reads it: the parts of the zip, unpacked
// with unzip.
class Workbook {
public:
    // The sheet is read first because it tells whether any cell uses a shared string. In a
    // workbook without one the part is not asked for, as unzip would fail on it.
    explicit Workbook(const QString& fileName)
    {
        readSheet(part(fileName, "xl/worksheets/sheet1.xml"));
        if (m_hasTexts)
            readSharedStrings(part(fileName, "xl/sharedStrings.xml"));
        readStyles(part(fileName, "xl/styles.xml"));
    }

    int rowCount() const { return m_rowCount; }
    bool has(const QString& reference) const { return m_cells.contains(reference); }
    Cell cell(const QString& reference) const { return m_cells.value(reference); }
    // The cell's value is an index into m_strings, so "4" gives the fifth string. A number, a
    // Boolean or a missing cell gives an empty string, just like an empty text.
    QString text(const QString& reference) const
    {
        const Cell found = cell(reference);
        return found.type == "s" ? m_strings.value(found.value.toInt()) : QString();
    }
    double number(const QString& reference) const { return cell(reference).value.toDouble(); }
    QString numberFormat(const QString& reference) const { return m_cellFormats.value(cell(reference).style); }
    // The row is one-based as in a reference and the letters count up from A, so rowTexts(1, 3)
    // reads A1, B1 and C1. One letter per column limits it to 26 columns.
    QStringList rowTexts(int row, int columns) const
    {
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts << text(QChar('A' + column) + QString::number(row));
        return texts;
    }
    const QHash<int, double>& columnWidths() const { return m_widths; }

private:
    QHash<QString, Cell> m_cells;
    QStringList m_strings;
    QStringList m_cellFormats;
    // Keyed by one-based column number, so 3 is column C. A col element that spans several columns
    // is entered under its first one.
    QHash<int, double> m_widths;
    int m_rowCount = 0;
    bool m_hasTexts = false;  // a workbook without text has no shared strings part

    static QByteArray part(const QString& fileName, const QString& name)
    {
        QProcess unzip;
        unzip.start("unzip", {"-p", fileName, name});
        // A missing unzip program, a run over 30 seconds or an error exit does not stop the test
        // by itself: it is logged, and the reader gets whatever output there is, possibly none.
        if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
            qWarning() << "unzip could not read" << name << "from" << fileName << unzip.readAllStandardError();
        return unzip.readAllStandardOutput();
    }

    // Walks the sheet once. The reference is kept outside the loop because a c element opens
    // before its v element, and the value must go to the cell opened last. A cell without a v
    // element keeps an empty value but still counts as present for has().
    void readSheet(const QByteArray& xml)
    {
        QXmlStreamReader reader(xml);
        QString reference;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto attributes = reader.attributes();
            if (reader.name() == u"row") {
                ++m_rowCount;
            } else if (reader.name() == u"c") {
                reference = attributes.value("r").toString();
                m_cells[reference] = {attributes.value("t").toString(), attributes.value("s").toInt(), {}};
                m_hasTexts = m_hasTexts || m_cells[reference].type == "s";
            } else if (reader.name() == u"v") {
                m_cells[reference].value = reader.readElementText();
            } else if (reader.name() == u"col") {
                m_widths[attributes.value("min").toInt()] = attributes.value("width").toDouble();
            }
        }
    }

    // Cells refer to strings by position, so each text must add exactly one entry in file order.
    // This holds as long as a string is written as a single t element and not split into
    // differently formatted runs.
    void readSharedStrings(const QByteArray& xml)
    {
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"t")
                m_strings << reader.readElementText();
        }
    }

    // Format code per cell format; the built-in codes the writer may pick are named here.
    void readStyles(const QByteArray& xml)
    {
        QHash<int, QString> codes{{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};
        QXmlStreamReader reader(xml);
        // Elements named xf also occur under cellStyleXfs, and counting those would shift the
        // indexes that the cells' styles refer to.
        bool inCellFormats = false;
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::EndElement && reader.name() == u"cellXfs")
                inCellFormats = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const auto attributes = reader.attributes();
            if (reader.name() == u"numFmt")
                codes[attributes.value("numFmtId").toInt()] = attributes.value("formatCode").toString();
            else if (reader.name() == u"cellXfs")
                inCellFormats = true;
            else if (inCellFormats && reader.name() == u"xf")
                m_cellFormats << codes.value(attributes.value("numFmtId").toInt(), "unknown");
        }
    }
};

const QDateTime Morning(QDate(2024, 3, 5), QTime(9, 15, 0));
// Morning as a spreadsheet serial: 45356 whole days for 5 March 2024, and 9:15 is 555 of the day's
// 1440 minutes, about 0.3854. It must change together with Morning.
constexpr double MorningSerial = 45356.0 + (9 * 60 + 15) / 1440.0;

// A stock list of `count` rows as the search page shows it, one column hidden.
ResultSet stockRows(int count)
{
    std::vector<ResultSet::Row> rows;
    for (int i = 0; i < count; ++i) {
        // Record i lands in spreadsheet row i + 2, below the captions and with rows counted from
        // 1. Record 4999 is P04999 with fiyat 1000.5 + 4999 = 5999.5 and miktar 4999 * 3 = 14997,
        // in row 5001.
        rows.push_back({QString("P%1").arg(i, 5, 10, QChar('0')), QString("Ürün %1").arg(i), 1000.5 + i,
                        Morning.addDays(i), i % 2, i * 3, QString("not %1").arg(i)});
    }
    return ResultSet({"stok_kodu", "stok_adi", "fiyat", "giris_tarihi", "kampanya", "miktar", "aciklama"},
                     std::move(rows));
}

// Designated initialisers have to follow the order in which GridColumn declares its members. The
// last column is hidden, so a grid export has six columns while a view export has all seven
// fields.
std::vector<GridColumn> stockColumns()
{
    return {
        {.name = "colKod", .field = "stok_kodu", .caption = "Stok Kodu", .width = 90},
        {.name = "colAd", .field = "stok_adi", .caption = "Stok Adı", .width = 200},
        {.name = "colFiyat", .field = "fiyat", .caption = "Fiyat", .kind = ColumnKind::Number,
         .format = ",0.00;-,0.00"},
        {.name = "colTarih", .field = "giris_tarihi", .caption = "Giriş Tarihi", .width = 120,
         .kind = ColumnKind::DateTime, .format = "dd.mm.yyyy hh:nn"},
        {.name = "colKampanya", .field = "kampanya", .caption = "Kampanya", .kind = ColumnKind::Check},
        {.name = "colMiktar", .field = "miktar", .caption = "Miktar", .kind = ColumnKind::Number, .format = "#,##0."},
        {.name = "colAciklama", .field = "aciklama", .caption = "Açıklama", .visible = false},
    };
}

std::unique_ptr<DataGrid> stockGrid(int rowCount)
{
    auto grid = std::make_unique<DataGrid>("grdAramaView");
    grid->setColumns(stockColumns());
    grid->setResultSet(stockRows(rowCount));
    return grid;
}

QString exportedFile(const DataGrid& grid, const QString& chosen)
{
    ScriptedDialogs dialogs;
    dialogs.queueFileName(chosen);
    return GridExport::SaveToExcel(grid, dialogs);
}

}  // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row. A renamed test must take its _data slot with it.
class TestGridExport : public QObject {
    Q_OBJECT

private slots:
    void writesEveryRowUnderTheShownCaptions();
    void rowsFollowTheGridsSorting();
    void cellsKeepTheirTypes_data();
    void cellsKeepTheirTypes();
    void chosenNameGetsTheXlsxExtension_data();
    void chosenNameGetsTheXlsxExtension();
    void cancellingWritesNothing();
    void failedWriteNamesTheFile_data();
    void failedWriteNamesTheFile();
    void menuItemExportsItsGrid();
    void viewExportWritesEveryField();
};

void TestGridExport::writesEveryRowUnderTheShownCaptions()
{
    kv::test::TempHome home;
    // Far more records than fit on screen, so the row count shows that the export reads the whole
    // result and not just the visible part.
    auto grid = stockGrid(5000);
    grid->moveColumn("colFiyat", 0);
    grid->resize(700, 400);  // some thirty rows on screen
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));

    ScriptedDialogs dialogs;
    dialogs.queueFileName(home.file("stok.xls"));
    const QString written = GridExport::SaveToExcel(*grid, dialogs);
    QCOMPARE(written, home.file("stok.xlsx"));
    QCOMPARE(dialogs.fileRequests().size(), 1);
    QCOMPARE(dialogs.fileRequests().first().filter, QString("Excel  (*.xls)|*.xls"));

    const Workbook book(written);
    QCOMPARE(book.rowCount(), 5001);
    // Asks for seven columns though six are exported. The last entry would also be empty if G1
    // held a number, so only has() proves that the cell is absent.
    QCOMPARE(book.rowTexts(1, 7),
             (QStringList{"Fiyat", "Stok Kodu", "Stok Adı", "Giriş Tarihi", "Kampanya", "Miktar", ""}));
    QVERIFY(!book.has("G1"));  // the hidden column is left out
    QCOMPARE(book.number("A5001"), 5999.5);
    QCOMPARE(book.text("B5001"), QString("P04999"));
    QCOMPARE(book.text("C5001"), QString("Ürün 4999"));
    QCOMPARE(book.number("F5001"), 14997.0);
    QVERIFY(book.columnWidths().value(3) > book.columnWidths().value(2));  // the name column is wider
}

void TestGridExport::rowsFollowTheGridsSorting()
{
    kv::test::TempHome home;
    auto grid = stockGrid(3);
    grid->model()->sort(grid->model()->columnOf("colFiyat"), Qt::DescendingOrder);

    const Workbook book(exportedFile(*grid, home.file("sirali.xls")));
    QCOMPARE((QStringList{book.text("A2"), book.text("A3"), book.text("A4")}),
             (QStringList{"P00002", "P00001", "P00000"}));
}

void TestGridExport::cellsKeepTheirTypes_data()
{
    QTest::addColumn<GridColumn>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");  // "-" for no cell
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("numberFormat");

    const auto number = [](const QString& format) {
        return GridColumn{.name = "col", .field = "value", .kind = ColumnKind::Number, .format = format};
    };
    const auto dateTime = [](const QString& format) {
        return GridColumn{.name = "col", .field = "value", .kind = ColumnKind::DateTime, .format = format};
    };
    const GridColumn text{.name = "col", .field = "value"};
    const GridColumn check{.name = "col", .field = "value", .kind = ColumnKind::Check};

    // A leading comma in a column's format asks for digit grouping, which the workbook expresses
    // as #,## in front of the digits: ,0.00 becomes #,##0.00.
    QTest::newRow("grouped number") << number(",0.00") << QVariant(1234.5) << "" << QVariant(1234.5) << "#,##0.00";
    QTest::newRow("negative section") << number(",0.;-,0.") << QVariant(-20.25) << "" << QVariant(-20.25)
                                      << "#,##0;-#,##0";
    QTest::newRow("grouping written inside") << number("###,##0.00") << QVariant(7.0) << "" << QVariant(7.0)
                                             << "###,##0.00";
    QTest::newRow("currency text") << number(",0.00 €;-,0.00 €") << QVariant(3.0) << "" << QVariant(3.0)
                                   << "#,##0.00 \"€\";-#,##0.00 \"€\"";
    // The percent sign is quoted because a spreadsheet multiplies by 100 on a bare one and would
    // show 12.5 as 1250.00 %.
    QTest::newRow("percent is text") << number("0.00 %") << QVariant(12.5) << "" << QVariant(12.5) << "0.00 \"%\"";
    // An empty second section would make a spreadsheet show nothing for negative numbers, so the
    // first section with a minus is expected in its place. The third section applies to zero.
    QTest::newRow("empty negative section") << number(",0.00;;'yok'") << QVariant(0.0) << "" << QVariant(0.0)
                                            << "#,##0.00;-#,##0.00;\"yok\"";
    QTest::newRow("optional decimals") << number("#,###.##") << QVariant(0.5) << "" << QVariant(0.5) << "#,###.##";
    QTest::newRow("no format") << number("") << QVariant(0.25) << "" << QVariant(0.25) << "General";
    QTest::newRow("empty number") << number(",0.00") << QVariant() << "-" << QVariant() << "";
    GridColumn zero = number(",0.00");
    zero.nullAsZero = true;
    QTest::newRow("empty shown as zero") << zero << QVariant() << "" << QVariant(0.0) << "#,##0.00";
    QTest::newRow("number read from text") << number("0") << QVariant("42") << "" << QVariant(42.0) << "0";

    QTest::newRow("date") << dateTime("dd.mm.yyyy") << QVariant(Morning) << "" << QVariant(MorningSerial)
                          << "dd.mm.yyyy";
    // Minutes are nn in the column's mask but mm in the workbook, where a spreadsheet tells them
    // from months by the neighbouring hh or ss.
    QTest::newRow("date and minutes") << dateTime("dd.mm.yyyy hh:nn") << QVariant(Morning) << ""
                                      << QVariant(MorningSerial) << "dd.mm.yyyy hh:mm";
    QTest::newRow("slashes are the date separator") << dateTime("dd/mm/yyyy") << QVariant(QDate(2024, 3, 5)) << ""
                                                    << QVariant(45356.0) << "dd.mm.yyyy";
    // With no mask given, the value decides: at midnight the date stands alone, otherwise the time
    // is added, as the next row expects.
    QTest::newRow("default mask at midnight") << dateTime("") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                                              << "" << QVariant(45356.0) << "dd.mm.yyyy";
    QTest::newRow("default mask with a time") << dateTime("") << QVariant(Morning) << "" << QVariant(MorningSerial)
                                              << "dd.mm.yyyy hh:mm:ss";
    // A time without a date is a fraction of a day: 45 * 60 + 30 = 2730 seconds of 86400, about
    // 0.0316.
    QTest::newRow("time of day") << dateTime("hh:nn:ss") << QVariant(QTime(0, 45, 30)) << ""
                                 << QVariant((45 * 60 + 30) / 86400.0) << "hh:mm:ss";
    QTest::newRow("empty date") << dateTime("dd.mm.yyyy") << QVariant() << "-" << QVariant() << "";

    QTest::newRow("checked") << check << QVariant(1) << "b" << QVariant(1.0) << "General";
    QTest::newRow("check by flag") << check << QVariant("E") << "b" << QVariant(1.0) << "General";
    QTest::newRow("unchecked") << check << QVariant() << "b" << QVariant(0.0) << "General";

    QTest::newRow("text") << text << QVariant("Anadolu Oto") << "s" << QVariant("Anadolu Oto") << "General";
    // In a column without a kind the type of the value decides: digits held in a string stay text,
    // as a number would lose the zeros, while the integer in the next row becomes a number.
    QTest::newRow("leading zeros stay text") << text << QVariant("00123") << "s" << QVariant("00123") << "General";
    QTest::newRow("whole number") << text << QVariant(1532) << "" << QVariant(1532.0) << "General";
    QTest::newRow("date-time in a text column") << text << QVariant(Morning) << "" << QVariant(MorningSerial)
                                                << "dd.mm.yyyy hh:mm:ss";
    // The value 1.0 has to match the key "1" although it is a double, and the assigned text is
    // exported in place of the number.
    GridColumn coded = text;
    coded.texts = {{"1", "Onaylı"}};
    QTest::newRow("code shown as text") << coded << QVariant(1.0) << "s" << QVariant("Onaylı") << "General";
    QTest::newRow("status icon code") << GridColumn{.name = "col", .field = "value", .kind = ColumnKind::Icon}
                                      << QVariant("1VAR") << "s" << QVariant("1VAR") << "General";
    QTest::newRow("picture") << GridColumn{.name = "col", .field = "value", .kind = ColumnKind::Picture}
                             << QVariant(QByteArray("\xFF\xD8\xFF", 3)) << "-" << QVariant() << "";
}

void TestGridExport::cellsKeepTheirTypes()
{
    QFETCH(GridColumn, column);
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QFETCH(QVariant, expected);
    QFETCH(QString, numberFormat);

    kv::test::TempHome home;
    DataGrid grid("grdTest");
    grid.setColumns({column});
    grid.setResultSet(ResultSet({"value"}, {{value}}));
    const Workbook book(exportedFile(grid, home.file("hucre.xls")));

    if (type == "-") {
        QVERIFY(!book.has("A2"));
        return;
    }
    const Cell cell = book.cell("A2");
    QCOMPARE(cell.type, type);
    QCOMPARE(book.numberFormat("A2"), numberFormat);
    // Text is looked up through the shared strings. Numbers get a tolerance because they went
    // through decimal text; 1e-9 of a day is under a tenth of a millisecond, so a date off by a
    // second still fails.
    if (type == "s")
        QCOMPARE(book.text("A2"), expected.toString());
    else
        QVERIFY2(qAbs(cell.value.toDouble() - expected.toDouble()) < 1e-9, qPrintable(cell.value));
}

void TestGridExport::chosenNameGetsTheXlsxExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    QTest::newRow("xls") << "report.xls" << "report.xlsx";
    QTest::newRow("upper case") << "RAPOR.XLS" << "RAPOR.xlsx";
    QTest::newRow("no extension") << "report" << "report.xlsx";
    QTest::newRow("other extension") << "report.csv" << "report.xlsx";
    // The dot belongs to the folder, so the name itself has no extension to replace. Cutting at
    // the last dot of the whole path would give eski.xlsx.
    QTest::newRow("dot in the folder") << "eski.klasor/report" << "eski.klasor/report.xlsx";
}

void TestGridExport::chosenNameGetsTheXlsxExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);

    kv::test::TempHome home;
    QDir(home.path()).mkpath("eski.klasor");
    auto grid = stockGrid(2);
    QCOMPARE(exportedFile(*grid, home.file(chosen)), home.file(written));

    QVERIFY(QFile::exists(home.file(written)));
    QVERIFY(!QFile::exists(home.file(chosen)));
    QCOMPARE(Workbook(home.file(written)).rowCount(), 3);
}

void TestGridExport::cancellingWritesNothing()
{
    kv::test::TempHome home;
    auto grid = stockGrid(2);
    ScriptedDialogs dialogs;  // no name queued: the dialog is cancelled

    QCOMPARE(GridExport::SaveToExcel(*grid, dialogs), QString());
    QCOMPARE(dialogs.fileRequests().size(), 1);
    QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestGridExport::failedWriteNamesTheFile_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("target");

    QTest::newRow("missing folder") << "yok/rapor.xls" << "yok/rapor.xlsx";
    QTest::newRow("name taken by a folder") << "klasor.xls" << "klasor.xlsx";
}

void TestGridExport::failedWriteNamesTheFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, target);

    kv::test::TempHome home;
    // Made for both rows but it only matters to the second, where a folder already has the name
    // the export wants to write.
    QDir(home.path()).mkdir("klasor.xlsx");
    auto grid = stockGrid(2);
    try {
        exportedFile(*grid, home.file(chosen));
        QFAIL("the export did not fail");
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromStdString(error.what());
        QVERIFY2(message.contains(QDir::toNativeSeparators(home.file(target))), qPrintable(message));
    }
    // isFile is false both for a name that does not exist and for a folder, so one check covers
    // both rows; exists would be true for the folder.
    QVERIFY(QFileInfo(home.file(target)).isFile() == false);
}

void TestGridExport::menuItemExportsItsGrid()
{
    kv::test::TempHome home;
    auto grid = stockGrid(40);
    ScriptedDialogs dialogs;
    QAction* added = GridExport::attachMenuItem(*grid, dialogs, "mnItemArama_Excel");

    auto* item = grid->findChild<QAction*>("mnItemArama_Excel");
    QCOMPARE(item, added);
    QCOMPARE(item->text(), QString("Excel'e Aktar"));
    QVERIFY(grid->contextMenu("pmArama")->actions().contains(item));

    // The name is queued after the item was attached, so the item has to ask dialogs when it is
    // triggered. The dialogs object must therefore live as long as the item can be triggered.
    dialogs.queueFileName(home.file("arama.xls"));
    item->trigger();
    QCOMPARE(Workbook(home.file("arama.xlsx")).rowCount(), 41);

    dialogs.queueFileName(home.file("yok/arama.xls"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, item->trigger());
}

void TestGridExport::viewExportWritesEveryField()
{
    kv::test::TempHome home;
    auto grid = stockGrid(3);  // shows six of the seven fields

    // The extension is corrected here too, but towards xls. The result set is passed without the
    // grid, so captions, column order and hidden columns play no part and the header row holds the
    // field names.
    const QString written = GridExport::ExportViewToExcel(grid->resultSet(), home.file("analiz.xlsx"));
    QCOMPARE(written, home.file("analiz.xls"));
    const kv::test::XlsReadBack book(written);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.rowCount(), 4);
    QCOMPARE(book.rowTexts(0),
             (QStringList{"stok_kodu", "stok_adi", "fiyat", "giris_tarihi", "kampanya", "miktar", "aciklama"}));
    // XlsReadBack counts rows and columns from 0, unlike the references of Workbook: row 3 is
    // record 2, and column 6 is the field the grid hides.
    QCOMPARE(book.value(3, 6).toString(), QString("not 2"));
    QCOMPARE(book.type(3, 2), int(kv::test::XlsReadBack::Number));
    QCOMPARE(book.value(3, 2).toDouble(), 1002.5);
    QCOMPARE(book.type(1, 3), int(kv::test::XlsReadBack::Date));
    QVERIFY(qAbs(book.value(1, 3).toDouble() - MorningSerial) < 1e-9);
    QCOMPARE(book.format(1, 3), QString("dd.mm.yyyy hh:mm:ss"));
    QCOMPARE(book.type(2, 4), int(kv::test::XlsReadBack::Number));  // an integer field stays a number
    QCOMPARE(book.value(2, 4).toDouble(), 1.0);
}

QTEST_MAIN(TestGridExport)
#include "tst_gridexport.moc"
