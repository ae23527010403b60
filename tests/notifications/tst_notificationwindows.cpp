/*
 * Starts the client against a demo server and checks what the user sees of the banners, the
 * message windows, the scrolling text and the representative's announcements. A test that needs
 * special rows or settings usually writes them to the server before start(), then logs in with
 * startSession, which also shows the login message. After that it calls the timer handlers itself
 * instead of waiting minutes for an interval. Message windows open inside such a call, so
 * closeNextMessage has to be armed before it. What was shown is compared with the same data read
 * straight from the server.
 */
#include "app/TfrmListeMain.h"
#include "catalogue/SearchPage.h"
#include "db/Query.h"
#include "notifications/BannerPicture.h"
#include "notifications/BannerStrip.h"
#include "notifications/Banners.h"
#include "notifications/Messages.h"
#include "notifications/NotificationArea.h"
#include "notifications/PlasiyerBildirimPage.h"
#include "notifications/ScrollingText.h"
#include "platform/WebView.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "support/SessionStart.h"
#include "support/XlsReadBack.h"
#include "widgets/DataGrid.h"
#include "widgets/Marquee.h"
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace kv;
using namespace kv::notifications;
using kv::test::ClientFixture;
using kv::test::startSession;
using kv::test::whenModalOpens;

namespace {

QString code(const ClientFixture::Terminal& terminal) { return terminal.userCode; }

// Ends the whole run with qFatal when the name is missing, so callers can use the result without a
// null check. QVERIFY would not do here: it returns without a value and so works only in void
// functions. The search goes through all levels below the parent, by object name and type.
template <typename Widget>
Widget* find(QObject& parent, const char* name)
{
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Reads through the client's own connection. The result is returned by value because open() hands
// back a reference and the query ends with this function.
db::ResultSet serverRows(ClientWindows& client, const QString& sql)
{
    db::Query query(client.data.dbSirket());
    query.add(sql);
    return query.open();
}

// Makes a one-colour picture whose only interesting property is its size: png(QSize(300, 200))
// decodes to 300 x 200 pixels. The PNG is written to memory, and the buffer has to be open for
// writing before save() can fill it.
QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Copies of what a message window looked like while it was open, so a test can compare them after
// the window has closed.
struct Shown {
    QString name;
    Qt::WindowFlags flags;
    QString heading;
    QString text;
    QPoint centre;
    QSize size;
};

// Closes the next message window with a click and tells what it showed.
void closeNextMessage(std::shared_ptr<std::vector<Shown>> shown, int timeoutMs = 15000)
{
    // The handler holds its own share of the list, so the list stays alive even when a failed
    // check has already ended the test function that created it.
    whenModalOpens([shown](QWidget* window) {
        // Everything is read before the click below, because the click closes the window.
        shown->push_back({window->objectName(), window->windowFlags(),
                          window->findChild<QLabel*>("lblCompany")->text(), window->findChild<QLabel*>("lblMesaj")->text(),
                          window->geometry().center(), window->size()});
        // The click is sent to the window itself, five pixels in from its top left corner, not to
        // one of its labels.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
    }, "frmBildirim", timeoutMs);
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class NotificationWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // In each row the buttons keep their distance from the right edge: prior at width - 64 and
    // next at width - 40, so 1200 gives 1136 and 1160, and 900 gives 836 and 860. The vertical
    // position belongs to the kind of strip and does not follow one formula.
    void stripsTakeTheEditionsSizesAndKeepTheirButtonsRight_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("prior");
        QTest::addColumn<QPoint>("next");
        QTest::newRow("banners") << "Velmora" << 1200 << 154 << QPoint(1136, 118) << QPoint(1160, 118);
        QTest::newRow("banners, Merdo") << "Merdo" << 1200 << 91 << QPoint(1136, 54) << QPoint(1160, 54);
        QTest::newRow("banners, torvesk") << "torvesk" << 900 << 150 << QPoint(836, 110) << QPoint(860, 110);
        // The empty edition is this table's mark for the footer; the test below picks the footer
        // strip for it.
        QTest::newRow("footer") << "" << 1000 << 54 << QPoint(936, 16) << QPoint(960, 16);
    }

    void stripsTakeTheEditionsSizesAndKeepTheirButtonsRight()
    {
        QFETCH(QString, edition);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QPoint, prior);
        QFETCH(QPoint, next);
        // The strip has no parent, so the pointer owns it and deletes it at the end of each row.
        std::unique_ptr<BannerStrip> strip(edition.isEmpty() ? BannerStrip::footer() : BannerStrip::bannerStrip(edition));
        // Only the width comes from the table. The height is passed back unchanged, so the check
        // below judges the height the strip chose for its edition. Qt holds back the resize event
        // of a hidden widget, so the strip is shown before the button positions are read.
        strip->resize(width, strip->height());
        strip->show();
        QCOMPARE(strip->height(), height);
        QCOMPARE(strip->prior()->pos(), prior);
        QCOMPARE(strip->next()->pos(), next);
        QCOMPARE(strip->prior()->toolTip(), "Geri");
        QCOMPARE(strip->next()->toolTip(), "İleri");
        if (edition == "Velmora" || edition == "torvesk") {  // the pictures keep their size, not stretched
            // Both pictures are 345 wide and start one pixel down. Velmora: 1 + 152 = 153 of 154
            // pixels; torvesk: 1 + 148 = 149 of 150, so one pixel stays free below too. The right
            // picture starts at width - 345, which is 855 for a width of 1200 and 555 for 900.
            QCOMPARE(strip->left()->geometry(), QRect(0, 1, 345, 152 - (edition == "torvesk" ? 4 : 0)));
            QCOMPARE(strip->right()->geometry(), QRect(width - 345, 1, 345, 152 - (edition == "torvesk" ? 4 : 0)));
        }
    }

