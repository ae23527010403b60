/*
 * Checks the due date calculator and the recording of customer visits with their collections. The
 * averaging is tested first on the plain calculator class, then through its window, where rows are
 * added when the amount box is left. The visit tests open the collection window on a
 * representative's session and compare its grid and labels with rows read back from the tables.
 * They empty or fill those tables before the window is created. Answers to questions are queued,
 * and modal handlers armed, before the call that needs them.
 */
#include "core/Clock.h"
#include "FinanceSession.h"
#include "finance/TFrmVade.h"
#include "finance/TfrmTahsilat.h"
#include "finance/VadeHesabi.h"
#include "widgets/DataGrid.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace kv;
using namespace kv::test::finance;
using kv::finance::TfrmTahsilat;
using kv::finance::VadeHesabi;
using kv::test::ClientFixture;

namespace {
// A fixed base keeps the worked dates independent of the day the tests run.
const QDate kBase(2025, 3, 1);
}

class VisitsTest : public QObject {
    Q_OBJECT

    int collectionsOf(FinanceSession& session, const QString& customer)
    {
        // Counts in the table itself, across all days, so it also finds rows that a window does
        // not list.
        return session.query("SELECT count(*) FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = '" + customer + "'").at(0, 0).toInt();
    }

private slots:
    void calculatorAveragesTheDueDates_data()
    {
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<int>("average");
        // Each date is weighted by its amount: (10 x 1000 + 30 x 3000) / 4000 = 25 days.
        QTest::newRow("1000 in 10 days, 3000 in 30") << QList<int>{10, 30} << QList<double>{1000, 3000} << 25;
        // (1 x 100 + 2 x 100) / 200 = 1.5. Together with the next row this fixes the rounding: a
        // half goes to the even neighbour, so both 1.5 and 2.5 give 2.
        QTest::newRow("1.5 days rounds to 2") << QList<int>{1, 2} << QList<double>{100, 100} << 2;
        QTest::newRow("2.5 days rounds to 2") << QList<int>{2, 3} << QList<double>{100, 100} << 2;
        // (-10 x 300 + 0 x 100) / 400 = -7.5, and the even neighbour is -8.
        QTest::newRow("before the base counts negative") << QList<int>{-10, 0} << QList<double>{300, 100} << -8;
        // Only the 10 due in 20 days counts. Were the -50 included, the result would be (-450 +
        // 200) / -40, about 6 days.
        QTest::newRow("0 and negative amounts add nothing") << QList<int>{5, 9, 20} << QList<double>{0, -50, 10} << 20;
    }

    void calculatorAveragesTheDueDates()
    {
        QFETCH(QList<int>, days);
        QFETCH(QList<double>, amounts);
        QFETCH(int, average);
        VadeHesabi calculator(kBase);
        for (int i = 0; i < days.size(); ++i)
            calculator.add(kBase.addDays(days[i]), amounts[i]);
        QCOMPARE(calculator.averageDays(), average);
        // The average date is the base plus the rounded days, so it is a whole calendar day.
        QCOMPARE(calculator.averageDue(), kBase.addDays(average));
    }

    // Deleting a row or moving the base recomputes every row from the first.
    void calculatorRecomputesAfterChanges()
    {
        VadeHesabi calculator(kBase);
        calculator.add(QDate(2025, 3, 11), 1000);
        calculator.add(QDate(2025, 3, 31), 3000);
        QCOMPARE(calculator.total(), 4000.0);
        // 1 March plus 25 days is 26 March.
        QCOMPARE(calculator.averageDue(), QDate(2025, 3, 26));
        // Counted from 11 March the rows stand at 0 and 20 days, so the average is 20 x 3000 /
        // 4000 = 15.
        calculator.setBase(QDate(2025, 3, 11));
        QCOMPARE(calculator.rows()[0].days, 0);
        QCOMPARE(calculator.averageDays(), 15);
        calculator.remove(0);
        QCOMPARE(calculator.rows().size(), size_t(1));
        // A row's total is the running sum up to that row. With the first row gone, the remaining
        // one must start again at its own 3000 instead of keeping 4000.
        QCOMPARE(calculator.rows()[0].total, 3000.0);
        QCOMPARE(calculator.averageDue(), QDate(2025, 3, 31));
        calculator.clear();
        calculator.add(QDate(2025, 4, 1), 10);
        // Two rows were added before the clear, so the next key is 3 although the list was empty.
        QCOMPARE(calculator.rows()[0].key, 3);  // the running number is not reset
    }

