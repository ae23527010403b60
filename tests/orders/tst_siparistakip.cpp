/*
 * Opens the two order tabs in a client session and checks that the master grid lists the right
 * orders and the detail grid the lines of the current one. Each test starts from the fixture and
 * session made in init, shows a tab through the shell and reads the page's levels, while direct
 * SQL supplies expected counts or changes orders behind the page's back. The onaylanmis column
 * decides which tab an order belongs to, and the page picks up a change when its tab is shown.
 */
#include "OfficeSession.h"
#include "orders/SiparisTakipPage.h"
#include "widgets/MasterDetailGrid.h"
#include <QTabWidget>

using namespace kv;
using namespace kv::test::orders;
using kv::orders::SiparisTakipPage;
using kv::test::ClientFixture;

// The customer's order lists on the order page, each order with its lines beneath.
class SiparisTakipTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> fixture;
    ClientWindows& client() { return fixture->windows(); }
    // Null when the tab holds no such page, and callers use the result at once, so pass a tab that
    // has one.
    SiparisTakipPage* list(const char* tab) { return client().shell.page(tab)->findChild<SiparisTakipPage*>(); }
    QList<int> orderNumbers(widgets::DataGrid& grid)
    {
        QList<int> numbers;
        for (int row = 0; row < grid.rowCount(); ++row)
            numbers << grid.resultSet().at(row, grid.resultSet().requireColumn("siparis_no")).toInt();
        return numbers;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<ClientFixture>();
        fixture->start();
        QVERIFY(kv::test::startSession(client(), "120.01.001"));
    }
    void cleanup() { fixture.reset(); }

    void tabCaptions()
    {
        QTabWidget* tabs = client().shell.pageControl("pgcSiparis");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Onaylanmamış Siparişler"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Onaylanmış Siparişler"));
    }

    void waitingOrdersWithTheirLinesOnShowing()
    {
        client().shell.showPage("tab_bekleyensiparistakibi");
        widgets::MasterDetailGrid& levels = list("tab_bekleyensiparistakibi")->levels();
        QCOMPARE(orderNumbers(levels.master()), QList<int>({1005, 1010}));
        QCOMPARE(levels.detailCaption(), QStringLiteral("Stok Bilgileri"));
        const int lines = value(client(), "SELECT count(*) FROM tb_siparisdetay WHERE siparis_no = 1005").toInt();
        QCOMPARE(levels.detail().rowCount(), lines);
        // The trailing space belongs to the caption, as the comparison is exact.
        QCOMPARE(levels.detail().column("grdBekleyen_Stok_kdvnettutar").caption, QStringLiteral("Kdv Dahil Net Tutar "));
        // Row 1 is order 1010; moving the master alone must swap the lines beneath it.
        levels.master().setCurrentRow(1);
        QCOMPARE(levels.detail().rowCount(), value(client(), "SELECT count(*) FROM tb_siparisdetay WHERE siparis_no = 1010").toInt());
    }

    // A new order sent meanwhile is there the next time the tab is shown.
    void transferredOrdersReloadOnEachShowing()
    {
        client().shell.showPage("tab_onaylanmissiparistakibi");
        widgets::MasterDetailGrid& levels = list("tab_onaylanmissiparistakibi")->levels();
        QCOMPARE(orderNumbers(levels.master()), QList<int>({1001, 1002}));
        QCOMPARE(levels.master().displayText(0, "grdOnay_AKTARAN"), QStringLiteral("OFIS"));
        QVERIFY(levels.detail().hasColumn("grdOnay_Stok_GONDEREN_ID"));
        // The tab is already on show here, so it has to be left and shown again before 1010 is
        // expected in it.
        exec(client(), "UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = 1010");
        client().shell.showPage("tab_bekleyensiparistakibi");
        client().shell.showPage("tab_onaylanmissiparistakibi");
        QCOMPARE(orderNumbers(levels.master()), QList<int>({1001, 1002, 1010}));
    }

    void customerWithoutTransferredOrders()
    {
        // Leaves no order with 'E', so the list is empty; the detail grid must then be empty too.
        exec(client(), "UPDATE tb_siparis SET onaylanmis = 'H' WHERE onaylanmis = 'E'");
        client().shell.showPage("tab_onaylanmissiparistakibi");
        widgets::MasterDetailGrid& levels = list("tab_onaylanmissiparistakibi")->levels();
        QCOMPARE(levels.master().rowCount(), 0);
        QCOMPARE(levels.detail().rowCount(), 0);
    }
};

QTEST_MAIN(SiparisTakipTest)
#include "tst_siparistakip.moc"
