/*
 * Checks the BA/BS lists, the points page, the pending documents and the bank accounts through the
 * pages a user opens. Each test builds a session for the role it needs, logs in, shows a page,
 * presses its button where it has one, and reads the grid by its object name. Settings that decide
 * whether a page exists are passed to the session's constructor, ahead of the login. Row counts of
 * the document and bank lists are fixed numbers of the demo data and have to follow it.
 */
#include "FinanceSession.h"
#include "widgets/DataGrid.h"
#include <QPushButton>

using namespace kv;
using namespace kv::test::finance;
using kv::test::ClientFixture;

class OtherViewsTest : public QObject {
    Q_OBJECT
private slots:
    // Each BA/BS page keeps its own rows: "Yenile" on "BA - BS" lists every customer there
    // and leaves the customer's page alone, and showing the customer's page again leaves
    // every customer's list alone.
    void eachBabsPageKeepsItsOwnRows()
    {
        FinanceSession session(ClientFixture::office());
        QVERIFY(session.login());
        // Both grids are looked up once and kept, since the test compares their contents across
        // several page changes.
        widgets::DataGrid* own = session.find<widgets::DataGrid>("grdBABSView");
        widgets::DataGrid* all = session.find<widgets::DataGrid>("grdBABS2View");
        session.shell().showPage("tabBABS");
        const int customerRows = own->rowCount();
        QVERIFY(customerRows > 0);
        // Showing the customer's page must not fill the other list, which is empty until its own
        // button is pressed.
        QCOMPARE(all->rowCount(), 0);
        session.shell().showPage("tabBABS2");
        session.find<QPushButton>("btnBABS")->click();
        const int everyRow = all->rowCount();
        // The full list must be longer than the customer's own; with equal counts, a mix-up of the
        // two lists could go unnoticed below.
        QVERIFY(everyRow > customerRows);
        QCOMPARE(own->rowCount(), customerRows);
        session.shell().showPage("tabBABS");
        QCOMPARE(own->rowCount(), customerRows);
        QCOMPARE(all->rowCount(), everyRow);
        const db::ResultSet& rows = own->resultSet();
        // Checks the contents as well as the count: every remaining row must belong to the
        // session's customer.
        for (int row = 0; row < rows.rowCount(); ++row)
            QCOMPARE(rows.at(row, rows.requireColumn("CARI_KODU")).toString(), session.client().context.user->CariKodu);
    }

    void pointsPageFollowsItsSetting_data()
    {
        QTest::addColumn<int>("on");
        QTest::newRow("on") << 1;
        QTest::newRow("off") << 0;
    }

    // The setting is passed as SQL to the constructor so that it is in the table when login runs.
    // With it off the page must be hidden and the test ends there, as there is no page to fill.
    void pointsPageFollowsItsSetting()
    {
        QFETCH(int, on);
        FinanceSession session(ClientFixture::customer(), QString("UPDATE tb_ayarlar SET PUAN_AKTIF = %1").arg(on));
        QVERIFY(session.login());
        QCOMPARE(session.shell().isComponentVisible("tabPuan"), on == 1);
        if (!on)
            return;
        session.shell().showPage("tabPuan");
        session.find<QPushButton>("BtnPuan")->click();
        widgets::DataGrid* grid = session.find<widgets::DataGrid>("grdPuanView");
        QVERIFY(grid->rowCount() > 0);
        QVERIFY(grid->footerText("grdPuanViewPUAN").startsWith("Toplam"));
    }

    // Pending cheques with their sum; "Ciro Edilen" only for office staff.
    void pendingDocumentsAndBankAccounts_data()
    {
        QTest::addColumn<bool>("office");
        QTest::newRow("customer") << false;
        QTest::newRow("office") << true;
    }

    void pendingDocumentsAndBankAccounts()
    {
        QFETCH(bool, office);
        FinanceSession session(office ? ClientFixture::office() : ClientFixture::customer());
        QVERIFY(session.login());
        // Puts both roles on the same customer, so that the same four cheques are expected and
        // only the "Ciro Edilen" column differs.
        session.client().context.user->CariKodu = DemoCustomer;
        session.shell().showPage("tabEvrakListesi");
        session.find<QPushButton>("btnEvrakGetir")->click();
        widgets::DataGrid* cheques = session.find<widgets::DataGrid>("grdEvrakView");
        QCOMPARE(cheques->rowCount(), 4);
        QVERIFY(!cheques->footerText("grdEvrakViewTUTAR").isEmpty());
        QCOMPARE(cheques->isColumnVisible("grdEvrakViewCIRO_ISIM"), office);
        // Hidden for both roles, unlike the name column above, which follows the office flag.
        QVERIFY(!cheques->isColumnVisible("grdEvrakViewCIRO_TARIH"));
        session.shell().showPage("tabBankaHesaplari");
        widgets::DataGrid* banks = session.find<widgets::DataGrid>("grdBankaView");
        QCOMPARE(banks->rowCount(), 3);
        QVERIFY(banks->displayText(0, "grdBankaViewiban_no").startsWith("TR"));
    }
};

QTEST_MAIN(OtherViewsTest)
#include "tst_otherviews.moc"
