/*
 * Tests a master grid whose current row filters a detail grid, the search by typed letters in a
 * data grid, and a sound that may not be playable. The rows come from orders and lines, which
 * share the field siparis_no, and text builds columns whose names are the field names with c_ in
 * front. The tests that send keys or move the focus first show the widget and wait until it is
 * exposed.
 */
#include "widgets/AlertSound.h"
#include "widgets/DataGrid.h"
#include "widgets/MasterDetailGrid.h"
#include <QTableView>
#include <QtTest>

using kv::db::ResultSet;
using kv::widgets::DataGrid;
using kv::widgets::GridColumn;
using kv::widgets::MasterDetailGrid;

namespace {

GridColumn text(const char* field)
{
    GridColumn column;
    column.name = QStringLiteral("c_") + QString::fromLatin1(field);
    column.field = QString::fromLatin1(field);
    column.caption = column.field;
    return column;
}

ResultSet orders()
{
    return ResultSet({"siparis_no", "musteri"}, {{1, "Özgüven Oto"}, {2, "Kaya Oto"}, {3, "İzmir Rulman"}});
}

ResultSet lines()
{
    // The rows of order 1 are not next to each other, so a detail grid has to filter by siparis_no
    // and cannot take one block of rows.
    return ResultSet({"siparis_no", "stok_kodu"}, {{1, "P1"}, {2, "P7"}, {1, "P2"}, {3, "P9"}});
}

QStringList shownCodes(const DataGrid& grid)
{
    QStringList codes;
    for (int row = 0; row < grid.rowCount(); ++row)
        codes << grid.displayText(row, "c_stok_kodu");
    return codes;
}

}  // namespace

// The two-level grid, the incremental search of the data grid and the alert sound.
class MasterDetailGridTest : public QObject {
    Q_OBJECT

private slots:
    void detailFollowsTheFocusedMasterRow()
    {
        MasterDetailGrid levels("grdSiparis", "grdSiparisStok");
        levels.setLink("siparis_no", "siparis_no");
        levels.setDetailCaption("Stok Bilgileri");
        levels.master().setColumns({text("siparis_no"), text("musteri")});
        levels.detail().setColumns({text("stok_kodu")});
        levels.setMasterRows(orders());
        levels.setDetailRows(lines());
        // No row was chosen yet, so the first master row counts as focused from the start. The
        // link works although siparis_no is not among the detail's columns.
        QCOMPARE(shownCodes(levels.detail()), QStringList({"P1", "P2"}));
        levels.master().setCurrentRow(1);
        QCOMPARE(shownCodes(levels.detail()), QStringList({"P7"}));
        // The detail rows are still set, but without a master row there is nothing they can belong
        // to.
        levels.setMasterRows(ResultSet({"siparis_no", "musteri"}, {}));
        QCOMPARE(levels.detail().rowCount(), 0);
        QCOMPARE(levels.detailCaption(), QStringLiteral("Stok Bilgileri"));
    }

    void focusedLevelIsTheLastFocusedGrid()
    {
        MasterDetailGrid levels("grdSiparis", "grdSiparisStok");
        levels.setLink("siparis_no", "siparis_no");
        levels.master().setColumns({text("siparis_no")});
        levels.detail().setColumns({text("stok_kodu")});
        levels.setMasterRows(orders());
        levels.setDetailRows(lines());
        levels.show();
        QVERIFY(QTest::qWaitForWindowExposed(&levels));
        QCOMPARE(levels.focusedLevel(), MasterDetailGrid::Level::Master);
        QSignalSpy changes(&levels, &MasterDetailGrid::focusedLevelChanged);
        levels.detail().view()->setFocus();
        // Focus changes may arrive through the event loop, hence the comparison that waits.
        QTRY_COMPARE(levels.focusedLevel(), MasterDetailGrid::Level::Detail);
        QCOMPARE(&levels.focusedGrid(), &levels.detail());
        levels.master().view()->setFocus();
        QTRY_COMPARE(levels.focusedLevel(), MasterDetailGrid::Level::Master);
        // The spy was created after the starting level was checked, so 2 stands for the move to
        // the detail and the one back.
        QCOMPARE(changes.count(), 2);
    }

    // Typed letters find the next row whose focused cell begins with them (Turkish letter case
    // ignored); a text no row begins with is not taken; Backspace and Escape shorten and drop it.
    void incrementalSearch()
    {
        DataGrid grid("grdAra");
        kv::widgets::GridOptions options;
        options.incrementalSearch = true;
        grid.setOptions(options);
        grid.setColumns({text("siparis_no"), text("musteri")});
        grid.setResultSet(orders());
        grid.setCurrentColumn("c_musteri");
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.view()->setFocus();
        QTest::keyClicks(grid.view(), "iz");
        QCOMPARE(grid.currentRow(), 2);
        QCOMPARE(grid.incrementalSearchText(), QStringLiteral("iz"));
        QTest::keyClicks(grid.view(), "q");
        QCOMPARE(grid.incrementalSearchText(), QStringLiteral("iz"));
        QCOMPARE(grid.currentRow(), 2);
        QTest::keyClick(grid.view(), Qt::Key_Escape);
        QCOMPARE(grid.incrementalSearchText(), QString());
        // The match lies above the row where the last search ended, so the search must not stop at
        // the last row.
        QTest::keyClicks(grid.view(), "KA");
        QCOMPARE(grid.currentRow(), 1);
        QTest::keyClick(grid.view(), Qt::Key_Backspace);
        QCOMPARE(grid.incrementalSearchText(), QStringLiteral("K"));
        // Moving to another row by key drops the text, so later letters start a new search.
        QTest::keyClick(grid.view(), Qt::Key_Up);
        QCOMPARE(grid.incrementalSearchText(), QString());
    }

    void gridWithoutIncrementalSearchCollectsNoText()
    {
        DataGrid grid("grdDuz");
        grid.setColumns({text("musteri")});
        grid.setResultSet(orders());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTest::keyClicks(grid.view(), "zz");
        QCOMPARE(grid.incrementalSearchText(), QString());
    }

    // Without a sound device (as here) or with a sound that cannot be played, playing is silent.
    void alertSoundNeverFails()
    {
        kv::widgets::AlertSound missing(QUrl("qrc:/yok.wav"));
        missing.play();
        missing.play();
        // Each call is counted as a request even though nothing can be heard.
        QCOMPARE(missing.playRequests(), 2);
        QVERIFY(!missing.audible());
    }
};

QTEST_MAIN(MasterDetailGridTest)
#include "tst_masterdetailgrid.moc"
