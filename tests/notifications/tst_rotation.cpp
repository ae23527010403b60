/*
 * Drives the two row rotations and the window timer directly, with no window on screen. Each
 * rotation gets a loader lambda that counts its calls and returns a row count, so a test sees both
 * the row shown and whether a tick loaded again. The data-driven tests run trace() over a fresh
 * rotation, rowText() turns each tick into a word such as "0*", "1" or "-", and the joined string
 * is compared with the expected one. The timer tests wait in real time, so their limits leave some
 * slack.
 */
#include "notifications/BannerRotation.h"
#include "notifications/ScrollingTextRounds.h"
#include "notifications/WindowTimer.h"
#include <QtTest>
#include <stdexcept>

using namespace kv::notifications;

namespace {

// The rows shown after each tick ("-" for none), marked "*" where the tick loaded the list.
template <typename Steps>
QString trace(int ticks, Steps&& step)
{
    QStringList shown;
    for (int i = 0; i < ticks; ++i)
        shown << step();
    return shown.join(u' ');
}

// The star comes from comparing the load count before and after the tick: rowText(0, 0, 1) gives
// "0*", rowText(2, 1, 1) gives "2". A negative row means that nothing is shown.
QString rowText(int row, int loadsBefore, int loadsAfter)
{
    const QString text = row < 0 ? QStringLiteral("-") : QString::number(row);
    return loadsAfter > loadsBefore ? text + u'*' : text;
}

}  // namespace

