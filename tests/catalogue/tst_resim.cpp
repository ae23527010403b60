/*
 * Drives the picture window TfrmResim and the e-document window TfrmBelge through their widgets.
 * The picture tests store image files on a fixture server, start a client, log in and show the
 * window for one product code, then read the tabs and images back. Product and list are handed
 * over before the window is shown, and the tabs are read straight afterwards, so loading has to
 * finish within the call that shows it. The e-document test needs no server and catches the
 * addresses that would go to the system browser.
 */
#include "app/ErrorHandler.h"
#include "app/KaveltraApplication.h"
#include "catalogue/EBelgeWindow.h"
#include "catalogue/ResimImage.h"
#include "catalogue/ResimWindow.h"
#include "session/LoginService.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include "platform/WebView.h"
#include <QSignalSpy>
#include <QtTest>

using namespace kv;
using namespace kv::catalogue;
using kv::test::ClientFixture;

namespace {

// Makes a 40 x 30 picture of one colour and returns it as file bytes. The buffer writes straight
// into the array, and the format name picks the encoder, independently of the file name the bytes
// are later stored under.
QByteArray encoded(const char* format, const QColor& colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The bytes go in as a hex literal, X'...', so binary content survives being part of an SQL text.
// The closing semicolon lets callers join several inserts into one call.
QString storedFile(const QString& code, const QString& fileName, const QByteArray& bytes)
{
    return QString("INSERT INTO erp.TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('%1', '%2', X'%3');")
        .arg(code, fileName, QString::fromLatin1(bytes.toHex()));
}

// RSM-001 has four valid pictures whose extensions differ in case and spelling, RSM-003 has one,
// and RSM-004 has plain text under a .jpg name followed by a good picture. RSM-002 gets none,
// which the tests for a product without pictures rely on.
void storePictures(ClientFixture& fixture)
{
    fixture.execOnServer(storedFile("RSM-001", "on.BMP", encoded("BMP", Qt::red))
                         + storedFile("RSM-001", "yan.jpg", encoded("JPG", Qt::green))
                         + storedFile("RSM-001", "arka.Png", encoded("PNG", Qt::blue))
                         + storedFile("RSM-001", "detay.jpeg", encoded("JPG", Qt::yellow))
                         + storedFile("RSM-003", "tek.png", encoded("PNG", Qt::cyan))
                         + storedFile("RSM-004", "bozuk.jpg", "bu bir resim degil")
                         + storedFile("RSM-004", "saglam.png", encoded("PNG", Qt::magenta)));
}

// A result of 0 means the login was accepted. QCOMPARE returns only from the function it stands
// in, so a failed login marks the test as failed but does not by itself end the calling test.
void logIn(ClientWindows& client)
{
    client.context.user->KullaniciKodu = "120.01.001";
    client.context.user->TerninalNo = 1;
    QCOMPARE(LoginService(client.context).KullaniciGirisTest("120.01.001", "1234", 1), 0);
}

struct Shown {
    QStringList captions;
    QList<bool> decoded;
};

// Reads the window's state from its tabs: the caption of each, and whether its image holds a
// picture. Tabs count from 0 but the image names from 1, so tab 0 holds "Image1".
Shown pagesOf(const TfrmResim& window)
{
    Shown shown;
    auto* pages = window.findChild<QTabWidget*>("pageResim");
    for (int i = 0; i < pages->count(); ++i) {
        shown.captions << pages->tabText(i);
        auto* image = pages->widget(i)->findChild<ResimImage*>(QString("Image%1").arg(i + 1));
        shown.decoded << !image->pixmap().isNull();
    }
    return shown;
}

QString code(const TfrmResim& window) { return window.findChild<QLineEdit*>("edtKod")->text(); }

// The product without pictures sits in the middle, so stepping has to pass through an empty window
// in both directions.
db::ResultSet products()
{
    return db::ResultSet({"stok_kodu", "stok_adi"},
                         {{"RSM-001", "Fren Balatası"}, {"RSM-002", "Resimsiz Ürün"}, {"RSM-003", "Debriyaj Seti"}});
}

}  // namespace

// Counts the presses that reach the window itself, where a press starts moving the window.
class PressesOnTheWindow : public QObject {
public:
    explicit PressesOnTheWindow(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    int count = 0;

protected:
    // Returning false lets the press go on to the window, so counting does not alter what is
    // tested. A press that a child widget leaves unaccepted is passed up to its parent, and would
    // be counted here as well.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::MouseButtonPress)
            ++count;
        return false;
    }

private:
    QWidget& m_window;
};

class ResimTest : public QObject {
    Q_OBJECT
private slots:
    void onePagePerStoredPicture()
    {
        ClientFixture fixture;
        storePictures(fixture);
        ClientWindows& client = fixture.start();
        logIn(client);
        TfrmResim window(client.context);
        window.sStok = "RSM-001";
        window.sIsim = "Fren Balatası";
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Stok Resim"));
        QCOMPARE(code(window), QStringLiteral("RSM-001"));
        QCOMPARE(window.findChild<QPlainTextEdit*>("edtIsim")->toPlainText(), QStringLiteral("Fren Balatası"));
        const Shown shown = pagesOf(window);
        QCOMPARE(shown.captions, (QStringList{"Resim 1", "Resim 2", "Resim 3", "Resim 4"}));
        QCOMPARE(shown.decoded, (QList<bool>{true, true, true, false}));  // ".jpeg" is not a shown format
        QCOMPARE(window.findChild<QTabWidget*>("pageResim")->currentIndex(), 0);
        // No list is attached to this window, so there is nothing to step through and both step
        // buttons stay hidden.
        QVERIFY(window.findChild<QPushButton*>("btnGeri")->isHidden());
        QVERIFY(window.findChild<QPushButton*>("btnIleri")->isHidden());
    }

