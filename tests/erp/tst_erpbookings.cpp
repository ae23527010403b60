/*
 * Books and closes a customer's open order lines against a demo installation that is built anew
 * for every test. Most tests drive the dispatch or closing window as a user would: customer set,
 * list fetched, rows selected, an answer queued for the question, then the confirming handler
 * called. Two tests go below the windows and save documents through ErpSession directly. Results
 * are then read from the ERP and order databases, mostly through connections opened apart from the
 * client's, so a check sees what was really saved. Answers have to be queued before the handler
 * runs, and a list has to be fetched again after stock is changed behind it.
 */
#include "core/Clock.h"
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>

#include "app/TDataListeModul.h"
#include "core/EngChange.h"
#include "core/SilentAbort.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "erp/ErpSession.h"
#include "erp/OrderClosing.h"
#include "erp/TfrmSiparisBirlestirme.h"
#include "erp/TfrmSiparisKapatma.h"
#include "lookup/TBaseRehberForm.h"
#include "server/engine/Database.h"
#include "support/ClientFixture.h"
#include "support/EmbeddedServer.h"
#include "support/ModalDriver.h"
#include "support/RowLookup.h"
#include "support/SessionStart.h"
#include "reports/ReportViewer.h"
#include "widgets/DataGrid.h"

using namespace kv;

namespace {

const QString Customer = QStringLiteral("120.01.001");

double scalar(test::ClientFixture& client, const QString& sql) {
    return server::Database::openErp(client.dataFolder()).scalar(sql).toDouble();
}

}  // namespace

class TestErpBookings : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. The tests change stock, orders and requests for good and
    // compare counts with the state they started from, so none of them may inherit another's
    // installation.
    void init() {
        m_client = std::make_unique<test::ClientFixture>(test::ClientFixture::office());
        // Only the demo's "D" orders: its order balances ("B") are left out.
        m_client->execOnServer(QStringLiteral("DELETE FROM erp.TBLSIPATRA WHERE FISNO LIKE 'B%';"
                                              " DELETE FROM erp.TBLSIPAMAS WHERE FATIRS_NO LIKE 'B%';"));
        m_client->start();
        QVERIFY(test::startSession(m_client->windows(), QStringLiteral("OFIS")));
        // Drops what the sign-in recorded, so that lastMessage() and the message list hold the
        // test's own dialogs.
        m_client->dialogs.clear();
    }
    // Runs after a failed test too. The windows are locals of the test functions and are gone by
    // then, so none outlives the context it refers to.
    void cleanup() { m_client.reset(); }

    void dispatchListCloseRoundTrip();
    void bookingInsideAnOpenOrderTransactionSavesAtOnce();
    void dispatchOfAnotherCustomersLineIsRefusedAndNothingIsWritten();
    void dispatchRefusalsWriteNothing();
    void dispatchRefusesRowsOfAnotherCustomer();
    void customerChosenByTheLookupActsAsTyped();
    void requestsCloseByTheirKeysForEveryRowOfADeliveredLine();
    void deliveryIsCappedByTheLinesWarehouse();
    void deliveringAllStockLeavesTheCatalogueWithoutStock();
    void closingStatementsQuoteTheirValues();
    void brandWithTurkishLettersIsFoundFolded();

private:
    std::unique_ptr<test::ClientFixture> m_client;
};

