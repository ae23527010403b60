/*
 * Checks that Clock turns typed text into moments and that a ClockMoved object shifts the clock
 * for as long as it lives. The shift is shared state of Clock, so the nested scopes below have to
 * end innermost first.
 */
#include "core/Clock.h"
#include <QtTest>

using kv::Clock;
using kv::ClockMoved;

class ClockTest : public QObject {
    Q_OBJECT

private slots:
    void momentsAreReadInTheirForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        // A day without a time is read as 10:00 of that day.
        QTest::newRow("day") << "2028-02-29" << QDateTime(QDate(2028, 2, 29), QTime(10, 0));
        QTest::newRow("day and minute") << "2027-12-31T23:30" << QDateTime(QDate(2027, 12, 31), QTime(23, 30));
        QTest::newRow("with a blank and seconds") << " 2027-01-01 00:05:09 " << QDateTime(QDate(2027, 1, 1), QTime(0, 5, 9));
        // 2027 is no leap year, so this has to give an invalid moment, not 1 March.
        QTest::newRow("no such day") << "2027-02-29" << QDateTime();
        QTest::newRow("not a date") << "yarın" << QDateTime();
    }
    void momentsAreReadInTheirForms()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        QCOMPARE(Clock::parseMoment(text), moment);
    }

    // A moved clock runs on from its moment, a stopped one stays; leaving the scope puts the
    // clock back as it was, nested scopes too.
    void movedClocksRunOrStayAndComeBack()
    {
        const QDateTime before = Clock::now();
        {
            const QDateTime newYear(QDate(2028, 1, 1), QTime(0, 0));
            // Starts at 23:59:59, so a running clock passes midnight well within the 3000 ms.
            const ClockMoved running(newYear.addSecs(-1));
            QTRY_VERIFY_WITH_TIMEOUT(Clock::today() == newYear.date(), 3000);
            {
                const ClockMoved stopped(QDateTime(QDate(2028, 2, 29), QTime(12, 0)), Clock::Pace::Stopped);
                QTest::qWait(20);
                QCOMPARE(Clock::now(), QDateTime(QDate(2028, 2, 29), QTime(12, 0)));
                QVERIFY(Clock::isMoved());
            }
            // The outer moved clock is in force again here, not the real one.
            QCOMPARE(Clock::today(), newYear.date());
        }
        QVERIFY(qAbs(Clock::now().secsTo(before)) < 5);
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_Clock.moc"
