/*
 * Checks the card payment pages: the request written for each showing, the address opened, the
 * receipts with their printout, the office alerts and the representative's report. Tests log in,
 * show a page and compare rows in the database with the address of the web view. Addresses that
 * leave for the system browser are caught in handedOn, which init() resets before every test.
 * Alerts are driven by calling the timer's handler directly, so no test waits for the timer.
 */
#include "core/Clock.h"
#include "core/DelphiFormat.h"
#include "FinanceSession.h"
#include "finance/SanalPosArea.h"
#include "platform/WebView.h"
#include "widgets/DataGrid.h"
#include "widgets/PopupMessage.h"
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrlQuery>

using namespace kv;
using namespace kv::test::finance;
using kv::test::ClientFixture;

class PosTest : public QObject {
    Q_OBJECT

    QList<QUrl> handedOn;

    // Counts all payment requests. The tests compare with absolute numbers, so they rely on the
    // table being empty when a session starts.
    int requests(FinanceSession& session)
    {
        return session.query("SELECT count(*) FROM TB_ODEMEISTEK").at(0, 0).toInt();
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so addresses
    // from one case never count in the next. The handler is set for the whole program and keeps an
    // address in the list instead of starting a browser.
    void init()
    {
        handedOn.clear();
        platform::WebView::setSystemBrowser([this](const QUrl& url) { handedOn << url; return true; });
    }
    // Takes the handler away again, because it points to this test object and is not bound to any
    // session.
    void cleanup() { platform::WebView::setSystemBrowser({}); }

    // One direct request per showing and per "Sayfayı Yenile"; the page opens inside the
    // program, or in the system browser with PosExternal (its embedded view hidden).
    void posPageRecordsOneRequestPerShowing_data()
    {
        QTest::addColumn<bool>("external");
        QTest::newRow("inside") << false;
        QTest::newRow("PosExternal") << true;
    }

    // Follows the count through the ways to trigger a request: the toolbar button gives 1,
    // "Sayfayı Yenile" 2, and leaving the page and coming back 3. The settings go into the
    // constructor so that they are in place before login.
    void posPageRecordsOneRequestPerShowing()
    {
        QFETCH(bool, external);
        FinanceSession session(ClientFixture::customer(),
                               QString("UPDATE tb_ayarlar SET SANALPOS_ISACTIVE = 1, SANALPOS_WEB_ADRESYENI = 'https://pos.example.com/',"
                                       " SANALPOS_EXTERNAL = %1").arg(external ? 1 : 0));
        QVERIFY(session.login());
        QVERIFY(session.shell().isComponentVisible("btnSanalPos"));
        session.shell().toolButton("btnSanalPos")->click();
        QCOMPARE(session.shell().pageControl("pgcSanalPos")->currentWidget()->objectName(), QStringLiteral("tabPos"));
        QCOMPARE(requests(session), 1);
        session.find<QPushButton>("btnPosYenile")->click();
        QCOMPARE(requests(session), 2);
        // The highest ODEMENO is the newest request, and that number must appear in the address
        // the view holds.
        const db::ResultSet last = session.query("SELECT ODEMENO, SIPARIS_NOT, GONDERENID, TUTAR FROM TB_ODEMEISTEK ORDER BY ODEMENO DESC");
        QCOMPARE(last.at(0, 1).toString(), QStringLiteral("DIREK POS"));
        QCOMPARE(last.at(0, 2).toString(), DemoCustomer);
        const QUrl address("https://pos.example.com/Home/IndexNewLite?SiparisOnNo=" + last.at(0, 0).toString());
        platform::WebView* view = session.area().pos()->posView();
        QCOMPARE(view->address(), address);
        const bool inside = !external && platform::WebView::embeddedAvailable();
        // Where no embedded view is available the page goes to the system browser even without
        // PosExternal. Two addresses are expected then, one for each request so far.
        QCOMPARE(handedOn.size(), inside ? 0 : 2);
        // Follows the setting alone, not whether embedding is available. isHidden() reports an
        // explicit hide of the view itself, so the state of its parents has no influence.
        QCOMPARE(view->isHidden(), external);
        session.shell().showPage("tabSepet");
        session.shell().showPage("tabPos");
        QCOMPARE(requests(session), 3);
    }

    // With a customer code that is not in the data, showing the page must write no request, leave
    // the view without an address and hand nothing to the browser.
    void requestNumberZeroOpensNothing()
    {
        FinanceSession session;
        QVERIFY(session.login());
        session.client().context.user->CariKodu = "NOBODY";
        session.shell().showPage("tabPos");
        QCOMPARE(requests(session), 0);
        QVERIFY(!session.area().pos()->posView()->address().isValid());
        QVERIFY(handedOn.isEmpty());
    }

    // The second site is offered when its row exists; a representative sends his own code
    // as KullId and the selected customer as CariKod.
    void secondPosSiteForARepresentative()
    {
        FinanceSession session(ClientFixture::representative());
        QVERIFY(session.login());
        QVERIFY(session.shell().isComponentVisible("tabPos2"));
        session.shell().showPage("tabPos2");
        const QUrl address = session.area().pos()->pos2View()->address();
        QCOMPARE(address.host(), QStringLiteral("odeme.velmora.com.tr"));
        QCOMPARE(address.path(), QStringLiteral("/sanalpos3"));
        // Comparing the parameters one by one keeps the test independent of their order in the
        // address.
        const QUrlQuery query(address);
        QCOMPARE(query.queryItemValue("KullId"), QStringLiteral("PLS01"));
        QCOMPARE(query.queryItemValue("CariKod"), session.client().context.user->CariKodu);
        QCOMPARE(query.queryItemValue("Tutar"), QStringLiteral("0"));
        QCOMPARE(query.queryItemValue("SiparisNo"), QStringLiteral("0"));
    }

    // The announcement page shows the server's PNG picture; a field that is no PNG keeps the text.
    void announcementShowsTheServersPicture_data()
    {
        // The text goes into the UPDATE unquoted, so each row has to be a complete SQL literal: a
        // hex literal or NULL.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("shown");
        QTest::newRow("png") << "X'89504E470D0A1A0A0000000D49484452000000030000000208020000001216F14D0000001049444154789C63F8"
                                "CFC000410C70160041D205FB87F0B9480000000049454E44AE426082'" << true;
        QTest::newRow("not a picture") << "X'00112233'" << false;
        QTest::newRow("none") << "NULL" << false;
    }

    void announcementShowsTheServersPicture()
    {
        QFETCH(QString, picture);
        QFETCH(bool, shown);
        FinanceSession session(ClientFixture::customer(), "UPDATE tb_ayarlar SET POS_IMAGE = " + picture);
        QVERIFY(session.login());
        session.shell().showPage("tabPosDuyuru");
        auto* announcement = session.shell().findChild<QLabel*>("imgPOS");
        // Stops the test when the label is missing, before the pointer is used below.
        QVERIFY(announcement);
        // Covers both outcomes: a picture must be set for the PNG row and must be absent for the
        // other two. The size check below then proves that it is the server's 3 by 2 picture and
        // not some other image.
        QCOMPARE(!announcement->pixmap().isNull(), shown);
        if (shown)
            QCOMPARE(announcement->pixmap().size(), QSize(3, 2));
        else
            QVERIFY(announcement->text().startsWith("Sanal Pos ile"));
    }

    // Switches off every row of the table, as the UPDATE has no WHERE, and does so before login,
    // so the page must already be hidden once login is done.
    void secondPosSiteHiddenWithoutItsRow()
    {
        FinanceSession session(ClientFixture::customer(), "UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 0");
        QVERIFY(session.login());
        QVERIFY(!session.shell().isComponentVisible("tabPos2"));
    }

    // The receipts end on the newest; the receipt prints the masked card number.
    void receiptsAndTheirPrintout()
    {
        FinanceSession session;
        QVERIFY(session.login());
        session.shell().showPage("tabPosMakbuz");
        widgets::DataGrid* grid = session.area().pos()->receipts();
        QVERIFY(grid->rowCount() > 0);
        QCOMPARE(grid->currentRow(), grid->rowCount() - 1);
        // Sends the grid's signal directly in place of a real double click, on the row that is
        // already current. The values read below with currentValue therefore belong to the printed
        // receipt.
        emit grid->cellDoubleClicked(grid->currentRow(), "grdPosMakbuzViewBANKAADI");
        QCOMPARE(session.printouts->previews.size(), 1);
        // A reference into the captured list, as is the page taken from it below; it stays usable
        // because no further printout is made in this test.
        const reports::ReportDocument& receipt = session.printouts->previews.at(0);
        QCOMPARE(receipt.orientation, QPageLayout::Landscape);
        QCOMPARE(receipt.pageSize, QPageSize::A5);
        const QStringList texts = printedTexts(receipt);
        QVERIFY(texts.contains("Kredi Kartı Makbuzu"));
        const QString card = grid->currentValue("KARTNO").toString();
        // Makes sure the grid's value is masked before it is used as the expected text; otherwise
        // a full number printed on the receipt would pass as well.
        QVERIFY(card.contains("******"));
        QVERIFY(texts.contains(card));
        // The amount stands where the other values do; the distributor's logo is printed.
        const reports::ReportPage& page = receipt.pages.at(0);
        // Built with the program's own formatter from the grid's value, so the search is for
        // exactly the text on the receipt.
        const QString amount = DelphiFormat::formatFloat("#,##0.00", grid->currentValue("TUTAR").toDouble()) + " TL";
        const reports::PlacedItem* tutar = page.findText(amount);
        const reports::PlacedItem* cariKod = page.findText(grid->currentValue("CARI_KOD").toString());
        // findText returns pointers, so both are checked before their position and alignment are
        // compared.
        QVERIFY(tutar && cariKod);
        QCOMPARE(tutar->rect.left(), cariKod->rect.left());
        QCOMPARE(tutar->align, cariKod->align);
        // An image item alone is not enough; it must also carry a picture that is not null.
        QVERIFY(std::any_of(page.items.begin(), page.items.end(), [](const reports::PlacedItem& item) {
            return item.kind == reports::TemplateItem::Kind::Image && !item.image.isNull();
        }));
    }

    // TimerPos runs for office users with payment alerts; a payment alerts once.
    void officeIsAlertedToAPaymentOnce()
    {
        FinanceSession session(ClientFixture::office());
        QTimer& timer = session.area().pos()->timerPos();
        // Running already when the start-up reaches the overdue warning: it started with the
        // server settings.
        bool runningAtOverdueStep = false;
        // Has to be set before login, since login runs the start-up steps. The replacement notes
        // whether the timer is running, then returns what firstShowingStep() gives, so that the
        // start-up still gets its result.
        session.shell().setStep(TfrmListeMain::Step::OverdueWarning, [&] {
            runningAtOverdueStep = timer.isActive();
            return session.area().firstShowingStep();
        });
        QVERIFY(session.login());
        QVERIFY(runningAtOverdueStep);
        QVERIFY(timer.isActive());
        // In milliseconds: one check every 65 seconds.
        QCOMPARE(timer.interval(), 65000);
        int sounds = 0;
        // Counts the sounds instead of playing them.
        session.area().pos()->playAlertSound = [&] { ++sounds; };
        // Popups are windows of their own, so they are searched among the application's top-level
        // widgets, and the texts of their labels are collected.
        auto alerts = [] {
            QStringList texts;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* popup = qobject_cast<widgets::PopupMessage*>(widget))
                    for (QLabel* label : popup->findChildren<QLabel*>())
                        texts << label->text();
            return texts;
        };
        session.area().pos()->TimerPosTimer();
        QCOMPARE(sounds, 1);
        QVERIFY(alerts().join(" ").contains(" TL Ödeme"));
        // The second run meets the same payment again, and the sound count must stay at 1. The
        // timer must still be active afterwards, so that later payments are noticed.
        session.area().pos()->TimerPosTimer();
        QCOMPARE(sounds, 1);
        QVERIFY(timer.isActive());
    }