    void clickSwitchesBetweenFittedAndNaturalSize()
    {
        ClientFixture fixture;
        storePictures(fixture);
        ClientWindows& client = fixture.start();
        logIn(client);
        TfrmResim window(client.context);
        window.sStok = "RSM-003";
        window.show();
        auto* image = window.findChild<ResimImage*>("Image1");
        PressesOnTheWindow windowPresses(window);
        QVERIFY(!image->isStretched());
        QTest::mouseClick(image, Qt::LeftButton);
        QVERIFY(image->isStretched());
        QTest::mouseClick(image, Qt::LeftButton);
        QVERIFY(!image->isStretched());
        QCOMPARE(image->contextMenuPolicy(), Qt::PreventContextMenu);
        QCOMPARE(windowPresses.count, 0);  // the window never starts moving from the picture
        // The counter-check: a press at the window's edge does reach it, which shows that the zero
        // above comes from the picture keeping its clicks and not from a counter that misses them.
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(2, 2));  // its own outer panel moves it
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(windowPresses.count, 1);
    }

    void productWithoutPicturesShowsAnEmptyWindow()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        logIn(client);
        TfrmResim window(client.context);
        window.sStok = "RSM-002";
        window.show();
        QVERIFY(window.isVisible());
        QCOMPARE(window.findChild<QTabWidget*>("pageResim")->count(), 0);
    }

    // Each entry in seen is product code, list row and number of tabs. From RSM-001 in row 0, the
    // first step gives RSM-002:1:0 and the second RSM-003:2:1; the third finds no further row and
    // changes nothing, and stepping back gives RSM-002:1:0 again.
    void steppingMovesTheListAndLeavesItOnTheLastProductViewed()
    {
        ClientFixture fixture;
        storePictures(fixture);
        ClientWindows& client = fixture.start();
        logIn(client);
        widgets::DataGrid list("grdAramaView");
        list.setColumns({{.name = "grdAramaViewstokkodu", .field = "stok_kodu"}});
        list.setResultSet(products());
        QStringList seen;
        // Registered before open is called, because open runs the window modally and does not
        // return until it is closed. The cast relies on the name frmResim given below.
        kv::test::whenModalOpens([&](QWidget* modal) {
            auto& window = *static_cast<TfrmResim*>(modal);
            auto step = [&](const char* button) {
                window.findChild<QPushButton*>(button)->click();
                seen << QString("%1:%2:%3").arg(code(window)).arg(list.currentRow()).arg(pagesOf(window).captions.size());
            };
            step("btnIleri");
            step("btnIleri");
            step("btnIleri");  // past the last row
            step("btnGeri");
            // Closes the window; without it open would not return and the test would hang.
            window.findChild<QPushButton*>("btnTamam")->click();
        }, "frmResim");
        TfrmResim::open(client.context, "RSM-001", "Fren Balatası", &list, nullptr);
        QCOMPARE(seen, (QStringList{"RSM-002:1:0", "RSM-003:2:1", "RSM-003:2:1", "RSM-002:1:0"}));
        QCOMPARE(list.currentRow(), 1);
    }

    void brokenPictureReachesTheErrorHandlerAndTheWindowStaysUsable()
    {
        ClientFixture fixture;
        storePictures(fixture);
        ClientWindows& client = fixture.start();
        logIn(client);
        auto* application = static_cast<KaveltraApplication*>(QCoreApplication::instance());
        QStringList handled;
        // Collects the messages instead of showing them. The lambda refers to the local list, so
        // the handler is taken out again at the end of the test.
        application->setErrorHandler([&](QObject*, const std::exception& e) { handled << ErrorHandler::errorMessage(e); });
        widgets::DataGrid list("grdAramaView");
        list.setColumns({{.name = "grdAramaViewstokkodu", .field = "stok_kodu"}});
        list.setResultSet(db::ResultSet({"stok_kodu", "stok_adi"}, {{"RSM-004", "Bozuk"}, {"RSM-003", "Debriyaj"}}));
        TfrmResim window(client.context);
        window.sStok = "RSM-004";
        window.fquery = &list;
        window.show();
        // RSM-004 has two files and only the first is broken, so exactly one error is expected,
        // and it must name that page. The page itself is still created, just without a picture,
        // and the second one loads normally.
        QCOMPARE(handled.size(), 1);
        QVERIFY2(handled.first().contains("Resim 1"), qPrintable(handled.first()));
        QVERIFY(window.isVisible());
        const Shown shown = pagesOf(window);
        QCOMPARE(shown.captions, (QStringList{"Resim 1", "Resim 2"}));
        QCOMPARE(shown.decoded, (QList<bool>{false, true}));
        QTest::mouseClick(window.findChild<QPushButton*>("btnIleri"), Qt::LeftButton);
        QCOMPARE(code(window), QStringLiteral("RSM-003"));
        // Moving on to a product with a good picture adds no further error.
        QCOMPARE(handled.size(), 1);
        application->setErrorHandler({});
    }

    void eDocumentOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web address") << "https://efatura.example.com/goruntule?belge=ABC2024000001" << true;
        QTest::newRow("local program") << "file:///C:/Windows/System32/calc.exe" << false;
    }

    // The window opens its address in its web view (inside, or in the system browser where the
    // program has no web engine); anything but a web address is refused and named.
    void eDocumentOpensOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> handedOn;
        // Replaces the system browser, so no real one opens during the test. The lambda refers to
        // a local list, hence the reset right after the window is shown.
        kv::platform::WebView::setSystemBrowser([&](const QUrl& url) { handedOn << url; return true; });
        TfrmBelge window;
        // Connected before show, because the address is opened while the window is being shown and
        // an earlier signal would be missed.
        QSignalSpy shown(window.webView(), &kv::platform::WebView::addressOpened);
        window.fWeb = address;
        window.show();
        kv::platform::WebView::setSystemBrowser({});
        QCOMPARE(window.windowTitle(), QStringLiteral("e-Belge"));
        QCOMPARE(shown.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(shown.at(0).at(0).toUrl(), QUrl(address));
        else
            QVERIFY(window.findChild<QLabel*>("lblWebDurum")->text().endsWith(address));
        // The browser receives nothing if the address was refused or an embedded web view is
        // available. Only an accepted address without a web engine is handed on.
        QCOMPARE(handedOn.isEmpty(), !opened || kv::platform::WebView::embeddedAvailable());
    }

};

// Written out instead of using QTEST_MAIN because the error handler test casts the application
// instance to KaveltraApplication, so that type has to be the one created here.
int main(int argc, char** argv)
{
    kv::KaveltraApplication application(argc, argv);
    ResimTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_resim.moc"
