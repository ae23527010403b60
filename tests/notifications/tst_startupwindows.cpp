#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "support/SessionStart.h"
#include <QWindow>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;

// The start-up steps show their windows one after the other: the login message first, in
// front of the main window; the overdue warning only once it has been closed.
class StartupWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void loginMessageThenOverdueWarning()
    {
        ClientFixture fixture;
        fixture.execOnServer("INSERT INTO TB_REKLAM (TIP, ACIKLAMA, YERI) VALUES ('M', 'Hoş geldiniz', 'A')");
        ClientWindows& client = fixture.start();
        QStringList toldWhileOpen{"(the message window did not open)"};
        QWindow* above = nullptr;
        test::whenModalOpens([&](QWidget* window) {
            toldWhileOpen = fixture.dialogs.messageTexts();
            above = window->windowHandle()->transientParent();
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
        }, "frmBildirim", 15000);
        QVERIFY(test::startSession(client, "120.01.001"));
        QCOMPARE(toldWhileOpen, QStringList());
        QCOMPARE(above, client.shell.windowHandle());
        const QStringList told = fixture.dialogs.messageTexts();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith("Vadesi Geçmiş Ödenmeyen Borç Tutarınız"), qPrintable(told.first()));
    }
};

QTEST_MAIN(StartupWindowsTest)
#include "tst_startupwindows.moc"
