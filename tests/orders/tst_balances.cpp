/*
 * Works the balance tab, the request window, the office's request page and the watch list as their
 * users would, then checks by SQL which rows were written. startAs builds the fixture and logs in;
 * a representative must then load a customer with MusteriYukle before the customer's pages have
 * rows. Questions are answered from a queue, so each answer is queued before the call that asks.
 * For two terminals at once, a second fixture shares the first one's server, and Interleave runs
 * its move right before a chosen statement of the first terminal.
 */
#include "core/Clock.h"
#include "OfficeSession.h"
#include "basket/TakipListesi.h"
#include "db/DbError.h"
#include "orders/BakiyeIslemPages.h"
#include "orders/BalanceArea.h"
#include "orders/SiparisBakiyePage.h"
#include "orders/SiparisTakipPage.h"
#include "orders/TfrmSiparisBakiyeIslem.h"
#include "support/TwoTerminals.h"
#include "widgets/MasterDetailGrid.h"
#include "widgets/ResultSetModel.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace kv;
using namespace kv::test::orders;
using kv::test::ClientFixture;

namespace {

// Many SQL texts below spell this code out, so a change here has to be made there as well.
const QString kCustomer = QStringLiteral("120.01.001");

// A query without rows also counts as 0, because value() then gives an empty QVariant.
int count(ClientWindows& client, const QString& sql) { return value(client, sql).toInt(); }

// Sets an editable cell of a grid as the user's edit would.
void edit(widgets::DataGrid& grid, int row, const QString& columnName, const QVariant& text)
{
    // The model wants a column number, so the name is looked up first; columns can move without
    // breaking the tests.
    const auto& columns = grid.model()->columns();
    for (size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].name == columnName) {
            // A failed check in a helper leaves only the helper: the failure is recorded, but the
            // calling test goes on with its next line.
            QVERIFY(grid.model()->setData(grid.model()->index(row, int(column)), text, Qt::EditRole));
            return;
        }
    }
    QFAIL("no such column");
}

// Finds the tick box by the kind of its column, so the caller needs no column name.
void tick(widgets::DataGrid& grid, int row)
{
    const auto& columns = grid.model()->columns();
    for (size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].kind == widgets::ColumnKind::Check)
            QVERIFY(grid.model()->setData(grid.model()->index(row, int(column)), Qt::Checked, Qt::CheckStateRole));
    }
}

}  // namespace

// Order balances back into the basket, balance requests and their office work, the watch list.
class BalancesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> fixture;
    // Like the two accessors below, it goes through the fixture and may be used only once startAs,
    // or the test itself, has made one.
    ClientWindows& client() { return fixture->windows(); }
    ScriptedDialogs& dialogs() { return fixture->dialogs; }
    kv::orders::SiparisBakiyePage& balances() { return client().balanceArea->balances(); }

    // Builds a new fixture for the terminal and logs in with the given code.
    void startAs(const ClientFixture::Terminal& terminal, const QString& code)
    {
        fixture = std::make_unique<ClientFixture>(terminal);
        fixture->start();
        QVERIFY(kv::test::startSession(client(), code));
        // The login can leave messages, such as the overdue warning for the demo customer. They
        // are dropped here so that a test counts only its own.
        dialogs().clear();
    }
    void showBalances()
    {
        // Showing the page loads the balances of the current customer, so a representative must
        // have loaded one before.
        client().shell.showPage("tab_SiparisBakiye");
        QVERIFY(balances().grid().rowCount() > 0);
    }

