/*
 * Drives the catalogue search page inside a complete client, the way a user would, and checks what
 * comes out of it. A test builds a ClientFixture, starts it, logs in with startSession() and only
 * then takes the page from the catalogue area; settings that shape the page, such as the edition
 * or saved column widths, have to be in place before the login. Results are read from three sides:
 * the parameters of the page's list query, the search rows logged in TB_ARAMA, and the state of
 * the widgets and the grid. The small helpers ahead of the test class supply these readings.
 */
#include "app/TfrmListeMain.h"
#include "catalogue/SearchPage.h"
#include "BuildInfo.h"
#include "db/Query.h"
#include "platform/WindowState.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace kv;
using kv::catalogue::SearchPage;
using kv::test::ClientFixture;
using kv::test::startSession;
using kv::test::whenModalOpens;

namespace {


// Looks a widget up by class and object name together, so a combo box asked for as a line edit is
// not found. A miss ends the whole run through qFatal(), which is why callers use the pointer
// without checking it.
template <typename Widget>
Widget* find(SearchPage& page, const char* name)
{
    auto* widget = page.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s on the search page", name);
    return widget;
}

// Reads one parameter of the page's current list query. A parameter that is absent gives a null
// QVariant, which turns into an empty string or false just like an empty value; a check for
// emptiness therefore can't show that the parameter exists.
QVariant param(const SearchPage& page, const char* name)
{
    const db::Param* found = db::findParam(page.listQuery().params(), QString::fromLatin1(name));
    return found ? found->value : QVariant();
}

// One logged search. The -1 in sonuc can't be mistaken for a result count, since 0 is a valid one
// for a search that found nothing.
struct LogRow {
    QString kullId;
    int terminal = 0;
    QString kisit;
    int sonuc = -1;
};

// Reads the whole log afresh on each call. Ordering by ID puts the newest search at the end, which
// lets the tests use last() for the search they have just run and size() to see whether one was
// logged.
QList<LogRow> searchLog(ClientWindows& client)
{
    db::Query query(client.data.dbSirket());
    query.add("SELECT KULLID, TERMINALNO, KISIT1, SONUC FROM TB_ARAMA ORDER BY ID");
    db::ResultSet& rows = query.open();
    QList<LogRow> log;
    for (rows.first(); !rows.eof(); rows.next())
        log.append({rows.text("KULLID"), rows.toInt("TERMINALNO"), rows.text("KISIT1"), rows.toInt("SONUC")});
    return log;
}

// A product code of the demo catalogue, found through the first supplier.
QString someProductCode(SearchPage& page)
{
    // This helper runs a search of its own and so adds a log row. A caller that counts log rows
    // must take its starting count after this call.
    auto* supplier = find<QComboBox>(page, "cmbMarka");
    supplier->setCurrentIndex(1);
    page.actBulExecute();
    // The code must be copied out before actTemizleExecute(), which empties the grid. With no rows
    // the result is an empty string, left to the caller to reject.
    const QString code = page.grid().rowCount() > 0 ? page.grid().resultSet().at(0, page.grid().resultSet().columnIndex("stok_kodu")).toString() : QString();
    // Clears the supplier again, or it would still be a criterion in the caller's own search and
    // MARKA would not be empty there.
    page.actTemizleExecute();
    return code;
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot whose name ends in _data fills the table
// for the slot it is named after. Each test has its own fixture on the stack, so a failed check,
// which returns from the slot, still tears the client down.
class SearchPageTest : public QObject {
    Q_OBJECT
private slots:
    void enterInQuickSearchRunsTheListForTheSession_data()
    {
        QTest::addColumn<bool>("representative");
        QTest::newRow("customer") << false;
        QTest::newRow("representative") << true;
    }

    // Follows one quick search from the key press to the query, the grid and the log, once per
    // role. The role decides ISPLASIYER and whose code is logged, while CARIKOD comes from the
    // user's CariKodu in both cases.
    void enterInQuickSearchRunsTheListForTheSession()
    {
        QFETCH(bool, representative);
        // The fixture's role and the login code below are picked by the same flag and have to
        // agree.
        ClientFixture fixture(representative ? ClientFixture::representative() : ClientFixture::customer());
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, representative ? "PLS01" : "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        const QString code = someProductCode(page);
        QVERIFY(!code.isEmpty());
        // Taken after someProductCode(), whose own search is already in the log; the count below
        // then grows by exactly one.
        const int logBefore = searchLog(client).size();

        auto* quick = find<QLineEdit>(page, "edtHizliArama");
        // Typed as key events, not with setText(), so the text passes through the field's input
        // handling. The later comparison with code relies on that handling leaving the code as it
        // is, although it does change lower-case letters.
        QTest::keyClicks(quick, code);
        QTest::keyClick(quick, Qt::Key_Return);

        // Compares the complete statement, which pins the name and position of every parameter.
        // That also backs up the emptiness checks below, as param() alone can't tell an absent
        // parameter from an empty one.
        QCOMPARE(page.listQuery().statement(),
                 "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
                 ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
        QCOMPARE(param(page, "METIN").toString(), code);
        QCOMPARE(param(page, "CARIKOD").toString(), client.context.user->CariKodu);
        QCOMPARE(param(page, "ISPLASIYER").toBool(), representative);
        // The loop text doubles as the failure message, so a failing run names the parameter that
        // wasn't empty.
        for (const char* empty : {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL",
                                  "TAMAMLAYICI", "STOKDURUM"})
            QVERIFY2(param(page, empty).toString().isEmpty(), empty);
        QCOMPARE(param(page, "KMP").toBool(), false);
        QCOMPARE(param(page, "YENI").toBool(), false);
        // The code was read from a catalogue row, so at least that product must come back.
        QVERIFY(page.grid().rowCount() >= 1);

        const QList<LogRow> log = searchLog(client);
        QCOMPARE(log.size(), logBefore + 1);
        const TProgramUser& user = *client.context.user;
        QCOMPARE(log.last().kullId, representative ? user.PlasiyerKodu : user.CariKodu);
        QCOMPARE(log.last().terminal, user.TerninalNo);
        // A criterion is logged as its label in brackets, an arrow, the value in braces and a
        // closing space. A code X1 gives "[Hızlı Arama]->{X1} ", and the final space is part of
        // the stored text.
        QCOMPARE(log.last().kisit, "[Hızlı Arama]->{" + code + "} ");
        QCOMPARE(log.last().sonuc, page.grid().rowCount());
    }

    // Covers a search refused for lack of criteria and a search that runs but finds nothing. The
    // first leaves no log row, the second is logged with a count of 0.
    void searchWithoutCriteriaAndNotFoundTexts()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        const int logBefore = searchLog(client).size();

        // Drops whatever was shown during start and login, so that the list compared below holds
        // just the message of this click.
        fixture.dialogs.clear();
        find<QPushButton>(page, "btnBul")->click();
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{"En az bir kriter seçmelisiniz..."});
        QCOMPARE(searchLog(client).size(), logBefore);

        auto* quick = find<QLineEdit>(page, "edtHizliArama");
        QTest::keyClicks(quick, "ist");
        // Upper-casing follows Turkish rules: "i" becomes the dotted "İ", not "I", so "ist" turns
        // into "İST".
        QCOMPARE(quick->text(), QStringLiteral("İST"));

        auto* supplier = find<QComboBox>(page, "cmbMarka");
        supplier->setCurrentIndex(1);
        const QString brand = supplier->currentText();
        // setText() replaces the "İST" typed above, leaving one quick-search text together with
        // the supplier and the campaign box.
        find<QLineEdit>(page, "edtHizliArama")->setText("QQZZ-NOTHING");
        find<QCheckBox>(page, "chkKmp")->setChecked(true);
        fixture.dialogs.clear();
        page.actBulExecute();
        QCOMPARE(page.grid().rowCount(), 0);
        // Each criterion adds its own piece with a space at both ends, hence the double spaces.
        // The message names supplier, campaign and then the text, whereas the log line below
        // starts with the text.
        QCOMPARE(fixture.dialogs.lastMessage(), brand + " Markalı  Kampanyalı  QQZZ-NOTHING aramalı  ürün bulunamadı.. ");
        QCOMPARE(searchLog(client).last().kisit,
                 "[Hızlı Arama]->{QQZZ-NOTHING} [Tedarikçi]->{" + brand + "} [Kampanya]->{x} ");
        QCOMPARE(searchLog(client).last().sonuc, 0);
        // The search button has to be usable again after a search without rows.
        QVERIFY(find<QPushButton>(page, "btnBul")->isEnabled());
    }

    // Shows that a category alone, and even a blank stock status alone, is enough for a search to
    // be accepted.
    void categoryAndBlankStatusAreCriteriaWithoutMessage()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        auto* main = find<QComboBox>(page, "cmbAna");
        QVERIFY(main->count() > 1);
        main->setCurrentIndex(1);
        const QString mainValue = main->currentData().toString();
        // Index 0 is the blank status and differs from no selection, which is -1. It is sent as a
        // single space and counts as a criterion.
        find<QComboBox>(page, "cmbDurum")->setCurrentIndex(0);
        find<QLineEdit>(page, "edtHizliArama")->setText("");
        fixture.dialogs.clear();
        page.actBulExecute();
        // The category goes out with "%" appended, so a value of 12 would be sent as "12%".
        QCOMPARE(param(page, "ANAGRUP").toString(), mainValue + "%");
        QCOMPARE(param(page, "STOKDURUM").toString(), " ");

        // Takes the category away and leaves the blank status as the sole criterion. ANAGRUP must
        // then be empty, not a lone "%".
        find<QComboBox>(page, "cmbAna")->setCurrentIndex(0);
        page.actBulExecute();
        QCOMPARE(param(page, "ANAGRUP").toString(), QString());
        // Covers both searches, since the dialogs were cleared before the first one.
        QVERIFY(fixture.dialogs.messageTexts().isEmpty());
    }

