/*
 * Sends the basket of a customer's session with the page's own button and checks the saved order,
 * the messages and whether the shipment dialog opened. init() prepares two marked lines and
 * settings under which an order passes; a test then changes its own condition, registers the
 * dialog's answer and calls send(). A refused order shows as a missing shipment dialog, no order
 * and an untouched basket. Counts in the tables are taken without a customer filter, which works
 * because init() empties basket and orders first.
 */
#include "BasketSession.h"
#include "basket/PayFirst.h"
#include "finance/FinanceArea.h"
#include "finance/SanalPosArea.h"
#include "platform/WebView.h"
#include "widgets/ResultSetModel.h"
#include "session/SevkiyatYeriGroup.h"
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QComboBox>
#include <QRadioButton>
#include <QTextEdit>

using namespace kv;
using namespace kv::test::basket;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

// Records the addresses the program hands to the system browser.
class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    // In the order they were opened. init() clears the list, as the recorder lives through all
    // tests.
    QList<QUrl> opened;
public slots:
    // Qt calls this slot by the name given to setUrlHandler(), so a rename has to be made there
    // too.
    void open(const QUrl& address) { opened << address; }
};

class OrderSubmissionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> fixture;
    // Registered as a URL handler from initTestCase() to cleanupTestCase(), so it has to outlive
    // each test's fixture.
    BrowserRecorder browser;
    QStringList codes;

    ClientWindows& client() { return fixture->windows(); }
    // Each call also switches the main window to the basket page. A check of the current page, as
    // in the payment test, must therefore come before any further call.
    kv::basket::SepetPage& page() { return sepetPage(client()); }
    int orders() { return scalar(client(), "SELECT count(*) AS n FROM tb_siparis"); }
    int basketLines() { return scalar(client(), "SELECT count(*) AS n FROM tb_sepet"); }
    // Runs a statement on the client's own connection. Changes to the server side go through the
    // fixture's execOnServer() instead.
    void sql(const QString& statement)
    {
        db::Query query(client().data.dbSirket());
        query.add(statement);
        query.execute();
    }
    void setNote(const QString& text) { page().findChild<QTextEdit*>("edtNot")->setPlainText(text); }
    void send() { page().findChild<QPushButton*>("btnHemenGonder")->click(); }
    // Clicks the "Onay" box of a line as a user does, without leaving the cell.
    void clickOnay(const QString& stokKodu, bool checked)
    {
        widgets::DataGrid& grid = page().grid();
        auto* model = grid.model();
        const int column = model->columnOf("grdv_spt_onay");
        const db::ResultSet& rows = grid.resultSet();
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (rows.at(row, rows.columnIndex("stok_kodu")).toString() != stokKodu)
                continue;
            grid.setCurrentRow(row);
            // Setting the check state changes the model as a click does. The current cell stays
            // where it is, so the mark is still pending when the method returns, which the tests
            // of pending marks depend on.
            QVERIFY(model->setData(model->index(row, column), checked ? Qt::Checked : Qt::Unchecked,
                                   Qt::CheckStateRole));
            return;
        }
        // Reached only if no line has the code; a mark that was never set would otherwise pass
        // unnoticed.
        QFAIL("no such line");
    }
    // Answers the shipment dialog with "Tamam" (or closes it) once it opens; tells whether it opened.
    std::shared_ptr<bool> answerShipment(bool accept)
    {
        // The flag is shared because the answer runs after this method has returned, during the
        // caller's send(). The caller reads it once send() is back.
        auto opened = std::make_shared<bool>(false);
        // Everything is captured by value, for the locals of this method are gone when the dialog
        // opens.
        whenModalOpens([=](QWidget* dialog) {
            *opened = true;
            if (accept)
                dialog->findChild<QPushButton*>("btnTamam")->click();
            else
                static_cast<QDialog*>(dialog)->reject();
        }, "frmSiparisBilgi", 1500);
        return opened;
    }

