/*
 * Drives the main window's own widgets by object name and checks the outcome in the database as
 * well as on the page. The single test slot picks two products straight from the stock table, adds
 * each through the search page and its dialog, then sends the basket and compares the saved order
 * with what the page showed beforehand. The steps build on each other: the totals and lines
 * compared at the end hold only because the basket started empty and took exactly these two
 * products. Answers to modal dialogs are registered before the action that opens them.
 */
#include "BasketSession.h"
#include "catalogue/SearchPage.h"
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace kv;
using namespace kv::test::basket;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

// The whole way of an order through the real main window on a fresh demo: log in, search,
// add two products through the add-to-basket dialog, send the basket as an order.
class EndToEndTest : public QObject {
    Q_OBJECT

    struct Product {
        QString code;
        int box = 1;
    };

    // A priced product without open order lines: with a box of at least two, or without a box.
    static Product product(ClientWindows& client, bool boxed)
    {
        db::Query query(client.data.dbSirket());
        // br1_payda <= 1 leaves out products with a minimum quantity, which could get in the way
        // of the plain quantities the test enters.
        query.add("SELECT TOP 1 stok_kodu, CAST(br2_payda AS INTEGER) AS box FROM tb_stoksabit WHERE liste_fiat > 0"
                  " AND br1_payda <= 1 AND stok_kodu NOT IN (SELECT stok_kodu FROM tb_siparisdetay)");
        // The two ranges of br2_payda do not overlap, so the plain and the boxed product are never
        // the same one. A box of at least 2 also keeps box - 1, the quantity entered later, at 1
        // or more.
        query.add(boxed ? "AND br2_payda >= 2" : "AND br2_payda <= 1");
        query.add("ORDER BY stok_kodu");
        db::ResultSet& row = query.open();
        // Without a match the code stays empty; the test checks for that before it uses either
        // product.
        return row.isEmpty() ? Product{} : Product{row.text("stok_kodu"), row.toInt("box")};
    }

    // Searches the code with the quick search and double-clicks the found row's name for the dialog.
    static void addThroughDialog(ClientWindows& client, const QString& code, double quantity)
    {
        client.shell.showPage("tabArama");
        catalogue::SearchPage& search = client.catalogueArea->searchPage();
        auto* quick = search.findChild<QLineEdit*>("edtHizliArama");
        quick->setText(code);
        search.findChild<QPushButton*>("btnBul")->click();
        widgets::DataGrid& grid = search.grid();
        const db::ResultSet& rows = grid.resultSet();
        // A search may list more than the wanted product, so the row with exactly this code is
        // made current. If none has it, the comparison after the loop fails.
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.at(row, rows.columnIndex("stok_kodu")).toString() == code)
                grid.setCurrentRow(row);
        QCOMPARE(grid.currentValue("stok_kodu").toString(), code);
        bool opened = false;
        whenModalOpens([&](QWidget* dialog) {
            opened = true;
            dialog->findChild<QLineEdit*>("numMiktar")->setText(QString::number(quantity));
            dialog->findChild<QPushButton*>("btnSepeteEkle")->click();
        }, "frmSiparisEkle");
        emit grid.cellDoubleClicked(grid.currentRow(), "grdAramaViewStokAdi");
        // The answer captures quantity and opened by reference, so the function waits until it has
        // run and the dialog is gone. That also leaves no modal window in the way of the next
        // call.
        QVERIFY(QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }));
    }

    static double basketQuantity(ClientWindows& client, const QString& code)
    {
        db::Query query(client.data.dbSirket());
        query.add("SELECT miktar FROM tb_sepet WHERE cari_kodu = :cari AND stok_kodu = :stok");
        query.setText("cari", Customer).setText("stok", code);
        db::ResultSet& row = query.open();
        // A missing line reads as 0, which fails the caller's comparison like a wrong quantity
        // does.
        return row.isEmpty() ? 0 : row.toDouble("miktar");
    }

