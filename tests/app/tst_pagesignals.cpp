/*
 * Records the main window's pageShown and pageLeft signals in one list and compares it with the
 * expected sequence. The client is started but not logged in, and tabArama is the current page at
 * that point. A main page is told as shown before its sub-page, and on leaving the sub-page is
 * told first.
 */
#include "app/TfrmListeMain.h"
#include "support/ClientFixture.h"
#include <QTabWidget>
#include <QtTest>

using namespace kv;
using kv::test::ClientFixture;

// What the pages are told when the main window switches pages.
class PageSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void pagesAreToldWhenTheyBecomeAndStopBeingCurrent_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("main page to main page")
            << QStringList{"tabSepet"} << QStringList{"left tabArama", "shown tabSepet"};
        // In the last step tabSiparis is entered again with a different sub-page. The one that was
        // current there before, tab_bekleyensiparistakibi, must not be told as shown on the way.
        QTest::newRow("sub-page of another page: only the page asked for")
            << QStringList{"tabSiparis", "tabArama", "tab_SiparisBakiye"}
            << QStringList{"left tabArama", "shown tabSiparis", "shown tab_bekleyensiparistakibi",
                           "left tab_bekleyensiparistakibi", "left tabSiparis", "shown tabArama",
                           "left tabArama", "shown tabSiparis", "shown tab_SiparisBakiye"};
        // The second step stays inside tabSiparis, so the main page gets neither signal and just
        // the two sub-pages are told.
        QTest::newRow("between sub-pages of one page")
            << QStringList{"tab_bekleyensiparistakibi", "tab_SiparisBakiye"}
            << QStringList{"left tabArama", "shown tabSiparis", "shown tab_bekleyensiparistakibi",
                           "left tab_bekleyensiparistakibi", "shown tab_SiparisBakiye"};
        QTest::newRow("the current page again tells nothing")
            << QStringList{"tabArama"} << QStringList{};
    }

    void pagesAreToldWhenTheyBecomeAndStopBeingCurrent()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, told);
        ClientFixture fixture;
        TfrmListeMain& shell = fixture.start().shell;
        QStringList seen;
        // Both handlers append to the same list, so the order between the two signals is checked
        // and not just their number.
        connect(&shell, &TfrmListeMain::pageShown, this, [&](const QString& name) { seen << "shown " + name; });
        connect(&shell, &TfrmListeMain::pageLeft, this, [&](const QString& name) { seen << "left " + name; });
        for (const QString& step : steps)
            shell.showPage(step);
        QCOMPARE(seen, told);
    }

    // A handler that switches away while a page is being shown: the page it left is not
    // told as shown afterwards.
    void aHandlerMaySwitchPagesWhileOneIsShown()
    {
        ClientFixture fixture;
        TfrmListeMain& shell = fixture.start().shell;
        QStringList seen;
        connect(&shell, &TfrmListeMain::pageShown, this, [&](const QString& name) {
            seen << "shown " + name;
            // The inner showPage() runs in the middle of the outer one, while the outer call is
            // still telling its pages. When it returns, the outer call must not go on to announce
            // tab_SiparisBakiye.
            if (name == QStringLiteral("tabSiparis"))
                shell.showPage(QStringLiteral("tabArama"));
        });
        connect(&shell, &TfrmListeMain::pageLeft, this, [&](const QString& name) { seen << "left " + name; });
        shell.showPage(QStringLiteral("tab_SiparisBakiye"));
        // tab_SiparisBakiye is told as left without having been told as shown: it was already the
        // current sub-page when the handler switched away.
        QCOMPARE(seen, (QStringList{"left tabArama", "shown tabSiparis", "left tab_SiparisBakiye", "left tabSiparis",
                                    "shown tabArama"}));
        QCOMPARE(shell.currentPage(), QStringLiteral("tabArama"));
    }
};

QTEST_MAIN(PageSignalsTest)
#include "tst_pagesignals.moc"
