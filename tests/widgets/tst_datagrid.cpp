/*
 * Checks the DataGrid widget through its model, its view and simulated mouse and key events,
 * mostly over one result of three customer rows. customers() and customerColumns() supply data and
 * layout, customerGrid() joins them, and cellIndex() and cellCentre() turn a result row and a
 * column name into a model index or a point to click. documentGrid() does the same for the column
 * width tests, with long values in narrow columns. The expected texts, sums and colours follow
 * from these rows, so a changed row or column order shifts results in many tests. Tests that click
 * wait until the window is exposed, since cell positions depend on the layout.
 */
#include <QtTest>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>

#include "support/TempHome.h"
#include "db/DbError.h"
#include "platform/WindowState.h"
#include "widgets/DataGrid.h"
#include "widgets/GridFooter.h"
#include "widgets/ResultSetModel.h"

using namespace kv::widgets;
using kv::db::ResultSet;

namespace {

// The background expected from CellStyle::campaignRow(), written out so that a change of that
// colour fails rowAndCellStyles.
const QColor Campaign(0x00, 0xFF, 0xFF);
const QColor LightGreen(121, 255, 121);

// Each row has its part: the first is plain, the second has a negative amount and campaign code 1,
// and the third has nulls in the time fields, a quantity large enough to be grouped and a stock
// code with no icon or hint.
ResultSet customers()
{
    const QDateTime morning(QDate(2024, 3, 5), QTime(9, 15, 0));
    return ResultSet(
        {"cari_kod", "cari_isim", "SORGU_SAYISI", "AKTIF_SURE", "UTIME", "PERIOD", "miktar", "NETTOPLAM", "KAMPANYA",
         "stok_durum", "sp_onay", "stok_bakiye"},
        {
            {"120.01", "Anadolu Oto", 1532, 45.5, morning, QTime(0, 45, 30), 12, 1234.5, 0, "1VAR", 1, 5.0},
            {"120.02", "Marmara Yedek", 7, 0.25, morning.addDays(1), QTime(1, 2, 3), 3, -20.25, 1, "5YOK", 0, 0.0},
            {"120.03", "Ege Parça", 0, QVariant(), QVariant(), QVariant(), 1000, 0.0, 2, "XXXX", 0, -3.0},
        });
}

// Filled to the edges, so any pixel of the icon, such as the one at (8, 8), tells which code was
// drawn.
QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Tests reach some columns by position: 0 is colCariKod, 1 is colCariIsim and 11 is colStokDurum.
// A new column belongs at the end, or those numbers must change with it.
std::vector<GridColumn> customerColumns()
{
    // Three columns share the field AKTIF_SURE, as plain text, as an amount and as an amount with
    // null shown as zero, so the same value can be compared in each form. colBakiye is the one
    // column hidden from the start.
    return {
        {.name = "colCariKod", .field = "cari_kod", .caption = "Cari Kodu", .width = 80,
         .footer = {SummaryKind::Count, {}, "Adet"}},
        {.name = "colCariIsim", .field = "cari_isim", .caption = "Cari Adı", .width = 200},
        {.name = "colSorgu", .field = "SORGU_SAYISI", .caption = "Sorgu Adedi"},
        {.name = "colAktifText", .field = "AKTIF_SURE", .caption = "Aktif Sure (dk)"},
        {.name = "colAktif", .field = "AKTIF_SURE", .caption = "Aktif", .kind = ColumnKind::Number,
         .format = ",0.00;-,0.00"},
        {.name = "colAktifZero", .field = "AKTIF_SURE", .caption = "Aktif", .kind = ColumnKind::Number,
         .format = ",0.00;-,0.00", .nullAsZero = true},
        {.name = "colUtime", .field = "UTIME", .caption = "Bağlantı Başlangıcı", .kind = ColumnKind::DateTime,
         .format = "dd.mm.yyyy hh:nn"},
        {.name = "colPeriod", .field = "PERIOD", .caption = "Süre", .kind = ColumnKind::DateTime, .format = "hh:nn:ss"},
        {.name = "colMiktar", .field = "miktar", .caption = "Miktar", .kind = ColumnKind::Number, .format = "#,##0.",
         .footer = {SummaryKind::Sum, "#,##0.", "T.Miktar"}},
        {.name = "colNetToplam", .field = "NETTOPLAM", .caption = "Net Toplam", .kind = ColumnKind::Number,
         .format = ",0.00 TL;-,0.00 TL", .cost = true, .footer = {SummaryKind::Sum, "###,##0.00", {}}},
        {.name = "colKampanya", .field = "KAMPANYA", .caption = "KMP",
         .texts = {{"0", "Yok"}, {"1", "Net Fiyat"}, {"2", "Yüzde"}}},
        {.name = "colStokDurum", .field = "stok_durum", .caption = "Stok", .kind = ColumnKind::Icon,
         .headerHint = "Stok Durumu",
         .icons = {{"1VAR", swatch(Qt::green)}, {"5YOK", swatch(Qt::red)}},
         .hint = hintByCode({{"1VAR", "Stok Var"}, {"5YOK", "Stok Yok"}})},
        {.name = "colOnay", .field = "sp_onay", .caption = "Onay", .kind = ColumnKind::Check, .editable = true},
        {.name = "colBakiye", .field = "stok_bakiye", .caption = "Bakiye", .kind = ColumnKind::Number,
         .format = ",0.;-,0.", .visible = false},
    };
}

// The object name is more than a label: the footer is found as grdOnlineViewFooter and the column
// widths are stored under it.
std::unique_ptr<DataGrid> customerGrid(GridOptions options = {})
{
    auto grid = std::make_unique<DataGrid>("grdOnlineView");
    grid->setOptions(options);
    grid->setColumns(customerColumns());
    grid->setResultSet(customers());
    grid->resize(900, 300);
    return grid;
}

// Takes the row of the result set, not the row on screen; modelRow() translates, which matters
// once the grid is sorted.
QModelIndex cellIndex(const DataGrid& grid, int row, const QString& column)
{
    return grid.model()->index(grid.model()->modelRow(row), grid.model()->columnOf(column));
}

// In viewport coordinates, so mouse events must be sent to the viewport and not to the view. The
// column must be visible and the grid laid out.
QPoint cellCentre(const DataGrid& grid, int row, const QString& column)
{
    return grid.view()->visualRect(cellIndex(grid, row, column)).center();
}

}  // namespace