class RotationTest : public QObject {
    Q_OBJECT
private slots:
    void bannerTicks_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        // The last row stays for two periods before the list starts again.
        QTest::newRow("three rows, never reloaded") << 3 << 0 << 9 << "0* 1 2 2 0 1 2 2 0";
        // A loading tick leaves the counter at 1, so the next one already makes it 2 and a repeat
        // of 1 is passed without a match.
        QTest::newRow("repeat 1 is never reached") << 3 << 1 << 6 << "0* 1 2 2 0 1";
        QTest::newRow("repeat 2 reloads every tick") << 3 << 2 << 5 << "0* 0* 0* 0* 0*";
        // The counter runs 1, 2, 3 and the tick that makes it 4 reloads, so loads fall on ticks 1,
        // 4 and 7, before the last row gets its second period.
        QTest::newRow("repeat 4") << 3 << 4 << 8 << "0* 1 2 0* 1 2 0* 1";
        QTest::newRow("one row") << 1 << 0 << 4 << "0* 0 0 0";
        QTest::newRow("empty list") << 0 << 3 << 4 << "-* - -* -";
    }

    void bannerTicks()
    {
        QFETCH(int, rows);
        QFETCH(int, repeat);
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        int loads = 0;
        BannerRotation rotation([&] {
            ++loads;
            return rows;
        });
        rotation.setRepeat(repeat);
        QCOMPARE(trace(ticks, [&] {
                     // Taken before the tick, since the loader raises loads from inside tick().
                     const int before = loads;
                     rotation.tick();
                     return rowText(rotation.row(), before, loads);
                 }),
                 shown);
    }

    void bannerButtonsStepWithoutCountingOrReloading()
    {
        int loads = 0;
        BannerRotation rotation([&] {
            ++loads;
            return 3;
        });
        rotation.setRepeat(3);
        rotation.forward();  // not loaded yet: nothing to step
        QCOMPARE(rotation.row(), -1);
        rotation.tick();
        // From row 0, forward gives 1, 2, 2, 0: the last row is held for one extra step before the
        // wrap, as with ticks. Back on row 0 stays there and does not wrap to row 2.
        const QStringList moves = {"forward", "forward", "forward", "forward", "back", "back", "back", "back"};
        QStringList rows;
        for (const QString& move : moves) {
            move == u"forward" ? rotation.forward() : rotation.back();
            rows << QString::number(rotation.row());
        }
        QCOMPARE(rows.join(u' '), "1 2 2 0 0 0 0 0");
        QCOMPARE(loads, 1);
        QCOMPARE(rotation.counter(), 1);
    }

    void failedLoadIsTriedAgainByTheNextTick()
    {
        bool fail = true;
        int loads = 0;
        BannerRotation rotation([&] {
            ++loads;
            if (fail)
                throw std::runtime_error("bağlantı yok");
            return 2;
        });
        rotation.setRepeat(3);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, rotation.tick());
        QVERIFY(!rotation.cursor().isOpen());
        fail = false;
        rotation.tick();
        QCOMPARE(rotation.row(), 0);
        rotation.tick();  // counter 2
        fail = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, rotation.tick());  // counter 3: the reload fails
        QCOMPARE(rotation.row(), 1);  // the list stays as it was
        fail = false;
        // The failed attempt has raised loads too, so the retry is measured from here: one more
        // tick must load once, without waiting for the counter to come round again.
        const int before = loads;
        rotation.tick();
        QCOMPARE(loads, before + 1);
        QCOMPARE(rotation.row(), 0);
    }

    void scrollingTextRounds_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        // Three texts, each for its own time, then the last for two more rounds.
        QTest::newRow("three texts, repeat 3") << 3 << 3 << 8 << "0* 1 2 2 2 0* 1 2";
        QTest::newRow("repeat 0 loads once") << 3 << 0 << 8 << "0* 1 2 2 2 2 2 2";
        QTest::newRow("repeat 1 reloads at the end") << 2 << 1 << 6 << "0* 1 0* 1 0* 1";
        QTest::newRow("one text, repeat 2") << 1 << 2 << 5 << "0* 0 0* 0 0*";
        QTest::newRow("no texts") << 0 << 2 << 4 << "-* - -* -";
    }

    void scrollingTextRounds()
    {
        QFETCH(int, rows);
        QFETCH(int, repeat);
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        int loads = 0;
        ScrollingTextRounds rounds([&] {
            ++loads;
            return rows;
        });
        rounds.setRepeat(repeat);
        QCOMPARE(trace(ticks, [&] {
                     const int before = loads;
                     // The tick gets its own statement because C++ leaves the order of argument
                     // evaluation open; inside the rowText() call, loads could be read before the
                     // tick changed it.
                     const int row = rounds.tick();
                     return rowText(row, before, loads);
                 }),
                 shown);
    }

    void windowTimerNeverFiresWithoutAnInterval_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("running");
        QTest::newRow("0 never fires") << 0 << false;
        QTest::newRow("negative never fires") << -5 << false;
        QTest::newRow("positive runs") << 1000 << true;
    }

    void windowTimerNeverFiresWithoutAnInterval()
    {
        QFETCH(int, interval);
        QFETCH(bool, running);
        QObject owner;
        WindowTimer timer(QStringLiteral("tmrTest"), interval, &owner);
        int fired = 0;
        timer.onTimer = [&] { ++fired; };
        timer.setEnabled(true);
        // Enabled and running are separate states: with an interval of 0 or less the timer counts
        // as enabled but does not run.
        QCOMPARE(timer.isEnabled(), true);
        QCOMPARE(timer.isRunning(), running);
        QTest::qWait(30);
        if (!running)
            QCOMPARE(fired, 0);
    }

    // After 300 ms of a 400 ms period, stopping and enabling again (or a new interval) leaves
    // a whole period to wait, not the rest of the old one.
    void windowTimerRestartsAFullPeriod()
    {
        QObject owner;
        WindowTimer timer(QStringLiteral("tmrTest"), 400, &owner);
        // The inner QTimer is found by the name given to WindowTimer, as a child of the owner. The
        // test keeps this pointer, so the same QTimer has to survive the later stops and interval
        // changes.
        const QTimer* inner = owner.findChild<QTimer*>(QStringLiteral("tmrTest"));
        timer.setEnabled(true);
        QTest::qWait(300);
        timer.setEnabled(false);
        QVERIFY(!timer.isRunning());
        timer.setEnabled(true);
        // Resuming the old period would leave about 100 ms; a fresh one leaves nearly 400, so 350
        // tells them apart with 50 ms to spare.
        QVERIFY(inner->remainingTime() > 350);
        QTest::qWait(300);
        timer.setInterval(600);
        QVERIFY(inner->remainingTime() > 550);
        timer.setEnabled(false);
        timer.setInterval(0);
        timer.setEnabled(true);
        QVERIFY(!timer.isRunning());
    }
};

QTEST_GUILESS_MAIN(RotationTest)
#include "tst_rotation.moc"
