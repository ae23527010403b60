/*
 * Tests a small alert window that fades in, stays for a while, fades out and deletes itself.
 * PopupMessage::schedule turns a set of timings into a list of steps, and a running window reports
 * its steps with opacityStepped, so the course is checked both as plain data and live. The live
 * run uses fastTimings, which keeps the 21 steps but shortens the delays to a few milliseconds.
 */
#include <QtTest>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include "widgets/PopupMessage.h"

using kv::widgets::PopupMessage;

namespace {

PopupMessage::Timings fastTimings()
{
    PopupMessage::Timings timings;
    timings.fadeInIntervalMs = 1;
    timings.stayMs = 5;
    timings.fadeOutIntervalMs = 1;
    return timings;
}

}  // namespace

class TestPopupMessage : public QObject {
    Q_OBJECT

private slots:
    void scheduleFadesInStaysAndFadesOut();
    void showsHeaderMessageAndPicture();
    void sitsInTheBottomRightCorner();
    void runsItsScheduleAndFreesItself();
    void clickOnTheMessageIsReported();
    void customerNamesAreNeverMarkup();
};

void TestPopupMessage::scheduleFadesInStaysAndFadesOut()
{
    // Ten steps up of 25 ms, one stay of 3000 ms and ten steps down of 50 ms make 21 entries and
    // 250 + 3000 + 500 = 3750 ms. Opacity 1.0 occurs twice, as the end of the fade-in and as the
    // stay.
    std::vector<PopupMessage::Step> expected;
    for (int step = 1; step <= 10; ++step)
        expected.push_back({25, step / 10.0});
    expected.push_back({3000, 1.0});
    for (int step = 9; step >= 0; --step)
        expected.push_back({50, step / 10.0});
    const auto actual = PopupMessage::schedule(PopupMessage::Timings());
    QCOMPARE(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].delayMs, expected[i].delayMs);
        // Adding 1.0 is needed because qFuzzyCompare is relative and does not work against 0, the
        // last opacity.
        QVERIFY(qFuzzyCompare(1.0 + actual[i].opacity, 1.0 + expected[i].opacity));
    }
}

void TestPopupMessage::showsHeaderMessageAndPicture()
{
    PopupMessage alert("Onay bekleyen siparişler var", "3");
    QCOMPARE(alert.findChild<QLabel*>("lblBaslik")->text(), QString("Uyari (3)"));
    QCOMPARE(alert.findChild<QLabel*>("lblMesaj")->text(), QString("Onay bekleyen siparişler var"));
    QVERIFY(!alert.findChild<QLabel*>("imgUyari")->pixmap().isNull());
    QVERIFY(alert.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(alert.testAttribute(Qt::WA_ShowWithoutActivating));
}

void TestPopupMessage::sitsInTheBottomRightCorner()
{
    PopupMessage alert("Yeni ödeme", "1");
    alert.start();
    QVERIFY(QTest::qWaitForWindowExposed(&alert));
    const QRect desktop = alert.screen()->availableGeometry();
    const QRect frame = alert.frameGeometry();
    QVERIFY(frame.right() <= desktop.right() && desktop.right() - frame.right() < 20);
    QVERIFY(frame.bottom() <= desktop.bottom() && desktop.bottom() - frame.bottom() < 20);
    QCOMPARE(alert.windowOpacity(), 0.0);  // fading in starts from nothing
}

void TestPopupMessage::runsItsScheduleAndFreesItself()
{
    QPointer<PopupMessage> alert = PopupMessage::show("Onay bekleyen siparişler var", "2", fastTimings());
    // The spy has to be connected before the event loop runs in the wait below, or it would miss
    // the first steps. It keeps its records after the window is gone.
    QSignalSpy steps(alert.data(), &PopupMessage::opacityStepped);
    QTRY_VERIFY_WITH_TIMEOUT(alert.isNull(), 5000);
    QList<double> opacities;
    for (const auto& step : steps)
        opacities << step.first().toDouble();
    QCOMPARE(opacities.size(), 21);
    QCOMPARE(opacities.at(9), 1.0);
    QCOMPARE(opacities.at(10), 1.0);
    QCOMPARE(opacities.last(), 0.0);
    // Index 10, the stay, belongs to both ranges: 0 to 10 must not fall, and read backwards 20 to
    // 10 must not fall either, which makes the second half a fade-out.
    QVERIFY(std::is_sorted(opacities.begin(), opacities.begin() + 11));
    QVERIFY(std::is_sorted(opacities.rbegin(), opacities.rbegin() + 11));
}

void TestPopupMessage::clickOnTheMessageIsReported()
{
    PopupMessage alert("Onay bekleyen siparişler var", "2");
    alert.start();
    QSignalSpy clicks(&alert, &PopupMessage::messageClicked);
    QTest::mouseClick(alert.findChild<QLabel*>("lblBaslik"), Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(alert.findChild<QLabel*>("lblMesaj"), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

// A customer name from the database that looks like markup is shown as it is written.
void TestPopupMessage::customerNamesAreNeverMarkup()
{
    PopupMessage alert("120.01.001 <b>KAYA</b> & OĞUL", "1");
    // With QLabel's default AutoText the b tags could be taken as formatting and vanish from the
    // shown name.
    QCOMPARE(alert.findChild<QLabel*>("lblMesaj")->textFormat(), Qt::PlainText);
    QCOMPARE(alert.findChild<QLabel*>("lblBaslik")->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestPopupMessage)
#include "tst_popupmessage.moc"