// QtTest runs the slots in the order of their declaration and calls a slot ending in _data first,
// to fill the rows for the slot of the same name.
class TestDataGrid : public QObject {
    Q_OBJECT

private slots:
    void cellsShowInTheirFormats_data();
    void cellsShowInTheirFormats();
    void footerCountsAndSums();
    void numbersAlignRightAndHeadersCentre();
    void iconColumnShowsIconsByCode();
    void pictureColumnDecodesImageBytes();
    void hintsComeFromCallbacks();
    void rowAndCellStyles();
    void failingStyleKeepsNormalLookAndIsReportedOnce();
    void checkBoxEditIsPostedWhenFocusLeaves();
    void readOnlyGridTakesNoEdits();
    void doubleClickEnterAndFocusSignals();
    void enterOnEmptyGridDoesNothing();
    void currentRowValues();
    void columnsCanBeRenamedRebound();
    void columnWidthsSurviveARestart();
    void sortingIsOffByDefault();
    void sortingKeepsResultRows();
    void contextMenuItemsAndShortcuts();
    void fillWidthScalesColumns();
    void narrowColumnsWrapCaptionsAndSummaries();
    void shortValuesAndSummariesAreNeverCut();
    void fillWidthGivesEveryColumnItsValues();
    void wheelScrollsOneRow();
    void largeResultIsReadInPlace();
};

// The masks use a comma for grouping and a point for decimals, while the output has them the other
// way round: 1234.5 under ",0.00 TL" becomes "1.234,50 TL", and 1000 under "#,##0." becomes
// "1.000".
void TestDataGrid::cellsShowInTheirFormats_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "colCariIsim" << 2 << "Ege Parça";
    QTest::newRow("integer as text") << "colSorgu" << 0 << "1532";
    // A column without a format still shows the decimal comma, but adds no zeros: 45.5 is "45,5"
    // here and "45,50" under the amount mask.
    QTest::newRow("decimal as text uses comma") << "colAktifText" << 0 << "45,5";
    QTest::newRow("null as text is empty") << "colAktifText" << 2 << "";
    QTest::newRow("amount") << "colAktif" << 0 << "45,50";
    QTest::newRow("null amount is empty") << "colAktif" << 2 << "";
    // The same null as in the row above; only nullAsZero differs between the two columns.
    QTest::newRow("null amount shown as zero") << "colAktifZero" << 2 << "0,00";
    QTest::newRow("date and time mask") << "colUtime" << 0 << "05.03.2024 09:15";
    QTest::newRow("time of day") << "colPeriod" << 1 << "01:02:03";
    QTest::newRow("null date is empty") << "colUtime" << 2 << "";
    QTest::newRow("quantity grouped") << "colMiktar" << 2 << "1.000";
    QTest::newRow("money positive") << "colNetToplam" << 0 << "1.234,50 TL";
    QTest::newRow("money negative") << "colNetToplam" << 1 << "-20,25 TL";
    QTest::newRow("value text table") << "colKampanya" << 1 << "Net Fiyat";
    QTest::newRow("icon column has no text") << "colStokDurum" << 0 << "";
    QTest::newRow("hidden column still formats") << "colBakiye" << 2 << "-3";
}

void TestDataGrid::cellsShowInTheirFormats()
{
    QFETCH(QString, column);
    QFETCH(int, row);
    QFETCH(QString, expected);
    const auto grid = customerGrid();
    // The grid's own text and the model's display role must agree, since the tests below read
    // cells either way.
    QCOMPARE(grid->displayText(row, column), expected);
    QCOMPARE(cellIndex(*grid, row, column).data(Qt::DisplayRole).toString(), expected);
}

