/*
 * Tests the main window from its first showing to its closing, with login, toolbar, shortcuts,
 * pages and closing questions. Server settings are changed through the fixture before start(), so
 * that the client finds them when it comes up. startAndLogin then shows the window and answers the
 * login that appears, while simpler tests use the shell without showing it. Questions are answered
 * by a script, so an answer has to be queued before the action that asks.
 */
#include "app/TfrmListeMain.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

namespace {

// The click comes last because it submits what the two fields hold at that moment.
void typeLogin(QWidget* login, const QString& code, const QString& password)
{
    login->findChild<QLineEdit*>("edtKullaniciKodu")->setText(code);
    login->findChild<QLineEdit*>("edtKullaniciSifre")->setText(password);
    login->findChild<QPushButton*>("btnEvet")->click();
}

// Shows the main window and logs in through the real login window.
bool startAndLogin(ClientWindows& client, const QString& code, const QString& password = "1234")
{
    // The callback has to be in place before show(), which leads to the login window.
    whenModalOpens([&](QWidget* login) { typeLogin(login, code, password); }, "frmGirisEkrani");
    client.shell.show();
    // Also true when the main window has gone away, so the result means that starting has ended,
    // not that the login worked. Tests that need the open window check it themselves.
    return QTest::qWaitFor([&] { return client.shell.firstShowingComplete() || !client.shell.isVisible(); }, 10000);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Captions are compared exactly: the basket button has none, and "Satış \nDestek" includes the
    // space before its line break.
    void toolbarButtonsStartAsSpecified_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::newRow("arama") << "btnArama" << "Arama" << true;
        QTest::newRow("sepet") << "btnSepet" << "" << true;
        QTest::newRow("siparis") << "btnSiparis" << "Sipariş" << true;
        QTest::newRow("stok") << "btnStok" << "Stok" << true;
        QTest::newRow("finans") << "btnFinans" << "Finans" << true;
        QTest::newRow("katalog") << "btnKatalog" << "Kataloglar" << true;
        QTest::newRow("taccat") << "btnTaccat" << "Repxpert" << false;
        QTest::newRow("kampanya") << "btnKampanya" << "Kampanya" << false;
        QTest::newRow("plasiyer") << "btnPlasiyer" << "Plasiyer" << false;
        QTest::newRow("satis destek") << "btnSatisDestek" << "Satış \nDestek" << false;
        QTest::newRow("oem") << "btnOemFiyatlar" << "Oem Fiyatlar" << false;
        QTest::newRow("sanal pos") << "btnSanalPos" << "Sanal Pos" << false;
        QTest::newRow("istek") << "btnIstekSikayet" << "İstek Öneri" << true;
    }