    // The timer exists for customers too, since it is read here, but login must leave it stopped.
    void customersGetNoPaymentAlerts()
    {
        FinanceSession session;
        QVERIFY(session.login());
        QVERIFY(!session.area().pos()->timerPos().isActive());
    }

    void representativesPosReport()
    {
        FinanceSession session(ClientFixture::representative());
        QVERIFY(session.login());
        session.shell().showPage("tabSanalPosRapor");
        // Moves the start two years back so that the range takes in the demo payments. The date
        // comes from the program's Clock, not directly from the system.
        session.find<QDateEdit>("dtPosBaslangic")->setDate(kv::Clock::today().addYears(-2));
        session.find<QPushButton>("btnPlsSanalPos")->click();
        widgets::DataGrid* grid = session.area().pos()->repReport();
        QVERIFY(grid->rowCount() > 0);
        QVERIFY(grid->footerText("grdPlsSanalPosViewTUTAR").startsWith("Toplam"));
    }

    // Every date box shows dd.MM.yyyy: the report's own and any other the program makes.
    void dateBoxesShowTwoDigitDays()
    {
        FinanceSession session(ClientFixture::representative());
        QVERIFY(session.login());
        session.shell().showPage("tabSanalPosRapor");
        auto* start = session.find<QDateEdit>("dtPosBaslangic");
        // Day and month below ten show whether the leading zeros are there: 4 January must read
        // "04.01.2027" and not "4.1.2027".
        start->setDate(QDate(2027, 1, 4));
        QCOMPARE(start->text(), QStringLiteral("04.01.2027"));
        // Created on the stack with the shell as parent. It is declared after the session, so it
        // is destroyed first and leaves the parent's child list before the shell could delete it;
        // the same holds for the box below.
        QDateEdit other(QDate(2027, 3, 9), &session.shell());
        other.show();
        QCOMPARE(other.text(), QStringLiteral("09.03.2027"));
        QDateTimeEdit moment(QDateTime(QDate(2027, 3, 9), QTime(8, 5)), &session.shell());
        moment.show();
        QCOMPARE(moment.text(), QStringLiteral("09.03.2027 08:05:00"));  // its seconds kept
    }
};

QTEST_MAIN(PosTest)
#include "tst_pos.moc"
