/*
 * Runs the list of waiting orders in a logged-in office client and checks what its timer tick, its
 * buttons and the windows it opens do to the grid, the alerts and tb_siparis. Tests call the tick
 * handler directly instead of waiting for the timer; that tick fills the list, so most tests begin
 * with it, focus an order by its number and then act. Another terminal is played by an SQL
 * statement between the loading of the list and the action. Callbacks for modal windows are
 * registered before the call that opens them.
 */
#include "OfficeSession.h"
#include "orders/SiparisOnayPage.h"
#include "widgets/AlertSound.h"
#include "widgets/PopupMessage.h"
#include "platform/WindowState.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace kv;
using namespace kv::test::orders;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

class SiparisOnayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> fixture;

    // The windows are fetched through the fixture on each call and not kept, because
    // listLoadsOnlyByItsTimerOrYenile replaces the fixture halfway and a stored reference would
    // then point to a destroyed client.
    ClientWindows& client() { return fixture->windows(); }
    kv::orders::SiparisOnayPage& page() { return *client().siparisOnayPage; }
    widgets::DataGrid& grid() { return page().grid(); }
    // Returns the numbers in row order, so comparing with a fixed list checks the sorting as well
    // as the content.
    QList<int> listed()
    {
        QList<int> orders;
        for (int row = 0; row < grid().rowCount(); ++row)
            orders << grid().resultSet().at(row, grid().resultSet().requireColumn("siparis_no")).toInt();
        return orders;
    }
    // Alerts are windows of their own, so they are looked up among the application's top-level
    // widgets. That list includes hidden ones: an alert counts until it is deleted.
    QList<widgets::PopupMessage*> alerts()
    {
        QList<widgets::PopupMessage*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* alert = qobject_cast<widgets::PopupMessage*>(widget))
                shown << alert;
        return shown;
    }
    // Deletes the alerts, since hiding them would still leave them to alerts(). topLevelWidgets()
    // hands out a copy of the list, so deleting inside the loop does not disturb it.
    void closeAlerts()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<widgets::PopupMessage*>(widget))
                delete widget;
    }
    // Brings about the state in which a tick gives sound and alert: another page is shown and the
    // program is not the active one. silentReloadKeepsTheFocusedOrder sets up the opposite.
    void lookAway()
    {
        client().shell.showPage("tabArama");
        client().shell.DeactivePrg();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<ClientFixture>(ClientFixture::office());
        fixture->execOnServer("UPDATE tb_ayarlar SET VADE_UYARI = 0");  // the login's overdue warning says nothing here
        fixture->start();
        QVERIFY(kv::test::startSession(client(), "OFIS"));
    }
    void cleanup()
    {
        // An alert left over from one test would be counted by alerts() in the next.
        closeAlerts();
        fixture.reset();
    }

    void timerRunsForOfficeUsersWithAlerts()
    {
        // 60000 milliseconds, one tick a minute, which is why the other tests call the handler
        // themselves.
        QVERIFY(page().tmrSiparisOnay().isActive());
        QCOMPARE(page().tmrSiparisOnay().interval(), 60000);
        QVERIFY(client().shell.alertSound());
        QVERIFY(client().shell.isComponentVisible("btnSatisDestek"));
    }

    // Locked orders are left out while "Kilitliler Gelmesin" is checked; failed ones are listed.
    void listShowsWaitingOrdersWithStates()
    {
        page().btnSiparisAcClick();  // nothing loaded yet: nothing opens
        page().tmrSiparisOnayTimer();
        // 1006 is the locked order and is missing here; 1007 failed in its transfer but still
        // belongs to the list.
        QCOMPARE(listed(), QList<int>({1005, 1007, 1008, 1009, 1010}));
        QVERIFY(focusRow(grid(), "siparis_no", 1007));
        QCOMPARE(grid().displayText(grid().currentRow(), "grdv_IslemDurumu"), QStringLiteral("Hata Aktarılamadı"));
        QVERIFY(focusRow(grid(), "siparis_no", 1005));
        QCOMPARE(grid().displayText(grid().currentRow(), "grdv_IslemDurumu"), QStringLiteral("Beklemede"));
        QCOMPARE(grid().footerText("grdv_BelgeNo"), QStringLiteral("5"));
        // With the box cleared and the list loaded again, 1006 joins and five rows become six. The
        // lock's reason is then offered as the hint of its lock cell.
        page().findChild<QCheckBox*>("chkKilit")->setChecked(false);
        page().findChild<QPushButton*>("btnYenile")->click();
        QCOMPARE(listed(), QList<int>({1005, 1006, 1007, 1008, 1009, 1010}));
        QVERIFY(focusRow(grid(), "siparis_no", 1006));
        QCOMPARE(grid().cellHint(grid().currentRow(), "grdv_Kilit"), QStringLiteral("Cari ile ödeme görüşmesi bekleniyor"));
    }

    // An office user without order alerts has no timer: showing the page loads nothing, only
    // "Yenile" does, and showing the page again keeps what "Yenile" loaded.
    void listLoadsOnlyByItsTimerOrYenile()
    {
        // init() has already logged in a user who gets alerts. The right to them has to be taken
        // away before the login, so client and session are built a second time.
        fixture.reset();
        fixture = std::make_unique<ClientFixture>(ClientFixture::office());
        fixture->execOnServer("UPDATE tb_ayarlar SET VADE_UYARI = 0");
        fixture->execOnServer("UPDATE tb_plasiyer SET SIPARIS_MESSAGE = 0 WHERE plasiyer_giris_kodu = 'OFIS'");
        fixture->start();
        QVERIFY(kv::test::startSession(client(), "OFIS"));
        QVERIFY(!page().tmrSiparisOnay().isActive());
        client().shell.showPage("tabSiparisOnay");
        QVERIFY(page().isVisible());
        QCOMPARE(grid().rowCount(), 0);
        page().findChild<QPushButton*>("btnYenile")->click();
        QCOMPARE(listed(), QList<int>({1005, 1007, 1008, 1009, 1010}));
        // Order 1004 becomes waiting behind the page's back and serves as a marker: as long as it
        // is missing the list has not been read again, and once it appears it has.
        exec(client(), "UPDATE tb_siparis SET onaylanmis = 'H' WHERE siparis_no = 1004");
        client().shell.showPage("tabArama");
        client().shell.showPage("tabSiparisOnay");
        QCOMPARE(listed(), QList<int>({1005, 1007, 1008, 1009, 1010}));
        page().findChild<QPushButton*>("btnYenile")->click();
        QCOMPARE(listed(), QList<int>({1004, 1005, 1007, 1008, 1009, 1010}));
    }

    void alertWhileNotLookingAtTheList()
    {
        lookAway();
        // The counter runs for the whole session, so the test compares with its value just before
        // the tick and not with zero.
        const int soundsBefore = client().shell.alertSound()->playRequests();
        page().tmrSiparisOnayTimer();
        QCOMPARE(client().shell.alertSound()->playRequests(), soundsBefore + 1);
        // The tick moves the focus to the last row, order 1010, and the alert names the customer
        // of that same order. The 5 in its title is the number of listed orders.
        QCOMPARE(grid().currentRow(), grid().rowCount() - 1);
        QCOMPARE(alerts().size(), 1);
        widgets::PopupMessage* alert = alerts().first();
        QCOMPARE(alert->findChild<QLabel*>("lblBaslik")->text(), QStringLiteral("Uyari (5)"));
        const QString last = fixture->valueOnServer("SELECT cari_kodu || ' ' || cari_isim FROM tb_siparis s"
                                             " JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu WHERE siparis_no = 1010").toString();
        QCOMPARE(alert->findChild<QLabel*>("lblMesaj")->text(), last);
        // Emits the signal that a click on the message would send. The way to the list has two
        // levels: first the page of the shell, then the tab inside it.
        emit alert->messageClicked();
        QCOMPARE(client().shell.currentPage(), QStringLiteral("tabSatisDestek"));
        QCOMPARE(client().shell.pageControl("pgcSatisDestek")->currentWidget(), client().shell.page("tabSiparisOnay"));
    }

    // Looking at the list with the program active: a silent reload that keeps the focused order.
    void silentReloadKeepsTheFocusedOrder()
    {
        client().shell.showPage("tabSiparisOnay");
        client().shell.ActivePrg();
        page().tmrSiparisOnayTimer();
        // The focus is set after a first tick, because the grid is empty until then.
        QVERIFY(focusRow(grid(), "siparis_no", 1007));
        const int soundsBefore = client().shell.alertSound()->playRequests();
        // 1004 sorts before the others and pushes 1007 from the second row to the third. A reload
        // that kept only the row index would end on 1005, so the focus has to follow the order
        // number.
        exec(client(), "UPDATE tb_siparis SET onaylanmis = 'H' WHERE siparis_no = 1004");
        page().tmrSiparisOnayTimer();
        QCOMPARE(grid().currentValue("siparis_no").toInt(), 1007);
        QCOMPARE(client().shell.alertSound()->playRequests(), soundsBefore);
        QVERIFY(alerts().isEmpty());
    }

    void boxesTurnSoundAndAlertOff()
    {
        // Without the boxes this state would bring both sound and alert, as
        // alertWhileNotLookingAtTheList shows, so their absence is due to the boxes.
        lookAway();
        page().findChild<QCheckBox*>("chkSes")->setChecked(false);
        page().findChild<QCheckBox*>("chkMesaj")->setChecked(false);
        const int soundsBefore = client().shell.alertSound()->playRequests();
        page().tmrSiparisOnayTimer();
        QCOMPARE(client().shell.alertSound()->playRequests(), soundsBefore);
        QVERIFY(alerts().isEmpty());
    }

    // A tick against a lost server is swallowed, the timer goes on and the next tick works.
    void failedTickIsSwallowed()
    {
        lookAway();
        // Closing the connection makes the tick's query fail. The error must not leave the
        // handler, and the timer has to stay active, or the list would no longer refresh once the
        // server is back.
        client().data.dbSirket().close();
        page().tmrSiparisOnayTimer();
        QVERIFY(page().tmrSiparisOnay().isActive());
        QVERIFY(alerts().isEmpty());
        client().data.dbSirket().open();
        page().tmrSiparisOnayTimer();
        // One alert after the reconnection shows that the failed tick did not use up or block the
        // next one.
        QCOMPARE(alerts().size(), 1);
    }

    void lockedOrderDoesNotOpen()
    {
        // A locked order is listed only with this box cleared, and it has to be focused before the
        // attempt to open it.
        page().findChild<QCheckBox*>("chkKilit")->setChecked(false);
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1006));
        bool opened = false;
        // Watches for a window that should not come. If it came after all, it would be closed at
        // once, so the click could still return and the flag would fail the test.
        whenModalOpens([&](QWidget* modal) { opened = true; static_cast<QDialog*>(modal)->reject(); }, "FrmSiparisDetay", 800);
        page().findChild<QPushButton*>("btnSiparisAc")->click();
        // Waits longer than the 800 given to the watcher, so the flag is judged only after the
        // watch has ended.
        QTest::qWait(900);
        QVERIFY(!opened);
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."));
    }

    void openingAnOrderShowsItsDetail()
    {
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1008));
        QString shownNumber;
        // The number is read before reject(), and reject() is needed because the click handler
        // returns only after the window has closed.
        whenModalOpens([&](QWidget* detail) {
            shownNumber = detail->findChild<QLineEdit*>("edtSiparisNo")->text();
            static_cast<QDialog*>(detail)->reject();
        }, "FrmSiparisDetay");
        page().btnSiparisAcClick();
        QCOMPARE(shownNumber, QStringLiteral("1008"));
    }

    // Lock with a password and a reason, refuse the wrong letter case, unlock with the right one.
    void lockAndUnlock()
    {
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1005));
        QString caption;
        // Three steps in one opening of the window: an empty password, which leaves it open; a
        // reason that is too long; and then valid entries, which close it.
        whenModalOpens([&](QWidget* lock) {
            caption = lock->windowTitle();
            lock->findChild<QPushButton*>("btnEvet")->click();  // empty password: stays open
            QVERIFY(lock->isVisible());
            // 200 characters go in and 150 remain, so the limit also holds for text that is set as
            // a whole and not typed.
            lock->findChild<QPlainTextEdit*>("mmSebep")->setPlainText(QString(200, QChar('x')));
            QCOMPARE(lock->findChild<QPlainTextEdit*>("mmSebep")->toPlainText().size(), 150);
            lock->findChild<QPlainTextEdit*>("mmSebep")->setPlainText("Vade farkı bekleniyor");
            lock->findChild<QLineEdit*>("edtSifre")->setText("Gizli7");
            lock->findChild<QPushButton*>("btnEvet")->click();
        }, "frmSiparisKilit");
        page().btnKilitleClick();
        QCOMPARE(caption, QStringLiteral("Sipariş Kilitle"));
        // A single message in all: the press with the empty password did not add one of its own.
        QCOMPARE(fixture->dialogs.messageTexts().count(), 1);
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Sipariş İşleme Kilitlenmiştir.."));
        // The bars keep the three columns apart, and a NULL in any of them would make the whole
        // result NULL.
        QCOMPARE(fixture->valueOnServer("SELECT kilitli || '|' || kilit_aciklama || '|' || kilit_kullanici FROM tb_siparis"
                                 " WHERE siparis_no = 1005").toString(),
                 QStringLiteral("E|Vade farkı bekleniyor|OFIS"));
        // The typed password has 6 characters and the stored value 32, so it is not kept in the
        // form in which it was typed.
        QCOMPARE(fixture->valueOnServer("SELECT length(kilit_sifre) FROM tb_siparis WHERE siparis_no = 1005").toInt(), 32);

        // Having just been locked, 1005 would drop out at the next tick. The box is cleared first
        // so that it can be focused again for unlocking.
        page().findChild<QCheckBox*>("chkKilit")->setChecked(false);
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1005));
        whenModalOpens([&](QWidget* lock) {
            caption = lock->windowTitle();
            // Differs from the right password only in its first letter's case. It must be refused
            // with the window still open, so that the second try can happen in the same window.
            lock->findChild<QLineEdit*>("edtSifre")->setText("gizli7");
            lock->findChild<QPushButton*>("btnEvet")->click();
            QVERIFY(lock->isVisible());
            QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Girdiğiniz şifre hatalı"));
            lock->findChild<QLineEdit*>("edtSifre")->setText("Gizli7");
            lock->findChild<QPushButton*>("btnEvet")->click();
        }, "frmSiparisKilit");
        page().btnKilitleClick();
        QCOMPARE(caption, QStringLiteral("Sipariş Kilit Aç"));
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Sipariş Kilidi Açılmıştır.."));
        // Unlocking empties the password but keeps the reason. Nothing stands between the first
        // two bars because the password is an empty string; with NULL the whole result would be
        // NULL.
        QCOMPARE(fixture->valueOnServer("SELECT kilitli || '|' || kilit_sifre || '|' || kilit_aciklama FROM tb_siparis"
                                 " WHERE siparis_no = 1005").toString(),
                 QStringLiteral("H||Vade farkı bekleniyor"));
    }

    // "İptal" of the lock window leaves the list as it was, without an alert; "Tamam" reloads
    // it with the alert logic.
    void onlyTamamOfTheLockWindowReloads()
    {
        lookAway();
        page().tmrSiparisOnayTimer();
        // The first tick raises an alert of its own; it is removed so that the counts below start
        // from none.
        closeAlerts();
        const int soundsBefore = client().shell.alertSound()->playRequests();
        // The same kind of marker as in listLoadsOnlyByItsTimerOrYenile: 1004 shows up only when
        // the list is read again.
        exec(client(), "UPDATE tb_siparis SET onaylanmis = 'H' WHERE siparis_no = 1004");
        QVERIFY(focusRow(grid(), "siparis_no", 1005));
        whenModalOpens([](QWidget* lock) {
            // A password is typed here as well, so it is the choice of button, and not a missing
            // entry, that keeps the order unlocked.
            lock->findChild<QLineEdit*>("edtSifre")->setText("Gizli7");
            lock->findChild<QPushButton*>("btnHayir")->click();
        }, "frmSiparisKilit");
        page().btnKilitleClick();
        QCOMPARE(listed(), QList<int>({1005, 1007, 1008, 1009, 1010}));
        QCOMPARE(client().shell.alertSound()->playRequests(), soundsBefore);
        QVERIFY(alerts().isEmpty());
        QCOMPARE(value(client(), "SELECT kilitli FROM tb_siparis WHERE siparis_no = 1005").toString(), QStringLiteral("H"));

        QVERIFY(focusRow(grid(), "siparis_no", 1005));
        whenModalOpens([](QWidget* lock) {
            lock->findChild<QLineEdit*>("edtSifre")->setText("Gizli7");
            lock->findChild<QPushButton*>("btnEvet")->click();
        }, "frmSiparisKilit");
        page().btnKilitleClick();
        // 1004 has come in and 1005 has gone out, so the number of rows is still five. Only the
        // numbers themselves show that the list was reloaded.
        QCOMPARE(listed(), QList<int>({1004, 1007, 1008, 1009, 1010}));  // the locked one is left out now
        QCOMPARE(client().shell.alertSound()->playRequests(), soundsBefore + 1);
        QCOMPARE(alerts().size(), 1);
    }

    // The representative list of the ERP panel and its label show only once an order with
    // lines has loaded; an order without lines skips them with the other start-up steps.
    void representativeListOnlyForAnOrderWithLines_data()
    {
        QTest::addColumn<bool>("withLines");
        QTest::newRow("with lines") << true;
        QTest::newRow("without lines") << false;
    }
    void representativeListOnlyForAnOrderWithLines()
    {
        QFETCH(bool, withLines);
        // Both rows of the test need this right. Without it a hidden list would say nothing about
        // the order's lines.
        QVERIFY(client().context.properties->IsPlasiyerChange);
        if (!withLines)
            exec(client(), "DELETE FROM tb_siparisdetay WHERE siparis_no = 1010");
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1010));
        // Both flags start as the opposite of what is expected, so either row of the test fails if
        // the detail window never opens.
        bool listShown = !withLines;
        bool labelShown = !withLines;
        whenModalOpens([&](QWidget* detail) {
            listShown = detail->findChild<QComboBox*>("cmbPlasiyerKodu")->isVisible();
            labelShown = detail->findChild<QLabel*>("lblPlasiyerKodu")->isVisible();
            static_cast<QDialog*>(detail)->reject();
        }, "FrmSiparisDetay");
        page().btnSiparisAcClick();
        QCOMPARE(listShown, withLines);
        QCOMPARE(labelShown, withLines);
    }

    // Another terminal locked the order after this list was read: refused, nothing overwritten.
    void lockRefusedWhenChangedMeanwhile()
    {
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1005));
        // The list still shows 1005 as unlocked, so the lock window opens as usual. The refusal
        // therefore has to come from comparing with the stored row when the lock is written.
        exec(client(), "UPDATE tb_siparis SET kilitli = 'E', kilit_sifre = 'BASKA', kilit_aciklama = 'Diğer ofis'"
                       " WHERE siparis_no = 1005");
        whenModalOpens([](QWidget* lock) {
            lock->findChild<QLineEdit*>("edtSifre")->setText("Gizli7");
            lock->findChild<QPushButton*>("btnEvet")->click();
        }, "frmSiparisKilit");
        page().btnKilitleClick();
        QCOMPARE(fixture->dialogs.lastMessage(),
                 QStringLiteral("Siparişin kilidi başka bir kullanıcı tarafından değiştirilmiş. Liste yenilendi, tekrar deneyiniz."));
        // The other user's password is still there; overwriting it would shut that user out of
        // their own lock.
        QCOMPARE(value(client(), "SELECT kilit_sifre FROM tb_siparis WHERE siparis_no = 1005").toString(), QStringLiteral("BASKA"));
    }

    void failedTransferShownAndRetried()
    {
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1005));
        bool opened = false;
        // The same watch as in lockedOrderDoesNotOpen: the flag may be judged only after the wait
        // that outlasts it.
        whenModalOpens([&](QWidget* modal) { opened = true; static_cast<QDialog*>(modal)->reject(); }, "frmHataAciklama", 800);
        page().hataGosterClick();  // a waiting order has no error to show
        QTest::qWait(900);
        QVERIFY(!opened);

        QVERIFY(focusRow(grid(), "siparis_no", 1007));
        QString shown;
        whenModalOpens([&](QWidget* explanation) {
            shown = explanation->findChild<QPlainTextEdit*>("memoHata")->toPlainText();
            // Confirming the explanation asks for another try, which puts the order back to H, the
            // waiting state. The tick further down then shows it as such in the list.
            explanation->findChild<QPushButton*>("btnEvet")->click();
        }, "frmHataAciklama");
        page().hataGosterClick();
        QVERIFY(shown.startsWith(QStringLiteral("Netsis Uyari Mesajı:")));
        QCOMPARE(value(client(), "SELECT onaylanmis FROM tb_siparis WHERE siparis_no = 1007").toString(), QStringLiteral("H"));
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1007));
        QCOMPARE(grid().displayText(grid().currentRow(), "grdv_IslemDurumu"), QStringLiteral("Beklemede"));
    }

    // "Tekrar Dene" on an order transferred meanwhile leaves it transferred.
    void retryRefusedAfterTransfer()
    {
        page().tmrSiparisOnayTimer();
        QVERIFY(focusRow(grid(), "siparis_no", 1007));
        // The list still takes 1007 for a failed order, so the explanation window opens, but the
        // stored state has moved on. Setting it back to H would make an order that is already
        // transferred wait once more.
        exec(client(), "UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = 1007");
        whenModalOpens([](QWidget* explanation) { explanation->findChild<QPushButton*>("btnEvet")->click(); },
                       "frmHataAciklama");
        page().hataGosterClick();
        QCOMPARE(fixture->dialogs.lastMessage(), QStringLiteral("Sipariş artık aktarım hatası durumunda değil. Tekrar denenemez."));
        QCOMPARE(value(client(), "SELECT onaylanmis FROM tb_siparis WHERE siparis_no = 1007").toString(), QStringLiteral("E"));
    }

    // The three boxes are kept between runs; closing the program stops the timer.
    void boxesKeptAndTimerStoppedAtClosing()
    {
        page().findChild<QCheckBox*>("chkSes")->setChecked(false);
        client().shell.ProgramClose();
        QVERIFY(!page().tmrSiparisOnay().isActive());
        // The second argument is the opposite of the expected result in both calls, so a box whose
        // state was not saved and fell back to that argument would fail the check.
        QVERIFY(!client().context.windowState->checked("chkSes", true));
        QVERIFY(client().context.windowState->checked("chkKilit", false));
    }

    // The list finds an order number as it is typed into the focused column.
    void incrementalSearchInTheList()
    {
        page().tmrSiparisOnayTimer();
        // Starts on 1005, which already fits the typed 1, 10 and 100, so it is the final 8 that
        // has to move the focus to 1008. The column matters because the search looks in the
        // focused one.
        grid().setCurrentRow(0);
        grid().setCurrentColumn("grdv_BelgeNo");
        grid().view()->setFocus();
        QTest::keyClicks(grid().view(), "1008");
        QCOMPARE(grid().currentValue("siparis_no").toInt(), 1008);
        QCOMPARE(grid().incrementalSearchText(), QStringLiteral("1008"));
    }
};

QTEST_MAIN(SiparisOnayTest)
#include "tst_siparisonay.moc"
