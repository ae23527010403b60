/*
 * Checks the look and placement of two frameless windows: a small please-wait message and a
 * see-through dark sheet over the desktop. Each test builds its window, checks its fixed
 * properties first and then shows it.
 */
#include <QtTest>

#include <QLabel>

#include "widgets/TFormArkaplan.h"
#include "widgets/TfrmPreloader.h"

using namespace kv::widgets;

class TestBusyWindows : public QObject {
    Q_OBJECT

private slots:
    void preloaderShowsCentredAtOnce();
    void backgroundDimsTheDesktopWithoutTakingFocus();
};

void TestBusyWindows::preloaderShowsCentredAtOnce()
{
    TfrmPreloader preloader;
    QCOMPARE(preloader.objectName(), QString("frmPreloader"));
    const auto labels = preloader.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QString("Lütfen Bekleyin..."));
    QVERIFY(preloader.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(preloader.windowFlags() & Qt::WindowStaysOnTopHint);

    preloader.showNow();
    QVERIFY(preloader.isVisible());  // no event loop needed
    const QRect desktop = preloader.screen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so the two centres may differ by one when one width
    // is even and the other odd.
    QVERIFY(qAbs(preloader.frameGeometry().center().x() - desktop.center().x()) <= 1);
    QVERIFY(qAbs(preloader.frameGeometry().center().y() - desktop.center().y()) <= 1);
    preloader.hide();
    QVERIFY(!preloader.isVisible());
}

void TestBusyWindows::backgroundDimsTheDesktopWithoutTakingFocus()
{
    TFormArkaplan background;
    QCOMPARE(background.objectName(), QString("FormArkaplan"));
    QVERIFY(background.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(background.palette().color(QPalette::Window), QColor(Qt::black));
    // 100 of 255 is an opacity of about 0.39; the tolerance allows for rounding.
    QVERIFY(qAbs(background.windowOpacity() - 100.0 / 255.0) < 0.01);

    background.showWithoutActivation();
    QVERIFY(QTest::qWaitForWindowExposed(&background));
    // Either state covers the screen, since a platform may report the window as maximized or
    // simply give it the screen's rectangle.
    QVERIFY(background.isMaximized() || background.geometry() == background.screen()->geometry());
    // The window system is told not to activate it (the offscreen platform activates every
    // window it shows, so the activation itself is seen only on a real desktop).
    QVERIFY(background.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(background.windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

QTEST_MAIN(TestBusyWindows)
#include "tst_busywindows.moc"