private slots:
    // Qt Test calls this after every test and every data row, failed ones included, so the windows
    // of one test are gone before the next one starts.
    void cleanup() { fixture.reset(); }

    // The walk-through: a balance of 7 goes into the basket with the office's cancellation
    // request; doing it again, or answering No, writes nothing more.
    void balanceMovesToTheBasketWithItsCancelRequest()
    {
        startAs(ClientFixture::customer(), kCustomer);
        showBalances();
        // The demo has a balance of exactly 7 pieces; the messages and SQL below count on that
        // number.
        QVERIFY(focusRow(balances().grid(), "KALANMIK", 7));
        // Product and order are remembered now, as the SQL texts need them to find exactly this
        // line later.
        const QString product = balances().grid().currentValue("stok_kodu").toString();
        const QString order = balances().grid().currentValue("FISNO").toString();
        dialogs().queueAnswer(true);
        balances().sepeteEkle();
        QCOMPARE(dialogs().lastMessage(), "Sipariş Bakiyesi " + product + " Kodlu stok 7 adet olarak eklendi");
        // One count checks the whole row: a wrong or missing value in any of these columns turns 1
        // into 0. Durum 'A' marks a request that is still open.
        const QString request = "SELECT count(*) FROM tb_siparisbakiyeislem WHERE cari_kod = '120.01.001' AND islem = 'IPTAL'"
                                " AND durum = 'A' AND kalan_miktar = 7 AND ACIKLAMA = 'Sepete eklendi.' AND KAYITID = '120.01.001'"
                                " AND TERMINALNO = 1 AND siparis_no = '" + order + "' AND stok_kodu = '" + product + "'";
        const QString line = "SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120.01.001' AND stok_kodu = '" + product
                             + "' AND miktar = 7 AND sp_not = 'Sipariş Bakiyeden' AND kayit_id = '120.01.001'";
        QCOMPARE(count(client(), request), 1);
        QCOMPARE(count(client(), line), 1);
        // Yes is refused because the cancellation request is already open; No ends the move
        // without a word.
        for (bool answer : {true, false}) {
            dialogs().queueAnswer(answer);
            balances().sepeteEkle();
        }
        // Three calls but two messages: the success of the first and the refusal of the second.
        QCOMPARE(dialogs().messages().size(), 2);
        QCOMPARE(dialogs().messages().at(1).text, kv::orders::SiparisBakiyePage::OpenCancelRequestText);
        QCOMPARE(count(client(), request), 1);
        QCOMPARE(count(client(), line), 1);
    }

    // The customer and its representative move the same balance at once (the representative's
    // move runs right before the customer's write): one request and one basket line.
    void balanceMovedFromTwoTerminalsAtOnce()
    {
        kv::test::ReadCommitted readCommitted;
        startAs(ClientFixture::customer(), kCustomer);
        showBalances();
        // Given the first fixture, the second terminal works on the same server, so each sees what
        // the other writes.
        ClientFixture other(ClientFixture::representative(), *fixture);
        other.start();
        QVERIFY(kv::test::startSession(other.windows(), "PLS01"));
        other.windows().customers.MusteriYukle(kCustomer, 1);
        auto& theirs = other.windows().balanceArea->balances();
        other.windows().shell.showPage("tab_SiparisBakiye");
        // Both terminals focus the balance before either one writes, so both start from a list in
        // which it is still free.
        QVERIFY(focusRow(balances().grid(), "KALANMIK", 7));
        QVERIFY(focusRow(theirs.grid(), "KALANMIK", 7));
        // The representative's whole move, question included, runs when the customer's request is
        // about to be inserted, after the customer's side has already begun its own move.
        kv::test::Interleave race(*fixture, "INSERT INTO tb_siparisbakiyeislem", [&] {
            other.dialogs.queueAnswer(true);
            theirs.sepeteEkle();
        });
        dialogs().queueAnswer(true);
        balances().sepeteEkle();
        // Without this check the test could pass although the two moves never overlapped.
        QVERIFY(race.ran());
        QVERIFY(other.dialogs.lastMessage().startsWith("Sipariş Bakiyesi "));
        // The late terminal gets the same refusal as someone who repeats a move, not a database
        // error.
        QCOMPARE(dialogs().lastMessage(), kv::orders::SiparisBakiyePage::OpenCancelRequestText);
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE ACIKLAMA = 'Sepete eklendi.' AND durum = 'A'"), 1);
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_sepet WHERE sp_not = 'Sipariş Bakiyeden'"), 1);
    }

    // A basket line that cannot be written takes its request with it; the retry writes one of each.
    void failedBasketLineLeavesNoRequest()
    {
        startAs(ClientFixture::customer(), kCustomer);
        showBalances();
        // Lets the request be written but aborts the basket line, which is the half-done state the
        // test is after.
        fixture->execOnServer("CREATE TRIGGER TR_TEST_SEPET BEFORE INSERT ON tb_sepet BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
        dialogs().queueAnswer(true);
        QVERIFY_THROWS_EXCEPTION(db::DbError, balances().sepeteEkle());
        // No request is left, so both writes stand or fall together. One left behind would block
        // every later try, as an open request refuses the move.
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE ACIKLAMA = 'Sepete eklendi.'"), 0);
        fixture->execOnServer("DROP TRIGGER TR_TEST_SEPET");
        // The failed try has used up its answer, so the retry needs a new one.
        dialogs().queueAnswer(true);
        balances().sepeteEkle();
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE ACIKLAMA = 'Sepete eklendi.'"), 1);
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_sepet WHERE sp_not = 'Sipariş Bakiyeden'"), 1);
    }

    // The balance tab's first day and last day are both part of its range.
    void balanceTabDatesAndRange()
    {
        startAs(ClientFixture::customer(), kCustomer);
        const QDate today = kv::Clock::today();
        // The default range runs from the first day of last year to the last day of this year: on
        // any day in 2024 that is 1 January 2023 to 31 December 2024.
        QCOMPARE(balances().dtSipBas().date(), QDate(today.year() - 1, 1, 1));
        QCOMPARE(balances().dtSipBit().date(), QDate(today.year(), 12, 31));
        QCOMPARE(client().shell.pageControl("pgcSiparis")->tabText(2), QStringLiteral("Sipariş Bakiyeleri"));
        showBalances();
        // Column 1 of the first row is taken as the newest order time.
        const QDateTime newest = balances().grid().resultSet().at(0, 1).toDateTime();
        // The same day at both ends must still find the order, even if it was placed in the
        // afternoon. Comparing with midnight of the last day would lose it.
        balances().dtSipBas().setDate(newest.date());
        balances().dtSipBit().setDate(newest.date());
        client().shell.findChild<QPushButton*>("btnGetir")->click();
        QVERIFY(balances().grid().rowCount() > 0);
        // One day after the newest order nothing may be left, so the first day does not reach back
        // either.
        balances().dtSipBas().setDate(newest.date().addDays(1));
        balances().dtSipBit().setDate(newest.date().addDays(1));
        QCOMPARE(balances().load(), 0);
    }

    void requestWindowRefusals_data()
    {
        QTest::addColumn<int>("noteRow");
        QTest::addColumn<QString>("message");
        // A row of -1 means that nothing at all is entered in the window.
        QTest::newRow("no operation") << -1 << "En az bir sipariş için işlem seçmelisiniz...";
        // Row 3 gets the note while the operation is set on row 1, so the note sits on a row that
        // was not chosen and must not count.
        QTest::newRow("first chosen row without a note") << 3 << "Açıklama kısmını doldurmalısınız...";
    }
    void requestWindowRefusals()
    {
        QFETCH(int, noteRow);
        QFETCH(QString, message);
        startAs(ClientFixture::representative(), "PLS01");
        client().customers.MusteriYukle(kCustomer, 1);
        showBalances();
        kv::orders::TfrmSiparisBakiyeIslem window(client().context, balances().grid());
        // The window takes its rows from the balance grid, so the grid has to be loaded before the
        // window is made.
        if (noteRow >= 0) {
            edit(window.grid(), 1, "grdIslemIslem", "SEVK");
            edit(window.grid(), noteRow, "grdIslemAciklama", "not");
        }
        window.btnKaydetClick();
        QCOMPARE(dialogs().lastMessage(), message);
        // Filtered by the user's code because the demo has requests of its own.
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE KAYITID = 'PLS01'"), 0);
    }

    // Only the first chosen row needs a note; the chosen rows are written once, however often
    // they are saved; the label sums the net values of the rows to be shipped.
    void requestWindowSavesTheChosenRows()
    {
        startAs(ClientFixture::representative(), "PLS01");
        client().customers.MusteriYukle(kCustomer, 1);
        showBalances();
        fixture->execOnServer("DELETE FROM tb_siparisbakiyeislem");  // the demo's own requests
        // The first two balances are worth 150.5 and 49.5.
        const db::ResultSet& listed = balances().grid().resultSet();
        for (int row = 0; row < 2; ++row) {
            const double total = row == 0 ? 150.5 : 49.5;
            // The price is worked back from the wanted total: total divided by the quantity still
            // open. With 7 pieces open, 150.5 needs a net price of 21.5. The total fills %1 first;
            // the two texts then go in together, so a percent sign in one of them is not taken for
            // a placeholder.
            fixture->execOnServer(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_NF = %1 / (STHAR_GCMIK - FIRMA_DOVTUT)"
                                                 " WHERE FISNO = '%2' AND STOK_KODU = '%3'")
                                      .arg(total)
                                      .arg(listed.at(row, listed.requireColumn("FISNO")).toString(),
                                           listed.at(row, listed.requireColumn("stok_kodu")).toString()));
        }
        // Brings the new prices into the grid, from which the request window takes its rows.
        balances().load();
        // The first round writes the three requests; the second makes the same choices in a new
        // window and meets them.
        for (int round = 0; round < 2; ++round) {
            kv::orders::TfrmSiparisBakiyeIslem window(client().context, balances().grid());
            QCOMPARE(window.grid().model()->columns()[11].maxLength, 200);
            edit(window.grid(), 0, "grdIslemIslem", "SEVK");
            edit(window.grid(), 0, "grdIslemAciklama", "Acil");
            edit(window.grid(), 1, "grdIslemIslem", "SEVK");
            edit(window.grid(), 2, "grdIslemIslem", "IPTAL");
            // 150.5 + 49.5 = 200. Row 2 is to be cancelled, not shipped, and adds nothing.
            QCOMPARE(window.lblToplamText(), QStringLiteral("Seçilenlerin Tutarı : 200,00"));
            // Cleared in each round, so that the number of messages below belongs to this round
            // alone.
            dialogs().clear();
            dialogs().queueAnswer(true);
            window.btnKaydetClick();
            QCOMPARE(window.result(), int(QDialog::Accepted));
            // The second time every row already has its open request, and the window says so.
            QCOMPARE(dialogs().messages().size(), round);
        }
        // All three rows of the second round were skipped, hence the 3.
        QCOMPARE(dialogs().lastMessage(), kv::orders::TfrmSiparisBakiyeIslem::skippedText(3));
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE KAYITID = 'PLS01' AND durum = 'A'"
                                 " AND cari_kod = '120.01.001' AND TERMINALNO = 1"), 3);
        // The missing note is stored as an empty text; a NULL would not match this comparison and
        // the count would be 0.
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE KAYITID = 'PLS01' AND islem = 'IPTAL'"
                                 " AND ACIKLAMA = ''"), 1);
    }

    // A line marked "İptal Et" in the request window has its open cancellation request: it is
    // not moved into the basket, and the refusal names that cause too.
    void cancelRequestedLineIsNotMovedToTheBasket()
    {
        startAs(ClientFixture::representative(), "PLS01");
        client().customers.MusteriYukle(kCustomer, 1);
        showBalances();
        fixture->execOnServer("DELETE FROM tb_siparisbakiyeislem");  // the demo's own requests
        {
            // The window has its own block, so it is gone before the balance page is used again.
            kv::orders::TfrmSiparisBakiyeIslem window(client().context, balances().grid());
            edit(window.grid(), 0, "grdIslemIslem", "IPTAL");
            edit(window.grid(), 0, "grdIslemAciklama", "Fazla sipariş");
            dialogs().queueAnswer(true);
            window.btnKaydetClick();
        }
        // Row 0 here is the balance that was row 0 of the window, as the window lists the rows of
        // this grid.
        balances().grid().setCurrentRow(0);
        const QString product = balances().grid().currentValue("stok_kodu").toString();
        dialogs().clear();
        dialogs().queueAnswer(true);
        balances().sepeteEkle();
        // Comparing the whole list also shows that no success message came along with the refusal.
        QCOMPARE(dialogs().messageTexts(), QStringList{kv::orders::SiparisBakiyePage::OpenCancelRequestText});
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_sepet WHERE stok_kodu = '" + product + "' AND sp_not = 'Sipariş Bakiyeden'"), 0);
        // The table was emptied at the start, so the 1 is the request from the window and the
        // refused move added none.
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem"), 1);
    }

    // A failure on the second request writes none of them.
    void requestsAreSavedTogether()
    {
        startAs(ClientFixture::representative(), "PLS01");
        client().customers.MusteriYukle(kCustomer, 1);
        showBalances();
        kv::orders::TfrmSiparisBakiyeIslem window(client().context, balances().grid());
        // Row 0 carries the note for all; row 1 needs none, so the save gets as far as the
        // database.
        edit(window.grid(), 0, "grdIslemIslem", "SEVK");
        edit(window.grid(), 0, "grdIslemAciklama", "Acil");
        edit(window.grid(), 1, "grdIslemIslem", "IPTAL");
        // The trigger stops only cancellations: the shipping request of row 0 is inserted, then
        // row 1 fails.
        fixture->execOnServer("CREATE TRIGGER TR_TEST_ISLEM BEFORE INSERT ON tb_siparisbakiyeislem WHEN NEW.islem = 'IPTAL'"
                              " BEGIN SELECT RAISE(ABORT, 'bağlantı koptu'); END");
        dialogs().queueAnswer(true);
        QVERIFY_THROWS_EXCEPTION(db::DbError, window.btnKaydetClick());
        // The request of row 0 had already been inserted, so 0 means that it was rolled back.
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE KAYITID = 'PLS01'"), 0);
    }

    // After a representative changes customer the order page shows the new customer's rows only.
    void customerChangeReloadsTheOrderPage()
    {
        startAs(ClientFixture::representative(), "PLS01");
        client().customers.MusteriYukle(kCustomer, 1);
        showBalances();
        // Picks a customer with neither order lines nor orders, so any row still showing must
        // belong to the customer before.
        const QString other = value(client(), "SELECT cari_kod FROM tb_carisabit WHERE cari_kod NOT IN (SELECT STHAR_CARIKOD"
                                              " FROM TBLSIPATRA) AND cari_kod NOT IN (SELECT cari_kodu FROM tb_siparis)").toString();
        client().customers.MusteriYukle(other, 1);
        QCOMPARE(balances().grid().rowCount(), 0);
        // With an empty grid there is no balance to move; even a waiting yes must not lead to a
        // request.
        dialogs().queueAnswer(true);
        balances().sepeteEkle();
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE KAYITID = 'PLS01'"), 0);
        // This page hangs on another tab, so the change of customer has to reach pages that are
        // not showing as well.
        auto* transferred = client().shell.page("tab_onaylanmissiparistakibi")->findChild<kv::orders::SiparisTakipPage*>();
        QCOMPARE(transferred->levels().master().rowCount(), 0);
    }

    void reorderFillsTheBasket()
    {
        startAs(ClientFixture::customer(), kCustomer);
        client().shell.showPage("tab_onaylanmissiparistakibi");
        auto* transferred = client().shell.page("tab_onaylanmissiparistakibi")->findChild<kv::orders::SiparisTakipPage*>();
        const int order = transferred->levels().master().currentValue("siparis_no").toInt();
        // The basket may already have lines, so the test compares the growth and not the total.
        const int before = count(client(), "SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120.01.001'");
        dialogs().queueAnswer(true);
        client().balanceArea->reorderFocusedOrder();
        QCOMPARE(dialogs().lastMessage(), QStringLiteral("Siparişin tüm kalemleri sepete eklendi"));
        // One basket line is expected for each detail line of the order: an order of 3 products
        // makes the basket grow by 3.
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120.01.001'") - before,
                 count(client(), QStringLiteral("SELECT count(*) FROM tb_siparisdetay WHERE siparis_no = %1").arg(order)));
    }

    // The office works the requests: a double click opens the window of its operation, and
    // "İşlemleri Kapat" closes every listed request under the office user's name.
    void officeWorksTheRequests()
    {
        startAs(ClientFixture::office(), "OFIS");
        kv::orders::SiparisBakiyeIslemPage& requests = client().balanceArea->requests();
        QStringList opened;
        // These two replace the page's openers with notes of what was asked for, so no window
        // opens and the choice between them can be checked.
        requests.openDispatch = [&](const QString& cari) { opened << "SEVK " + cari; };
        requests.openClosing = [&](const QString& cari) { opened << "IPTAL " + cari; };
        client().shell.showPage("tabSiparisBakiyeIslem");
        requests.yenile();
        const int open = count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE durum = 'A'");
        // At least two open requests are needed, one of each kind, for the loop below to find
        // both.
        QVERIFY(open >= 2);
        QCOMPARE(requests.grid().rowCount(), open);
        for (const char* islem : {"SEVK", "IPTAL"}) {
            QVERIFY(focusRow(requests.grid(), "islem", islem));
            // Does what a double click on the row does; the operation of the focused row decides
            // which opener is called.
            requests.openFocusedRequest();
            QVERIFY(opened.last().startsWith(islem));
        }
        // The grid shows a readable text for the stored code SEVK; the first row listed is a
        // shipping request.
        QCOMPARE(requests.grid().displayText(0, "grdSipBakiyeIslem"), QStringLiteral("Sevk Et"));
        // Closing asks first, and the yes applies to every listed request, not just the focused
        // one.
        dialogs().queueAnswer(true);
        requests.islemleriKapat();
        QCOMPARE(dialogs().lastMessage(), QStringLiteral("İşlemler tamamlandı.."));
        QCOMPARE(requests.grid().rowCount(), 0);
        // As many rows as were open before now carry the closed state, the user's name and a
        // closing time, so none was missed.
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_siparisbakiyeislem WHERE durum = 'K' AND kapatan_kullanici = 'OFIS'"
                                 " AND kapatma_tarihi IS NOT NULL"), open);
    }

    void doubleClickOpensTheErpWindow_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("window");
        // Each operation has its own window: shipping goes to frmSiparisBirlestirme, cancelling to
        // frmSiparisKapatma.
        QTest::newRow("shipping") << "SEVK" << "frmSiparisBirlestirme";
        QTest::newRow("cancellation") << "IPTAL" << "frmSiparisKapatma";
    }
    // The ERP window opens for the request's customer with the requested lines listed.
    void doubleClickOpensTheErpWindow()
    {
        QFETCH(QString, islem);
        QFETCH(QString, window);
        startAs(ClientFixture::office(), "OFIS");
        kv::orders::SiparisBakiyeIslemPage& requests = client().balanceArea->requests();
        requests.yenile();
        QVERIFY(focusRow(requests.grid(), "islem", islem));
        const QString cari = requests.grid().currentValue("cari_kod").toString();
        QString shownFor;
        // Starts at -1, so the check at the end fails if the window never opened.
        int lines = -1;
        // Set up before the request is opened, because the values can be read only while the
        // window is there. Closing it in the handler lets openFocusedRequest return.
        kv::test::whenModalOpens([&](QWidget* modal) {
            shownFor = modal->findChild<QLineEdit*>("edtCariKodu")->text();
            lines = modal->findChild<widgets::DataGrid*>("grdStokView")->rowCount();
            modal->close();
        }, window);
        requests.openFocusedRequest();
        QCOMPARE(shownFor, cari);
        QVERIFY(lines > 0);
    }

    void representativeSeesAllCustomersBalances()
    {
        startAs(ClientFixture::representative(), "PLS01");
        // This page belongs to the representative and needs no loaded customer, so MusteriYukle is
        // not called.
        auto* page = client().shell.page("tabMusteriSiparisBakiye")->findChild<kv::orders::PlsSiparisBakiyePage*>();
        page->yenile();
        const int rows = page->grid().rowCount();
        QVERIFY(rows > 0);
        // The expected footer is summed on the server over all customers of PLS01 and printed
        // without decimals, as the footer shows whole pieces.
        QCOMPARE(page->grid().footerText("grdPlsBakiyeKalan"),
                 fixture->valueOnServer("SELECT printf('%d', sum(KALANMIK)) FROM VW_SIPARIS_BAKIYE b JOIN tb_carisabit c"
                                 " ON c.cari_kod = b.CARI_KODU WHERE c.plasiyer_kodu = 'PLS01'").toString());
    }

    // With the setting on, the program starts on the customer's balances.
    void startsOnTheBalancesWhenTheSettingSaysSo()
    {
        // Does not use startAs, because the setting has to be on the server before start().
        fixture = std::make_unique<ClientFixture>();
        fixture->execOnServer("UPDATE tb_ayarlar SET ISSIPARISBAKIYE = 1");
        fixture->start();
        QVERIFY(kv::test::startSession(client(), kCustomer));
        // Two levels are checked: the main page, and the tab that is open inside it.
        QCOMPARE(client().shell.currentPage(), QStringLiteral("tabSiparis"));
        QCOMPARE(client().shell.pageControl("pgcSiparis")->currentWidget()->objectName(), QStringLiteral("tab_SiparisBakiye"));
        QVERIFY(balances().grid().rowCount() > 0);
    }

    void watchWindowAddsOnce()
    {
        startAs(ClientFixture::customer(), kCustomer);
        // Picks a product in stock state '5YOK' that no customer watches yet, so each row found
        // for it later comes from this test.
        const QString product = value(client(), "SELECT TOP 1 stok_kodu FROM VW_LISTE WHERE stok_durum = '5YOK' AND stok_kodu NOT IN"
                                                " (SELECT STOK_KODU FROM tb_stoktakiplistesi)").toString();
        const QString watched = "SELECT count(*) FROM tb_stoktakiplistesi WHERE CARI_KODU = '120.01.001' AND STOK_KODU = '"
                                + product + "'";
        basket::TfrmTakipListesiEkle window(client().context, product, "Ürün");
        auto* quantity = window.findChild<QSpinBox*>("numMiktar");
        QCOMPARE(quantity->maximum(), 1000000);
        // The quantity has not been touched yet, so this first click saves with 0.
        window.btnSepeteEkleClick();  // 0 pieces: nothing written, the window stays
        QCOMPARE(window.result(), 0);
        QCOMPARE(count(client(), watched), 0);
        quantity->setValue(250);
        window.btnSepeteEkleClick();
        // Runs the same query again with MIKTAR in place of count(*), to read the saved quantity
        // of that very row.
        QCOMPARE(value(client(), QString(watched).replace("count(*)", "MIKTAR")).toInt(), 250);
        // No quantity is entered in the second window, and it still answers that the product is
        // already watched.
        basket::TfrmTakipListesiEkle again(client().context, product, "Ürün");
        again.btnSepeteEkleClick();
        QCOMPARE(dialogs().lastMessage(), QStringLiteral("Daha önce Takip listesine eklemişsiniz."));
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_stoktakiplistesi WHERE STOK_KODU = '" + product + "'"), 1);
    }

    // Two terminals of the customer add one product at once: one row, and the second is told
    // it is already watched.
    void watchAddedFromTwoTerminalsAtOnce()
    {
        startAs(ClientFixture::customer(), kCustomer);
        ClientFixture::Terminal secondTerminal = ClientFixture::customer();
        // The same customer on a second terminal; the watch list belongs to the customer, so both
        // work on one list.
        secondTerminal.terminalNo = 2;
        ClientFixture other(secondTerminal, *fixture);
        other.start();
        QVERIFY(kv::test::startSession(other.windows(), kCustomer));
        const QString product = value(client(), "SELECT TOP 1 stok_kodu FROM VW_LISTE WHERE stok_durum = '5YOK' AND stok_kodu NOT IN"
                                                " (SELECT STOK_KODU FROM tb_stoktakiplistesi)").toString();
        basket::TfrmTakipListesiEkle mine(client().context, product, "Ürün");
        basket::TfrmTakipListesiEkle theirs(other.windows().context, product, "Ürün");
        // Different quantities, so the row that is left tells which terminal wrote it.
        mine.findChild<QSpinBox*>("numMiktar")->setValue(5);
        theirs.findChild<QSpinBox*>("numMiktar")->setValue(8);
        other.dialogs.clear();
        // The other terminal's save, with 8, runs just before this one's insert with 5.
        kv::test::Interleave race(*fixture, "INSERT INTO tb_stoktakiplistesi", [&] { theirs.btnSepeteEkleClick(); });
        mine.btnSepeteEkleClick();
        QVERIFY(race.ran());
        // The terminal that came first saves without any message; only the second one is told
        // something.
        QVERIFY(other.dialogs.messages().isEmpty());
        QCOMPARE(dialogs().lastMessage(), QStringLiteral("Daha önce Takip listesine eklemişsiniz."));
        // One row gives "8", which reads as 8. Two rows would be joined to a text like "8,5",
        // which does not, so this checks number of rows and winner at once.
        QCOMPARE(fixture->valueOnServer("SELECT group_concat(MIKTAR) FROM tb_stoktakiplistesi WHERE STOK_KODU = '" + product + "'").toDouble(), 8.0);
    }

    // Rows moved from another terminal meanwhile are not moved again, and the window does
    // not claim it moved them.
    void arrivalsMovedFromAnotherTerminalFirst()
    {
        startAs(ClientFixture::customer(), kCustomer);
        ClientFixture::Terminal secondTerminal = ClientFixture::customer();
        secondTerminal.terminalNo = 2;
        ClientFixture other(secondTerminal, *fixture);
        other.start();
        QVERIFY(kv::test::startSession(other.windows(), kCustomer));
        // Starts from an empty basket, so the count at the end is exactly the number of lines
        // moved.
        fixture->execOnServer("DELETE FROM tb_sepet");
        basket::TfrmTakipListesi mine(client().context);
        basket::TfrmTakipListesi theirs(other.windows().context);
        // Both windows load before either one moves anything, so both hold the same row as still
        // waiting.
        QVERIFY(mine.loadArrivals());
        QVERIFY(theirs.loadArrivals());
        tick(mine.grid(), 0);
        tick(theirs.grid(), 0);
        theirs.btnEvetClick();
        QCOMPARE(other.dialogs.lastMessage(), QStringLiteral("Takip listesindeki ürünler sepete eklendi..."));
        mine.btnEvetClick();
        // The row has left the watch list meanwhile, so this window has to say that nothing was
        // moved, although its own row was ticked.
        QCOMPARE(dialogs().lastMessage(), basket::TfrmTakipListesi::NothingMovedText);
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_sepet"), 1);
    }

    // A product that comes into stock shows up at the check; the ticked rows go into the basket
    // and leave the list.
    void arrivedProductsMoveToTheBasket()
    {
        startAs(ClientFixture::representative(), "PLS01");
        client().customers.MusteriYukle(kCustomer, 1);
        // A watched product in stock state '3YOL', which is not among the arrivals yet.
        const QString waiting = value(client(), "SELECT TOP 1 t.STOK_KODU FROM tb_stoktakiplistesi t JOIN VW_LISTE l ON"
                                                " l.stok_kodu = t.STOK_KODU WHERE t.CARI_KODU = '120.01.001'"
                                                " AND l.stok_durum = '3YOL'").toString();
        basket::TfrmTakipListesi arrivals(client().context);
        QVERIFY(arrivals.loadArrivals());
        const int before = arrivals.grid().rowCount();
        // Stock on hand makes the product an arrival; loading the same window again must list
        // exactly one row more.
        fixture->execOnServer("UPDATE TB_STOKDEPO SET BAKIYE = 50 WHERE STOK_KODU = '" + waiting + "'");
        QVERIFY(arrivals.loadArrivals());
        QCOMPARE(arrivals.grid().rowCount(), before + 1);
        // No row is ticked yet, so the window asks for a choice and moves nothing.
        arrivals.btnEvetClick();
        QCOMPARE(dialogs().lastMessage(), QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."));
        // The product is looked up, as its place among the arrivals is not fixed.
        QVERIFY(focusRow(arrivals.grid(), "stok_kodu", waiting));
        tick(arrivals.grid(), arrivals.grid().currentRow());
        arrivals.btnEvetClick();
        QCOMPARE(dialogs().lastMessage(), QStringLiteral("Takip listesindeki ürünler sepete eklendi..."));
        // The line belongs to the customer but is signed by the representative: kayit_id is PLS01
        // and plasiyermi is 'E'.
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_sepet WHERE stok_kodu = '" + waiting + "' AND kayit_id = 'PLS01'"
                                 " AND plasiyermi = 'E' AND cari_kodu = '120.01.001'"), 1);
        QCOMPARE(count(client(), "SELECT count(*) FROM tb_stoktakiplistesi WHERE STOK_KODU = '" + waiting + "'"), 0);
    }

    // "Takip Listesi Denetle" shows the arrivals; a failing check tells nothing and the hourly
    // timer goes on.
    void checkShowsArrivalsAndSurvivesFailures()
    {
        startAs(ClientFixture::customer(), kCustomer);
        basket::WatchListCheck& check = client().balanceArea->watchListCheck();
        QVERIFY(check.tmrTakipListesi().isActive());
        // 3600000 milliseconds are one hour.
        QCOMPARE(check.tmrTakipListesi().interval(), 3600000);
        QString shown;
        // Armed before the button is clicked, because the click opens the window and something has
        // to close it.
        kv::test::whenModalOpens([&](QWidget* window) {
            shown = window->windowTitle();
            window->close();
        }, "frmTakipListesi");
        client().shell.toolButton("btnTakipDenetle")->click();
        QCOMPARE(shown, QStringLiteral("Takip Listesi Gelenler"));
        // Takes the table away, so that the next check cannot read the list.
        fixture->execOnServer("ALTER TABLE tb_stoktakiplistesi RENAME TO tb_stoktakiplistesi_eski");
        // Called directly in place of the hourly tick, which no test could wait for.
        check.run();
        // startAs has emptied the messages, so this also covers the successful check before.
        QVERIFY(dialogs().messages().isEmpty());
        QVERIFY(check.tmrTakipListesi().isActive());
    }
};

QTEST_MAIN(BalancesTest)
#include "tst_balances.moc"