    // The window: typing the worked example gives 25 days and 26 March.
    void calculatorWindowGivesTheWorkedExample()
    {
        FinanceSession session;
        // Declared after the session whose context it uses, so it is destroyed before that
        // session.
        kv::finance::TFrmVade window(session.client().context);
        window.show();
        auto* baz = window.findChild<QDateEdit*>("dtBAZ");
        auto* vade = window.findChild<QDateEdit*>("dtVade");
        auto* tutar = window.findChild<QDoubleSpinBox*>("numTutar");
        baz->setDate(kBase);
        // Calls the handler for leaving the base date directly, without moving the focus. Leaving
        // the box fixes the base and disables it.
        window.dtBAZExit();
        QVERIFY(!baz->isEnabled());
        for (const auto& [due, amount] : {std::pair{QDate(2025, 3, 11), 1000.0}, std::pair{QDate(2025, 3, 31), 3000.0}}) {
            vade->setDate(due);
            tutar->setValue(amount);
            // Leaving the amount box adds the row and then resets both inputs, the amount to 0 and
            // the due date to today. That is why the due date is set again in each round.
            window.numTutarExit();
            QCOMPARE(tutar->value(), 0.0);
            QCOMPARE(vade->date(), kv::Clock::today());
        }
        QCOMPARE(window.findChild<QLineEdit*>("numOrtGun")->text(), QStringLiteral("25"));
        QCOMPARE(window.findChild<QLineEdit*>("dtOrtVade")->text(), QStringLiteral("26.03.2025"));
        QCOMPARE(window.findChild<QLineEdit*>("numToplam")->text(), QStringLiteral("4.000,00"));
        // This button empties the list and makes the base date editable again.
        window.findChild<QPushButton*>("cxButton1")->click();
        QCOMPARE(window.findChild<widgets::DataGrid*>("grdVadeView")->rowCount(), 0);
        QVERIFY(baz->isEnabled());
    }

    // A base date picked from dtBAZ's calendar is the one the rows count from once the box is
    // left (opening the calendar is not leaving it); a window that only loses activation
    // adds no amount: it is added when "Tutar" is really left.
    void calculatorTakesThePickedBaseAndIgnoresDeactivation()
    {
        FinanceSession session;
        kv::finance::TFrmVade window(session.client().context);
        window.show();
        // Focus changes reach the window only while it is active, and the rest of the test depends
        // on them.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* baz = window.findChild<QDateEdit*>("dtBAZ");
        auto* vade = window.findChild<QDateEdit*>("dtVade");
        auto* tutar = window.findChild<QDoubleSpinBox*>("numTutar");
        auto* grid = window.findChild<widgets::DataGrid*>("grdVadeView");
        const QDate today = kv::Clock::today();
        vade->setDate(today.addDays(30));
        tutar->setValue(1000);
        window.numTutarExit();
        // A single row due 30 days after the base, which is still today, averages to 30.
        QCOMPARE(window.findChild<QLineEdit*>("numOrtGun")->text(), QStringLiteral("30"));

        // Reopens the base date for editing and puts the focus in it.
        window.findChild<QPushButton*>("btnAdatDegistir")->click();
        QVERIFY(baz->hasFocus());
        // Six pixels from the right edge is the drop-down arrow of the date box.
        QTest::mouseClick(baz, Qt::LeftButton, {}, QPoint(baz->width() - 6, baz->height() / 2));  // the calendar opens
        auto* calendar = baz->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        // The open calendar has taken the focus, yet the row count is unchanged and the box still
        // enabled, so this did not count as leaving.
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(baz->isEnabled());
        // Emitting the calendar's own signal stands for picking a day, without having to find the
        // pixel of its cell.
        emit calendar->clicked(today.addDays(10));
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(baz->date(), today.addDays(10));
        // Ten pixels from the left lands in the text and not on the arrow, so the click only moves
        // the focus.
        QTest::mouseClick(vade, Qt::LeftButton, {}, QPoint(10, vade->height() / 2));  // leaves the base date
        QVERIFY(!baz->isEnabled());
        // The row is due at today + 30 and the base is now today + 10, which leaves 20 days, both
        // in the average and in the row itself.
        QCOMPARE(window.findChild<QLineEdit*>("numOrtGun")->text(), QStringLiteral("20"));
        QCOMPARE(grid->displayText(0, "grdVadeViewVD_GUN"), QStringLiteral("20"));

        tutar->setFocus();
        // The amount is typed but not yet added. Activating the other window takes the focus away
        // from this box, and the row count must still be 1.
        tutar->setValue(500);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(grid->rowCount(), 1);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(tutar->hasFocus());
        // Tab moves the focus within the window, a real leave, so now the 500 is added: 1000 + 500
        // = 1500.
        QTest::keyClick(tutar, Qt::Key_Tab);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(window.findChild<QLineEdit*>("numToplam")->text(), QStringLiteral("1.500,00"));
    }