void TestDataGrid::footerCountsAndSums()
{
    const auto grid = customerGrid();
    grid->show();
    QCOMPARE(grid->footerText("colCariKod"), QString("Adet: 3"));
    // 12 + 3 + 1000 = 1015, grouped by the footer's own mask.
    QCOMPARE(grid->footerText("colMiktar"), QString("T.Miktar: 1.015"));
    // 1234.5 - 20.25 + 0 = 1214.25. This summary has no label, so no "label: " stands before the
    // number.
    QCOMPARE(grid->footerText("colNetToplam"), QString("1.214,25"));
    QCOMPARE(grid->footerText("colCariIsim"), QString());
    QVERIFY(grid->findChild<QWidget*>("grdOnlineViewFooter")->isVisible());

    // The columns stay and the rows go: count and sum then show 0 instead of an empty footer.
    grid->setResultSet(ResultSet(customers().columns(), {}));
    QCOMPARE(grid->footerText("colCariKod"), QString("Adet: 0"));
    QCOMPARE(grid->footerText("colMiktar"), QString("T.Miktar: 0"));
}

void TestDataGrid::numbersAlignRightAndHeadersCentre()
{
    const auto grid = customerGrid();
    const auto alignment = [&](const QString& column) {
        // The role holds the alignment as a plain int, which has to be turned back into flags.
        return Qt::Alignment(cellIndex(*grid, 0, column).data(Qt::TextAlignmentRole).toInt());
    };
    // Nobody set these alignments: a number column goes right, a text column left and an icon
    // column to the centre. setColumnAlignment then overrides the default.
    QVERIFY(alignment("colNetToplam") & Qt::AlignRight);
    QVERIFY(alignment("colCariIsim") & Qt::AlignLeft);
    QVERIFY(alignment("colStokDurum") & Qt::AlignHCenter);
    grid->setColumnAlignment("colCariIsim", Qt::AlignRight);
    QVERIFY(alignment("colCariIsim") & Qt::AlignRight);
    const int header = grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
    // AlignCenter is two bits, horizontal and vertical. Testing the masked value for non-zero
    // would pass with only one of them set, so it is compared with the whole flag.
    QCOMPARE(Qt::Alignment(header) & Qt::AlignCenter, Qt::Alignment(Qt::AlignCenter));
}

void TestDataGrid::iconColumnShowsIconsByCode()
{
    const auto grid = customerGrid();
    const auto iconAt = [&](int row) { return cellIndex(*grid, row, "colStokDurum").data(Qt::DecorationRole); };
    QVERIFY(iconAt(0).value<QIcon>().pixmap(16).toImage().pixelColor(8, 8) == QColor(Qt::green));
    QVERIFY(iconAt(1).value<QIcon>().pixmap(16).toImage().pixelColor(8, 8) == QColor(Qt::red));
    QVERIFY(!iconAt(2).isValid());  // an unknown code shows nothing
}

