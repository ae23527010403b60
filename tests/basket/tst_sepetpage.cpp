/*
 * Drives the basket page of a whole client and compares what the grid shows, what the total boxes
 * hold and what tb_sepet contains after an action. init() gives each test a new client, a customer
 * session, three product codes and an empty basket. Tests that need lines insert them with
 * addLine() before page() shows the basket. Dialog answers are queued on the fixture ahead of the
 * action that asks, and the questions asked are read back afterwards. The later tests turn to
 * columns: which ones an edition, a user type or a customer setting shows, and where they stand.
 */
#include "BasketSession.h"
#include "basket/BasketGridColumns.h"
#include "widgets/ResultSetModel.h"
#include "catalogue/KolonAyarGridValues.h"
#include "support/SessionStart.h"
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

using namespace kv;
using namespace kv::test::basket;
using kv::test::ClientFixture;

class SepetPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> fixture;
    // Filled anew by init() with exactly three codes, so a test may use codes[0] to codes[2]
    // without checking the size.
    QStringList codes;

    // Refers into the fixture, so the reference must not be kept beyond cleanup(), which destroys
    // the windows.
    ClientWindows& client() { return fixture->windows(); }
    kv::basket::SepetPage& page() { return sepetPage(client()); }
    // Counts in the database, not in the grid, so it shows whether a change was really written.
    // The condition is joined to the statement as SQL text, and the default 1=1 counts the whole
    // table, whatever scope the page is in.
    int basketRows(const QString& condition = QStringLiteral("1=1"))
    {
        return scalar(client(), "SELECT count(*) AS n FROM tb_sepet WHERE " + condition);
    }

