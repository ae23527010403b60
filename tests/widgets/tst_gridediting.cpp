/*
 * Drives a grid through its model, a navigator and a card view, and checks that all of them act on
 * the same rows and the same current row. Each test sets up columns and options, loads the same
 * three rows, then acts on one side and reads the result on another. Row and column indexes count
 * from zero.
 */
#include "widgets/DataGrid.h"
#include "widgets/GridNavigator.h"
#include "widgets/ResultSetModel.h"
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace kv::widgets;
using kv::db::ResultSet;

namespace {

ResultSet rows()
{
    // The tests rely on this order and these values: row 2 is C, and BAKIYE holds a negative
    // number.
    return ResultSet({"KOD", "MIKTAR", "BAKIYE"}, {{"A", 1, 5.0}, {"B", 2, -2.0}, {"C", 3, 1.5}});
}

GridColumn column(const char* name, const char* field, ColumnKind kind = ColumnKind::Text)
{
    GridColumn c;
    c.name = name;
    c.field = field;
    c.caption = name;
    c.kind = kind;
    return c;
}

}  // namespace

class GridEditingTest : public QObject {
    Q_OBJECT

private slots:
    // An editable number cell takes a value and reports it; other cells take none; a
    // calculated column shows what its callback gives; a footer can sum another field.
    void editableCalculatedAndFooterColumns()
    {
        DataGrid grid("grdTest");
        GridColumn quantity = column("colMiktar", "MIKTAR", ColumnKind::Number);
        quantity.editable = true;
        // No field: the text comes from the callback below, which reads KOD from the same row.
        GridColumn name = column("colAd", "");
        name.calculated = [](const CellRef& cell) { return QVariant("ürün " + cell.valueOf("KOD").toString()); };
        GridColumn code = column("colKod", "KOD");
        // The footer stands under KOD but sums BAKIYE, which is not a column of this grid: 5.0 -
        // 2.0 + 1.5 = 4.5, shown as 4,5.
        code.footer = {SummaryKind::Sum, ",0.0", "Bakiye", "BAKIYE"};
        grid.setColumns({code, quantity, name});
        grid.setResultSet(rows());
        QSignalSpy edited(&grid, &DataGrid::valueEdited);
        ResultSetModel& model = *grid.model();
        // Model columns follow the order given to setColumns(), so column 1 is the quantity. The
        // signal must carry the row and the field name, and the value must reach the grid's result
        // set.
        QVERIFY(model.setData(model.index(1, 1), qlonglong(8), Qt::EditRole));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toInt(), 1);
        QCOMPARE(edited.at(0).at(1).toString(), QString("MIKTAR"));
        QCOMPARE(grid.resultSet().at(1, 1).toLongLong(), 8);
        // Column 0 is not marked editable and column 2 is calculated, so both refuse the value.
        QVERIFY(!model.setData(model.index(1, 0), "X", Qt::EditRole));
        QVERIFY(!model.setData(model.index(1, 2), "X", Qt::EditRole));
        QCOMPARE(grid.displayText(2, "colAd"), QString("ürün C"));
        QCOMPARE(grid.footerText("colKod"), QString("Bakiye: 4,5"));
        // The grid-wide option wins over the column's own editable flag: the column that took 8
        // above now refuses 9.
        GridOptions readOnly;
        readOnly.readOnly = true;
        grid.setOptions(readOnly);
        QVERIFY(!model.setData(model.index(0, 1), qlonglong(9), Qt::EditRole));
    }

    void navigatorMovesTheFocusedRow()
    {
        DataGrid grid("grdTest");
        grid.setColumns({column("colKod", "KOD")});
        grid.setResultSet(rows());
        GridNavigator navigator(grid, GridNavigator::Moving);
        // The first row is current after loading, so there is nothing before it. Last moves to row
        // 2 of three and disables Next in turn.
        QVERIFY(!navigator.button(GridNavigator::Button::Prior)->isEnabled());
        navigator.button(GridNavigator::Button::Last)->click();
        QCOMPARE(grid.currentRow(), 2);
        QVERIFY(!navigator.button(GridNavigator::Button::Next)->isEnabled());
        navigator.button(GridNavigator::Button::Prior)->click();
        QCOMPARE(grid.currentRow(), 1);
        // The Moving set has no insert button, and asking for it gives null.
        QVERIFY(!navigator.button(GridNavigator::Button::Insert));
    }

    // A card view shows one card per row over the same rows and selection.
    void cardViewSharesRowsAndFocus()
    {
        DataGrid grid("grdTest");
        grid.setColumns({column("colKod", "KOD")});
        GridOptions cards;
        // Setting a card width is what switches the grid from the table to the cards.
        cards.cardWidth = 120;
        grid.setOptions(cards);
        grid.setResultSet(rows());
        grid.show();
        auto* list = grid.findChild<QListView*>("grdTestCards");
        QVERIFY(list && list->isVisible());
        QVERIFY(!grid.view()->isVisible());
        QSignalSpy clicked(&grid, &DataGrid::cellClicked);
        // Checks one direction, from grid to cards; the click below checks the other, from cards
        // to grid.
        grid.setCurrentRow(2);
        QCOMPARE(list->currentIndex().row(), 2);
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);
        QCOMPARE(grid.currentRow(), 1);
    }
};

QTEST_MAIN(GridEditingTest)
#include "tst_gridediting.moc"