void TestDataGrid::pictureColumnDecodesImageBytes()
{
    // Builds a real PNG in memory. The buffer writes into png, which therefore has to outlive it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QPixmap source(40, 30);
    source.fill(Qt::blue);
    source.save(&buffer, "PNG");
    DataGrid grid("grdAramaView");
    grid.setColumns({{.name = "grdAramaViewResim", .field = "STOK_IMG", .width = 200, .kind = ColumnKind::Picture}});
    // One row each for a valid image, bytes that are no image, and null. The last two must give no
    // decoration at all, not an empty picture.
    grid.setResultSet(ResultSet({"STOK_IMG"}, {{png}, {QByteArray("not a picture")}, {QVariant()}}));
    const QPixmap picture = grid.model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>();
    // The model hands out the picture in its original size, although the column is 200 wide.
    QCOMPARE(picture.size(), QSize(40, 30));
    QVERIFY(!grid.model()->index(1, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(!grid.model()->index(2, 0).data(Qt::DecorationRole).isValid());
}

void TestDataGrid::hintsComeFromCallbacks()
{
    auto grid = customerGrid();
    QCOMPARE(grid->cellHint(0, "colStokDurum"), QString("Stok Var"));
    // Row 2 has the code XXXX, which hintByCode was not given, so there is no hint.
    QCOMPARE(grid->cellHint(2, "colStokDurum"), QString());
    QCOMPARE(grid->model()->headerData(grid->model()->columnOf("colStokDurum"), Qt::Horizontal, Qt::ToolTipRole)
                 .toString(),
             QString("Stok Durumu"));

    auto columns = customerColumns();
    // The callback can read its own cell and other fields of the row. "yok" is no field of the
    // result; it adds nothing to the text and raises no error.
    columns[1].hint = [](const CellRef& cell) {
        return cell.value().toString() + " / " + cell.valueOf("cari_kod").toString() + cell.valueOf("yok").toString();
    };
    grid->setColumns(columns);
    grid->setResultSet(customers());
    QCOMPARE(grid->cellHint(1, "colCariIsim"), QString("Marmara Yedek / 120.02"));
}

void TestDataGrid::rowAndCellStyles()
{
    GridStyle style;
    auto columns = customerColumns();
    // Column 11 is colStokDurum. Only row 0 has a balance above zero (5.0; the others have 0.0 and
    // -3.0), so only its stock cell turns green.
    columns[11].style = [](const CellRef& cell) {
        return ResultSet::doubleOf(cell.valueOf("stok_bakiye")) > 0 ? CellStyle::colours(LightGreen, Qt::black)
                                                                     : CellStyle();
    };
    DataGrid grid("grdAramaView");
    grid.setColumns(columns);
    grid.setGridStyle(style);
    // KAMPANYA is 0, 1 and 2 in the three rows, so rows 1 and 2 get the campaign colours and row 0
    // keeps the normal ones.
    grid.setRowStyle([](const CellRef& cell) {
        return ResultSet::doubleOf(cell.valueOf("KAMPANYA")) > 0 ? CellStyle::campaignRow() : CellStyle();
    });
    grid.setResultSet(customers());
    const auto background = [&](int row, const QString& column) {
        return cellIndex(grid, row, column).data(Qt::BackgroundRole).value<QColor>();
    };
    QCOMPARE(background(0, "colCariIsim"), style.firstRow);
    QCOMPARE(background(1, "colCariIsim"), Campaign);
    QCOMPARE(background(2, "colCariIsim"), Campaign);
    // A column marked as cost has its own background and bold type on a normal row; two lines
    // below, the campaign colour replaces that background.
    QCOMPARE(background(0, "colNetToplam"), style.costColumn);
    QVERIFY(cellIndex(grid, 0, "colNetToplam").data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(background(1, "colNetToplam"), Campaign);  // campaign rows in every cell
    QCOMPARE(background(0, "colStokDurum"), LightGreen);  // the cell's own colouring wins

    // In customers() the second row is a campaign row, which hides the alternating colour. Two
    // copies of the plain first row let it show.
    grid.setResultSet(ResultSet(customers().columns(), {customers().row(0), customers().row(0)}));
    QCOMPARE(background(1, "colCariIsim"), style.nextRow);

    // The selected row is painted in the shared selection colours.
    grid.resize(900, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentRow(0);
    const QImage shot = grid.view()->viewport()->grab().toImage();
    const QRect selected = grid.view()->visualRect(cellIndex(grid, 0, "colCariIsim"));
    // Taken 3 pixels from the right edge, where the short, left-aligned name leaves the background
    // free.
    QCOMPARE(shot.pixelColor(selected.right() - 3, selected.center().y()), style.selectedRow);
}

void TestDataGrid::failingStyleKeepsNormalLookAndIsReportedOnce()
{
    auto grid = customerGrid();
    QSignalSpy failures(grid.get(), &DataGrid::styleFailed);
    // Throws for every cell that asks for its style. The cells must fall back to the normal row
    // colours, and the exception must not reach the view.
    grid->setRowStyle([](const CellRef&) -> CellStyle { throw kv::db::DbError("field KAMPANYA not found"); });
    QCOMPARE(cellIndex(*grid, 0, "colCariIsim").data(Qt::BackgroundRole).value<QColor>(), GridStyle().firstRow);
    QCOMPARE(cellIndex(*grid, 1, "colCariIsim").data(Qt::BackgroundRole).value<QColor>(), GridStyle().nextRow);
    // Waits, as the signal may arrive after the cells have been read. Two cells have failed by
    // now, yet one report is expected.
    QTRY_COMPARE(failures.count(), 1);
    QCOMPARE(failures.first().first().toString(), QString("field KAMPANYA not found"));
}

void TestDataGrid::checkBoxEditIsPostedWhenFocusLeaves()
{
    auto grid = customerGrid();
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QSignalSpy posted(grid.get(), &DataGrid::editPosted);
    QWidget* viewport = grid->view()->viewport();

    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(*grid, 1, "colOnay"));
    // resultSet() is addressed by field position, which differs from the column's position in the
    // grid.
    const int field = grid->resultSet().columnIndex("sp_onay");
    // The click changes the value in the result set at once, from 0 to 1; only the signal waits
    // until the cell is left.
    QCOMPARE(grid->resultSet().at(1, field).toInt(), 1);
    QCOMPARE(cellIndex(*grid, 1, "colOnay").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(posted.count(), 0);  // still on the edited cell

    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(*grid, 1, "colOnay"));
    QCOMPARE(grid->resultSet().at(1, field).toInt(), 0);

    // The second click put the old value back, but the edit still counts as pending: leaving the
    // cell posts it, and posts it once for both clicks.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(*grid, 2, "colCariIsim"));
    QCOMPARE(posted.count(), 1);
    QCOMPARE(posted.first().at(0).toInt(), 1);
    // The signal names the field, not the column colOnay.
    QCOMPARE(posted.first().at(1).toString(), QString("sp_onay"));

    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_Left);  // any move away posts; nothing pending now
    QCOMPARE(posted.count(), 1);
}

void TestDataGrid::readOnlyGridTakesNoEdits()
{
    GridOptions options;
    // colOnay is marked editable, so this shows that the grid's option overrules the column's.
    options.readOnly = true;
    auto grid = customerGrid(options);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 1, "colOnay"));
    QCOMPARE(grid->resultSet().at(1, grid->resultSet().columnIndex("sp_onay")).toInt(), 0);
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 1, "colCariIsim"));
    QCOMPARE(grid->resultSet().at(1, 1).toString(), QString("Marmara Yedek"));
}