    // The window opens on the clock's day and counts calendar days from it, across February
    // and New Year.
    void calculatorWindowCountsFromToday_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<int>("days");
        // 2028 has a 29 February, so 1 March is two days after the 28th; in 2027, the next row, it
        // is one.
        QTest::newRow("28 February of a leap year") << QDateTime(QDate(2028, 2, 28), QTime(10, 0)) << QDate(2028, 3, 1) << 2;
        QTest::newRow("28 February") << QDateTime(QDate(2027, 2, 28), QTime(10, 0)) << QDate(2027, 3, 1) << 1;
        QTest::newRow("29 February") << QDateTime(QDate(2028, 2, 29), QTime(10, 0)) << QDate(2028, 3, 29) << 29;
        // The late hour must not matter: from 31 December to 10 January is 10 days, counted by
        // date. The next row does the same just after midnight and backwards, giving -10.
        QTest::newRow("31 December late") << QDateTime(QDate(2027, 12, 31), QTime(23, 30)) << QDate(2028, 1, 10) << 10;
        QTest::newRow("1 January just after midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 5)) << QDate(2026, 12, 22) << -10;
    }
    void calculatorWindowCountsFromToday()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, due);
        QFETCH(int, days);
        FinanceSession session;
        // The clock is moved before the window is created, since the window takes its opening
        // dates from it. Being declared first, it also outlives the window.
        const kv::ClockMoved clock(now);
        kv::finance::TFrmVade window(session.client().context);
        window.show();
        auto* vade = window.findChild<QDateEdit*>("dtVade");
        QCOMPARE(window.findChild<QDateEdit*>("dtBAZ")->date(), now.date());
        QCOMPARE(vade->date(), now.date());
        vade->setDate(due);
        window.findChild<QDoubleSpinBox*>("numTutar")->setValue(500);
        window.numTutarExit();
        QCOMPARE(window.findChild<QLineEdit*>("numOrtGun")->text(), QString::number(days));
        // With one row the average due date is that row's own date.
        QCOMPARE(window.findChild<QLineEdit*>("dtOrtVade")->text(), due.toString("dd.MM.yyyy"));
        QCOMPARE(vade->date(), now.date());
    }

    void averageDueOfTheCollections()
    {
        const QDate today(2025, 3, 1);
        QCOMPARE(TfrmTahsilat::averageDue({{QDate(2025, 3, 11), 1000}, {QDate(2025, 3, 31), 3000}}, today), QDate(2025, 3, 26));
        // 100 - 100 leaves a sum of 0 to divide by, so there is no average and an invalid date
        // comes back. Callers have to check isValid().
        QVERIFY(!TfrmTahsilat::averageDue({{QDate(2025, 3, 11), 100}, {QDate(2025, 3, 31), -100}}, today).isValid());
    }

    // A zero amount is refused silently, a negative one is recorded; the status bar sums
    // them; "Kayıt Sil" asks first.
    void visitWindowRecordsCollections()
    {
        FinanceSession session(ClientFixture::representative());
        QVERIFY(session.login());
        const QString customer = session.client().context.user->CariKodu;
        // Both tables are emptied before the window opens, so the counts below start at 0 and the
        // closing visit is a new one.
        session.exec("DELETE FROM TB_TAHSILATLISTESI");
        session.exec("DELETE FROM TB_ZIYARET");
        TfrmTahsilat window(session.client().context, customer, "Müşteri", kv::Clock::today());
        window.show();
        auto* miktar = window.findChild<QDoubleSpinBox*>("numTahsilatMiktar");
        auto* sekil = window.findChild<QComboBox*>("cmbYapilanTahsilatSekli");
        auto* vade = window.findChild<QDateEdit*>("dtTahsilatVade");
        // Nakit is the initial kind and has no due date to enter; choosing Çek enables the box.
        QCOMPARE(sekil->currentText(), QStringLiteral("Nakit"));
        QVERIFY(!vade->isEnabled());
        // The amount is still 0, so nothing is written.
        window.btnKaydetClick();
        QCOMPARE(collectionsOf(session, customer), 0);
        sekil->setCurrentText("Çek");
        QVERIFY(vade->isEnabled());
        vade->setDate(kv::Clock::today().addDays(30));
        miktar->setValue(3000);
        window.btnKaydetClick();
        miktar->setValue(-1000);
        window.btnKaydetClick();
        QCOMPARE(collectionsOf(session, customer), 2);
        QCOMPARE(window.collections()->rowCount(), 2);
        QCOMPARE(window.findChild<QLabel*>("lblBelgeAdedi")->text(), QStringLiteral("Belge Adedi : 2"));
        // 3000 - 1000 = 2000: the negative entry lowers the sum but still counts as a document.
        QCOMPARE(window.findChild<QLabel*>("lblToplam")->text(), QStringLiteral("Toplam : 2.000,00"));
        const QString kaydeden = session.query("SELECT TOP 1 TL_KAYDEDEN FROM TB_TAHSILATLISTESI").at(0, 0).toString();
        QCOMPARE(kaydeden, QStringLiteral("PLS01"));
        // Deletion works on the current row, so one is selected first. The confirmation is queued
        // before the call because the question is asked inside it.
        window.collections()->setCurrentRow(0);
        session.dialogs().queueAnswer(true);
        window.mmKayitSilClick();
        QCOMPARE(session.dialogs().questions().last(), QStringLiteral("Kayıt silinecek eminmisiniz.."));
        QCOMPARE(collectionsOf(session, customer), 1);
        // With collections the new visit is saved on closing, without a question.
        const int questions = session.dialogs().questions().size();
        window.accept();
        QCOMPARE(session.dialogs().questions().size(), questions);
        QCOMPARE(session.query("SELECT count(*) FROM TB_ZIYARET WHERE cari_kod = '" + customer + "'").at(0, 0).toInt(), 1);
    }

    // A window for a past day records new collections with today's date (not listed there);
    // its new visit never overwrites today's visit.
    void pastDayWindowKeepsTodaysVisit()
    {
        FinanceSession session(ClientFixture::representative());
        QVERIFY(session.login());
        const QString customer = session.client().context.user->CariKodu;
        const QString today = kv::Clock::today().toString("yyyy-MM-dd");
        session.exec("DELETE FROM TB_TAHSILATLISTESI");
        session.exec("DELETE FROM TB_ZIYARET");
        // The visit exists before the window opens and is dated today, while the window is opened
        // for three days earlier.
        session.exec("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) VALUES ('" + customer + "', '"
                     + today + " 00:00:00', '" + today + " 09:00:00', '" + today + " 09:30:00', 'Sabah ziyareti')");
        TfrmTahsilat window(session.client().context, customer, "Müşteri", kv::Clock::today().addDays(-3));
        window.show();
        // The window starts from the notes of today's visit although it was opened for another
        // day.
        QCOMPARE(window.findChild<QLineEdit*>("edtNotlar")->text(), QStringLiteral("Sabah ziyareti"));
        window.findChild<QDoubleSpinBox*>("numTahsilatMiktar")->setValue(500);
        window.btnKaydetClick();
        // The collection is stored under today, so the list of the past day stays empty and only
        // the table shows it.
        QCOMPARE(window.collections()->rowCount(), 0);
        QCOMPARE(session.query("SELECT count(*) FROM TB_TAHSILATLISTESI WHERE TL_TARIH = '" + today + " 00:00:00'").at(0, 0).toInt(), 1);
        window.accept();
        const db::ResultSet visits = session.query("SELECT notlar FROM TB_ZIYARET");
        // Closing neither added a second visit nor changed the notes of the existing one.
        QCOMPARE(visits.rowCount(), 1);
        QCOMPARE(visits.at(0, 0).toString(), QStringLiteral("Sabah ziyareti"));
    }

    // Two terminals start the same customer's visit of the day; the second to save is told,
    // stays open with both notes, and its next close saves them: nothing is dropped.
    void secondTerminalsVisitOfTheDayIsKept()
    {
        FinanceSession first(ClientFixture::representative());
        QVERIFY(first.login());
        // Built on the first fixture, so both sessions see the same tables, each with its own user
        // session and dialogs.
        ClientFixture second(ClientFixture::representative(), *first.fixture);
        second.start();
        QVERIFY(kv::test::startSession(second.windows(), "PLS01"));
        const QString customer = first.client().context.user->CariKodu;
        first.exec("DELETE FROM TB_TAHSILATLISTESI");
        first.exec("DELETE FROM TB_ZIYARET");
        // Both windows are created before either one saves, so neither starts with the other's
        // visit. Opening the second after the first save would not produce the conflict.
        TfrmTahsilat mine(first.client().context, customer, "Müşteri", kv::Clock::today());
        TfrmTahsilat theirs(second.windows().context, customer, "Müşteri", kv::Clock::today());
        mine.show();
        theirs.show();
        theirs.findChild<QLineEdit*>("edtNotlar")->setText("Öğleden önce uğrandı");
        // Confirms the question about creating the visit, which is asked because there are no
        // collections.
        second.dialogs.queueAnswer(true);
        theirs.accept();
        QVERIFY(!theirs.isVisible());

        mine.findChild<QLineEdit*>("edtNotlar")->setText("Tahsilat konuşuldu");
        first.dialogs().queueAnswer(true);
        // The first close finds the visit saved by the other terminal. It shows the conflict text
        // and merges the notes, the stored one first and then the own one, separated by " / ".
        mine.accept();
        QVERIFY(mine.isVisible());
        QCOMPARE(first.dialogs().lastMessage(), TfrmTahsilat::VisitConflictText);
        QCOMPARE(mine.findChild<QLineEdit*>("edtNotlar")->text(), QStringLiteral("Öğleden önce uğrandı / Tahsilat konuşuldu"));
        // No further answer is queued for this close; it writes the merged notes into the one
        // visit of the day.
        mine.accept();
        QVERIFY(!mine.isVisible());
        const db::ResultSet visits = first.query("SELECT notlar FROM TB_ZIYARET");
        QCOMPARE(visits.rowCount(), 1);
        QCOMPARE(visits.at(0, 0).toString(), QStringLiteral("Öğleden önce uğrandı / Tahsilat konuşuldu"));
    }

    // The list of the day's visits with their collections; a new visit without collections
    // is saved only when the user wants it.
    void visitListAndItsWindow()
    {
        FinanceSession session(ClientFixture::representative());
        QVERIFY(session.login());
        session.shell().showPage("tabTahsil");
        session.find<QPushButton>("btnTahsilatGetir")->click();
        widgets::DataGrid* grid = session.find<widgets::DataGrid>("grdUListesi");
        QVERIFY(grid->rowCount() > 0);
        // The footer of this column holds the number of rows.
        QCOMPARE(grid->footerText("grdUListesiViewPLASIYER_KODU"), QString::number(grid->rowCount()));
        const QString customer = session.client().context.user->CariKodu;
        // Without a visit and without collections, closing the window has to ask whether to create
        // the visit.
        session.exec("DELETE FROM TB_ZIYARET WHERE cari_kod = '" + customer + "'");
        session.exec("DELETE FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = '" + customer + "'");
        // The refusal is queued and the closing handler armed before the button is pressed, since
        // the window opens and closes within that click.
        session.dialogs().queueAnswer(false);
        kv::test::whenModalOpens([](QWidget* window) { window->findChild<QPushButton*>("btnTamam")->click(); }, "frmTahsilat");
        session.find<QPushButton>("btnTahsilatKayit")->click();
        QCOMPARE(session.dialogs().questions(), QStringList{"Ziyaret kaydı oluşturulsun mu?"});
        QCOMPARE(session.query("SELECT count(*) FROM TB_ZIYARET WHERE cari_kod = '" + session.client().context.user->CariKodu
                               + "'").at(0, 0).toInt(), 0);
    }
};

QTEST_MAIN(VisitsTest)
#include "tst_visits.moc"