    void toolbarButtonsStartAsSpecified()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        ClientFixture fixture;
        TfrmListeMain& shell = fixture.start().shell;
        QToolButton* tool = shell.toolButton(button);
        QVERIFY(tool);
        QCOMPARE(tool->text(), caption);
        // The shell is not shown in this test, and QWidget::isVisible() is false for children of a
        // hidden window. The shell is therefore asked for the button's own state.
        QCOMPARE(shell.isComponentVisible(button), visible);
    }

    // Several keys of one action are joined with "; " in their order, so "Ctrl+F1; Ctrl+1" also
    // fixes which of them comes first.
    void shortcutsAreBound_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("keys");
        QTest::newRow("cari secim") << "ackCariSecim" << "Ctrl+F1; Ctrl+1";
        QTest::newRow("temizle") << "actTemizle" << "F3";
        QTest::newRow("sepet") << "ackSepet" << "Ctrl+S";
        QTest::newRow("hizli arama") << "ackHizliArama" << "Ctrl+F";
        QTest::newRow("resim") << "ackResim" << "Ctrl+R";
        QTest::newRow("iskonto") << "ackIskonto" << "F12";
        QTest::newRow("sepet secim") << "ackSepetSecim" << "Ctrl+M";
        QTest::newRow("tum sepet") << "ackTumSepetSecim" << "Ctrl+N";
        QTest::newRow("musteri sepet") << "ackMusteriSepetSecim" << "Ctrl+B";
        QTest::newRow("hesap makinesi") << "ackCalculator" << "Ctrl+H";
        QTest::newRow("footer") << "actFooter" << "F11";
        QTest::newRow("musteri bilgileri") << "actMusteriBilgileri" << "Ctrl+X";
    }

    void shortcutsAreBound()
    {
        QFETCH(QString, action);
        QFETCH(QString, keys);
        ClientFixture fixture;
        QAction* act = fixture.start().shell.action(action);
        QVERIFY(act);
        QStringList bound;
        for (const QKeySequence& key : act->shortcuts())
            bound << key.toString();
        QCOMPARE(bound.join("; "), keys);
    }

    // With the focus in the quick-search box every shortcut of the table is the main window's:
    // the action fires and the box keeps its text (Ctrl+X cuts nothing).
    void shortcutsActBeforeTheFocusedTextBox()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startAndLogin(client, "120.01.001"));
        auto* box = client.shell.findChild<QLineEdit*>("edtHizliArama");
        QVERIFY(box);
        const QStringList names = {"ackCariSecim", "actTemizle", "ackSepet", "ackHizliArama", "ackResim",
                                   "ackIskonto", "ackSepetSecim", "ackTumSepetSecim", "ackMusteriSepetSecim",
                                   "ackCalculator", "actFooter", "actMusteriBilgileri"};
        for (const QString& name : names) {
            QAction* action = client.shell.action(name);
            // Removes every receiver, so a key press can't open a window that would block the
            // loop. The spy below must be created after this, or it would be cut off as well.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);  // only the key is tested here
            // A disabled action doesn't react to its key, and some may be disabled in the state
            // after login.
            action->setEnabled(true);
            for (const QKeySequence& keys : action->shortcuts()) {
                // Set up anew for each key, so the box is on the current page and can take the
                // focus.
                client.shell.showPage("tabArama");
                box->setText("0986");
                // With the text selected, a key that slips through to the box shows: Ctrl+X would
                // turn "0986" into an empty text.
                box->selectAll();
                box->setFocus();
                QSignalSpy fired(action, &QAction::triggered);
                QTest::keySequence(box, keys);
                // Exactly one signal is wanted: 0 means the box or nothing took the key, 2 that it
                // was handled twice.
                QVERIFY2(fired.count() == 1, qPrintable(name + " " + keys.toString()));
                QCOMPARE(box->text(), QStringLiteral("0986"));
            }
        }
        // The opposite case proves that the check above can fail: with the action disabled, the
        // same Ctrl+X reaches the box and cuts the selected text.
        client.shell.action("actMusteriBilgileri")->setEnabled(false);
        box->setFocus();
        box->selectAll();
        QTest::keySequence(box, QKeySequence(Qt::CTRL | Qt::Key_X));
        QVERIFY2(box->text().isEmpty(), "a disabled shortcut leaves the key to the text box");
    }

    void cancelledLoginEndsWithoutTheClosingQuestion()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        whenModalOpens([](QWidget* login) { login->findChild<QPushButton*>("btnHayir")->click(); }, "frmGirisEkrani");
        client.shell.show();
        // The window is hidden some time after the login is cancelled, so the test processes
        // events until then.
        QVERIFY(QTest::qWaitFor([&] { return !client.shell.isVisible(); }, 10000));
        QVERIFY(fixture.dialogs.questions().isEmpty());
        QVERIFY(!client.context.session.open);
    }

    void customerLoginShowsTheCustomer()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startAndLogin(client, "120.01.001"));
        QVERIFY(client.shell.isVisible());
        QCOMPARE(client.shell.statusPanel(0)->text(), QStringLiteral("Cari Kodu : 120.01.001"));
        QCOMPARE(client.shell.statusPanel(2)->text(), QStringLiteral("Terminal No: 1"));
        // Only the label is compared, since the name behind it comes from the customer's data.
        QVERIFY(client.shell.statusPanel(1)->text().startsWith("Müşteri Ünvanı : "));
        QVERIFY(!client.shell.findChild<QLabel*>("pnlMusteriAdi")->text().isEmpty());
        QCOMPARE(client.shell.windowTitle(), client.context.properties->Company);
        // Needed beside the comparison above, which would also hold if title and company name were
        // both empty.
        QVERIFY(!client.context.properties->Company.isEmpty());
    }

    void closingAsksAndHayirKeepsTheWindow()
    {
        ClientFixture fixture;
        // With lines left in the basket, closing could ask about the basket instead of the
        // question expected here.
        fixture.execOnServer("delete from tb_sepet");
        ClientWindows& client = fixture.start();
        QVERIFY(startAndLogin(client, "120.01.001"));
        fixture.dialogs.queueAnswer(false);
        client.shell.close();
        // "Hayır" must cancel the close, so the window is still there for the second attempt.
        QVERIFY(client.shell.isVisible());
        QCOMPARE(fixture.dialogs.questions(), QStringList{"Programdan çıkılacak eminmisiniz?."});
        fixture.dialogs.queueAnswer(true);
        client.shell.close();
        QVERIFY(!client.shell.isVisible());
        // An accepted close also ends the connection to the company database, not just the window.
        QVERIFY(!client.data.dbSirket().connected());
    }

    void filledBasketAsksBeforeClosing()
    {
        ClientFixture fixture;
        // Has to be set before start(); this setting switches on the basket question that replaces
        // the ordinary one.
        fixture.execOnServer("update tb_ayarlar set ISSEPETSORGU = 1");
        ClientWindows& client = fixture.start();
        QVERIFY(startAndLogin(client, "120.01.001"));
        // Replaces the shell's own check, so the basket counts as filled without any lines being
        // entered.
        client.shell.basketHasLines = [] { return true; };
        fixture.dialogs.queueAnswer(false);
        client.shell.close();
        QVERIFY(client.shell.isVisible());
        // Staying in the program leads the user to the basket page, where the unsent lines are.
        QCOMPARE(client.shell.currentPage(), QStringLiteral("tabSepet"));
        QCOMPARE(fixture.dialogs.questions(),
                 QStringList{"Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."});
        fixture.dialogs.queueAnswer(true);
        client.shell.close();
        QVERIFY(!client.shell.isVisible());
    }

    void differingVersionEndsTheProgram()
    {
        ClientFixture fixture;
        fixture.execOnServer("update tb_ayarlar set VERSIYON = ''");
        ClientWindows& client = fixture.start();
        // Two callbacks wait at the same time here, this one and that of the login; the window
        // names keep them apart. The longer limit leaves time for the login that comes first.
        whenModalOpens([](QWidget* wizard) {
            auto* exit = wizard->findChild<QPushButton*>("btnExit");
            // The exit button appears only after a while. A failed QVERIFY leaves just this
            // callback, not the test.
            QVERIFY(QTest::qWaitFor([&] { return exit->isVisible(); }, 10000));
            exit->click();
        }, "WebUpdateWizard", 15000);
        // The result is not used, because the end of the program is what the next line waits for.
        startAndLogin(client, "120.01.001");
        QVERIFY(QTest::qWaitFor([&] { return !client.shell.isVisible(); }, 10000));
        QCOMPARE(fixture.dialogs.lastMessage(), QStringLiteral("Güncelleme başarısız.."));
        QVERIFY(!client.context.session.open);
        // Looks for the closing question alone; other questions would not fail the test.
        QVERIFY(!fixture.dialogs.questions().contains("Programdan çıkılacak eminmisiniz?."));
    }

    void lockedCustomerIsWarnedAtStart()
    {
        ClientFixture fixture;
        // Two statements in one call: the first turns the lock on and sets its text, the second
        // puts the customer who logs in below into state 'B'. The text is expected unchanged as a
        // message.
        fixture.execOnServer("update tb_ayarlar set FATURA_KILIT = 1, FATURA_MESAJ = 'Fatura kilidi var';"
                             "update tb_carisabit set cari_durumu = 'B' where cari_kod = '120.01.001'");
        ClientWindows& client = fixture.start();
        QVERIFY(startAndLogin(client, "120.01.001"));
        // The warning may come after the first showing has finished, hence the wait.
        QVERIFY(QTest::qWaitFor([&] { return fixture.dialogs.messageTexts().contains("Fatura kilidi var"); }, 5000));
    }

    void modalWindowsAreDimmedOnlyWhenTheServerAsks_data()
    {
        QTest::addColumn<int>("dimming");
        QTest::newRow("on") << 1;
        QTest::newRow("off") << 0;
    }

    void modalWindowsAreDimmedOnlyWhenTheServerAsks()
    {
        QFETCH(int, dimming);
        ClientFixture fixture;
        fixture.execOnServer(QString("update tb_ayarlar set EKRAN_KARARTMA = %1").arg(dimming));
        ClientWindows& client = fixture.start();
        // The login window must stay undimmed in both rows, even with the setting on, so its state
        // is recorded separately.
        bool dimmedDuringLogin = false;
        whenModalOpens([&](QWidget* login) {
            dimmedDuringLogin = client.arkaplan.isVisible();
            typeLogin(login, "120.01.001", "1234");
        }, "frmGirisEkrani");
        client.shell.show();
        QVERIFY(QTest::qWaitFor([&] { return client.shell.firstShowingComplete(); }, 10000));
        QVERIFY(!dimmedDuringLogin);
        bool dimmed = false;
        // No window name is given, so the callback takes whichever modal window opens next.
        whenModalOpens([&](QWidget* modal) {
            dimmed = client.arkaplan.isVisible();
            modal->close();
        });
        // The click returns after the modal window has closed, so dimmed is already set when it is
        // compared.
        client.shell.toolButton("btnPasswordChange")->click();
        QCOMPARE(dimmed, dimming == 1);
        // The dimming must be gone again once the modal window has closed.
        QVERIFY(!client.arkaplan.isVisible());
    }

    // The order page's tabs carry the captions of their lists.
    void orderPageTabsAreCaptionedByTheirLists_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("caption");
        QTest::newRow("waiting orders") << "tab_bekleyensiparistakibi" << "Onaylanmamış Siparişler";
        QTest::newRow("order balances") << "tab_SiparisBakiye" << "Sipariş Bakiyeleri";
    }

    void orderPageTabsAreCaptionedByTheirLists()
    {
        QFETCH(QString, tab);
        QFETCH(QString, caption);
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        auto* tabs = client.shell.findChild<QTabWidget*>("pgcSiparis");
        QVERIFY(tabs);
        auto* page = tabs->findChild<QWidget*>(tab);
        QVERIFY(page);
        // Goes from the page to its index and then to the caption. A widget that is no page gives
        // index -1 and an empty text, which fails the comparison.
        QCOMPARE(tabs->tabText(tabs->indexOf(page)), caption);
    }

    void sepetShortcutShowsTheBasketPage()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        // Triggers the action itself, so neither focus nor a visible window is needed; the key
        // that belongs to it is covered by the shortcut tests.
        client.shell.action("ackSepet")->trigger();
        QCOMPARE(client.shell.currentPage(), QStringLiteral("tabSepet"));
        client.shell.toolButton("btnFinans")->click();
        QCOMPARE(client.shell.currentPage(), QStringLiteral("tabFinans"));
    }

    void activityCounterRunsOnlyWhileActive()
    {
        ClientFixture fixture;
        TfrmListeMain& shell = fixture.start().shell;
        shell.ActivePrg();
        QVERIFY(shell.programActive());
        QTest::qWait(50);
        shell.DeactivePrg();
        // Read after stopping, then compared again 50 ms later: a counter still running could move
        // on in that time.
        const QTime paused = shell.activeTime();
        QTest::qWait(50);
        QCOMPARE(shell.activeTime(), paused);
        QVERIFY(!shell.programActive());
    }
};

// Creates a plain QApplication and not a KaveltraApplication, so a test that needs setErrorHandler
// would need a main function of its own.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