void TestDataGrid::doubleClickEnterAndFocusSignals()
{
    auto grid = customerGrid();
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QSignalSpy doubleClicks(grid.get(), &DataGrid::cellDoubleClicked);
    QSignalSpy enters(grid.get(), &DataGrid::enterPressed);
    QSignalSpy focused(grid.get(), &DataGrid::focusedRowChanged);
    QSignalSpy focus(grid.get(), &DataGrid::focusChanged);
    QCOMPARE(grid->currentRow(), 0);

    // A real double click arrives as press, release, double-click press and release. The whole
    // sequence is sent, and it must count as one double click.
    const QPoint onCell = cellCentre(*grid, 2, "colMiktar");
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, onCell);
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, onCell);
    QTest::mouseRelease(grid->view()->viewport(), Qt::LeftButton, {}, onCell);
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(doubleClicks.first().at(0).toInt(), 2);
    QCOMPARE(doubleClicks.first().at(1).toString(), QString("colMiktar"));
    QCOMPARE(focused.last().first().toInt(), 2);

    // A widget has keyboard focus only in the active window, so without this the focus signals
    // would not come.
    grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid.get()));
    grid->view()->clearFocus();
    QVERIFY(!focus.isEmpty() && !focus.last().first().toBool());
    grid->view()->setFocus();
    QVERIFY(focus.last().first().toBool());
    // Noted before Enter is pressed, to show afterwards that the key reported row 2 and left the
    // current cell where it was.
    const int columnBefore = grid->view()->currentIndex().column();
    QTest::keyClick(grid->view(), Qt::Key_Return);
    QCOMPARE(enters.count(), 1);
    QCOMPARE(enters.first().first().toInt(), 2);
    QCOMPARE(grid->view()->currentIndex().column(), columnBefore);  // Enter never moves on

    // The arrow key must report the new row just as the mouse did: from row 2 up to row 1.
    QTest::keyClick(grid->view(), Qt::Key_Up);
    QCOMPARE(focused.last().first().toInt(), 1);
    QCOMPARE(grid->currentRow(), 1);
}

void TestDataGrid::enterOnEmptyGridDoesNothing()
{
    DataGrid grid("grdSepetView");
    grid.setColumns(customerColumns());
    grid.setResultSet(ResultSet(customers().columns(), {}));
    grid.show();
    QSignalSpy enters(&grid, &DataGrid::enterPressed);
    grid.view()->setFocus();
    QTest::keyClick(grid.view(), Qt::Key_Enter);
    QCOMPARE(enters.count(), 0);
    // With no row, currentRow() is -1 and currentValue() gives an invalid QVariant even for a
    // known field, so callers can tell an empty grid from an empty value.
    QCOMPARE(grid.currentRow(), -1);
    QCOMPARE(grid.currentValue("cari_kod"), QVariant());
    // The footer stays shown without rows. isVisibleTo() asks whether the widget itself is hidden
    // inside the grid.
    QVERIFY(grid.findChild<QWidget*>("grdSepetViewFooter")->isVisibleTo(&grid));
}

void TestDataGrid::currentRowValues()
{
    auto grid = customerGrid();
    grid->setCurrentRow(1);
    // The field is named cari_kod in the result; the lookup ignores letter case.
    QCOMPARE(grid->currentValue("CARI_KOD").toString(), QString("120.02"));
    // setCurrentRow() left the current column at the first one, which is why text and name are
    // those of colCariKod.
    QCOMPARE(grid->currentCellText(), QString("120.02"));
    QCOMPARE(grid->currentColumnName(), QString("colCariKod"));
    // With a current row, an unknown field name is an error, unlike the quiet empty result on an
    // empty grid.
    QVERIFY_THROWS_EXCEPTION(kv::db::DbError, grid->currentValue("yok_boyle_alan"));
}

void TestDataGrid::columnsCanBeRenamedRebound()
{
    auto grid = customerGrid();
    grid->setColumnCaption("colCariIsim", "Ünvan");
    grid->setColumnField("colCariIsim", "cari_kod");
    grid->setColumnFormat("colNetToplam", ",0.00 €;-,0.00 €");
    grid->setColumnVisible("colBakiye", true);
    grid->moveColumn("colBakiye", 0);
    // moveColumn() changes the order on screen only: in the model, column 1 is still colCariIsim,
    // while visibleColumns() below already starts with colBakiye.
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Ünvan"));
    QCOMPARE(grid->displayText(0, "colCariIsim"), QString("120.01"));
    QCOMPARE(grid->displayText(0, "colNetToplam"), QString("1.234,50 €"));
    const auto shown = grid->visibleColumns();
    QCOMPARE(shown.front()->name, QString("colBakiye"));
    // All 14 columns are visible now, as colBakiye was the only hidden one; hiding colSorgu then
    // leaves 13.
    QCOMPARE(int(shown.size()), int(customerColumns().size()));
    grid->setColumnVisible("colSorgu", false);
    QCOMPARE(int(grid->visibleColumns().size()), int(customerColumns().size()) - 1);
    QVERIFY(!grid->isColumnVisible("colSorgu"));

    grid->setColumnField("colCariIsim", "alan_yok");  // unbound: empty cells, no error
    QCOMPARE(grid->displayText(0, "colCariIsim"), QString());
    // An unknown column name is an error of the caller and throws, whereas the unknown field just
    // above is accepted.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, grid->setColumnCaption("colYok", "x"));
}