    // Works on the demo's own banners without changing any, and steps the rotation by calling the
    // timer handler.
    void bannersAndFooterRotateOnAFreshDemo()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        Banners& banners = client.notificationArea->banners();
        auto* strip = find<BannerStrip>(client.shell, "Panel41");
        QCOMPARE(strip->height(), 154);
        QVERIFY(strip->isVisible());
        QVERIFY(find<BannerPicture>(client.shell, "imgLeftBanner")->hasPicture());
        QVERIFY(find<BannerPicture>(client.shell, "imgRightBanner")->hasPicture());
        QCOMPARE(find<BannerPicture>(client.shell, "imgLeftBanner")->toolTip(), "Detaylar için çift tıklayınız..");
        auto* footer = find<BannerStrip>(client.shell, "pnlFooter");
        QVERIFY(footer->isVisible());
        QCOMPARE(footer->height(), 54);
        QVERIFY(find<BannerPicture>(client.shell, "imgFooter")->hasPicture());
        // BannerSure is in seconds and the timers count in milliseconds; banner and footer share
        // the one setting.
        for (WindowTimer* timer : {&banners.tmrBanner(), &banners.tmrFooter()}) {
            QCOMPARE(timer->interval(), client.context.ayar->BannerSure * 1000);
            QVERIFY(timer->isRunning());
        }

        // The keys are copied, not the rows, because current() names another row after the next
        // tick.
        const int left = banners.leftList().current()->inckeyno;
        const int footerKey = banners.footerList().current()->inckeyno;
        QCOMPARE(footerKey, banners.footerList().rows().front().inckeyno);  // the footer runs by key descending
        // Fails with a single footer row as well, so the demo needs at least two of them for this
        // test.
        QVERIFY(footerKey > banners.footerList().rows().back().inckeyno);
        banners.tmrBannerTimer();
        // The left banners run by key ascending, the opposite of the footer, so one tick must lead
        // to a greater key.
        QVERIFY(banners.leftList().current()->inckeyno > left);
        // One step back undoes exactly the one tick and returns to the first banner.
        find<QToolButton>(client.shell, "btnPrior")->click();
        QCOMPARE(banners.leftList().current()->inckeyno, left);