    // Pressing the button for the previous search walks back through four positions and then
    // starts again at the newest. Stepping back restores a full set of criteria, not just the
    // text.
    void historyStepsBackAndWraps()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        auto* quick = find<QLineEdit>(page, "edtHizliArama");
        for (const char* text : {"FIRST", "SECOND"}) {
            quick->setText(text);
            page.actBulExecute();
        }
        // Ticked without a search, so no remembered entry contains it. Any step back must
        // therefore untick it.
        find<QCheckBox>(page, "chkYeni")->setChecked(true);
        auto* previous = find<QPushButton>(page, "btnOnceki");
        // After two searches SECOND sits at position 3 and FIRST at 2, while 1 and 0 are blank.
        // Five presses go 3, 2, 1, 0 and wrap to 3, which brings SECOND back.
        const QStringList expected = {"SECOND", "FIRST", "", "", "SECOND"};
        const QList<int> cursors = {3, 2, 1, 0, 3};
        for (int press = 0; press < expected.size(); ++press) {
            previous->click();
            QCOMPARE(page.history().cursor(), cursors[press]);
            QCOMPARE(quick->text(), expected[press]);
            QVERIFY(!find<QCheckBox>(page, "chkYeni")->isChecked());
        }
        // The status was not touched before either search, so restoring an entry has to leave it
        // without a selection rather than on the blank item 0.
        QCOMPARE(find<QComboBox>(page, "cmbDurum")->currentIndex(), -1);
    }

    // Sets criteria of different kinds on top of a filled grid, clears them with one action and
    // checks that both the fields and the rows are gone.
    void temizleClearsEveryCriterionAndTheList()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        find<QComboBox>(page, "cmbMarka")->setCurrentIndex(1);
        page.actBulExecute();
        QVERIFY(page.grid().rowCount() > 0);
        // These criteria are set after the search and not run, so clearing has to work on the
        // fields themselves, not only on what was last searched.
        find<QLineEdit>(page, "edtHizliArama")->setText("ABC");
        find<QCheckBox>(page, "chkKmp")->setChecked(true);
        find<QComboBox>(page, "cmbDurum")->setCurrentIndex(2);
        auto* makes = find<QComboBox>(page, "cmbAracMarka");
        // The make is chosen only if the list offers more than its first entry; without one the
        // check further down holds trivially.
        if (makes->count() > 1)
            makes->setCurrentIndex(1);

        // Goes through the main window's action, which also tests that it is wired to this page.
        client.shell.action("actTemizle")->trigger();

        QVERIFY(find<QLineEdit>(page, "edtHizliArama")->text().isEmpty());
        QVERIFY(find<QComboBox>(page, "cmbMarka")->currentText().isEmpty());
        QVERIFY(makes->currentText().isEmpty());
        QVERIFY(!find<QCheckBox>(page, "chkKmp")->isChecked());
        QCOMPARE(find<QComboBox>(page, "cmbDurum")->currentIndex(), -1);
        // Model and first subgroup lists must lose their items, not merely their selection.
        QCOMPARE(find<QComboBox>(page, "cmbModel")->count(), 0);
        QCOMPARE(find<QComboBox>(page, "cmbAlt1")->count(), 0);
        QCOMPARE(page.grid().rowCount(), 0);
        QVERIFY(!page.vrtkontrol());
        // Clearing must leave the user on the search tab.
        QCOMPARE(client.shell.currentPage(), QStringLiteral("tabArama"));
    }

    // A search for substitutes is written to the log like any other but must stay out of the
    // history, so that one step back returns to what the user had searched for.
    void substituteSearchIsLoggedButNotRemembered()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        find<QLineEdit>(page, "edtHizliArama")->setText("KEPT");
        page.actBulExecute();
        page.substituteSearch("MGRP-1");
        QCOMPARE(param(page, "MUADIL").toString(), QStringLiteral("MGRP-1"));
        // The earlier text KEPT must not narrow the substitute search.
        QCOMPARE(param(page, "METIN").toString(), QString());
        // The group code goes straight into the query; the field for it stays empty.
        QVERIFY(find<QLineEdit>(page, "edtMuadil")->text().isEmpty());
        QCOMPARE(searchLog(client).last().kisit, QStringLiteral("[Muadil]->{MGRP-1} "));
        // One press is enough to reach KEPT. Had the substitute search been remembered, this press
        // would have landed on it instead.
        find<QPushButton>(page, "btnOnceki")->click();
        QCOMPARE(find<QLineEdit>(page, "edtHizliArama")->text(), QStringLiteral("KEPT"));
    }

    // Switching the view runs the search again with the other procedure, so it needs a criterion
    // just as the search button does. The button's caption names the view that the next click
    // leads to.
    void viewSwitchUsesTheCatalogueProcedure()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        auto* view = find<QPushButton>(page, "btnGorunum");
        fixture.dialogs.clear();
        view->click();
        QCOMPARE(fixture.dialogs.lastMessage(), QStringLiteral("En az bir kriter seçmelisiniz..."));
        // The refused click must not have switched anything, so the caption still offers the
        // catalogue view.
        QCOMPARE(view->text(), QStringLiteral("Katalog Görünüm"));

        find<QComboBox>(page, "cmbMarka")->setCurrentIndex(1);
        view->click();
        // The space after the procedure name matters: without it, the prefix "EXEC ap_Liste" used
        // further down would match ap_ListeNew as well.
        QVERIFY(page.listQuery().statement().startsWith("EXEC ap_ListeNew "));
        QCOMPARE(view->text(), QStringLiteral("Liste Görünüm"));
        // The picture column stays the same column; only its source field and width change with
        // the view.
        QCOMPARE(page.grid().column("grdAramaViewResim").field, QStringLiteral("STOK_IMG"));
        QCOMPARE(page.grid().column("grdAramaViewResim").width, 200);
        view->click();
        QVERIFY(page.listQuery().statement().startsWith("EXEC ap_Liste "));
        QCOMPARE(page.grid().column("grdAramaViewResim").field, QStringLiteral("IMG"));
    }

    // One row per edition: what three of the query parameters must hold for the same input, and
    // whether the view switch and the category list are offered.
    void editionsSendTheirOwnCriteria_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("anaGrup");
        QTest::addColumn<QString>("altGrup1");
        QTest::addColumn<QString>("altGrup2");
        QTest::addColumn<bool>("viewSwitch");
        QTest::addColumn<bool>("categories");
        QTest::newRow("default") << "Velmora" << "" << "" << "" << false << true;
        QTest::newRow("Sarvo") << "Sarvo" << "OEM-77" << "GRP-1" << "" << true << false;
        QTest::newRow("torvesk") << "torvesk" << "OEM-77" << "GRP-1" << "" << true << false;
        QTest::newRow("Tivel") << "Tivel" << "" << "" << "MOTOR" << true << true;
        QTest::newRow("Varnesko") << "Varnesko" << "" << "" << "" << false << false;
    }

    // Enters the same codes in each edition and compares where they end up. OEM-77 and GRP-1
    // travel in ANAGRUP and ALTGRUP1 for Sarvo and torvesk, but in neither for the others; Tivel
    // alone sends MOTOR in ALTGRUP2.
    void editionsSendTheirOwnCriteria()
    {
        QFETCH(QString, edition);
        QFETCH(QString, anaGrup);
        QFETCH(QString, altGrup1);
        QFETCH(QString, altGrup2);
        QFETCH(bool, viewSwitch);
        QFETCH(bool, categories);
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        // Must come before startSession(), as the page is expected to be set up for this edition
        // once the login is done.
        client.context.properties->FCompanyBr = edition;
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        // isHidden() reports whether the widget itself was hidden. isVisible() would also be false
        // whenever a parent isn't on screen.
        QCOMPARE(!find<QPushButton>(page, "btnGorunum")->isHidden(), viewSwitch);
        QCOMPARE(!find<QComboBox>(page, "cmbAna")->isHidden(), categories);
        QCOMPARE(bool(page.grid().column("grdAramaViewAciklama").style), edition == "Tivel");  // bold 15 px
        find<QLineEdit>(page, "edtOrjinalKodu")->setText("OEM-77");
        find<QLineEdit>(page, "edtGrupKodu")->setText("GRP-1");
        find<QCheckBox>(page, "chkLDYedek")->setChecked(true);
        page.actBulExecute();
        QCOMPARE(param(page, "ANAGRUP").toString(), anaGrup);
        QCOMPARE(param(page, "ALTGRUP1").toString(), altGrup1);
        QCOMPARE(param(page, "ALTGRUP2").toString(), altGrup2);
    }

    // When the grid loses the focus, the current cell must leave the picture column but stay in
    // its row.
    void pictureColumnHoldsTheCursorOnlyWhileTheGridHasTheFocus()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        find<QComboBox>(page, "cmbMarka")->setCurrentIndex(1);
        page.actBulExecute();
        widgets::DataGrid& grid = page.grid();
        QVERIFY(grid.rowCount() > 0);
        grid.setCurrentRow(0);
        // The signal is emitted by hand, which keeps the test independent of whether the window
        // system gives the grid the focus.
        emit grid.focusChanged(true);
        grid.setCurrentColumn("grdAramaViewResim");
        QCOMPARE(grid.currentColumnName(), QStringLiteral("grdAramaViewResim"));
        emit grid.focusChanged(false);
        QVERIFY(grid.currentColumnName() != QStringLiteral("grdAramaViewResim"));
        QCOMPARE(grid.currentRow(), 0);
    }

    // Checks which request each double-click or Enter leads to: basket, complements or
    // substitutes. The signals are caught by spies, so the page's decision is tested apart from
    // the windows that answer it.
    void rowActionsAskForTheirWindows()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        find<QComboBox>(page, "cmbMarka")->setCurrentIndex(1);
        page.actBulExecute();
        widgets::DataGrid& grid = page.grid();
        QVERIFY(grid.rowCount() > 0);
        const db::ResultSet& rows = grid.resultSet();
        auto valueAt = [&](int row, const char* field) { return rows.at(row, rows.columnIndex(field)); };
        QSignalSpy basket(&page, &SearchPage::addToBasketRequested);
        QSignalSpy complements(&page, &SearchPage::complementsRequested);

        // A double-click on an ordinary column asks for the basket, with the product code and
        // "liste" as arguments; Enter does the same.
        emit grid.cellDoubleClicked(0, "grdAramaViewStokAdi");
        QCOMPARE(basket.size(), 1);
        QCOMPARE(basket.at(0).at(0).toString(), valueAt(0, "stok_kodu").toString());
        QCOMPARE(basket.at(0).at(1).toString(), QStringLiteral("liste"));
        emit grid.enterPressed(0);
        QCOMPARE(basket.size(), 2);

        // Picks the first row without complements and the first with substitutes; -1 means none
        // was found and fails the check before use.
        int plain = -1;
        int withSubstitutes = -1;
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (valueAt(row, "tamamlayici").toInt() == 0 && plain < 0)
                plain = row;
            if (valueAt(row, "muadil").toInt() > 0 && withSubstitutes < 0)
                withSubstitutes = row;
        }
        QVERIFY(plain >= 0);
        // A count of 0 in the complements column makes the double-click do nothing. It must not
        // fall back to the basket either, so that count stays at 2.
        emit grid.cellDoubleClicked(plain, "grdAramaViewtamamlayici");
        QCOMPARE(complements.size(), 0);
        QCOMPARE(basket.size(), 2);
        QVERIFY(withSubstitutes >= 0);
        // Copied now, because the last double-click below runs the list query anew and replaces
        // the rows.
        const QString group = valueAt(withSubstitutes, "muadil_kod").toString();
        const QString shownCode = valueAt(withSubstitutes, "stok_kodu").toString();
        QSignalSpy substituteWindow(&page, &SearchPage::substituteWindowRequested);
        // With this setting on, the substitutes are requested in their own window and the list
        // query keeps its parameters, so MUADIL is still empty.
        client.context.properties->MuadilUygulama = true;
        emit grid.cellDoubleClicked(withSubstitutes, "grdAramaViewmuadil");
        QCOMPARE(substituteWindow.size(), 1);
        QCOMPARE(substituteWindow.at(0).at(0).toString(), group);
        QCOMPARE(page.currentStokKodu(), shownCode);
        QVERIFY(param(page, "MUADIL").toString().isEmpty());

        // With it off, the same double-click searches in the page instead: no second window
        // request, the group code in MUADIL, and the supplier cleared.
        client.context.properties->MuadilUygulama = false;
        emit grid.cellDoubleClicked(withSubstitutes, "grdAramaViewmuadil");
        QCOMPARE(substituteWindow.size(), 1);
        QCOMPARE(param(page, "MUADIL").toString(), group);
        QVERIFY(find<QComboBox>(page, "cmbMarka")->currentText().isEmpty());
    }

    // Every item of the result grid's menu shows its key, also "Resim Göster", whose Ctrl+R
    // is the main window's.
    void menuItemsShowTheirKeys_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::newRow("Resim Göster") << "mnResimGoster" << "Ctrl+R";
        QTest::newRow("Muadillerini Göster") << "mnMuadilGoster" << "Ctrl+D";
        QTest::newRow("Cari Bazda Stok Hareket") << "mnCariStokHareket" << "Ctrl+W";
        QTest::newRow("Stok Kodu Kopyala") << "mnStokKoduKopyala" << "Ctrl+C";
    }

    void menuItemsShowTheirKeys()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        auto* action = client.catalogueArea->searchPage().grid().findChild<QAction*>(item);
        QVERIFY(action);
        // Qt menus show the text after a tab in the key column. An item without a shortcut of its
        // own, such as "Resim Göster\tCtrl+R", yields "Ctrl+R" here; the others are read from
        // their shortcut.
        const QString shown = action->shortcut().isEmpty() ? action->text().section(u'\t', 1)
                                                           : action->shortcut().toString(QKeySequence::NativeText);
        QCOMPARE(shown, key);
    }

    // The OEM list beside the results takes Enter and opens the result grid's menu, both for
    // the result list's focused product.
    void oemListActsOnTheFocusedProduct()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        SearchPage& page = client.catalogueArea->searchPage();
        find<QComboBox>(page, "cmbMarka")->setCurrentIndex(1);
        page.actBulExecute();
        // Needs two rows, since row 1 is made current to show that the focused product is used and
        // not simply the first.
        QVERIFY(page.grid().rowCount() > 1);
        page.grid().setCurrentRow(1);
        // The OEM list must be on the visible tab, or it could not take the focus and the key
        // press.
        page.pgcAna()->setCurrentIndex(1);
        auto* oem = page.findChild<widgets::DataGrid*>("grdOEMView");
        QVERIFY(oem && oem->isVisible());
        QSignalSpy basket(&page, &SearchPage::addToBasketRequested);
        oem->view()->setFocus();
        QTest::keyClick(oem->view(), Qt::Key_Return);
        QCOMPARE(basket.size(), 1);
        QCOMPARE(basket.at(0).at(0).toString(), page.currentStokKodu());
        emit oem->view()->customContextMenuRequested(QPoint(5, 5));
        // The menu is expected to be open while control has already returned here, so it has to be
        // shown without blocking the caller.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("pmArama"));
        // An open popup would keep grabbing input, so it is closed before the fixture goes.
        menu->close();
    }

    // The editions with larger icons keep the widths saved at the last close; only the campaign,
    // complement and stock-status columns take the larger icons.
    void largeIconEditionsKeepTheSavedWidths_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::newRow("Varnesko") << "Varnesko";
        QTest::newRow("Hormalek") << "Hormalek";
    }

    void largeIconEditionsKeepTheSavedWidths()
    {
        QFETCH(QString, edition);
        ClientFixture fixture;
        // The saved state must exist before start() and be flushed by sync(). It is stored under
        // the brand of the build, not under the edition being tested, which is set only
        // afterwards.
        platform::WindowState saved(QString::fromLatin1(kv::build::companyBr), fixture.homeFolder() + "/window-state.ini");
        saved.storeColumnWidths("grdAramaView", {{"grdAramaViewStokAdi", 333}, {"grdAramaViewStokDurumu", 61}});
        saved.sync();
        ClientWindows& client = fixture.start();
        client.context.properties->FCompanyBr = edition;
        QVERIFY(startSession(client, "120.01.001"));
        const widgets::DataGrid& grid = client.catalogueArea->searchPage().grid();
        QCOMPARE(grid.column("grdAramaViewStokAdi").width, 333);
        QCOMPARE(grid.column("grdAramaViewStokDurumu").width, 61);
        // A missing column icon gives a null QIcon without sizes, and value(0) then an invalid
        // size of height -1. The comparison with 24 or 16 fails cleanly instead of reading past an
        // empty list.
        auto iconHeight = [&](const char* column, const char* code) {
            return grid.column(QString::fromLatin1(column)).icons.value(QString::fromLatin1(code)).availableSizes().value(0).height();
        };
        for (const char* large : {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2"})
            QCOMPARE(iconHeight(large, "1VAR"), 24);
        QCOMPARE(iconHeight("grdAramaViewKampanya", "1"), 24);
        QCOMPARE(iconHeight("grdAramaViewtamamlayici", "1"), 24);
        // Columns outside the enlarged group keep their icons at 16 pixels in these editions too.
        QCOMPARE(iconHeight("grdAramaViewResim", "1"), 16);
        QCOMPARE(iconHeight("grdAramaViewStokIcon", "3"), 16);
        QCOMPARE(iconHeight("grdAramaViewStokNot", "1"), 16);
    }

    void excelItemOnlyForOfficeStaff_data()
    {
        QTest::addColumn<bool>("office");
        QTest::newRow("customer") << false;
        QTest::newRow("office") << true;
    }

    // The export item exists for both roles and differs only in visibility, so it is looked up
    // first and then checked. The stock movement item has to be hidden and disabled for both.
    void excelItemOnlyForOfficeStaff()
    {
        QFETCH(bool, office);
        ClientFixture fixture(office ? ClientFixture::office() : ClientFixture::customer());
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, office ? "OFIS" : "120.01.001"));
        auto* excel = client.catalogueArea->searchPage().grid().findChild<QAction*>("mnItemArama_Excel");
        QVERIFY(excel);
        QCOMPARE(excel->text(), QStringLiteral("Excel'e Aktar"));
        QCOMPARE(excel->isVisible(), office);
        auto* movements = client.catalogueArea->searchPage().grid().findChild<QAction*>("mmStokHareket");
        QVERIFY(!movements->isVisible());
        QVERIFY(!movements->isEnabled());
    }
};

// Creates a QApplication, which widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(SearchPageTest)
#include "tst_searchpage.moc"