void TestDataGrid::columnWidthsSurviveARestart()
{
    kv::test::TempHome home;
    // The file stands for what remains between two runs: the block below fills it, and everything
    // after the block reads it with new objects.
    const QString file = home.file("state.ini");
    {
        auto grid = customerGrid();
        grid->show();
        // Resizes the section in the header itself, as a user's drag does, so the grid has to
        // notice the new width on its own.
        grid->view()->horizontalHeader()->resizeSection(grid->model()->columnOf("colCariIsim"), 333);
        grid->setColumnWidth("colBakiye", 77);  // hidden columns keep their width too
        kv::platform::WindowState state("Velmora", file);
        state.storeColumnWidths(grid->objectName(), grid->columnWidths());
        // Writes the widths to the file before the second WindowState reads it.
        state.sync();
    }
    kv::platform::WindowState state("Velmora", file);
    auto grid = customerGrid();
    grid->show();  // a shown view resizes a section it unhides: the column must keep its width
    grid->applyColumnWidths(state.columnWidths("grdOnlineView"));
    QCOMPARE(grid->column("colCariIsim").width, 333);
    QCOMPARE(grid->view()->columnWidth(grid->model()->columnOf("colCariIsim")), 333);
    // The width was applied while the column was still hidden, and must hold once it is shown.
    QCOMPARE(grid->column("colBakiye").width, 77);
    grid->setColumnVisible("colBakiye", true);
    QCOMPARE(grid->view()->columnWidth(grid->model()->columnOf("colBakiye")), 77);
    QCOMPARE(grid->column("colCariKod").width, 80);
    // Widths are kept per grid name, so another grid finds none.
    QVERIFY(kv::platform::WindowState("Velmora", file).columnWidths("grdSepetView").isEmpty());
}

void TestDataGrid::sortingIsOffByDefault()
{
    auto grid = customerGrid();
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QHeaderView* header = grid->view()->horizontalHeader();
    const int column = grid->model()->columnOf("colMiktar");
    // A click 5 pixels inside the section, at half the header's height. Row 0 must still show 12;
    // sorted, it would be 3.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    QCOMPARE(grid->model()->index(0, column).data().toString(), QString("12"));
}

void TestDataGrid::sortingKeepsResultRows()
{
    GridOptions options;
    options.sortable = true;
    auto grid = customerGrid(options);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setCurrentRow(0);
    QHeaderView* header = grid->view()->horizontalHeader();
    const int column = grid->model()->columnOf("colMiktar");
    const QPoint onHeader(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
    QStringList shown;
    for (int row = 0; row < 3; ++row)
        shown << grid->model()->index(row, column).data().toString();
    // Sorted by value: 3, 12, 1000. Sorted by the texts shown, "1.000" would come first.
    QCOMPARE(shown, QStringList({"3", "12", "1.000"}));
    QCOMPARE(grid->currentRow(), 0);  // still the same result row
    QCOMPARE(grid->currentValue("miktar").toInt(), 12);

    // A second click on the same header turns the order round, so the largest quantity is on top.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
    QCOMPARE(grid->model()->index(0, column).data().toString(), QString("1.000"));
    grid->setResultSet(customers());  // a reload keeps the order
    QCOMPARE(grid->model()->index(0, column).data().toString(), QString("1.000"));
    // After the reload the row on top is current. It shows 1000, which is row 2 of the result, and
    // currentRow() counts in result rows.
    QCOMPARE(grid->currentRow(), 2);
}

void TestDataGrid::contextMenuItemsAndShortcuts()
{
    auto grid = customerGrid();
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    // The menu takes the name it is asked for, and addMenuAction() adds to that same menu, as the
    // count of two below shows.
    QMenu* menu = grid->contextMenu("pmArama");
    QCOMPARE(menu->objectName(), QString("pmArama"));
    QStringList exported;
    QAction* excel = grid->addMenuAction("Excel'e Aktar", [&] { exported << grid->objectName(); });
    QString copied;
    grid->addMenuAction("Stok Kodu Kopyala", [&] { copied = grid->currentCellText(); }, QKeySequence("Ctrl+C"));
    QCOMPARE(menu->actions().size(), 2);
    excel->trigger();
    QCOMPARE(exported, QStringList{"grdOnlineView"});

    grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid.get()));
    grid->view()->setFocus();
    // The shortcut is pressed with the menu closed. It acts on the current cell: row 2, first
    // column, "120.03".
    grid->setCurrentRow(2);
    QTest::keyClick(grid->view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copied, QString("120.03"));
}