void TestErpBookings::dispatchListCloseRoundTrip() {
    AppContext& context = m_client->context();
    context.properties->IrsaliyeOzelBasim = true;
    // context.reportViewer takes ownership of the viewer; the raw pointer is kept to read the
    // recorded prints and is valid while the context holds this viewer.
    auto* printouts = new reports::RecordingReportViewer;
    context.reportViewer.reset(printouts);
    erp::TfrmSiparisBirlestirme dispatch(context);
    dispatch.findChild<QCheckBox*>("chkBasim")->setChecked(true);
    dispatch.edtCariKodu->setText(Customer);
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    widgets::DataGrid* grid = dispatch.grid();
    const int listed = grid->rowCount();
    QCOMPARE(listed, 8);  // two orders of four open lines
    QVERIFY(dispatch.findChild<QLabel*>(QStringLiteral("lblSonuc")));

    // Two lines selected in reverse list order are booked in that order.
    grid->view()->clearSelection();
    grid->selectRow(3);
    grid->selectRow(1);
    QCOMPARE(grid->selectedRows(), (std::vector<int>{3, 1}));
    // Taken before the booking because the grid is empty afterwards, while the checks on the note
    // and on the printed sheet still need the listed values through cell().
    const db::ResultSet rows = grid->resultSet();
    const auto cell = [&rows](int row, const char* column) { return rows.at(row, rows.requireColumn(column)); };
    // btnEvetClick() runs the whole booking before it returns, including its question, so the
    // answer has to be waiting beforehand.
    m_client->dialogs.queueAnswer(true);
    dispatch.btnEvetClick();
    QCOMPARE(m_client->dialogs.lastMessage(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    QCOMPARE(scalar(*m_client, "SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = '120.01.001'"), 1.0);
    // The inner SELECT can name the note by customer alone because the count above has just shown
    // that this customer has exactly one. ORDER BY SIRA returns the lines in the order they have
    // within the note, so booked row 0 belongs to list row 3 and booked row 1 to list row 1.
    const db::ResultSet booked = server::Database::openErp(m_client->dataFolder())
                                     .query("SELECT STOK_KODU, STHAR_GCMIK, STHAR_SIPNUM, STRA_SIPKONT FROM TBLSTHAR "
                                            "WHERE STHAR_FTIRSIP = '3' AND FISNO IN (SELECT FATIRS_NO FROM TBLFATUIRS "
                                            "WHERE FTIRSIP = '3' AND CARI_KODU = '120.01.001') ORDER BY SIRA");
    QCOMPARE(booked.rowCount(), 2);
    QCOMPARE(booked.at(0, 0).toString(), cell(3, "STOK_KODU").toString());
    QCOMPARE(booked.at(0, 1).toDouble(), cell(3, "KESILECEKMIK").toDouble());
    // Column 2 is STHAR_SIPNUM: the delivered line keeps the number of the order it came from.
    QCOMPARE(booked.at(1, 2).toString(), cell(1, "FISNO").toString());
    QCOMPARE(grid->rowCount(), 0);  // the window is reset for the next note

    // The order control sheet of the booked note, printed through the printer dialog.
    QCOMPARE(printouts->prints.size(), 1);
    const reports::ReportPage& sheet = printouts->prints.first().pages.first();
    QVERIFY(sheet.findText(QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ")));
    QVERIFY(sheet.findText(QStringLiteral("Sayfa 1 / 1")));
    // The sheet names each order once and in sorted order. Removing duplicates keeps the expected
    // text right whether rows 1 and 3 belong to one order or to two.
    QStringList orders{cell(1, "FISNO").toString(), cell(3, "FISNO").toString()};
    orders.sort();
    orders.removeDuplicates();
    QVERIFY(sheet.findText(QStringLiteral("SİPARİŞLER : ") + orders.join(u' ')));
    QVERIFY(sheet.findText(cell(3, "STOK_KODU").toString()));
    QVERIFY(sheet.findText(QStringLiteral("Yazdıran : OFIS")));

    // Fully delivered lines leave the list; the customer's remaining lines are then closed.
    dispatch.edtCariKodu->setText(Customer);
    dispatch.btnStokGetirClick();
    QCOMPARE(grid->rowCount(), listed - 2);

    erp::TfrmSiparisKapatma closing(context);
    closing.edtCariKodu->setText(Customer);
    closing.btnStokGetirClick();
    // The closing window has to find the same remainder as the dispatch window: 8 listed lines
    // less 2 delivered ones leave 6.
    QCOMPARE(closing.grid()->rowCount(), listed - 2);
    for (int row = 0; row < closing.grid()->rowCount(); ++row) closing.grid()->selectRow(row);
    m_client->dialogs.queueAnswer(true);
    closing.btnEvetClick();
    QCOMPARE(m_client->dialogs.lastMessage(), QStringLiteral("Siparişler Kapatıldı"));
    // 'K' in STHAR_HTUR marks a closed line. The count is exactly 6, so the two lines that were
    // delivered in full are not marked by this closing.
    QCOMPARE(scalar(*m_client, "SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_CARIKOD = '120.01.001' AND STHAR_HTUR = 'K'"),
             double(listed - 2));
    closing.edtCariKodu->setText(Customer);
    closing.btnStokGetirClick();
    QCOMPARE(closing.grid()->rowCount(), 0);
}

// An ERP save is a commit of its own. With an uncommitted update pending on the order database's
// connection, the ERP order is saved at once, and rolling back the order side afterwards does not
// take it away.
void TestErpBookings::bookingInsideAnOpenOrderTransactionSavesAtOnce() {
    AppContext& context = m_client->context();
    db::Transaction transaction(context.data->dbSirket());
    db::Query update(context.data->dbSirket());
    // Moves every request to 'K' inside the open transaction; the last check of the test relies on
    // no row having been left out.
    update.add("UPDATE tb_siparisbakiyeislem SET durum = 'K'").execute();
    {
        ErpSession session(context, 0);
        // The document is used through a reference obtained from the session, so all work with it,
        // the reading of its number included, comes before session.close().
        erpapi::Document& order = session.newDocument(erpapi::DocumentKind::CustomerOrder);
        order.header().set(erpapi::HeaderField::CustomerCode, Customer);
        order.header().set(erpapi::HeaderField::DocumentDate, kv::Clock::now());
        const QString stock = server::Database::openErp(m_client->dataFolder())
                                  .scalar("SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU LIMIT 1").toString();
        order.newLine(stock).set(erpapi::LineField::Quantity, 3);
        order.save();
        // No number was set on the header, so this one was supplied on the way: the letter and 14
        // digits, 15 characters in all.
        QCOMPARE(order.header().documentNumber(), QStringLiteral("A00000000000001"));
        session.close();
    }
    // Read while the order transaction is still open; after the rollback the check could not tell
    // a save made at once from one that had waited for the transaction's end.
    QCOMPARE(scalar(*m_client, "SELECT COUNT(*) FROM TBLSIPAMAS WHERE FATIRS_NO = 'A00000000000001'"), 1.0);
    transaction.rollback();
    // The update had left no request in 'A', so finding even one shows that the rollback reached
    // it.
    QVERIFY(server::Database::openFolder(m_client->dataFolder()).scalar("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'A'").toInt() > 0);
}

void TestErpBookings::dispatchOfAnotherCustomersLineIsRefusedAndNothingIsWritten() {
    AppContext& context = m_client->context();
    // The demo's own dispatch notes waiting for their invoices stay as they are.
    const double notesBefore = scalar(*m_client, "SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'");
    // Lines are counted as well as note headers, because a refusal that came halfway through the
    // save could leave one without the other.
    const double linesBefore = scalar(*m_client, "SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'");
    const db::ResultSet line = server::Database::openErp(m_client->dataFolder())
                                   .query("SELECT STOK_KODU, FISNO, STRA_SIPKONT, STHAR_CARIKOD FROM TBLSIPATRA WHERE "
                                          "STHAR_FTIRSIP = '6' AND STHAR_CARIKOD <> '120.01.001' LIMIT 1");
    // Both cases deliver the same order line, which belongs to another customer. The first puts it
    // on a note for 120.01.001 and has to fail on ownership even though the quantity is just 1.
    // The second names the line's real customer, so ownership holds and the quantity of 1000 is
    // what has to be refused.
    const struct {
        QString customer;
        double quantity;
        QString refusal;
    } cases[] = {
        {Customer, 1, QStringLiteral("başka bir cariye ait")},
        {line.text("STHAR_CARIKOD"), 1000, QStringLiteral("kalan miktardan fazlası")},
    };
    for (const auto& c : cases) {
        // Every case gets its own session and document, so nothing of a refused note is carried
        // into the next case.
        ErpSession session(context, 0);
        erpapi::Document& note = session.newDocument(erpapi::DocumentKind::SalesDispatch);
        note.header().set(erpapi::HeaderField::CustomerCode, c.customer);
        note.header().set(erpapi::HeaderField::DocumentDate, kv::Clock::now());
        erpapi::Line& delivery = note.newLine(line.text("STOK_KODU"));
        delivery.set(erpapi::LineField::Quantity, c.quantity);
        delivery.set(erpapi::LineField::OrderNumber, line.text("FISNO"));
        delivery.set(erpapi::LineField::OrderLineNumber, line.toInt("STRA_SIPKONT"));
        try {
            note.save();
            QFAIL("the dispatch was booked");
        } catch (const erpapi::ErpError& error) {
            // Only a part of the text is compared; the full text is printed on a mismatch, as the
            // bare condition would not show which refusal came instead.
            QVERIFY2(error.text().contains(c.refusal), qPrintable(error.text()));
        }
        session.close();
    }
    QCOMPARE(scalar(*m_client, "SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'"), notesBefore);
    QCOMPARE(scalar(*m_client, "SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'"), linesBefore);
}

// Each refused or failed dispatch leaves the ERP and the balance requests as they were.
void TestErpBookings::dispatchRefusalsWriteNothing() {
    AppContext& context = m_client->context();
    const double notesBefore = scalar(*m_client, "SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'");
    // Sets the delivered quantity of this order's lines to 0, so that their whole ordered quantity
    // counts as open when the cases list them.
    m_client->execOnServer("UPDATE erp.TBLSIPATRA SET FIRMA_DOVTUT = 0 WHERE FISNO = 'D00000000000002'");
    // Each case brings in one obstacle and gives the message it has to end with. The 14-character
    // number is refused without any text, hence its empty message; a full number such as
    // A00000000000001 has 15 characters.
    const struct {
        const char* name;
        const char* dispatchNumber;
        bool zeroStock;
        bool noLibrary;
        QString message;
    } cases[] = {
        {"nothing selected", "", false, false, QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...")},
        {"a 14-character number", "A0000000000001", false, false, QString()},
        {"only lines without stock", "", true, false, QStringLiteral("Teslim edilecek stok bulunamadı......")},
        {"no ERP library", "", false, true, QStringLiteral("NetopenX ayarları bulunamıyor...NetOpenX kütüphanesi yüklü değil.")},
    };
    // Kept because the loop replaces the context's pointer with null for the last case; it is put
    // back after the loop.
    erpapi::Library* library = context.erpLibrary;
    for (const auto& c : cases) {
        erp::TfrmSiparisBirlestirme dispatch(context);
        dispatch.edtCariKodu->setText(Customer);
        dispatch.chkSiparisBakiyeIslem->setChecked(true);
        dispatch.edtCariKoduExit();
        dispatch.btnStokGetirClick();
        QVERIFY2(dispatch.grid()->rowCount() > 0, c.name);  // the shipping request's line
        // Fetching the list leaves rows selected, and the other cases use that selection as it is.
        // The comparison goes through string_view because == on two char pointers would compare
        // addresses, not text.
        if (std::string_view(c.name) == "nothing selected") dispatch.grid()->view()->clearSelection();
        if (c.zeroStock) {
            // The change is made on a local result set and reaches the window only when it is
            // handed back with setResultSet(). With 0 in KESILECEKMIK the row is still selected
            // but has nothing to deliver.
            db::ResultSet rows = dispatch.grid()->resultSet();
            rows.setValue(0, rows.requireColumn("KESILECEKMIK"), 0);
            dispatch.grid()->setResultSet(rows);
        }
        dispatch.findChild<QLineEdit*>("edtIrsaliyeNo")->setText(c.dispatchNumber);
        // Has to be set after the list is fetched and before the click: the missing library is to
        // be met by the booking itself.
        context.erpLibrary = c.noLibrary ? nullptr : library;
        m_client->dialogs.clear();
        m_client->dialogs.queueAnswer(true);
        try {
            dispatch.btnEvetClick();
            // Reached when the click returned normally, which is right for the refusals that only
            // show a message or nothing. Without the library the click has to end in SilentAbort
            // instead, so each case accepts just one of the two ways out.
            QVERIFY2(!c.noLibrary, c.name);
        } catch (const SilentAbort&) {
            QVERIFY2(c.noLibrary, c.name);
        }
        QCOMPARE(m_client->dialogs.lastMessage(), c.message);
        // A refusal must not leave the order database's transaction open, since a dialog opened
        // under an open transaction stops the program.
        QVERIFY(!context.data->dbSirket().inTransaction());
    }
    context.erpLibrary = library;
    QCOMPARE(scalar(*m_client, "SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'"), notesBefore);
    // Counts the requests of all customers, so it relies on the demo data starting with none in
    // 'K'.
    QCOMPARE(server::Database::openFolder(m_client->dataFolder())
                 .scalar("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'K'").toInt(), 0);
}

// A customer put into the box while another customer's list is open: the client refuses the
// rows of the list's customer before anything reaches the ERP.
void TestErpBookings::dispatchRefusesRowsOfAnotherCustomer() {
    AppContext& context = m_client->context();
    const double notesBefore = scalar(*m_client, "SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'");
    erp::TfrmSiparisBirlestirme dispatch(context);
    dispatch.edtCariKodu->setText(Customer);
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    QVERIFY(dispatch.grid()->rowCount() > 0);
    dispatch.grid()->view()->clearSelection();
    dispatch.grid()->selectRow(0);
    // Only the text changes; edtCariKoduExit() is not called, so the rows of 120.01.001 stay
    // listed and selected under the new code.
    dispatch.edtCariKodu->setText(QStringLiteral("120.01.002"));
    m_client->dialogs.queueAnswer(true);
    dispatch.btnEvetClick();
    QCOMPARE(m_client->dialogs.lastMessage(),
             QStringLiteral("Seçilen satırlardan bazıları 120.01.002 carisine ait değil. Listeyi yeniden getiriniz."));
    // The queued answer is left unused: the rows are checked against the customer before the user
    // is asked to confirm anything.
    QVERIFY(m_client->dialogs.questions().isEmpty());
    QCOMPARE(scalar(*m_client, "SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'"), notesBefore);
}

// A customer chosen with the lookup after another customer's list closes that list and reads
// the chosen card again: the next list is of the chosen customer only, and the note booked
// from it carries the chosen customer's representative.
void TestErpBookings::customerChosenByTheLookupActsAsTyped() {
    AppContext& context = m_client->context();
    server::Database orders = server::Database::openFolder(m_client->dataFolder());
    const QString firstRep = orders.scalar("SELECT plasiyer_kodu FROM tb_carisabit WHERE cari_kod = :c", {{"c", Customer}}).toString();
    // Finds the first customer by code who has another representative and at least one open line,
    // that is, one with 'H' whose ordered quantity exceeds the delivered one. With the same
    // representative the last check could not tell a card read again from the old one; without an
    // open line there would be nothing to list.
    const QString chosen = orders.scalar(
        "SELECT c.cari_kod FROM tb_carisabit c WHERE c.plasiyer_kodu <> :rep AND EXISTS (SELECT 1 FROM erp.TBLSIPATRA t"
        " WHERE t.STHAR_CARIKOD = c.cari_kod AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT) ORDER BY c.cari_kod",
        {{"rep", firstRep}}).toString();
    QVERIFY(!chosen.isEmpty());
    const QString chosenRep = orders.scalar("SELECT plasiyer_kodu FROM tb_carisabit WHERE cari_kod = :c", {{"c", chosen}}).toString();

    erp::TfrmSiparisBirlestirme dispatch(context);
    dispatch.edtCariKodu->setText(Customer);
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    QVERIFY(dispatch.grid()->rowCount() > 0);
    // Has to be registered before the button is clicked, because click() does not return while the
    // modal lookup is open. The cast is unchecked, so the window that opens must be a
    // TBaseRehberForm.
    test::whenModalOpens([&chosen](QWidget* modal) {
        auto* lookup = static_cast<TBaseRehberForm*>(modal);
        auto* grid = lookup->findChild<widgets::DataGrid*>();
        // Fills the lookup's grid; the column and the rows can be searched only after it.
        lookup->btnBulClick();
        const int column = grid->resultSet().requireColumn("cari_kod");
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->resultSet().at(row, column).toString() == chosen) grid->setCurrentRow(row);
        // Takes whichever row is current. If the loop did not find the customer, another card is
        // chosen and the comparison of the code box below fails.
        lookup->chooseCurrentRow();
    });
    dispatch.findChild<QPushButton*>("btnCariRehber")->click();
    QCOMPARE(dispatch.edtCariKodu->text(), chosen);
    QCOMPARE(dispatch.grid()->rowCount(), 0);  // the previous customer's list is closed

    // edtCariKoduExit() is not called after the lookup: choosing the customer there has to do the
    // same work by itself.
    dispatch.btnStokGetirClick();
    const db::ResultSet rows = dispatch.grid()->resultSet();
    QVERIFY(rows.rowCount() > 0);
    for (int row = 0; row < rows.rowCount(); ++row)
        QCOMPARE(rows.at(row, rows.requireColumn("STHAR_CARIKOD")).toString(), chosen);
    // Receives 100 pieces into the warehouse of the first listed line, so that this line has stock
    // to deliver. 'G' in STHAR_GCKOD is an incoming movement.
    m_client->execOnServer(QStringLiteral("INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, "
                                          "STHAR_HTUR, DEPO_KODU) VALUES ('%1', 'GIRIS', 100, 'G', date('now'), 'A', %2)")
                               .arg(rows.text("STOK_KODU")).arg(rows.toInt("DEPO_KODU")));
    // The quantities on screen were read before the receipt, so the list is fetched again before
    // its first row is booked.
    dispatch.btnStokGetirClick();
    dispatch.grid()->view()->clearSelection();
    dispatch.grid()->selectRow(0);
    m_client->dialogs.queueAnswer(true);
    dispatch.btnEvetClick();
    QCOMPARE(m_client->dialogs.lastMessage(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    // The representative is read from the saved note, not from the window, and has to be the
    // chosen customer's.
    QCOMPARE(server::Database::openErp(m_client->dataFolder())
                 .scalar("SELECT PLA_KODU FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = :c", {{"c", chosen}}).toString(),
             chosenRep);
}

// A line listed twice through two shipping requests is delivered once and closes both; with an
// order number typed the list carries no request keys and the lines dispatch and close normally.
void TestErpBookings::requestsCloseByTheirKeysForEveryRowOfADeliveredLine() {
    AppContext& context = m_client->context();
    server::Database orders = server::Database::openFolder(m_client->dataFolder());
    // Copies the customer's oldest open shipping request, with the same order and product and
    // another text. inc_key_no is not among the inserted columns, so the copy does not share the
    // key of its source.
    orders.exec("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum, "
                "ACIKLAMA, KAYITID, TERMINALNO) SELECT cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, 'A', "
                "'ikinci istek', KAYITID, TERMINALNO FROM tb_siparisbakiyeislem WHERE inc_key_no = (SELECT MIN(inc_key_no) "
                "FROM tb_siparisbakiyeislem WHERE islem = 'SEVK' AND durum = 'A' AND cari_kod = '120.01.001')");
    // Queries the database on every call and counts the requests of one kind over all customers,
    // so the checks compare a count before with a count after.
    const auto open = [&orders](const char* kind) {
        return orders.scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'A' AND islem = '%1'")
                                 .arg(QString::fromLatin1(kind))).toInt();
    };
    {
        erp::TfrmSiparisBirlestirme dispatch(context);
        dispatch.edtCariKodu->setText(Customer);
        dispatch.chkSiparisBakiyeIslem->setChecked(true);
        dispatch.edtCariKoduExit();
        dispatch.btnStokGetirClick();
        widgets::DataGrid* grid = dispatch.grid();
        const db::ResultSet rows = grid->resultSet();
        // Order number and line number together identify an order line; the same pair on two rows
        // means two requests for one line, not two lines.
        const QString line = rows.text("FISNO") + u'/' + rows.text("STRA_SIPKONT");
        int listedTwice = 0;
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.at(row, rows.requireColumn("FISNO")).toString() + u'/' + rows.at(row, rows.requireColumn("STRA_SIPKONT")).toString() == line)
                ++listedTwice;
        QCOMPARE(listedTwice, 2);
        // Taken after the copy was inserted, so both requests are in this count and the booking
        // has to lower it by 2.
        const int before = open("SEVK");
        grid->view()->clearSelection();
        grid->selectRow(0);  // one row of the line selected: both its requests close
        // Guards the setup: a line with nothing to deliver would be refused, and the test would
        // then fail for a reason of its own data.
        QVERIFY(rows.toDouble("KESILECEKMIK") > 0);
        m_client->dialogs.queueAnswer(true);
        dispatch.btnEvetClick();
        QCOMPARE(m_client->dialogs.lastMessage(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
        QCOMPARE(open("SEVK"), before - 2);
    }
    // Stays the expected value to the end of the test: neither the dispatch nor the closing below
    // may touch a cancelling request.
    const int cancelling = open("IPTAL");
    const QString order = orders.scalar("SELECT siparis_no FROM tb_siparisbakiyeislem WHERE islem = 'IPTAL'").toString();
    {
        erp::TfrmSiparisBirlestirme dispatch(context);
        dispatch.findChild<QLineEdit*>("edtBelgeNo")->setText(order);
        dispatch.chkSiparisBakiyeIslem->setChecked(true);
        dispatch.edtCariKodu->setText(Customer);
        dispatch.edtCariKoduExit();
        dispatch.btnStokGetirClick();
        QVERIFY(dispatch.grid()->rowCount() > 0);
        // The request box is ticked, but with an order number typed the list comes without the
        // INC_KEY_NO column, so no key is at hand by which a request could be closed.
        QVERIFY(!dispatch.grid()->resultSet().hasColumn("INC_KEY_NO"));
        dispatch.grid()->view()->clearSelection();
        // Selects the first row that has a quantity to deliver and stops there, as a booking made
        // of rows with 0 alone is refused.
        for (int row = 0; row < dispatch.grid()->rowCount(); ++row)
            if (dispatch.grid()->resultSet().at(row, dispatch.grid()->resultSet().requireColumn("KESILECEKMIK")).toDouble() > 0) {
                dispatch.grid()->selectRow(row);
                break;
            }
        m_client->dialogs.queueAnswer(true);
        dispatch.btnEvetClick();
        QCOMPARE(m_client->dialogs.lastMessage(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    }
    erp::TfrmSiparisKapatma closing(context);
    closing.findChild<QLineEdit*>("edtBelgeNo")->setText(order);
    closing.chkSiparisBakiyeIslem->setChecked(true);
    closing.btnStokGetirClick();
    // Two rows are closed below, so the order needs at least two lines left in this list.
    QVERIFY(closing.grid()->rowCount() > 1);
    closing.grid()->view()->clearSelection();
    closing.grid()->selectRow(0);
    closing.grid()->selectRow(1);
    m_client->dialogs.queueAnswer(true);
    closing.btnEvetClick();
    QCOMPARE(m_client->dialogs.lastMessage(), QStringLiteral("Siparişler Kapatıldı"));
    // Exactly the two selected lines are closed; the order's other lines keep their state.
    QCOMPARE(scalar(*m_client, QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = '%1' AND STHAR_HTUR = 'K'").arg(order)), 2.0);
    QCOMPARE(open("IPTAL"), cancelling);
}

// Stock in another warehouse does not raise the quantity to deliver: the list and the cap
// show the stock of the warehouse the line is delivered from.
void TestErpBookings::deliveryIsCappedByTheLinesWarehouse() {
    AppContext& context = m_client->context();
    erp::TfrmSiparisBirlestirme dispatch(context);
    dispatch.edtCariKodu->setText(Customer);
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    QVERIFY(dispatch.grid()->rowCount() > 0);
    db::ResultSet rows = dispatch.grid()->resultSet();
    const QString stock = rows.text("STOK_KODU");
    const int warehouse = rows.toInt("DEPO_KODU");
    // The open quantity of the first listed line, used to make the other warehouse's stock larger
    // than the line could need.
    const double open = rows.toDouble("KALANMIK");
    // Leaves the line's own warehouse short and another one full. With 10 pieces open, 1 is
    // received into the line's warehouse and 60 into warehouse 3, or into warehouse 1 if the
    // line's own is 3. A cap taken over all warehouses would then allow the full 10. The movements
    // of dispatch notes already booked are kept.
    m_client->execOnServer(QStringLiteral("DELETE FROM erp.TBLSTHAR WHERE STOK_KODU = '%1' AND STHAR_FTIRSIP <> '3';"
                                          "INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, "
                                          "STHAR_FTIRSIP, STHAR_HTUR, DEPO_KODU) VALUES ('%1', 'GIRIS1', 1, 'G', date('now'), 'A', 'H', %2),"
                                          " ('%1', 'GIRIS2', %3, 'G', date('now'), 'A', 'H', %4)")
                               .arg(stock).arg(warehouse).arg(open + 50).arg(warehouse == 3 ? 1 : 3));
    // Worked out from the movements and not taken as 1, because the kept dispatch notes count too:
    // 'G' adds to the stock, any other code takes from it.
    const double inWarehouse = scalar(*m_client, QStringLiteral("SELECT SUM(CASE STHAR_GCKOD WHEN 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) "
                                                                "FROM TBLSTHAR WHERE STOK_KODU = '%1' AND DEPO_KODU = %2").arg(stock).arg(warehouse));
    dispatch.btnStokGetirClick();
    rows = dispatch.grid()->resultSet();
    // The product may stand on several lines, so each of its rows is checked. The quantity to
    // deliver is the smaller of warehouse stock and open quantity: with 1 in stock and 10 open it
    // is 1.
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.at(row, rows.requireColumn("STOK_KODU")).toString() != stock) continue;
        QCOMPARE(rows.at(row, rows.requireColumn("BAKIYE")).toDouble(), inWarehouse);
        QCOMPARE(rows.at(row, rows.requireColumn("KESILECEKMIK")).toDouble(),
                 qMin(inWarehouse, rows.at(row, rows.requireColumn("KALANMIK")).toDouble()));
    }
}

// The order database's stock is the ERP's: after a dispatch note delivers a product's whole
// stock, the warehouse rows, their sums, the product list and the catalogue list show none.
void TestErpBookings::deliveringAllStockLeavesTheCatalogueWithoutStock() {
    AppContext& context = m_client->context();
    erp::TfrmSiparisBirlestirme dispatch(context);
    dispatch.edtCariKodu->setText(Customer);
    dispatch.edtCariKoduExit();
    dispatch.btnStokGetirClick();
    QVERIFY(dispatch.grid()->rowCount() > 0);
    const db::ResultSet listed = dispatch.grid()->resultSet();
    const QString stock = listed.text("STOK_KODU");
    const double open = listed.toDouble("KALANMIK");
    // The product's whole stock is what the line still needs, in the line's warehouse.
    m_client->execOnServer(QStringLiteral("DELETE FROM erp.TBLSTHAR WHERE STOK_KODU = '%1';"
                                          "INSERT INTO erp.TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, "
                                          "STHAR_HTUR, DEPO_KODU) VALUES ('%1', 'DEVIR', %2, 'G', date('now'), 'A', %3)")
                               .arg(stock).arg(open).arg(listed.toInt("DEPO_KODU")));
    // Reads the product's stock in the four places where the order side shows it, and its status
    // as the fifth entry. The first three come from a newly opened database, the last two from the
    // quick search run over the client's own connection. It is called before and after the
    // dispatch, so it keeps nothing between calls.
    const auto orderSide = [&] {
        server::Database orders = server::Database::openFolder(m_client->dataFolder());
        const QVariantMap code{{"k", stock}};
        const db::ResultSet list =
            test::rowWhere(context.data->dbSirket().run(test::quickSearchCommand(stock, Customer)).rows, "stok_kodu", stock);
        return QStringList{orders.scalar("SELECT SUM(BAKIYE) FROM TB_STOKDEPO WHERE STOK_KODU = :k", code).toString(),
                           orders.scalar("SELECT BAKIYE FROM KV_STOK_TOPLAM WHERE STOK_KODU = :k", code).toString(),
                           orders.scalar("SELECT stok_bakiye + stok_bakiye1 + stok_bakiye2 FROM VW_LISTE WHERE stok_kodu = :k",
                                         code).toString(),
                           QString::number(list.toDouble("stok_bakiye") + list.toDouble("stok_bakiye1")
                                           + list.toDouble("stok_bakiye2")),
                           list.text("stok_durum")};
    };
    // The figures are compared as text; QString::number writes 12.0 as "12", the same form the
    // database values take.
    const QString before = QString::number(open);
    QCOMPARE(orderSide().mid(0, 4), QStringList({before, before, before, before}));
    // The status is required to show stock only if the line is delivered from warehouse 1; for
    // another warehouse the second half of the condition lets any status pass.
    QVERIFY(QStringList({"1VAR", "2KRT"}).contains(orderSide().at(4)) || listed.toInt("DEPO_KODU") != 1);

    // The movements were replaced after the first listing, so only a new list shows the quantity
    // that can now be delivered.
    dispatch.btnStokGetirClick();
    db::ResultSet rows = dispatch.grid()->resultSet();
    dispatch.grid()->view()->clearSelection();
    // The row has to deliver exactly the open quantity that was put into stock, or some stock
    // would be left over and the zeros below could not be reached. One such row is enough, as it
    // uses up everything.
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.at(row, rows.requireColumn("STOK_KODU")).toString() == stock
            && rows.at(row, rows.requireColumn("KESILECEKMIK")).toDouble() == open) {
            dispatch.grid()->selectRow(row);
            break;
        }
    // Fails here if the loop found no row, before the booking can fail with a less telling
    // message. size_t matches the type of the vector's size, which QCOMPARE needs.
    QCOMPARE(dispatch.grid()->selectedRows().size(), size_t(1));
    m_client->dialogs.queueAnswer(true);
    dispatch.btnEvetClick();
    QCOMPARE(m_client->dialogs.lastMessage(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    const QStringList after = orderSide();
    QCOMPARE(after.mid(0, 4), QStringList({"0", "0", "0", "0"}));
    // Whatever status the list now gives, it may be neither of the two that were accepted while
    // there was stock.
    QVERIFY2(!QStringList({"1VAR", "2KRT"}).contains(after.at(4)), qPrintable(after.at(4)));
}

// An apostrophe inside a value is doubled, so AB'C becomes 'AB''C'; undoubled, it would end the
// literal after AB. The statements are compared character by character, including '2'AND, which
// has no blank in between.
void TestErpBookings::closingStatementsQuoteTheirValues() {
    QCOMPARE(erp::orderLineClosing("S1", "AB'C", "2", "120.01.001"),
             QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = 'S1' AND STOK_KODU = 'AB''C' AND STRA_SIPKONT = "
                            "'2'AND STHAR_ACIKLAMA = '120.01.001' AND STHAR_GCKOD = 'C'"));
    QCOMPARE(erp::movementClosing("S1", "AB'C", "2"),
             QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = 'S1' AND STOK_KODU = 'AB''C' AND "
                            "STRA_SIPKONT = '2'AND STHAR_GCKOD = 'C'"));
}

// The typed text goes through EngChange() before it is compared with the view's MARKA. Both
// Turkish spellings, in capitals and in small letters, find the one brand, while SIMSEK in plain
// letters finds no row.
void TestErpBookings::brandWithTurkishLettersIsFoundFolded() {
    m_client->execOnServer("INSERT INTO tb_marka (MARKA, ACIKLAMA, AKTIF) VALUES ('ŞİMŞEK', 'Şimşek Filtre', 'E')");
    for (const char* typed : {"ŞİMŞEK", "şimşek", "SIMSEK"}) {
        db::Query query(m_client->context().data->dbSirket());
        query.add("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA ").setText("MARKA", EngChange(QString::fromUtf8(typed)));
        QCOMPARE(query.open().rowCount(), std::string_view(typed) == "SIMSEK" ? 0 : 1);
    }
}

// The tests build real windows, which need a QApplication; the main function made by
// QTEST_GUILESS_MAIN would not provide one.
QTEST_MAIN(TestErpBookings)
#include "tst_erpbookings.moc"
