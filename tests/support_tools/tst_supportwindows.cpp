/*
 * Tests the client's support windows and pages: the request form, calculator, shortcut window,
 * catalogue links, parts catalogue, OEM prices and the start of the remote support program. Except
 * for the remote support test, which needs only temporary folders, each test builds a
 * ClientFixture, starts it and logs in through startSession. Modal windows are driven by callbacks
 * that must be set before the click that opens them. Addresses opened by the pages end in
 * m_opened, through the browser hook set in init(), and stored rows are read straight from the
 * data folder.
 */
#include "server/engine/Database.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "support/RemoteSupport.h"
#include "support/SessionStart.h"
#include "support/SupportArea.h"
#include "support/SupportPages.h"
#include "support/TempHome.h"
#include "platform/WebView.h"
#include "widgets/DataGrid.h"
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

QToolButton* toolButton(ClientWindows& client, const char* name) { return client.shell.toolButton(name); }

// The pages' web views hand every address to the (recorded) system browser: no test reaches
// the internet.
void keepPagesOutside(ClientWindows& client)
{
    // Only views that exist at this moment are switched, so the call belongs after the login and
    // before a page is shown that loads an address.
    for (platform::WebView* view : client.shell.findChildren<platform::WebView*>())
        view->setExternal(true);
}

// Opens the data folder directly and bypasses the client, so a test sees what was really stored
// and not what a window displays.
db::ResultSet onServer(ClientFixture& fixture, const QString& sql)
{
    return server::Database::openFolder(fixture.dataFolder()).query(sql);
}

}  // namespace

class SupportWindowsTest : public QObject {
    Q_OBJECT