void TestDataGrid::fillWidthScalesColumns()
{
    GridOptions options;
    options.fillWidth = true;
    auto grid = customerGrid(options);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    // Hidden columns take no room and are left out of the sum.
    const auto totalWidth = [&] {
        int total = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            total += grid->view()->isColumnHidden(column) ? 0 : grid->view()->columnWidth(column);
        return total;
    };
    QCOMPARE(totalWidth(), grid->view()->viewport()->width());
    grid->resize(1400, 300);
    // The columns follow the new size after the resize has been handled, so the check is repeated
    // until it holds.
    QTRY_COMPARE(totalWidth(), grid->view()->viewport()->width());
    QCOMPARE(grid->column("colCariIsim").width, 200);  // the kept width is the designed one
}

// A caption or summary that no longer fits its column takes a second line, and the header and
// footer grow so that it is not cut; a set header height stays as it is.
void TestDataGrid::narrowColumnsWrapCaptionsAndSummaries()
{
    DataGrid grid("grdSepetView");
    grid.setColumns({{.name = "colKod", .field = "kod", .caption = "ORJİNAL KODU", .width = 200},
                     {.name = "colMiktar", .field = "miktar", .caption = "Miktar", .width = 200,
                      .kind = ColumnKind::Number, .format = "#,##0.", .footer = {SummaryKind::Sum, "#,##0.", "T.Miktar"}}});
    grid.setResultSet(ResultSet({"kod", "miktar"}, {{"0 986 452 041", 1015}}));
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QHeaderView* header = grid.view()->horizontalHeader();
    const auto* footer = grid.findChild<GridFooter*>();
    QVERIFY(footer && footer->isVisible());
    const int captionLine = QFontMetrics(grid.model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>()).height();
    // Less than two lines of text: at 200 pixels the caption still fits on one.
    QVERIFY(header->height() < 2 * captionLine);
    const int footerHeight = footer->height();

    // Set on the view itself, because the grid's own setColumnWidth() takes a width as a minimum
    // and would not leave the column this narrow.
    grid.view()->setColumnWidth(0, 50);  // "ORJİNAL" over "KODU"
    grid.view()->setColumnWidth(1, 60);  // "T.Miktar:" over "1.015"
    QTRY_VERIFY(header->height() >= 2 * captionLine);
    // The footer has to grow by at least one full line of text from the height noted before.
    QTRY_VERIFY(footer->height() >= footerHeight + footer->fontMetrics().height());

    GridOptions fixed;
    // With a fixed height the header must not grow, even when the column gets narrower still.
    fixed.headerHeight = 35;
    grid.setOptions(fixed);
    grid.view()->setColumnWidth(0, 30);
    QCOMPARE(header->height(), 35);
}

namespace {

const QString DocumentNumber = "A00000000000001";  // 15 characters
const QString WideNumber = "WMW-MMMMWWWW";  // fewer letters than the document number, wider ones
// Far longer than the part that a column guarantees to show, so it may be cut.
const QString LongName = "FREN BALATASI ON TAKIM SERAMIK KARISIMLI UZUN OMURLU";

// Whether the cell shows the text whole, as the grid's painter cuts it to the cell's room.
bool shownWhole(const DataGrid& grid, const QString& column, const QString& text)
{
    // elidedText() returns the text unchanged when it fits, so an equal result means that nothing
    // was cut.
    const int room = grid.view()->columnWidth(grid.model()->columnOf(column)) - 6;  // the cell's text margins
    return grid.view()->fontMetrics().elidedText(text, Qt::ElideRight, room) == text;
}

// The designed widths are on purpose too small for the document number, the name and the amount,
// and ample for the description. What the tests see is thus the grid's own correction of 40, 60
// and 40, next to an untouched 400.
std::unique_ptr<DataGrid> documentGrid(GridOptions options = {})
{
    auto grid = std::make_unique<DataGrid>("grdPlasiyerPrim");
    grid->setOptions(options);
    grid->setColumns({
        {.name = "colBelgeNo", .field = "BELGE_NO", .caption = "Belge No", .width = 40},
        {.name = "colCariIsim", .field = "CARI_ISIM", .caption = "Cari İsim", .width = 60},
        {.name = "colAciklama", .field = "ACIKLAMA", .caption = "Açıklama", .width = 400},
        {.name = "colTutar", .field = "TUTAR", .caption = "Tutar", .width = 40, .kind = ColumnKind::Number,
         .format = ",0.00;-,0.00", .footer = {SummaryKind::Sum, "#,###.##", "Toplam"}},
    });
    grid->setResultSet(ResultSet({"BELGE_NO", "CARI_ISIM", "ACIKLAMA", "TUTAR"},
                                 {{DocumentNumber, LongName, "kısa", 1234567.89}, {"B1", "Ege", "", 1.0},
                                  {WideNumber, "Ege", "", 1.0}}));
    grid->resize(1200, 300);
    return grid;
}

}  // namespace

