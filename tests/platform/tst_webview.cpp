/*
 * Checks how addresses with query values are built and where WebView sends a page: into its own
 * engine widget or to the system browser. For the browser a handler is set that records addresses
 * and answers true or false, so the outcome is decided by the test. The handler is static state
 * shared by all views, hence the clean-up between tests. The tests of pages shown inside skip
 * themselves when the engine is not built in, and the last one clears a cache folder it has filled
 * itself.
 */
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

using kv::platform::WebAddress;
using kv::platform::WebView;

class WebViewTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row. The handlers capture locals of a
    // test by reference, so one left in place would point at destroyed objects.
    void cleanup() { WebView::setSystemBrowser({}); }

    // Query values are encoded one by one: what a value holds never adds a key.
    void addressesCarryQueryValuesEncoded()
    {
        // The second value holds the characters that would break a query if left bare: & starts a
        // new key, # ends the query, + and the space are easily confused.
        const QUrl address = WebAddress::build(QStringLiteral("https://pos.example.com/"), QStringLiteral("sanalpos3"),
                                               {{"Tutar", "0"}, {"CariKod", "120&Tutar=9 +ş#x"}});
        QVERIFY(address.isValid());
        QCOMPARE(address.host(), QStringLiteral("pos.example.com"));
        QCOMPARE(address.path(), QStringLiteral("/sanalpos3"));
        const QUrlQuery query(address);
        // The list must hold the single "0". Had the & inside CariKod split the value, a second
        // Tutar of "9 +ş" would appear here.
        QCOMPARE(query.allQueryItemValues("Tutar", QUrl::FullyDecoded), QStringList{"0"});
        QCOMPARE(query.queryItemValue("CariKod", QUrl::FullyDecoded), QStringLiteral("120&Tutar=9 +ş#x"));
        // QUrlQuery reads a bare + as a plus, so the comparison above would pass without this.
        // Servers that decode form data read it as a space, hence %2B.
        QVERIFY(address.toString(QUrl::FullyEncoded).contains("%2B"));
    }

    void onlyWebAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://pos.example.com/Home" << true;
        QTest::newRow("http") << "http://10.0.0.5:8080/x?a=1" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("no host") << "https:///x" << false;
    }

    void onlyWebAddressesAreOpened()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> handedOn;
        // The handler accepts whatever it gets, so a false result below comes from the check of
        // the address and not from the browser.
        WebView::setSystemBrowser([&](const QUrl& url) { handedOn << url; return true; });
        WebView view;
        view.setExternal(true);
        QCOMPARE(view.open(QUrl(address)), opened);
        // Counted before the static call below, which may hand the same address on a second time.
        QCOMPARE(handedOn.size(), opened ? 1 : 0);
        QCOMPARE(WebView::openInSystemBrowser(QUrl(address)), opened);
    }

    // External: the address goes to the system browser and the view tells where it went.
    void externalViewHandsTheAddressToTheSystemBrowser()
    {
        QList<QUrl> handedOn;
        WebView::setSystemBrowser([&](const QUrl& url) { handedOn << url; return true; });
        WebView view;
        view.setExternal(true);
        // A spy records just the signals sent after it is made, so it has to exist before open().
        QSignalSpy opened(&view, &WebView::addressOpened);
        const QUrl address(QStringLiteral("https://pos.example.com/Home/IndexNewLite?SiparisOnNo=7"));
        QVERIFY(view.open(address));
        QCOMPARE(handedOn, QList<QUrl>{address});
        QCOMPARE(opened.size(), 1);
        // The second argument tells where the page went: false for the system browser, true for
        // the view itself.
        QCOMPARE(opened.at(0).at(1).toBool(), false);
        QVERIFY(view.findChild<QLabel*>("lblWebDurum")->text().contains(address.toString()));
        // Reloading an external view hands its address on again, so the count goes from 1 to 2.
        QVERIFY(view.reload());
        QCOMPARE(handedOn.size(), 2);
    }

    void aRefusingSystemBrowserIsReported()
    {
        WebView::setSystemBrowser([](const QUrl&) { return false; });
        WebView view;
        view.setExternal(true);
        QVERIFY(!view.open(QUrl(QStringLiteral("https://pos.example.com/"))));
        QVERIFY(view.findChild<QLabel*>("lblWebDurum")->text().startsWith(QStringLiteral("Sayfa açılamadı")));
    }

    // Built with the engine, pages open inside the view and nothing goes to the system browser.
    void embeddedViewShowsThePageInside()
    {
        if (!WebView::embeddedAvailable())
            QSKIP("built without the web engine");
        int handedOn = 0;
        WebView::setSystemBrowser([&](const QUrl&) { ++handedOn; return true; });
        WebView view;
        QSignalSpy opened(&view, &WebView::addressOpened);
        QVERIFY(view.showsPagesInside());
        // Nothing has to answer at this address: the test looks at where the page is sent, not at
        // whether it loads.
        QVERIFY(view.open(QUrl(QStringLiteral("http://127.0.0.1:9/"))));
        QCOMPARE(handedOn, 0);
        QCOMPARE(opened.at(0).at(1).toBool(), true);
        QVERIFY(view.findChild<QWidget*>("webEngine"));
    }

    // The engine, loaded on the first page shown inside, really shows it: a page of a local
    // server is loaded and its title read.
    void engineLoadedOnFirstUseShowsThePage()
    {
        if (!WebView::embeddedAvailable())
            QSKIP("built without the web engine");
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                // The reply gives no Content-Length, so its end is marked by closing the
                // connection. disconnectFromHost() first sends what is still waiting to be
                // written.
                socket->readAll();
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                              "<html><head><title>Sanal Pos</title></head><body>Tamam</body></html>");
                socket->disconnectFromHost();
            });
        });
        WebView view;
        view.resize(400, 300);
        view.show();
        // listen() was given no port and took a free one, so the address is put together from
        // serverPort().
        QVERIFY(view.open(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()))));
        QWidget* engine = view.findChild<QWidget*>("webEngine");
        QVERIFY(engine);
        // The engine is known here as a plain QWidget, so the signal is named as text. The local
        // server answers from the event loop, which runs inside wait().
        QSignalSpy loaded(engine, SIGNAL(loadFinished(bool)));
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.first().at(0).toBool(), true);
        // The title may arrive a little after loadFinished, so it is polled.
        QTRY_COMPARE(engine->property("title").toString(), QStringLiteral("Sanal Pos"));
    }

    // The cache earlier runs left is gone shortly after the clearing starts; the caller never waits.
    void cacheOfEarlierRunsIsCleared()
    {
        // Moves the standard locations to separate test folders. It comes before cacheFolder() is
        // first asked, so that the user's own cache is not the one deleted.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(QDir().mkpath(WebView::cacheFolder() + "/Cache"));
        QFile page(WebView::cacheFolder() + "/Cache/data_0");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("cached page");
        page.close();
        WebView::clearCacheInBackground();
        // The clearing runs in the background, so its result is polled. The folder itself has to
        // go, not just its contents.
        QTRY_VERIFY(!QDir(WebView::cacheFolder()).exists());
    }
};

QTEST_MAIN(WebViewTest)
#include "tst_webview.moc"
