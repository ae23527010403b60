/*
 * Drives the client's windows as a representative, from login to the choice of an open basket. The
 * test empties the session's own basket, writes a two-line basket for another customer straight
 * into the database and opens that through the shell's action. A modal window blocks the call that
 * opens it, so its handler is set up beforehand.
 */
#include "BasketSession.h"
#include <QAction>

using namespace kv;
using namespace kv::test::basket;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

// The open-basket pickers of a representative: the picked customer becomes the session's and
// its basket is shown.
class SepetPickersTest : public QObject {
    Q_OBJECT

    static void pickFirst(QWidget* lookup)
    {
        // The search must run first: it fills the grid whose row 0 is then accepted.
        lookup->findChild<QPushButton*>("btnBul")->click();
        lookup->findChild<widgets::DataGrid*>("grdRehber")->setCurrentRow(0);
        lookup->findChild<QPushButton*>("btnEvet")->click();
    }

    static bool startRepresentativeSession(ClientWindows& client)
    {
        whenModalOpens([](QWidget* login) {
            login->findChild<QLineEdit*>("edtKullaniciKodu")->setText("PLS01");
            login->findChild<QLineEdit*>("edtKullaniciSifre")->setText("1234");
            login->findChild<QPushButton*>("btnEvet")->click();
            whenModalOpens(pickFirst, "BaseRehberForm");
        }, "frmGirisEkrani");
        client.shell.show();
        // A hidden shell also ends the wait, so a failed login need not use up the 15 seconds; the
        // visibility check afterwards tells failure from success.
        return QTest::qWaitFor([&] { return !client.shell.isVisible() || client.shell.firstShowingComplete(); }, 15000)
               && client.shell.isVisible();
    }

private slots:
    void representativePicksACustomerWithAnOpenBasket()
    {
        ClientFixture fixture(ClientFixture::representative());
        ClientWindows& client = fixture.start();
        QVERIFY(startRepresentativeSession(client));
        emptyBasket(client);
        // Leaves out the current customer, since picking that one would not show a change of
        // session.
        db::Query pick(client.data.dbSirket());
        pick.add("SELECT TOP 1 cari_kod FROM tb_carisabit WHERE plasiyer_kodu = 'PLS01' AND cari_kod <> :current"
                 " ORDER BY cari_kod").setText("current", client.context.user->CariKodu);
        const QString target = pick.open().text("cari_kod");
        QVERIFY(!target.isEmpty());
        db::Query line(client.data.dbSirket());
        line.add("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id)"
                 " SELECT TOP 2 :cari, stok_kodu, 1, 'E', 'PLS01', 1, 'PLS01' FROM tb_stoksabit ORDER BY stok_kodu");
        line.setText("cari", target).execute();

        kv::basket::SepetPage& page = sepetPage(client);
        QCOMPARE(page.grid().rowCount(), 0);
        bool picked = false;
        // The flag catches an action that opens no lookup at all.
        whenModalOpens([&](QWidget* lookup) {
            picked = true;
            pickFirst(lookup);
        }, "BaseRehberForm");
        client.shell.action("ackSepetSecim")->trigger();
        QVERIFY(picked);
        QCOMPARE(client.context.user->CariKodu, target);
        QCOMPARE(page.grid().rowCount(), 2);
    }
};

QTEST_MAIN(SepetPickersTest)
#include "tst_sepetpickers.moc"