// Whatever width a column is given, a document number, an amount and a summary are shown
// whole on one line; of a long name at least its start is shown; a wide column stays wide.
void TestDataGrid::shortValuesAndSummariesAreNeverCut()
{
    auto grid = documentGrid();
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QVERIFY(shownWhole(*grid, "colBelgeNo", DocumentNumber));
    QVERIFY(shownWhole(*grid, "colBelgeNo", WideNumber));
    QVERIFY(shownWhole(*grid, "colTutar", grid->displayText(0, "colTutar")));
    // The first 20 characters of a long text are what the column must have room for; the whole
    // name would need more and is cut.
    QVERIFY(shownWhole(*grid, "colCariIsim", LongName.left(20)));
    QVERIFY(!shownWhole(*grid, "colCariIsim", LongName));
    QCOMPARE(grid->view()->columnWidth(2), 400);
    const auto* footer = grid->findChild<GridFooter*>();
    // The footer has exactly the height it asks for, and that is below two lines, so the sum did
    // not wrap.
    QCOMPARE(footer->height(), footer->sizeHint().height());
    QVERIFY(footer->height() < 2 * footer->fontMetrics().height());  // "Toplam 1.234.567,89" on one line

    grid->setColumnWidth("colBelgeNo", 30);  // a window's width is a floor, not a cut
    QVERIFY(shownWhole(*grid, "colBelgeNo", DocumentNumber));
    // This number has 21 characters, one more than the 20 that are guaranteed, so only its start
    // is checked.
    grid->setResultSet(ResultSet({"BELGE_NO", "CARI_ISIM", "ACIKLAMA", "TUTAR"},
                                 {{"IRS-2027-000000000012", "Ege", "", 1.0}}));
    QVERIFY(shownWhole(*grid, "colBelgeNo", QString("IRS-2027-000000000012").left(20)));
    QCOMPARE(grid->column("colBelgeNo").width, 30);  // the kept width stays the given one
}

// A grid that fills its width scales the columns but never below what their values need;
// when even that does not fit, the rest scrolls.
void TestDataGrid::fillWidthGivesEveryColumnItsValues()
{
    GridOptions options;
    options.fillWidth = true;
    auto grid = documentGrid(options);
    // Wide enough for what the values need but narrower than the designed widths and their
    // corrections allow for, so the filling has to share out the room.
    grid->resize(700, 300);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QVERIFY(shownWhole(*grid, "colBelgeNo", DocumentNumber));
    QVERIFY(shownWhole(*grid, "colTutar", grid->displayText(0, "colTutar")));
    const auto totalWidth = [&] {
        int total = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            total += grid->view()->columnWidth(column);
        return total;
    };
    // No pixel is left over and none is missing: the columns fill the viewport exactly.
    QCOMPARE(totalWidth(), grid->view()->viewport()->width());
    QVERIFY(grid->view()->columnWidth(2) > grid->view()->columnWidth(1));  // the wide column keeps its share

    // Now the needed widths add up to more than the viewport. The columns keep them, and a
    // horizontal scroll bar takes up the rest.
    grid->resize(250, 300);
    QTRY_VERIFY(totalWidth() > grid->view()->viewport()->width());
    QVERIFY(shownWhole(*grid, "colBelgeNo", DocumentNumber));
    QVERIFY(grid->view()->horizontalScrollBar()->maximum() > 0);
}

void TestDataGrid::wheelScrollsOneRow()
{
    // 200 rows, made by repeating the three customers, are far more than 300 pixels can show, so
    // there is something to scroll.
    std::vector<ResultSet::Row> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(customers().row(i % 3));
    DataGrid grid("grdAramaView");
    grid.setColumns(customerColumns());
    grid.setResultSet(ResultSet(customers().columns(), rows));
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QScrollBar* bar = grid.view()->verticalScrollBar();
    const auto wheel = [&](int delta) {
        const QPointF at(50, 50);
        // Built by hand and sent straight to the viewport. A delta of 120 is one notch of an
        // ordinary mouse wheel; negative scrolls down.
        QWheelEvent event(at, grid.view()->viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.view()->viewport(), &event);
    };
    wheel(-120);
    QCOMPARE(bar->value(), 1);
    wheel(-120);
    // One notch down, another down and one up: 1, 2, 1. Each notch must count as one row in either
    // direction.
    wheel(120);
    QCOMPARE(bar->value(), 1);
}

void TestDataGrid::largeResultIsReadInPlace()
{
    QStringList names;
    for (int column = 0; column < 60; ++column)
        names << QStringLiteral("F%1").arg(column);
    // 10,000 rows of 60 values are 600,000 cells, a size at which copying the rows would be felt.
    std::vector<ResultSet::Row> rows(10000, ResultSet::Row(60, QVariant(1.5)));
    const ResultSet result(names, std::move(rows));
    std::vector<GridColumn> columns;
    for (const QString& name : names)
        columns.push_back({.name = name, .field = name, .kind = ColumnKind::Number, .format = ",0.00;-,0.00"});
    DataGrid grid("grdAramaView");
    grid.setColumns(columns);
    grid.setResultSet(result);
    // Compares addresses, not values: the grid and the test's own result must share the same
    // stored row.
    QCOMPARE(&grid.resultSet().at(9999, 59), &result.at(9999, 59));  // the same rows, no copy
    // The last cell is formatted when it is asked for: 1.5 becomes "1,50".
    QCOMPARE(grid.model()->index(9999, 59).data().toString(), QString("1,50"));
}

// The test class is declared in a .cpp file, so the code that moc makes for its Q_OBJECT has to be
// included below, after the class.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