        QAction* f11 = client.shell.action("actFooter");
        f11->trigger();
        QVERIFY(footer->isHidden());
        f11->trigger();
        QVERIFY(footer->isVisible());
    }

    void switchedOffBannersStayEmpty()
    {
        ClientFixture fixture;
        // Written before start() so that the session begins with these settings. Both values count
        // as off: 'H', and also the lowercase 'e'.
        fixture.execOnServer("UPDATE tb_ayarlar SET USTBANNER = 'H', ALTBANNER = 'e'");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        Banners& banners = client.notificationArea->banners();
        QVERIFY(!banners.tmrBanner().isEnabled());
        QVERIFY(!banners.tmrFooter().isEnabled());
        find<QToolButton>(client.shell, "btnNext")->click();  // nothing is loaded yet
        QVERIFY(!find<BannerPicture>(client.shell, "imgLeftBanner")->hasPicture());
        auto* footer = find<BannerStrip>(client.shell, "pnlFooter");
        QVERIFY(footer->isHidden());
        // With the footer switched off in the settings the action has no effect, while in the test
        // above it hides the strip and brings it back.
        client.shell.action("actFooter")->trigger();
        QVERIFY(footer->isHidden());
    }

    // A banner of link type "A" searches the catalogue for its brand; whatever the user had typed
    // into the search is dropped.
    void searchBannerFillsTheGridAndEmptiesTheBoxes()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        Banners& banners = client.notificationArea->banners();
        catalogue::SearchPage& search = client.catalogueArea->searchPage();
        const BannerRow* row = banners.leftList().current();
        QCOMPARE(row->isLink, "A");
        // Taken before the double click, so the comparison does not depend on which banner is
        // current afterwards.
        const QString brand = row->marka;
        auto* quick = find<QLineEdit>(search, "edtHizliArama");
        auto* brandBox = find<QComboBox>(search, "cmbMarka");
        // Typed in first, so that an empty box at the end proves it was cleared and had not just
        // been empty all along.
        quick->setText("YAZDIĞIM");

        auto* picture = find<BannerPicture>(client.shell, "imgLeftBanner");
        QTest::mouseDClick(picture, Qt::LeftButton);
        QVERIFY(search.grid().rowCount() > 0);
        // Rows in the grid alone would not prove the right search, so the brand is checked in the
        // parameters the list query was sent with.
        const db::Param* sent = db::findParam(search.listQuery().params(), "MARKA");
        QCOMPARE(sent->value.toString(), brand);
        QVERIFY(quick->text().isEmpty());
        // Index -1 means nothing is selected: the brand goes to the query but is not shown in the
        // brand box.
        QCOMPARE(brandBox->currentIndex(), -1);
        QVERIFY(banners.tmrBanner().isRunning());

        banners.tmrBanner().setEnabled(false);  // banners switched off stay off
        QTest::mouseDClick(picture, Qt::LeftButton);
        QVERIFY(!banners.tmrBanner().isEnabled());
    }

    // Only http and https pages open; a file or network path could start a program.
    void webBannersOpenOnlyWebPages()
    {
        ClientFixture fixture;
        // Seven left banners replace the demo's. Only 101 and 102 have both link type 'W' and an
        // http or https address. 106 has no scheme at all, and 107 has a good address but link
        // type 'X', so it must not open either.
        fixture.execOnServer("DELETE FROM TB_BANNER WHERE YERI = 'L';"
                             "INSERT INTO TB_BANNER (INCKEYNO, YERI, ISLINK, LINK) VALUES"
                             " (101, 'L', 'W', 'https://www.velmora.com.tr/kampanya'),"
                             " (102, 'L', 'W', 'http://www.velmora.com.tr/katalog'),"
                             " (103, 'L', 'W', 'file:///usr/bin/xterm'), (104, 'L', 'W', '\\\\sunucu\\paylasim\\kur.exe'),"
                             " (105, 'L', 'W', 'javascript:alert(1)'), (106, 'L', 'W', 'kampanya.html'),"
                             " (107, 'L', 'X', 'https://www.velmora.com.tr/yok')");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        QStringList opened;
        // Stands in for the system browser: it notes the address and reports success, so no
        // browser starts during the test.
        platform::WebView::setSystemBrowser([&](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        // Takes the handler out again even when a check ends the test early. Being declared after
        // the list, the guard runs before the list is destroyed, so the handler never outlives the
        // list it refers to.
        const auto restore = qScopeGuard([] { platform::WebView::setSystemBrowser({}); });
        auto* picture = find<BannerPicture>(client.shell, "imgLeftBanner");
        // Seven rounds for seven banners: double click the current one, then step to the next, so
        // each is tried once.
        for (int i = 0; i < 7; ++i) {
            QTest::mouseDClick(picture, Qt::LeftButton);
            find<QToolButton>(client.shell, "btnNext")->click();
        }
        QCOMPARE(opened, (QStringList{"https://www.velmora.com.tr/kampanya", "http://www.velmora.com.tr/katalog"}));
    }

    void undecodablePictureShowsEmptyAndRotationGoesOn()
    {
        ClientFixture fixture;
        // Only the left banner with the lowest key is spoilt, which is the one shown first after
        // login.
        fixture.execOnServer("UPDATE TB_BANNER SET RESIM = X'00112233' WHERE INCKEYNO = (SELECT min(INCKEYNO) FROM"
                             " TB_BANNER WHERE YERI = 'L')");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        auto* picture = find<BannerPicture>(client.shell, "imgLeftBanner");
        QVERIFY(!picture->hasPicture());
        // The next banner still has its own picture, so a single tick is enough to show that the
        // rotation did not stop.
        client.notificationArea->banners().tmrBannerTimer();
        QVERIFY(picture->hasPicture());
    }

    void loginMessageShowsBorderlessCentredAndIsNotRecorded()
    {
        ClientFixture fixture;
        // The tests use YERI 'A' for a message at login and 'P' for a periodic one; TIP 'M'
        // carries text and 'R' a picture.
        fixture.execOnServer("INSERT INTO TB_REKLAM (TIP, ACIKLAMA, YERI) VALUES ('M', 'Hoş geldiniz <b>bayimiz</b>', 'A')");
        ClientWindows& client = fixture.start();
        auto shown = std::make_shared<std::vector<Shown>>();
        // Armed before the login because the window opens, and has to be closed, while
        // startSession is still running.
        closeNextMessage(shown);
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        QCOMPARE(shown->size(), size_t(1));
        const Shown& window = shown->front();
        QVERIFY(window.flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.flags.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window.heading, client.context.properties->MesajBaslik);
        // text() gives back the source of the label, so the tags are expected unchanged.
        QCOMPARE(window.text, "Hoş geldiniz <b>bayimiz</b>");
        QCOMPARE(window.size, QSize(400, 250));
        // QRect::center works in whole pixels, so a difference of up to two pixels, x and y added
        // together, is accepted as centred.
        QVERIFY((window.centre - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength() <= 2);
        // Periodic messages leave a row in this table when they are shown; the login message must
        // leave none.
        QCOMPARE(serverRows(client, "SELECT * FROM tb_reklamdetay").rowCount(), 0);
    }

    // A failing login message is told and the start goes on; the timers' failures, the
    // recording's too, stay silent and the timer runs on.
    void messageErrorsAreToldOnlyAtLogin()
    {
        ClientFixture fixture;
        // Without this table the message query at login fails, and the error text names the table,
        // which is checked below.
        fixture.execOnServer("ALTER TABLE tb_reklamdetay RENAME TO tb_reklamdetay_eski");
        fixture.execOnServer("UPDATE tb_ayarlar SET VADE_UYARI = 0");  // no overdue warning after the login message
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        QVERIFY(fixture.dialogs.lastMessage().startsWith("Hata : "));
        QVERIFY(fixture.dialogs.lastMessage().contains("tb_reklamdetay"));
        QCOMPARE(fixture.dialogs.messages().last().kind, MessageKind::Caution);
        // Kept to show at the end that neither of the two failing ticks has added a message.
        const int told = fixture.dialogs.messages().size();
        Messages& messages = client.notificationArea->messages();
        // The table is still renamed, so this tick fails as the login did, but without telling
        // anyone.
        messages.tmrReklamTimer();
        QVERIFY(messages.tmrReklam().isRunning());

        // The second kind of failure: the table is back and the message can be read and shown, but
        // the trigger aborts the insert that records it.
        fixture.execOnServer("ALTER TABLE tb_reklamdetay_eski RENAME TO tb_reklamdetay;"
                             "CREATE TRIGGER TR_KAYIT_YOK BEFORE INSERT ON tb_reklamdetay"
                             " BEGIN SELECT RAISE(ABORT, 'kayıt yazılamadı'); END;");
        auto shown = std::make_shared<std::vector<Shown>>();
        closeNextMessage(shown);
        messages.tmrReklamTimer();
        // The window did open, so it was the recording that failed and not the reading.
        QCOMPARE(shown->size(), size_t(1));
        QVERIFY(messages.tmrReklam().isRunning());
        QCOMPARE(fixture.dialogs.messages().size(), told);
    }

    // Each periodic message is shown once per terminal and user, recorded, and comes back from
    // the second timer once it is due again.
    void periodicMessagesAreRecordedOnceUntilDue()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        Messages& messages = client.notificationArea->messages();
        QVERIFY(messages.tmrReklam().isRunning());
        // The first timer runs every 6 minutes 45 seconds, the second every 6 minutes.
        QCOMPARE(messages.tmrReklam().interval(), 405000);
        QCOMPARE(messages.tmrReklam2().interval(), 360000);
        // Asked before the first tick, because a recorded message is no longer listed until it is
        // due again.
        const int periodic = serverRows(client, "EXEC ap_GetMessage '','120.01.001',1,'P'").rowCount();
        QVERIFY(periodic >= 2);

        auto shown = std::make_shared<std::vector<Shown>>();
        // Each tick shows one message and each closer serves one window, so it is armed anew in
        // every round.
        for (int i = 0; i < periodic; ++i) {
            closeNextMessage(shown);
            messages.tmrReklamTimer();
        }
        messages.tmrReklamTimer();  // nothing new
        QCOMPARE(int(shown->size()), periodic);
        QVERIFY(messages.tmrReklam().isRunning());
        db::ResultSet recorded = serverRows(client, "SELECT reklam_id, terminal_no, musteri_id FROM tb_reklamdetay");
        QCOMPARE(recorded.rowCount(), periodic);
        QCOMPARE(recorded.text("musteri_id"), "120.01.001");
        QCOMPARE(recorded.toInt("terminal_no"), 1);

        // Moves all records two days back, which makes every message due again, not just one.
        fixture.execOnServer("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = datetime('now', 'localtime', '-2 days')");
        closeNextMessage(shown);
        messages.tmrReklam2Timer();
        QCOMPARE(int(shown->size()), periodic + 1);
        // One tick renews one record. With 3 messages there are now 4 windows shown but still 3
        // rows, 1 of them fresh: a repeated message updates its row and adds none.
        QCOMPARE(serverRows(client, "SELECT * FROM tb_reklamdetay WHERE GOSTERIM_ZAMANI > datetime('now', 'localtime',"
                                    " '-1 minute')")
                     .rowCount(),
                 1);
        QCOMPARE(serverRows(client, "SELECT * FROM tb_reklamdetay").rowCount(), periodic);
    }

    void pictureMessagesTakeThePictureSizeWithinTheScreen_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QSize>("size");
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QTest::newRow("small picture") << png(QSize(300, 200)) << QSize(300, 200);
        // Three times the screen in both directions must come down to exactly the available area,
        // which leaves out task bars and the like.
        QTest::newRow("larger than the screen") << png(screen * 3) << screen;
        // Bytes that do not decode still open a window, which then has the fixed size 408 x 371.
        QTest::newRow("not a picture") << QByteArray("bozuk") << QSize(408, 371);
    }

    void pictureMessagesTakeThePictureSizeWithinTheScreen()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QSize, size);
        ClientFixture fixture;
        // Leaves the message inserted below as the only one the tick can show, and keeps the login
        // free of message windows.
        fixture.execOnServer("DELETE FROM TB_REKLAM");
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        db::Query insert(client.data.dbSirket());
        insert.add("INSERT INTO TB_REKLAM (TIP, YERI, RESIM) VALUES ('R', 'P', :resim)");
        // The picture is bound as a parameter, so its raw bytes never become part of the SQL text.
        insert.setValue("resim", db::ParamType::Text, picture);
        insert.execute();
        auto shown = std::make_shared<std::vector<Shown>>();
        closeNextMessage(shown);
        client.notificationArea->messages().tmrReklamTimer();
        QCOMPARE(shown->size(), size_t(1));
        QCOMPARE(shown->front().size, size);
    }

    void scrollingTextMovesOnAfterItsTime()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        ScrollingText& scrolling = client.notificationArea->scrollingText();
        QVERIFY(find<QFrame>(client.shell, "ledHaber")->isVisible());
        // The first text comes after 30 seconds; from then on each text brings its own time.
        QCOMPARE(scrolling.tmrYuruyenYazi().interval(), 30000);
        QVERIFY(scrolling.tmrYuruyenYazi().isRunning());
        const db::ResultSet texts = serverRows(client, "EXEC ap_GetYuruyenYazi '','120.01.001'");
        QVERIFY(texts.rowCount() >= 2);
        auto* marquee = find<widgets::Marquee>(client.shell, "MarqueeStatus");
        // Column 0 is the text and column 1 its time in seconds, so a value of 20 sets the
        // interval to 20000. Two ticks must show the first two rows in the server's order.
        for (int row = 0; row < 2; ++row) {
            scrolling.tmrYuruyenYaziTimer();
            QCOMPARE(marquee->text(), texts.at(row, 0).toString());
            QCOMPARE(marquee->toolTip(), texts.at(row, 0).toString());
            QCOMPARE(scrolling.tmrYuruyenYazi().interval(), texts.at(row, 1).toInt() * 1000);
            QVERIFY(scrolling.tmrYuruyenYazi().isRunning());
        }
        QVERIFY(marquee->isActive());
        QCOMPARE(marquee->scrollDelay(), client.context.ayar->YaziHizi);
        // One step moves the text to the left, so its position gets smaller by ScrollPixels.
        const int position = marquee->textPosition();
        marquee->step();
        QCOMPARE(marquee->textPosition(), position - widgets::Marquee::ScrollPixels);
    }

    // A failed read of the texts keeps the timer running; the next tick reads them again.
    void scrollingTextTriesAgainAfterAFailedRead()
    {
        ClientFixture fixture;
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::customer())));
        ScrollingText& scrolling = client.notificationArea->scrollingText();
        // Renaming the table makes the next read fail; it gets its name back before the second
        // tick.
        fixture.execOnServer("ALTER TABLE TB_YURUYENYAZI RENAME TO TB_YURUYENYAZI_ESKI");
        scrolling.tmrYuruyenYaziTimer();
        QVERIFY(scrolling.tmrYuruyenYazi().isRunning());
        fixture.execOnServer("ALTER TABLE TB_YURUYENYAZI_ESKI RENAME TO TB_YURUYENYAZI");
        const db::ResultSet texts = serverRows(client, "EXEC ap_GetYuruyenYazi '','120.01.001'");
        QVERIFY(texts.rowCount() >= 1);
        scrolling.tmrYuruyenYaziTimer();
        // The first row is expected, so the failed tick has not used up a text.
        QCOMPARE(find<widgets::Marquee>(client.shell, "MarqueeStatus")->text(), texts.at(0, 0).toString());
        QVERIFY(scrolling.tmrYuruyenYazi().isRunning());
    }

    void representativeReadsTheAnnouncements()
    {
        ClientFixture fixture(ClientFixture::representative());
        ClientWindows& client = fixture.start();
        QVERIFY(startSession(client, code(ClientFixture::representative())));
        const int count = serverRows(client, "EXEC ap_PlasiyerBildirim").rowCount();
        QVERIFY(count >= 2);
        client.shell.showPage("tabPlasiyerBildirim");
        widgets::DataGrid& grid = *client.notificationArea->announcements().grid();
        // Compares repeatedly for a few seconds, so the rows may also arrive after the page is
        // already showing.
        QTRY_COMPARE(grid.rowCount(), count);
        QCOMPARE(grid.column("grdPlasiyerBildirimViewBASLIK").caption, "Başlık");
        QCOMPARE(grid.column("grdPlasiyerBildirimViewACIKLAMA").caption, "Açıklama");
        QVERIFY(grid.footerText("grdPlasiyerBildirimViewBASLIK").contains(QString::number(count)));
        QCOMPARE(client.shell.pageControl("pgcPlasiyer")->tabText(client.shell.pageControl("pgcPlasiyer")->currentIndex()),
                 "Plasiyer Bildirim Ekranı");

        // "Excel'e Aktar" writes every field of every announcement.
        fixture.dialogs.queueFileName(fixture.homeFolder() + "/bildirim.xls");
        grid.findChild<QAction*>("mmPlsBildirimExcel")->trigger();
        const kv::test::XlsReadBack book(fixture.homeFolder() + "/bildirim.xls");
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        // One row more than there are announcements, since row 0 of the sheet holds the column
        // names. Row 1 of the sheet is therefore row 0 of the grid.
        QCOMPARE(book.rowCount(), count + 1);
        QCOMPARE(book.rowTexts(0), grid.resultSet().columns());
        QCOMPARE(book.value(1, 0).toString(), grid.resultSet().at(0, 0).toString());
    }
};

QTEST_MAIN(NotificationWindowsTest)
#include "tst_notificationwindows.moc"