private slots:
    void orderFromSearchToDatabase()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startCustomerSession(client));
        emptyBasket(client);
        const Product plain = product(client, false);
        const Product boxed = product(client, true);
        QVERIFY(!plain.code.isEmpty() && !boxed.code.isEmpty());
        // The offer to fill up the box is a question; this default answers it with yes.
        fixture.dialogs.setDefaultAnswer(true);

        addThroughDialog(client, plain.code, 2);
        // A failed check inside the helper only returns from the helper, so the test has to stop
        // itself here.
        QVERIFY(!QTest::currentTestFailed());
        // One piece short of a full box brings up the offer. With a box of 12, 11 is entered, the
        // question names 12 and the basket ends up with 12.
        addThroughDialog(client, boxed.code, boxed.box - 1);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(basketQuantity(client, plain.code), 2.0);
        QVERIFY(fixture.dialogs.questions().contains(QStringLiteral("Ürünün Kolisi %1 ADET Koliye tamamlamak istermisiniz..").arg(boxed.box)));
        QCOMPARE(basketQuantity(client, boxed.code), double(boxed.box));

        client.shell.toolButton("btnSepet")->click();
        QCOMPARE(client.shell.currentPage(), QStringLiteral("tabSepet"));
        kv::basket::SepetPage& page = *client.sepetPage;
        QCOMPARE(page.grid().rowCount(), 2);
        // The total is read before sending, because the page shows 0 once the order is saved.
        const double total = page.genelToplam();
        QVERIFY(total > 0);
        page.findChild<QTextEdit*>("edtNot")->setPlainText("Uçtan uca sipariş");
        QString shipment;
        whenModalOpens([&](QWidget* dialog) {
            // An editable list may open without a choice; a text is then typed in. Whatever the
            // box holds at "Tamam" is kept in shipment and must come back as SEVKFIRMA.
            auto* type = dialog->findChild<QComboBox*>("cmbSevkSekli");
            if (type->isEditable() && type->currentText().isEmpty())
                type->setEditText("KARGO");
            shipment = type->currentText();
            dialog->findChild<QPushButton*>("btnTamam")->click();
        }, "frmSiparisBilgi");
        page.findChild<QPushButton*>("btnHemenGonder")->click();
        QCOMPARE(fixture.dialogs.lastMessage(), QStringLiteral("Sipariş Başarıyla Kaydedildi"));

        db::Query header(client.data.dbSirket());
        header.add("SELECT siparis_no, siparis_not, onaylanmis, genel_toplam, gonderen_id, SEVKFIRMA FROM tb_siparis"
                   " WHERE cari_kodu = :cari AND siparis_not = 'Uçtan uca sipariş'").setText("cari", Customer);
        db::ResultSet& order = header.open();
        QCOMPARE(order.rowCount(), 1);
        QCOMPARE(order.text("onaylanmis"), QStringLiteral("H"));
        QCOMPARE(order.text("gonderen_id"), Customer);
        QCOMPARE(order.text("SEVKFIRMA"), shipment);
        QVERIFY(qAbs(order.toDouble("genel_toplam") - total) < 0.01);

        db::Query lines(client.data.dbSirket());
        lines.add("SELECT stok_kodu, miktar FROM tb_siparisdetay WHERE siparis_no = :no ORDER BY stok_kodu");
        lines.setInt("no", order.toInt("siparis_no"));
        // Compared as a hash, the lines need not come in the order in which the products were
        // added.
        QHash<QString, double> ordered;
        for (db::ResultSet& line = lines.open(); !line.eof(); line.next())
            ordered.insert(line.text("stok_kodu"), line.toDouble("miktar"));
        QCOMPARE(ordered, (QHash<QString, double>{{plain.code, 2.0}, {boxed.code, double(boxed.box)}}));

        QCOMPARE(scalar(client, "SELECT count(*) AS n FROM tb_sepet WHERE cari_kodu = '" + Customer + "'"), 0);
        QCOMPARE(page.grid().rowCount(), 0);
        QCOMPARE(page.genelToplam(), 0.0);
        QVERIFY(page.note().isEmpty());
    }
};

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