    QList<QUrl> m_opened;

private slots:
    // Qt Test runs this before each test and each data row, so addresses from an earlier run never
    // count in a later one.
    void init()
    {
        m_opened.clear();
        platform::WebView::setSystemBrowser([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    // The hook captures this test object, so it is taken out after every run and cannot outlive
    // it.
    void cleanup() { platform::WebView::setSystemBrowser({}); }

    // An empty text is refused and the window stays; a text is stored with the session's
    // customer and writer, on one line, and the window closes.
    void requestIsStored_data()
    {
        QTest::addColumn<bool>("representative");
        QTest::newRow("customer") << false;
        QTest::newRow("representative") << true;
    }

    void requestIsStored()
    {
        QFETCH(bool, representative);
        ClientFixture fixture(representative ? ClientFixture::representative() : ClientFixture::customer());
        fixture.execOnServer("UPDATE tb_ayarlar SET VADE_UYARI = 0");  // no overdue warning at login here
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, representative ? "PLS01" : "120.01.001"));
        // The callback only fills these flags, and the checks follow after the click: a failed
        // check inside a lambda leaves the lambda, not the test. Both flags also stay false when
        // the window never appears.
        bool stayedOpen = false;
        bool closed = false;
        whenModalOpens([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QString("İstek Öneri Bildirimi"));
            auto* memo = window->findChild<QPlainTextEdit*>("memNote");
            // The memo is still empty here. The refusal goes to the scripted dialogs, whose
            // recorded text is compared below.
            window->findChild<QPushButton*>("btnGonder")->click();
            stayedOpen = window->isVisible();
            QTest::keyClicks(memo, "Fiyat listesi");
            // The line break falls before the typed space, and the stored text is expected to have
            // just one space at that place.
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, " istiyoruz");
            window->findChild<QPushButton*>("btnGonder")->click();
            closed = !window->isVisible();
        }, "frmIstekSikayet");
        toolButton(client, "btnIstekSikayet")->click();
        QVERIFY(stayedOpen);
        QVERIFY(closed);
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{"Mesaj Boş geçilemez"});
        const db::ResultSet rows = onServer(fixture, "SELECT CARI_KOD, KAYITID, MESSAGE FROM TB_ISTEKSIKAYET");
        // Exactly one row also proves that the refused first click stored nothing.
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.text("CARI_KOD"), client.context.user->CariKodu);
        // Without this check, two empty customer codes would pass the comparison above.
        QVERIFY(!client.context.user->CariKodu.isEmpty());
        // For a representative the customer is the one picked in the login lookup, while the
        // writer remains the representative's own code.
        QCOMPARE(rows.text("KAYITID"), representative ? QString("PLS01") : QString("120.01.001"));
        QCOMPARE(rows.text("MESSAGE"), QString("Fiyat listesi istiyoruz"));
    }

    void failedRequestKeepsTheWindowOpen()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        // Dropped only after the login, so that the session starts on a complete database and just
        // the sending of the request fails.
        fixture.execOnServer("DROP TABLE TB_ISTEKSIKAYET");
        bool failed = false;
        bool stayedOpen = false;
        QString kept;
        whenModalOpens([&](QWidget* window) {
            window->findChild<QPlainTextEdit*>("memNote")->setPlainText("Bağlantı yok");
            // The exception comes straight out of click(). It is caught here because Qt does not
            // support exceptions that pass through its event loop, and this callback runs in one.
            try {
                window->findChild<QPushButton*>("btnGonder")->click();
            } catch (const std::exception&) {
                failed = true;  // on its way to the program-wide error handler
            }
            stayedOpen = window->isVisible();
            kept = window->findChild<QPlainTextEdit*>("memNote")->toPlainText();
            // The failed request leaves the window open, so the test has to close it for the
            // blocked toolbar click below to return.
            window->close();
        }, "frmIstekSikayet");
        toolButton(client, "btnIstekSikayet")->click();
        QVERIFY(failed);
        QVERIFY(stayedOpen);
        QCOMPARE(kept, QString("Bağlantı yok"));
    }

    void calculatorOpensOnTopWithCtrlH()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        QString display;
        bool onTop = false;
        bool closedByEsc = false;
        whenModalOpens([&](QWidget* calculator) {
            onTop = calculator->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // Calculated from left to right: 12+3 is 15, times 2 is 30; with operator precedence
            // it would be 18.
            QTest::keyClicks(calculator, "12+3*2");
            QTest::keyClick(calculator, Qt::Key_Return);
            display = calculator->findChild<QLineEdit*>("edtSonuc")->text();
            QTest::keyClick(calculator, Qt::Key_Escape);
            closedByEsc = !calculator->isVisible();
        }, "frmCalculator");
        QAction* calculator = client.shell.action("ackCalculator");
        // The shortcut is only looked up on the action, which is then triggered directly; no
        // Ctrl+H key press is sent.
        QVERIFY(calculator->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_H)));
        calculator->trigger();
        // Keeps the event loop running until the callback is done, in case trigger() returns
        // earlier. The callback writes to local variables, so the test must not end before it.
        QVERIFY(QTest::qWaitFor([&] { return closedByEsc; }, 5000));
        QVERIFY(onTop);
        QCOMPARE(display, QString("30"));
    }

    void shortcutWindowByUserKind_data()
    {
        QTest::addColumn<bool>("representative");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lists");
        QTest::newRow("customer") << false << 235 << 1;
        QTest::newRow("representative") << true << 541 << 2;
    }

    void shortcutWindowByUserKind()
    {
        QFETCH(bool, representative);
        QFETCH(int, width);
        QFETCH(int, lists);
        ClientFixture fixture(representative ? ClientFixture::representative() : ClientFixture::customer());
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, representative ? "PLS01" : "120.01.001"));
        int shownWidth = 0;
        QList<int> rowCounts;
        QString firstKey;
        // Everything is read while the window is open, as its widgets may be gone once the click
        // below returns.
        whenModalOpens([&](QWidget* window) {
            shownWidth = window->width();
            for (const widgets::DataGrid* grid : window->findChildren<widgets::DataGrid*>())
                rowCounts << grid->rowCount();
            firstKey = window->findChild<widgets::DataGrid*>("grdTuslar")->displayText(0, "grdTuslarTus");
            window->close();
        }, "frmTusBilgi");
        toolButton(client, "RzToolButton1")->click();
        QCOMPARE(shownWidth, width);
        QCOMPARE(rowCounts.size(), lists);
        // The first list has nine rows for both kinds of user; only a representative gets the
        // second list, with five.
        QCOMPARE(rowCounts.first(), 9);
        QCOMPARE(firstKey, QString("Enter"));
        if (representative)
            QCOMPARE(rowCounts.last(), 5);
    }

    // A double click opens the link; an address that is not http or https never opens.
    void catalogueLinksOpenOnlyWebAddresses()
    {
        ClientFixture fixture;
        // Added before the client starts. The order numbers 90 and 91 put these rows behind the
        // five of the demo data, at rows 5 and 6 of the list.
        fixture.execOnServer("INSERT INTO TB_KATALOG (katalogisim, katalogadres, SIRA) VALUES"
                             " ('Yerel dosya', 'file:///etc/passwd', 90), ('Betik', 'javascript:alert(1)', 91)");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        keepPagesOutside(client);
        toolButton(client, "btnKatalog")->click();
        QCOMPARE(client.shell.currentPage(), QString("tabKatalog"));
        widgets::DataGrid* list = client.supportArea->catalogueLinks()->list();
        QCOMPARE(list->rowCount(), 7);
        QCOMPARE(list->displayText(0, "view_kataloglarkatalogisim"), QString("Velmora Filtre Kataloğu"));
        // The address column is part of the list but hidden from the user.
        QVERIFY(!list->isColumnVisible("view_kataloglarkatalogadres"));
        // Row 0 holds a web address, row 5 the file address and row 6 the script address; only the
        // first may arrive in m_opened.
        for (int row : {0, 5, 6}) {
            list->setCurrentRow(row);
            // Emits the list's signal directly in place of a mouse double click.
            emit list->cellDoubleClicked(row, "view_kataloglarkatalogisim");
        }
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://katalog.velmora.com.tr/filtre")});
    }

    void partsCatalogueLoadsOncePerRun()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        keepPagesOutside(client);
        client.shell.showPage("tabTeccat");
        // Leaving the page and coming back must not load the address again, so one entry is
        // expected after two visits.
        client.shell.showPage("tabArama");
        client.shell.showPage("tabTeccat");
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://katalog.velmora.com.tr")});
        // The refresh button does load again, which makes the second entry.
        client.supportArea->partsCatalogue()->findChild<QPushButton*>("btnTeccatRefresh")->click();
        QCOMPARE(m_opened.size(), 2);
    }

    void partsCatalogueWithoutAddressOpensNothing()
    {
        ClientFixture fixture;
        fixture.execOnServer("update tb_ayarlar set teccat_adres = ''");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        keepPagesOutside(client);
        client.shell.showPage("tabTeccat");
        // Set after the first visit to the page: the second visit must not pick it up, so the
        // first showing settles the matter even when it opened nothing.
        client.context.ayar->katalogAdresi = "https://sonradan.example";
        client.shell.showPage("tabArama");
        client.shell.showPage("tabTeccat");
        QVERIFY(m_opened.isEmpty());
    }

    void oemPricesFollowTheServerSwitch_data()
    {
        QTest::addColumn<bool>("web");
        QTest::newRow("web site") << true;
        QTest::newRow("local list") << false;
    }

    void oemPricesFollowTheServerSwitch()
    {
        QFETCH(bool, web);
        ClientFixture fixture;
        // Must be set before start(), which saves the installation and builds the windows from the
        // saved copy.
        fixture.installation.oemPriceAddress = "https://oem.velmora.example/fiyat";
        fixture.execOnServer(QString("update tb_ayarlar set WEBOEM = %1").arg(web ? 1 : 0));
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, "120.01.001"));
        keepPagesOutside(client);
        client.supportArea->btnOemFiyatlarClick();
        // With the switch on, the web page opens the address of the installation; the rest of the
        // test covers the local list only.
        if (web) {
            QCOMPARE(client.shell.currentPage(), QString("tabOemWeb"));
            QCOMPARE(m_opened, QList<QUrl>{QUrl("https://oem.velmora.example/fiyat")});
            return;
        }
        QCOMPARE(client.shell.currentPage(), QString("TabOemFiyatlar"));
        widgets::DataGrid* list = client.supportArea->oemPriceList()->list();
        // Rules out that the row counts compared next agree merely because both are zero.
        QVERIFY(list->rowCount() > 0);
        QCOMPARE(list->rowCount(), onServer(fixture, "SELECT * FROM TB_OEMFIYAT").rowCount());
        QVERIFY(!list->displayText(0, "grdOemFiyatoem_kodu").isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    // Only a program of that name in the program or home folder runs, by its full path.
    void remoteSupportRunsOnlyFromItsFolders()
    {
        // The program folder stays empty throughout, home gets a copy later, and elsewhere holds
        // one that must never run.
        TempHome program, home, elsewhere;
        const QString name = "zezudozuvaVURA.exe";
        // Writes a shell script that creates the marker file, so a run can be proved by its effect
        // and not only by the return value.
        auto makeScript = [&](const QString& folder, const QString& marker) {
            const QString path = QDir(folder).filePath(name);
            QFile script(path);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
            script.close();
            // Without the execute permission the script could not be started at all, and the test
            // would prove nothing.
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        };
        makeScript(elsewhere.path(), elsewhere.file("ran"));
        const QString previous = QDir::currentPath();
        // Puts a program of the right name into the current folder, so that a start by bare name
        // from there would be noticed.
        QDir::setCurrent(elsewhere.path());
        const bool startedWithoutCopy = startRemoteSupport(name, program.path(), home.path());
        // Restored before the check, because a failed QVERIFY returns at once and would leave
        // later tests in a temporary folder.
        QDir::setCurrent(previous);
        QVERIFY(!startedWithoutCopy);
        makeScript(home.path(), home.file("ran"));
        QVERIFY(startRemoteSupport(name, program.path(), home.path()));
        // The start can return before the script has run, so the test waits up to five seconds for
        // the marker.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(home.file("ran")); }, 5000));
        // Checked last, which also gives a wrongly started copy time to leave its marker.
        QVERIFY(!QFile::exists(elsewhere.file("ran")));
    }
};

// Creates the QApplication that the widgets in these tests need.
QTEST_MAIN(SupportWindowsTest)
#include "tst_supportwindows.moc"