private slots:
    void initTestCase()
    {
        // Only https addresses are caught; other schemes would still reach the real browser.
        QDesktopServices::setUrlHandler("https", &browser, "open");
    }
    // Removes the handler while the recorder still exists, so that Qt keeps no pointer to a
    // destroyed object.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }

    void init()
    {
        browser.opened.clear();
        fixture = std::make_unique<ClientFixture>();
        fixture->start();
        // The overdue warning (it only informs) is tested with the finance pages.
        fixture->execOnServer("UPDATE tb_ayarlar SET VADE_UYARI = 0");
        QVERIFY(startCustomerSession(client()));
        emptyBasket(client());
        removeOrders(client());
        // No question before the shipment dialog unless a test asks for one.
        sql(QStringLiteral("UPDATE tb_carisabit SET IS_KARGOLIMIT = 0 WHERE cari_kod = '%1'").arg(Customer));
        // With several branches an order asks for the shipping place first, and the order minimum
        // could refuse it. Both are off here and switched on by the tests that need them.
        client().context.properties->IsCokluSube = false;
        client().context.properties->SiparisLimitAktif = false;
        // OR IGNORE keeps the insert from failing where the demo already has a type of that name.
        sql("INSERT OR IGNORE INTO TB_SEVKTIPI (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY, SIRA) VALUES "
            "('ARAS KARGO', 'Kargo ile', 'Ertesi gün teslim', 1), ('SERVIS', 'Firma aracı', 'Aynı gün', 2)");
        // The first two products by code, so codes[0] is the line with quantity 2 and codes[1] the
        // one with 1.
        codes = productCodes(client(), 2);
        addLine(client(), codes[0], 2);
        addLine(client(), codes[1], 1);
        // A total of 0 would make the limit tests and the total comparisons meaningless.
        QVERIFY(page().genelToplam() > 0);
    }
    void cleanup() { fixture.reset(); }

    // The overdue warning only informs: an error inside it is logged and the order is saved.
    void overdueCheckErrorDoesNotStopTheOrder()
    {
        // The warning is switched on both in the settings table and in the properties the running
        // client has already loaded.
        fixture->execOnServer("UPDATE tb_ayarlar SET VADE_UYARI = 1");
        client().context.properties->Vade_UyariSistemi = true;
        // Renaming the table makes the overdue check fail with a real database error. The legacy
        // mode keeps SQLite from rewriting views and triggers that name the table, so they fail as
        // well instead of following the new name.
        fixture->execOnServer("PRAGMA legacy_alter_table = ON; ALTER TABLE erp.TBLCAHAR RENAME TO TBLCAHAR_ESKI");
        auto opened = answerShipment(true);
        send();
        // The name is restored before the first check, so a failing check cannot leave the table
        // renamed.
        fixture->execOnServer("PRAGMA legacy_alter_table = ON; ALTER TABLE erp.TBLCAHAR_ESKI RENAME TO TBLCAHAR");
        QVERIFY(*opened);
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Sipariş Başarıyla Kaydedildi"));
        QCOMPARE(orders(), 1);
        QFile log(client().errors.logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The table's name in the log proves that the check ran and failed; without it the test
        // would also pass if the warning were simply skipped.
        QVERIFY(QString::fromUtf8(log.readAll()).contains("TBLCAHAR"));
    }

    void savesTheMarkedLinesAsAnOrder()
    {
        setNote("Acil gönderilsin");
        client().context.properties->BakiyeTakibi = true;
        // Kept from before sending, since the sent lines leave the basket and its total.
        const double total = page().genelToplam();
        auto opened = answerShipment(true);
        send();
        QVERIFY(*opened);
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Sipariş Başarıyla Kaydedildi"));
        db::Query header(client().data.dbSirket());
        header.add("SELECT siparis_no, cari_kodu, siparis_not, SEVKFIRMA, SEVKTIPI, SUBE_KODU, DEPO_KODU, ISNAKLIYE,"
                   " onaylanmis, genel_toplam FROM tb_siparis");
        db::ResultSet& row = header.open();
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.text("cari_kodu"), Customer);
        QCOMPARE(row.text("siparis_not"), QStringLiteral("Acil gönderilsin"));
        // The dialog is confirmed without choosing anything, so this is the type it offers by
        // itself.
        QCOMPARE(row.text("SEVKFIRMA"), QStringLiteral("ARAS KARGO"));
        QCOMPARE(row.text("SEVKTIPI"), QStringLiteral("BVAR"));
        const SevkiyatYeriGroup& places = *client().shippingPlaces;
        // The selected shipping place carries both codes: the first character of its value is the
        // branch, its tag the warehouse.
        QCOMPARE(row.text("SUBE_KODU"), places.selectedValue().left(1));
        QCOMPARE(row.toInt("DEPO_KODU"), places.selectedTag());
        QCOMPARE(row.toBool("ISNAKLIYE"), false);
        QCOMPARE(row.text("onaylanmis"), QStringLiteral("H"));
        QVERIFY(qAbs(row.toDouble("genel_toplam") - total) < 0.01);
        QCOMPARE(scalar(client(), "SELECT count(*) AS n FROM tb_siparisdetay WHERE siparis_no = "
                                      + row.text("siparis_no")), 2);
        QVERIFY(page().note().isEmpty());
        // The page has to show as many lines as the table still holds, so it was reloaded after
        // saving.
        QCOMPARE(page().grid().rowCount(), basketLines());
    }

    // A click in "Onay" is pending until the cell changes; sending at once still sends what
    // the boxes show.
    void sendsTheMarksJustClicked_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("orderLines");
        QTest::addColumn<int>("leftInBasket");
        // Two lines start out marked. Unticking one sends 1 and leaves 1; ticking an added third
        // sends 3 and leaves none.
        QTest::newRow("untick the first line") << false << 1 << 1;
        QTest::newRow("tick a third line") << true << 3 << 0;
    }

    void sendsTheMarksJustClicked()
    {
        QFETCH(bool, tick);
        QFETCH(int, orderLines);
        QFETCH(int, leftInBasket);
        // productCodes() sorts by code, so the last of three is a product that the two basket
        // lines do not use.
        const QString clicked = tick ? productCodes(client(), 3).last() : codes[0];
        if (tick) {
            addLine(client(), clicked, 1, false);
            // The line was inserted behind the page's back, so the page has to reload before it
            // can be ticked.
            page().actSepetOpenExecute();
        }
        clickOnay(clicked, tick);
        auto opened = answerShipment(true);
        send();
        QVERIFY(*opened);
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Sipariş Başarıyla Kaydedildi"));
        QCOMPARE(scalar(client(), "SELECT count(*) AS n FROM tb_siparisdetay"), orderLines);
        // The line counts alone would also fit if the wrong line had been left out, so the clicked
        // product itself is looked up.
        QCOMPARE(scalar(client(), "SELECT count(*) AS n FROM tb_siparisdetay WHERE stok_kodu = '" + clicked + "'"),
                 tick ? 1 : 0);
        QCOMPARE(basketLines(), leftInBasket);
    }

    // Changing the scope reloads the basket; a click not yet posted is written first.
    void scopeChangeKeepsAClickNotYetPosted()
    {
        clickOnay(codes[0], false);
        page().setTumu(false);
        // The mark is read from the table, not from the grid, so 0 means that the click was
        // written and not just shown. The alias n is the column scalar() reads.
        QCOMPARE(scalar(client(), "SELECT sp_onay AS n FROM tb_sepet WHERE stok_kodu = '" + codes[0] + "'"), 0);
    }

    // The shipment drop-down lists type, description and detail under their captions; the
    // chosen type shows its own details, also where another type's name contains it.
    void shipmentDropDownShowsThreeColumns()
    {
        // "EKSPRES" is contained in "HIZLI EKSPRES", which has the lower SIRA. A lookup by part of
        // the name could stop at the wrong one and show "Aynı gün" instead of "İki gün".
        sql("INSERT OR IGNORE INTO TB_SEVKTIPI (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY, SIRA) VALUES "
            "('HIZLI EKSPRES', 'Uçakla', 'Aynı gün', 0), ('EKSPRES', 'Alıcı ödemeli', 'İki gün', 5)");
        QStringList headers;
        QStringList chosenRow;
        QString detail;
        // Inside the dialog the values are only collected and then compared after send(). A failed
        // check in here would leave the callback before reject() and the dialog would stay open.
        whenModalOpens([&](QWidget* dialog) {
            auto* type = dialog->findChild<QComboBox*>("cmbSevkSekli");
            const QAbstractItemModel* model = type->model();
            for (int column = 0; column < model->columnCount(); ++column)
                headers << model->headerData(column, Qt::Horizontal).toString();
            type->setCurrentIndex(type->findText("EKSPRES", Qt::MatchExactly));
            for (int column = 0; column < model->columnCount(); ++column)
                chosenRow << model->index(type->currentIndex(), column).data().toString();
            detail = dialog->findChild<QLineEdit*>("txtAciklama")->text();
            static_cast<QDialog*>(dialog)->reject();
        }, "frmSiparisBilgi", 1500);
        send();
        QCOMPARE(headers, QStringList({"Sevk Tipi", "Açıklama", "Detay"}));
        QCOMPARE(chosenRow, QStringList({"EKSPRES", "Alıcı ödemeli", "İki gün"}));
        QCOMPARE(detail, QStringLiteral("İki gün"));
        // Closing the dialog cancels the order, even with a shipment type chosen.
        QCOMPARE(orders(), 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sending right") << "noRight"
                                          << "Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..";
        QTest::newRow("below the order minimum") << "belowLimit" << "En az sipariş tutarı";
        QTest::newRow("invoice lock") << "invoiceLock" << "Fatura kilidi";
        QTest::newRow("full lock") << "fullLock" << "Tüm kilit";
        QTest::newRow("nothing marked") << "nothingMarked"
                                        << "Sipariş geçmek için en az bir tane stok işaretlemelisiniz...";
    }
    void refusals()
    {
        QFETCH(QString, condition);
        QFETCH(QString, message);
        // All three messages are set for every case, so a refusal for the wrong reason shows up as
        // the wrong text.
        TProperties& settings = *client().context.properties;
        settings.SiparisLimitMesaj = "En az sipariş tutarı";
        settings.FaturaMesaj = "Fatura kilidi";
        settings.TumMesaj = "Tüm kilit";
        if (condition == "noRight")
            client().context.user->SiparisGecebilme = false;
        if (condition == "belowLimit") {
            settings.SiparisLimitAktif = true;
            // One hundredth above the total: a basket of 100.00 meets a minimum of 100.01 and is
            // refused. passesToTheShipmentDialog() covers the other side, where both are equal.
            settings.SiparisLimitTutar = page().genelToplam() + 0.01;
        }
        if (condition == "invoiceLock" || condition == "fullLock") {
            // Only the switch under test is on. The invoice lock goes with the customer state "B",
            // the full lock with "C"; the state alone does not stop an order, as the next test
            // shows.
            settings.FaturaKilit = condition == "invoiceLock";
            settings.TumKilit = condition == "fullLock";
            sql(QStringLiteral("UPDATE tb_carisabit SET cari_durumu = '%1' WHERE cari_kod = '%2'")
                    .arg(condition == "invoiceLock" ? "B" : "C", Customer));
        }
        if (condition == "nothingMarked")
            sql("UPDATE tb_sepet SET sp_onay = 0");
        // Registered although no dialog is expected: the flag can then prove that none came, and
        // one that did would be answered instead of holding up the run.
        auto opened = answerShipment(true);
        send();
        // The whole list is compared, so a second message after the refusal fails the test too.
        QCOMPARE(fixture->dialogs.messageTexts(), QStringList{message});
        QVERIFY(!*opened);
        QCOMPARE(orders(), 0);
        QCOMPARE(basketLines(), 2);
    }

    // A lock state whose switch is off, and a total exactly at the minimum, let the order through
    // to the shipment dialog; closing that dialog saves nothing and says nothing.
    void passesToTheShipmentDialog_data()
    {
        QTest::addColumn<QString>("durumu");
        QTest::newRow("invoice lock, switch off") << "B";
        QTest::newRow("full lock, switch off") << "C";
    }
    void passesToTheShipmentDialog()
    {
        QFETCH(QString, durumu);
        sql(QStringLiteral("UPDATE tb_carisabit SET cari_durumu = '%1' WHERE cari_kod = '%2'").arg(durumu, Customer));
        TProperties& settings = *client().context.properties;
        settings.FaturaKilit = false;
        settings.TumKilit = false;
        settings.SiparisLimitAktif = true;
        // The minimum equals the total exactly, and an order that reaches it is let through.
        settings.SiparisLimitTutar = page().genelToplam();
        auto opened = answerShipment(false);
        send();
        QVERIFY(*opened);
        QVERIFY(fixture->dialogs.messageTexts().isEmpty());
        QCOMPARE(orders(), 0);
        QCOMPARE(basketLines(), 2);
    }

    void freightThreshold_data()
    {
        QTest::addColumn<double>("aboveTotal");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("savedOrders");
        QTest::addColumn<bool>("nakliye");
        // The limit lies 1.0 above the total, so the question comes. Yes saves the order with
        // ISNAKLIYE set, no saves nothing.
        QTest::newRow("below, Evet") << 1.0 << true << true << 1 << true;
        QTest::newRow("below, Hayır") << 1.0 << false << true << 0 << false;
        // The total equals the limit, so nothing is asked. The queued no goes unused and the order
        // is saved without freight.
        QTest::newRow("at the threshold") << 0.0 << false << false << 1 << false;
    }
    void freightThreshold()
    {
        QFETCH(double, aboveTotal);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(int, savedOrders);
        QFETCH(bool, nakliye);
        // Turns the customer's freight limit back on, which init() has switched off.
        sql(QStringLiteral("UPDATE tb_carisabit SET IS_KARGOLIMIT = 1 WHERE cari_kod = '%1'").arg(Customer));
        TProperties& settings = *client().context.properties;
        settings.KargoLimitMesaj = "Kargo ücreti eklenecek, devam edilsin mi?";
        settings.KargoLimitTutar = page().genelToplam() + aboveTotal;
        fixture->dialogs.queueAnswer(answer);
        answerShipment(true);
        send();
        QCOMPARE(fixture->dialogs.questions().contains(settings.KargoLimitMesaj), asked);
        QCOMPARE(orders(), savedOrders);
        // ISNAKLIYE can be read only if an order was saved; after a no there is no row.
        if (savedOrders)
            QCOMPARE(scalar(client(), "SELECT ISNAKLIYE AS n FROM tb_siparis") == 1, nakliye);
    }

    void shipmentPlaceGivesBranchAndWarehouse()
    {
        // Branch and warehouse get different numbers, so a mix-up of the two columns would show.
        sql("UPDATE TB_SUBELER SET SUBE_KODU = '1', DEPO_KODU = 3 WHERE STOK_SIRA = 0");
        client().context.properties->IsCokluSube = true;
        // The places were loaded when the session started, so they are read again to take up the
        // changed codes.
        client().shippingPlaces->load();
        const QString caption = client().shippingPlaces->findChildren<QRadioButton*>().first()->text();
        fixture->dialogs.queueAnswer(true);
        answerShipment(true);
        send();
        // The question names the selected place by its caption, which is why the caption was read
        // before sending.
        QCOMPARE(fixture->dialogs.questions(), QStringList{"Sipariş " + caption + " geçilecek eminmisiniz?"});
        QCOMPARE(scalar(client(), "SELECT SUBE_KODU AS n FROM tb_siparis"), 1);
        QCOMPARE(scalar(client(), "SELECT DEPO_KODU AS n FROM tb_siparis"), 3);
    }

    void faultDuringSaveKeepsTheBasket()
    {
        // The insert of an order line fails, not that of the order itself. An order count of 0
        // therefore shows that no header without lines stays in the database.
        fixture->execOnServer("CREATE TRIGGER tr_fail BEFORE INSERT ON tb_siparisdetay "
                              "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
        setNote("Kalsın");
        answerShipment(true);
        send();
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Sipariş Kaydedilemedi"));
        QCOMPARE(orders(), 0);
        QCOMPARE(basketLines(), 2);
        // Lines, marks and note are all kept, so the user can send the same basket again.
        QCOMPARE(scalar(client(), "SELECT count(*) AS n FROM tb_sepet WHERE sp_onay = 1"), 2);
        QCOMPARE(page().note(), QStringLiteral("Kalsın"));
    }

    void customerWhoPaysFirstGoesToThePos_data()
    {
        QTest::addColumn<bool>("external");
        QTest::newRow("inside the program") << false;
        QTest::newRow("PosExternal: the system browser") << true;
    }

    // One payment request (the POS page's own request is skipped and its mark cleared); the
    // POS address opens on the POS page, or in the system browser with PosExternal.
    void customerWhoPaysFirstGoesToThePos()
    {
        QFETCH(bool, external);
        sql(QStringLiteral("INSERT INTO TB_ONODEMELI_CARI (CARI_KOD) VALUES ('%1')").arg(Customer));
        client().context.properties->SanalPosUrl = "https://pos.example.com/";
        client().context.properties->PosExternal = external;
        setNote("Kartla ödenecek");
        const double total = page().genelToplam();
        auto opened = answerShipment(true);
        send();
        // The way to the payment branches off before the shipment dialog, which is why the
        // request's shipment fields are empty further down.
        QVERIFY(!*opened);
        QCOMPARE(fixture->dialogs.messageTexts(), QStringList{"Ödeme için Sanal pos'a yönlendiriliyorsunuz."});
        db::Query request(client().data.dbSirket());
        request.add("SELECT ODEMENO, SIPARIS_NOT, SEVKTIPI, SEVKFIRMA, TUTAR, GONDERENID FROM TB_ODEMEISTEK");
        db::ResultSet& row = request.open();
        // Exactly one row: a second request from the POS page for the same payment would show up
        // here.
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.text("SIPARIS_NOT"), QStringLiteral("Kartla ödenecek"));
        QCOMPARE(row.text("SEVKFIRMA"), QString());
        QCOMPARE(row.text("SEVKTIPI"), QString());
        QCOMPARE(row.text("GONDERENID"), Customer);
        QVERIFY(qAbs(row.toDouble("TUTAR") - total) < 0.01);
        // The request's own number goes into the address, which ties the payment page to this
        // request.
        const QUrl address("https://pos.example.com/Home/IndexNewLite?SiparisOnNo=" + row.text("ODEMENO"));
        // Where no embedded web view is available the address goes to the system browser even
        // without PosExternal, so the expectation depends on the platform the test runs on.
        const bool inside = !external && kv::platform::WebView::embeddedAvailable();
        QCOMPARE(browser.opened, inside ? QList<QUrl>{} : QList<QUrl>{address});
        // The POS page's view knows the address in both cases, also when the browser has opened
        // it.
        QCOMPARE(client().financeArea->pos()->posView()->address(), address);
        QCOMPARE(client().shell.page("tabPos")->property(kv::basket::PayFirst::SkipMark).toBool(), false);
        QCOMPARE(client().shell.currentPage(), QStringLiteral("tabSanalPos"));
        // Only a payment request exists at this point; there is no order yet and the basket keeps
        // both lines.
        QCOMPARE(orders(), 0);
        QCOMPARE(basketLines(), 2);
    }
};

QTEST_MAIN(OrderSubmissionTest)
#include "tst_ordersubmission.moc"