private slots:
    void init()
    {
        // The order matters: client() dereferences the fixture, the session needs the started
        // windows, and the codes and the emptied basket are read and written through that
        // session's client.
        fixture = std::make_unique<ClientFixture>();
        fixture->start();
        QVERIFY(startCustomerSession(client()));
        codes = productCodes(client(), 3);
        QCOMPARE(codes.size(), 3);
        emptyBasket(client());
    }
    void cleanup() { fixture.reset(); }

    void emptyBasketShowsZeroAndIgnoresActions()
    {
        // With no lines, neither delete action may get as far as its confirmation, so the list of
        // questions has to stay empty. The click on the select-all box must leave its caption
        // alone too; with lines in the basket the same click changes it.
        kv::basket::SepetPage& sepet = page();
        QCOMPARE(sepet.grid().rowCount(), 0);
        QCOMPARE(doubleBox(sepet, "numGenelToplam"), 0.0);
        fixture->dialogs.setDefaultAnswer(true);
        sepet.actSepetSilExecute();
        sepet.satirSilExecute();
        auto* selectAll = sepet.findChild<QCheckBox*>("chkSepetOnay");
        selectAll->click();
        QVERIFY(fixture->dialogs.questions().isEmpty());
        QCOMPARE(selectAll->text(), QStringLiteral("Tümünü Seç"));
    }

    void totalsCoverMarkedLinesOnly()
    {
        // Three lines with quantities 2, 1 and 3, of which the first alone is marked, so a total
        // that took in the others would come out too high.
        addLine(client(), codes[0], 2, true);
        addLine(client(), codes[1], 1, false);
        addLine(client(), codes[2], 3, false);
        kv::basket::SepetPage& sepet = page();
        QCOMPARE(sepet.grid().rowCount(), 3);
        const db::ResultSet& rows = sepet.grid().resultSet();
        const int marked = rows.columnIndex("sp_onay");
        // The expected sum is built from the grid's own KDVLINETTOPLAM values of marked rows, so
        // the test holds whatever the demo products cost.
        double expected = 0;
        for (int row = 0; row < rows.rowCount(); ++row)
            if (db::ResultSet::intOf(rows.at(row, marked)) == 1)
                expected += db::ResultSet::doubleOf(rows.at(row, rows.columnIndex("KDVLINETTOPLAM")));
        // Without this check an expected value of 0 would match an empty total box and the
        // comparisons below would prove nothing.
        QVERIFY(expected > 0);
        QVERIFY(qAbs(doubleBox(sepet, "numGenelToplam") - expected) < 0.01);
        // Subtotal and tax together have to give the same figure as the grand total. Money is
        // compared within 0.01 because sums of doubles need not match to the last bit.
        QVERIFY(qAbs(doubleBox(sepet, "numAraToplam") + doubleBox(sepet, "numKDV") - expected) < 0.01);
        // The footer counts lines and not marks: it says 3 although one line is marked.
        QCOMPARE(sepet.grid().footerText("grdv_Spt_StokKodu").trimmed(), QStringLiteral("3"));

        // Unmarking the one marked line in the grid writes it back and the total falls to 0.
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (db::ResultSet::intOf(sepet.grid().resultSet().at(row, marked)) == 1) {
                auto* model = sepet.grid().model();
                const int column = model->columnOf("grdv_spt_onay");
                // The row is made current before its box is changed, and the edit is posted
                // explicitly so that the database and the total can be checked right after. The
                // loop ends here because there was one marked line, and the rows are not walked
                // further once the edit has been posted.
                sepet.grid().setCurrentRow(row);
                QVERIFY(model->setData(model->index(row, column), Qt::Unchecked, Qt::CheckStateRole));
                sepet.postPendingEdit();
                break;
            }
        }
        QCOMPARE(basketRows("sp_onay = 1"), 0);
        QCOMPARE(doubleBox(sepet, "numGenelToplam"), 0.0);
    }

    void userScopeHidesOtherWritersAndDeletesOnlyOwnLines()
    {
        // Three writers: the session's own line, a customer line from terminal 2, and a
        // representative's line from terminal 1. The narrowed scope must drop both others, so
        // neither the user type nor the terminal number alone is enough to tell the user's own
        // lines.
        addLine(client(), codes[0], 1);
        addLine(client(), codes[1], 1, true, {"H", "", 2});
        addLine(client(), codes[2], 1, true, {"E", "PLS01", 1});
        kv::basket::SepetPage& sepet = page();
        // The page starts in the whole scope, which is why three rows are there before
        // setTumu(false) leaves one.
        QVERIFY(sepet.tumu());
        QCOMPARE(sepet.grid().rowCount(), 3);
        sepet.setTumu(false);
        QCOMPARE(sepet.grid().rowCount(), 1);
        QCOMPARE(sepet.grid().currentValue("stok_kodu").toString(), codes[0]);

        fixture->dialogs.queueAnswer(true);
        sepet.actSepetSilExecute();
        QCOMPARE(fixture->dialogs.questions(), QStringList{"Sepet silinecektir,Eminmisiniz?"});
        // Deleting follows the scope: the two hidden lines survive in the table while the grid,
        // still narrowed, becomes empty.
        QCOMPARE(basketRows(), 2);
        QCOMPARE(basketRows("stok_kodu = '" + codes[0] + "'"), 0);
        QCOMPARE(sepet.grid().rowCount(), 0);
    }

    void deleteAllInWholeScopeEmptiesTheCustomersBasket()
    {
        addLine(client(), codes[0], 1);
        addLine(client(), codes[1], 1, true, {"H", "", 2});
        kv::basket::SepetPage& sepet = page();
        // The same action is run twice, first refused and then confirmed. The refusal must leave
        // both rows; the confirmation removes the line of terminal 2 as well, because the scope
        // was not narrowed.
        fixture->dialogs.queueAnswer(false);
        sepet.actSepetSilExecute();
        QCOMPARE(basketRows(), 2);
        fixture->dialogs.queueAnswer(true);
        sepet.actSepetSilExecute();
        QCOMPARE(basketRows(), 0);
        QCOMPARE(doubleBox(sepet, "numGenelToplam"), 0.0);
    }

    // Two lines are in the basket, so a yes leaves 1 and a no leaves 2.
    void deleteOneLine_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("remaining");
        QTest::newRow("Evet") << true << 1;
        QTest::newRow("Hayır") << false << 2;
    }
    void deleteOneLine()
    {
        QFETCH(bool, answer);
        QFETCH(int, remaining);
        addLine(client(), codes[0], 1);
        // addLine() returns the new line's key, which is compared with INCKEYNO below to find the
        // row.
        const int second = addLine(client(), codes[1], 1);
        kv::basket::SepetPage& sepet = page();
        const db::ResultSet& rows = sepet.grid().resultSet();
        // The row is looked up by key, so the test does not depend on the order in which the grid
        // lists the lines.
        for (int row = 0; row < rows.rowCount(); ++row)
            if (db::ResultSet::intOf(rows.at(row, rows.columnIndex("INCKEYNO"))) == second)
                sepet.grid().setCurrentRow(row);
        fixture->dialogs.queueAnswer(answer);
        sepet.satirSilExecute();
        QCOMPARE(fixture->dialogs.questions(), QStringList{"Satır silinecek eminmisiniz..."});
        QCOMPARE(basketRows(), remaining);
        // The total count alone would also fit if the wrong line had gone, so the chosen line is
        // checked by its key.
        QCOMPARE(basketRows("inckeyno = " + QString::number(second)), answer ? 0 : 1);
        QCOMPARE(sepet.grid().rowCount(), remaining);
    }

    void selectAllBoxMarksTheScope()
    {
        addLine(client(), codes[0], 1);
        addLine(client(), codes[1], 1, true, {"H", "", 2});
        kv::basket::SepetPage& sepet = page();
        auto* selectAll = sepet.findChild<QCheckBox*>("chkSepetOnay");
        // In the whole scope the first click clears the mark of both lines, the other terminal's
        // included, and the caption turns to "Tümünü Boşalt".
        selectAll->click();
        QCOMPARE(selectAll->text(), QStringLiteral("Tümünü Boşalt"));
        QCOMPARE(basketRows("sp_onay = 0"), 2);
        QCOMPARE(doubleBox(sepet, "numGenelToplam"), 0.0);

        // After narrowing, the next click marks again, but one line of the two. The query with
        // terminal_no = 1 gives the same count as the one without, which proves that the marked
        // line is the user's own.
        sepet.setTumu(false);
        selectAll->click();
        QCOMPARE(selectAll->text(), QStringLiteral("Tümünü Seç"));
        QCOMPARE(basketRows("sp_onay = 1"), 1);
        QCOMPARE(basketRows("sp_onay = 1 AND terminal_no = 1"), 1);
        QVERIFY(doubleBox(sepet, "numGenelToplam") > 0);
    }

    void closingQuestionSeesTheWholeBasket()
    {
        addLine(client(), codes[0], 1, true, {"H", "", 2});
        kv::basket::SepetPage& sepet = page();
        // The only line comes from terminal 2, so the narrowed page is empty although the basket
        // is not. basketHasLines() must still say yes, and asking it has a lasting effect: the
        // page is back in the whole scope and shows the line.
        sepet.setTumu(false);
        QCOMPARE(sepet.grid().rowCount(), 0);
        QVERIFY(client().shell.basketHasLines());
        QVERIFY(sepet.tumu());
        QCOMPARE(sepet.grid().rowCount(), 1);
    }

    void customerSeesStatusTexts()
    {
        addLine(client(), codes[0], 1);
        kv::basket::SepetPage& sepet = page();
        const QString code = sepet.grid().currentValue("stok_durum").toString().trimmed();
        const QHash<QString, QString> texts = {{"1VAR", "Stok Var"}, {"5YOK", "Stok Yok"},
                                               {"2KRT", "Stok Kritik Miktarda"}, {"3YOL", "Stok Tedarik Sürecinde"},
                                               {"4SU", "Sipariş Üzerine Getirtilir."}, {"3MAL", "Mal Kabul Aşamasında."}};
        // The status depends on the demo data. A code without a fixed text makes the test skip
        // instead of fail.
        if (!texts.contains(code))
            QSKIP("the first demo product has no status with a fixed text");
        QCOMPARE(sepet.grid().cellHint(0, "grdv_Spt_stokdurum"), texts.value(code));
    }

    void editionChangesTheColumns_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("supplierCaption");
        QTest::addColumn<bool>("statusShown");
        QTest::addColumn<bool>("netTotalShown");
        QTest::newRow("virta") << "virta" << "Ürün" << false << false;
        QTest::newRow("other") << "Velmora" << "Tedarikçi" << true << true;
    }
    void editionChangesTheColumns()
    {
        QFETCH(QString, edition);
        QFETCH(QString, supplierCaption);
        QFETCH(bool, statusShown);
        QFETCH(bool, netTotalShown);
        // The session was already started by init(), so the edition is set first and
        // applyStartupVariants() is then called by hand to apply it.
        client().context.properties->FCompanyBr = edition;
        kv::basket::SepetPage& sepet = page();
        sepet.applyStartupVariants();
        QCOMPARE(sepet.grid().column("Grdv_Spt_Marka").caption, supplierCaption);
        QCOMPARE(sepet.grid().isColumnVisible("Grdv_Spt_NetToplam"), netTotalShown);
        // Where statusShown is true nothing is asserted, because the visibility of the status
        // column also depends on the customer's kl_stok_durumu setting.
        if (!statusShown)
            QVERIFY(!sepet.grid().isColumnVisible("grdv_Spt_stokdurum"));
    }

    // The flags say which of Grdv_Spt_Bakiye1 and Grdv_Spt_Bakiye2 may appear. Some editions show
    // them to representatives alone, "Olvar" shows both to a customer as well, and "Velmora" shows
    // neither even to a representative.
    void balanceColumnsFollowTheCatalogue_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("plasiyermi");
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("third");
        QTest::newRow("Nilo rep") << "Nilo" << "E" << true << false;
        QTest::newRow("Nilo customer") << "Nilo" << "H" << false << false;
        QTest::newRow("virta rep") << "virta" << "E" << true << true;
        QTest::newRow("virta customer") << "virta" << "H" << false << false;
        QTest::newRow("Olvar customer") << "Olvar" << "H" << true << true;
        QTest::newRow("default rep") << "Velmora" << "E" << false << false;
    }
    void balanceColumnsFollowTheCatalogue()
    {
        QFETCH(QString, edition);
        QFETCH(QString, plasiyermi);
        QFETCH(bool, second);
        QFETCH(bool, third);
        kv::widgets::DataGrid& grid = page().grid();
        // The properties are a reference into the session, so the edition is set back at the end;
        // the user is a copy and needs no restoring.
        kv::TProperties& properties = *client().context.properties;
        kv::TProgramUser user = *client().context.user;
        properties.FCompanyBr = edition;
        user.Plasiyermi = plasiyermi;
        // Both columns are hidden before each pass, so a visible one can only come from the call.
        // For "Nilo rep" a shown balance gives Bakiye1 without Bakiye2, and a hidden one gives
        // neither.
        for (const bool shown : {true, false}) {
            grid.setColumnVisible("Grdv_Spt_Bakiye1", false);
            grid.setColumnVisible("Grdv_Spt_Bakiye2", false);
            kv::basket::BasketGridColumns::followCatalogueBalance(grid, properties, user, shown);
            QCOMPARE(grid.isColumnVisible("Grdv_Spt_Bakiye1"), second && shown);
            QCOMPARE(grid.isColumnVisible("Grdv_Spt_Bakiye2"), third && shown);
        }
        properties.FCompanyBr = "Velmora";
    }

    void tesminShowsTheBranchBalancesToRepresentatives()
    {
        kv::widgets::DataGrid& grid = page().grid();
        // Properties and user are both copies here, so the session keeps its own edition and user
        // type.
        kv::TProperties properties = *client().context.properties;
        kv::TProgramUser user = *client().context.user;
        properties.FCompanyBr = "tesmin";
        properties.StokDurumCaption = "ANKARA";
        properties.StokDurumCaption2 = "İZMİR";
        user.Plasiyermi = "E";
        // Taken before applyEdition(), because that call moves columns and the expected place is
        // relative to the old one.
        const int statusPlace = grid.visualIndex("grdv_Spt_stokdurum");
        kv::basket::BasketGridColumns::applyEdition(grid, properties, user);
        QCOMPARE(grid.column("Grdv_Spt_Bakiye").caption, QStringLiteral("ANKARA Bakiye"));
        QCOMPARE(grid.column("Grdv_Spt_Bakiye2").caption, QStringLiteral("İZMİR"));
        QVERIFY(grid.isColumnVisible("Grdv_Spt_Bakiye1") && grid.isColumnVisible("Grdv_Spt_Bakiye2"));
        QCOMPARE(grid.column("Grdv_Spt_Bakiye1").field, QStringLiteral("S_YEDEK1"));
        QCOMPARE(grid.column("Grdv_Spt_Bakiye1").width, 40);
        QCOMPARE(grid.visualIndex("Grdv_Spt_Bakiye1"), statusPlace - 1);  // one less than "Stok Durumu"
    }

    // The settings that govern catalogue columns govern these basket columns too, after every save.
    void columnSettingsGovernTheBasketColumns_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("Üretici Kodu") << "kl_ureticikodu" << QStringList{"grdv_spt_ureticikodu"};
        QTest::newRow("Stok Durumu") << "kl_stok_durumu" << QStringList{"grdv_Spt_stokdurum"};
        QTest::newRow("Fabrika Stok") << "kl_TedarikciDurum" << QStringList{"grdSepetViewFabrikaStok"};
        QTest::newRow("Bakiye") << "kl_bakiye" << QStringList{"Grdv_Spt_Bakiye"};
        QTest::newRow("Liste Fiyatı") << "kl_liste_fiyati" << QStringList{"Grdv_Spt_ListeFiyati"};
        QTest::newRow("kampanya iskontosu") << "kl_isk6" << QStringList{"grdv_spt_KmpIsk"};
        QTest::newRow("Net Maliyet") << "kl_net_maliyet" << QStringList{"Grdv_Spt_NetFiyat"};
        QTest::newRow("KDV Dahil") << "kl_kdv_dahil_net_maliyet"
                                   << QStringList{"grdv_Spt_KDVNetFiyat", "Grdv_Spt_KDVNetToplam"};
    }
    void columnSettingsGovernTheBasketColumns()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, columns);
        // Of the three values just 1 shows a column; 0 and 2 both hide it. "KDV Dahil" governs two
        // columns, which have to change together.
        for (const int value : {0, 1, 2}) {
            // A column name cannot be a bound parameter, so the statement is put together as text.
            // GetGridValues() then has to run, as it brings the changed setting to the grids.
            fixture->execOnServer(QStringLiteral("update tb_carisabit set %1 = %2 where cari_kod = '%3'")
                                      .arg(setting).arg(value).arg(Customer));
            client().catalogueArea->gridValues().GetGridValues();
            for (const QString& column : columns)
                QVERIFY2(page().grid().isColumnVisible(column) == (value == 1), qPrintable(column));
        }
    }

    // The page's edition changes are made once: showing the page again moves no column.
    void editionChangesAreMadeOnceAtStart()
    {
        ClientFixture rep(ClientFixture::representative());
        ClientWindows& windows = rep.start();
        // The edition is set between starting the windows and starting the session, so that it is
        // in place when the page makes its changes for the first time.
        windows.context.properties->FCompanyBr = "tesmin";
        QVERIFY(kv::test::startSession(windows, "PLS01"));
        kv::widgets::DataGrid& grid = sepetPage(windows).grid();
        // The place after the first showing is the reference. If the changes were made again on
        // each return from "tabArama", the column would move from it.
        const int istanbul = grid.visualIndex("Grdv_Spt_Bakiye1");
        QCOMPARE(grid.column("Grdv_Spt_Bakiye1").caption, QStringLiteral("İSTANBUL"));
        for (int showing = 0; showing < 2; ++showing) {
            windows.shell.showPage("tabArama");
            sepetPage(windows);
        }
        QCOMPARE(grid.visualIndex("Grdv_Spt_Bakiye1"), istanbul);
    }

    void torluOfficeStaffKeepTheExcelItem()
    {
        ClientFixture office(ClientFixture::office());
        ClientWindows& windows = office.start();
        windows.context.properties->FCompanyBr = "TORLU";
        QVERIFY(kv::test::startSession(windows, "OFIS"));
        QVERIFY(!windows.context.user->bYedek);
        // The page is shown twice, so the item must also survive a second showing.
        sepetPage(windows);
        auto* excel = sepetPage(windows).grid().findChild<QAction*>("mnItemSepet_Excel");
        QVERIFY(excel && excel->isVisible());
    }

    // The page lists every writer's line with its quantity footer; KV_SHOTS names a folder
    // for a picture of it.
    void pageListsLinesOfEveryWriter()
    {
        addLine(client(), codes[0], 2);
        addLine(client(), codes[1], 1, false);
        addLine(client(), codes[2], 5, true, {"E", "PLS01", 1});
        kv::basket::SepetPage& sepet = page();
        QCOMPARE(sepet.grid().rowCount(), 3);
        // The quantities 2, 1 and 5 add up to 8. Unlike the money total, this footer takes in the
        // unmarked line.
        QVERIFY(sepet.grid().footerText("Grdv_Spt_Miktar").contains("8"));
        const QString shots = qEnvironmentVariable("KV_SHOTS");
        if (shots.isEmpty())
            return;
        client().shell.resize(1500, 800);
        // Lets the resize and the layout take effect before the window is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(client().shell.grab().save(shots + "/sepet.png"));
    }
};

QTEST_MAIN(SepetPageTest)
#include "tst_sepetpage.moc"
