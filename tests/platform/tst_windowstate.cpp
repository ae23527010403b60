/*
 * Checks that WindowState keeps column widths and check box states in an ini file and gives them
 * back to a later object. Widths are filed by grid name and check boxes by object name, both under
 * the edition name given to the constructor. Each test has its own state.ini in a TempHome, so no
 * test sees another's values.
 */
#include <QtTest>

#include <QCheckBox>

#include "platform/WindowState.h"
#include "support/TempHome.h"

using kv::platform::WindowState;

class TestWindowState : public QObject {
    Q_OBJECT

private slots:
    void widthsAndCheckBoxesSurviveARestart();
    void storedWidthsReplaceTheOldSet();
    void editionsAreKeptApart();
    void nothingStoredLeavesTheDefaults();
};

void TestWindowState::widthsAndCheckBoxesSurviveARestart()
{
    kv::test::TempHome home;
    {
        // This block plays the first run: its object is gone before the second opens the file, and
        // with no sync() call here the values must be on disk by then.
        WindowState state("Velmora", home.file("state.ini"));
        state.storeColumnWidths("grdAramaView", {{"grdAramaViewstokkodu", 140}, {"grdAramaViewStokAdi", 310}});
        QCheckBox chkKilit;
        chkKilit.setObjectName("chkKilit");
        chkKilit.setChecked(true);
        state.storeCheckBox(chkKilit);
        state.storeChecked("chkSes", false);
    }
    WindowState state("Velmora", home.file("state.ini"));
    const QHash<QString, int> expected{{"grdAramaViewstokkodu", 140}, {"grdAramaViewStokAdi", 310}};
    QCOMPARE(state.columnWidths("grdAramaView"), expected);
    QCheckBox chkKilit;
    chkKilit.setObjectName("chkKilit");
    state.restoreCheckBox(chkKilit);
    QVERIFY(chkKilit.isChecked());
    // The default is the opposite of the stored value, so a lost entry would show.
    QVERIFY(!state.checked("chkSes", true));
}

void TestWindowState::storedWidthsReplaceTheOldSet()
{
    kv::test::TempHome home;
    WindowState state("Velmora", home.file("state.ini"));
    state.storeColumnWidths("grdKatalogView", {{"colAd", 100}, {"colAdres", 200}});
    state.storeColumnWidths("grdKatalogView", {{"colAd", 120}});
    // colAdres must go: a store replaces the grid's whole set and does not merge.
    QCOMPARE(state.columnWidths("grdKatalogView"), (QHash<QString, int>{{"colAd", 120}}));
}

void TestWindowState::editionsAreKeptApart()
{
    kv::test::TempHome home;
    WindowState velmora("Velmora", home.file("state.ini"));
    velmora.storeChecked("chkMesaj", true);
    velmora.storeColumnWidths("grdAramaView", {{"colAd", 99}});
    // velmora stays alive, so its values are written out by hand before the second object reads
    // the file.
    velmora.sync();
    WindowState other("Korvendalis", home.file("state.ini"));
    QVERIFY(!other.checked("chkMesaj", false));
    QVERIFY(other.columnWidths("grdAramaView").isEmpty());
}

void TestWindowState::nothingStoredLeavesTheDefaults()
{
    kv::test::TempHome home;
    WindowState state("Velmora", home.file("state.ini"));
    QCheckBox chkSes;
    chkSes.setObjectName("chkSes");
    chkSes.setChecked(true);
    state.restoreCheckBox(chkSes);
    QVERIFY(chkSes.isChecked());
    QVERIFY(state.checked("chkMesaj", true));
    QVERIFY(state.columnWidths("grdAramaView").isEmpty());
}

QTEST_MAIN(TestWindowState)
#include "tst_windowstate.moc"
