/*
 * Runs the overdue-debt warning, the printed aging report and the regional customer list in a demo
 * session and checks what the user would see. Each session test builds its own FinanceSession and
 * logs in before anything else. It then changes the client context or the tables, starts the
 * action through a button or the session's area, and reads the result from the recorded dialogs,
 * the captured previews or the grid. Expected row counts and regions are queried from the same
 * database, so they follow the demo data. Login itself raises the warning, so tests that count
 * later warnings clear the dialogs first.
 */
#include "FinanceSession.h"
#include "finance/BolgeYaslandirmaPage.h"
#include "server/demo/FinanceWriter.h"
#include "widgets/DataGrid.h"
#include "widgets/GridNavigator.h"
#include <QToolButton>
#include <QMenu>
#include <QPushButton>

using namespace kv;
using namespace kv::test::finance;
using kv::test::ClientFixture;

namespace {
// Taken from the demo writer so that the limit cases below stay exactly on the boundary. kWarning
// holds the amount as formatted text and does not follow a change of this constant.
const double kOverdue = kv::server::demo::FinanceWriter::kOverdueDemoDebt;
const QString kWarning = QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 7.850,40 TL Dir.");
}

class AgingTest : public QObject {
    Q_OBJECT
private slots:
    // The demo customer's overdue debt is warned of once after login and in every order
    // submission; the limit itself warns of nothing.
    void overdueWarningShowsAtLogin()
    {
        FinanceSession session;
        QVERIFY(session.login());
        // Read after login and checked for being non-empty, so that the comparison below really
        // proves the message is appended to the fixed sentence.
        const QString message = session.client().context.properties->Vade_Mesaj;
        QVERIFY(!message.isEmpty());
        // Comparing the whole list also fails when a second message appears at login.
        QCOMPARE(session.dialogs().messageTexts(), QStringList{kWarning + message});
    }

    // Sending an order warns before the lock checks and never stops the sending itself.
    void orderSubmissionWarnsBeforeItsLockChecks()
    {
        FinanceSession session;
        QVERIFY(session.login());
        session.exec("UPDATE tb_carisabit SET cari_durumu = 'C', IS_KARGOLIMIT = 0 WHERE cari_kod = '120.01.001'");
        // A reference to the session's own settings object, not a copy, so the changes are in
        // place for the click below without another login.
        TProperties& settings = *session.client().context.properties;
        settings.SiparisLimitAktif = false;
        settings.IsCokluSube = false;
        // Drops the warning already shown at login; with it, three messages would be counted below
        // instead of two.
        session.dialogs().clear();
        session.shell().showPage("tabSepet");
        session.find<QPushButton>("btnHemenGonder")->click();
        const QStringList messages = session.dialogs().messageTexts();
        // Two messages are needed: the overdue warning, and one more showing that the submission
        // went on past it. Only the first is checked by its text, which fixes the order.
        QVERIFY2(messages.size() == 2, qPrintable(messages.join(" | ")));
        QVERIFY(messages[0].startsWith(kWarning));
    }

    // The debt must be strictly above the limit. With a debt of 7850.40, a limit of 7850.40 stays
    // silent and 7850.39 warns. The last row also pins that the configured text follows the fixed
    // sentence with nothing put between them.
    void overdueWarningAboveTheLimitOnly_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warned");
        QTest::newRow("the limit itself") << kOverdue << "" << false;
        QTest::newRow("one kuruş below") << kOverdue - 0.01 << "" << true;
        QTest::newRow("text appended as it is") << 0.0 << "Lütfen ödeyiniz." << true;
    }

    // Calls VadeKontrol directly on a logged-in session, once for each data row. Limit and text
    // are set after login, so they replace what the login loaded.
    void overdueWarningAboveTheLimitOnly()
    {
        QFETCH(double, limit);
        QFETCH(QString, text);
        QFETCH(bool, warned);
        FinanceSession session;
        QVERIFY(session.login());
        session.dialogs().clear();
        TProperties& settings = *session.client().context.properties;
        settings.Vade_AltLimit = limit;
        settings.Vade_Mesaj = text;
        session.area().VadeKontrol();
        // A silent row expects an empty list, which is not the same as a list holding one empty
        // message.
        QCOMPARE(session.dialogs().messageTexts(), warned ? QStringList{kWarning + text} : QStringList{});
    }

    // No row counts as 0 and stops nothing.
    void customerWithoutDebtIsNotWarned()
    {
        FinanceSession session;
        QVERIFY(session.login());
        session.dialogs().clear();
        session.client().context.user->CariKodu = "NOBODY";
        // With a limit of 0 even the smallest debt would warn, so silence here shows that a
        // customer without a row counts as not above 0.
        session.client().context.properties->Vade_AltLimit = 0;
        session.area().VadeKontrol();
        QVERIFY(session.dialogs().messageTexts().isEmpty());
    }

    // A representative sees the condition code on the report, a customer never does.
    void agingReportPrintsTheOpenDebt_data()
    {
        QTest::addColumn<bool>("representative");
        QTest::newRow("customer") << false;
        QTest::newRow("representative") << true;
    }

    // Requests the report for the same customer under both logins, then for a code without debt.
    // Printouts are captured as previews, so their texts can be searched; contains() on the list
    // matches a whole printed text, not a part of one.
    void agingReportPrintsTheOpenDebt()
    {
        QFETCH(bool, representative);
        FinanceSession session(representative ? ClientFixture::representative() : ClientFixture::customer());
        QVERIFY(session.login());
        session.area().YaslandirmaRaporu(DemoCustomer);
        QCOMPARE(session.printouts->previews.size(), 1);
        const QStringList texts = printedTexts(session.printouts->previews.at(0));
        QVERIFY(texts.contains("Kod        : 120.01.001"));
        QVERIFY(texts.contains("Sayfa 1 / 1"));
        // Compares the label only; whatever is printed after it is left open.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("Toplam Gecikme Günü"); }));
        const QString condition = session.query("SELECT kosul_kodu FROM tb_carisabit WHERE cari_kod = '120.01.001'").at(0, 0).toString();
        // Comparing with the flag checks both directions: the line must be there for the
        // representative and must be missing for the customer.
        QCOMPARE(texts.contains("Koşul : " + condition), representative);
        session.area().YaslandirmaRaporu("NOBODY");
        QCOMPARE(session.dialogs().messageTexts().last(), QStringLiteral("Müşterinin borcu bulunmamaktadır."));
        // The count is still 1 from the first report, so the customer without debt got the message
        // instead of a second printout.
        QCOMPARE(session.printouts->previews.size(), 1);
    }

    // "Yenile" for the representative's customers, each under the region of its city (as the
    // analyses show it); the popup leads from a row to its statement, then exports.
    void regionalListOfTheRepresentative()
    {
        FinanceSession session(ClientFixture::representative());
        QVERIFY(session.login());
        session.shell().showPage("tabBolgeYaslandirma");
        session.find<QPushButton>("btnYaslandirmaYenile")->click();
        widgets::DataGrid* grid = session.area().regionalPage()->grid();
        const int customers = session.query("SELECT count(*) FROM tb_carisabit WHERE plasiyer_kodu = 'PLS01'").at(0, 0).toInt();
        QCOMPARE(grid->rowCount(), customers);
        QVERIFY(!grid->footerText("grdBolgeYaslandirmaViewBAKIYE").isEmpty());
        // The LEFT JOIN with ISNULL gives an empty region for a city that has none, so such a
        // customer must still be listed, with an empty cell.
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QString code = grid->displayText(row, "grdBolgeYaslandirmaViewCARI_KOD");
            const db::ResultSet region = session.query(
                "SELECT ISNULL(r.BOLGE, '') FROM tb_carisabit c LEFT JOIN TB_CARIBOLGE r ON r.IL = c.il WHERE c.cari_kod = '"
                + code + "'");
            QCOMPARE(grid->displayText(row, "grdBolgeYaslandirmaViewKOD_ACIKLAMA"), region.at(0, 0).toString());
        }
        // Without this check the loop above could pass with every region empty on both sides.
        QVERIFY(!grid->displayText(0, "grdBolgeYaslandirmaViewKOD_ACIKLAMA").isEmpty());
        // Without a representative's code the next "Yenile" lists every customer. The code is
        // changed in the live context, so no new login is needed.
        session.client().context.user->CariPlasiyerKodu.clear();
        session.find<QPushButton>("btnYaslandirmaYenile")->click();
        QCOMPARE(grid->rowCount(), session.query("SELECT count(*) FROM tb_carisabit").at(0, 0).toInt());
        QStringList items;
        for (QAction* action : grid->contextMenu(QString())->actions())
            items << action->text();
        QCOMPARE(items, (QStringList{"Cari Hareket Göster", "Yaşlandırma Göster", "Excel'e Aktar"}));
        grid->setCurrentRow(0);
        // The statement belongs to the current row, so the row is set first. The action is taken
        // by position, which the comparison of the menu texts above has fixed as "Cari Hareket
        // Göster".
        grid->contextMenu(QString())->actions().at(0)->trigger();
        QCOMPARE(session.printouts->previews.size(), 1);
    }

    // The navigator moves a page of rows at a time, goes back to a marked customer (also
    // after a filter) and filters by a column's shown text; "Yenile" shows every row again.
    void regionalNavigatorPagesBookmarksAndFilters()
    {
        FinanceSession session(ClientFixture::representative());
        QVERIFY(session.login());
        // Widens the list to every customer, so that it is longer than one page of the navigator.
        session.client().context.user->CariPlasiyerKodu.clear();
        session.shell().showPage("tabBolgeYaslandirma");
        session.find<QPushButton>("btnYaslandirmaYenile")->click();
        widgets::DataGrid* grid = session.area().regionalPage()->grid();
        widgets::GridNavigator* navigator = session.area().regionalPage()->navigator();
        const int all = grid->rowCount();
        const int page = navigator->pageRows();
        // The page must be larger than one row and smaller than the list; otherwise a page move
        // could not be told from a single step or a jump to the end. The failure text shows both
        // numbers.
        QVERIFY2(page > 1 && page < all, qPrintable(QString("%1 of %2").arg(page).arg(all)));
        auto press = [&](const char* name) { session.find<QToolButton>(QString("grdBolgeYaslandirmaViewNav") + name)->click(); };
        // Starting on row 0 with 10 rows to a page and 30 customers, the moves go 0 to 10, then
        // 20, then back to 10.
        press("NextPage");
        QCOMPARE(grid->currentRow(), page);
        press("NextPage");
        press("PriorPage");
        QCOMPARE(grid->currentRow(), page);
        press("Last");
        QVERIFY(!session.find<QToolButton>("grdBolgeYaslandirmaViewNavNextPage")->isEnabled());

        // Mark the last customer of MARMARA, filter by the region (folded: "marmara"), and go
        // back to it.
        int marked = -1;
        for (int row = 0; row < all; ++row)
            if (grid->displayText(row, "grdBolgeYaslandirmaViewKOD_ACIKLAMA") == "MARMARA")
                marked = row;
        // Rejects -1, when no row matched, and also row 0, which "First" would reach without any
        // bookmark.
        QVERIFY(marked > 0);
        const QString markedCode = grid->displayText(marked, "grdBolgeYaslandirmaViewCARI_KOD");
        grid->setCurrentRow(marked);
        press("SetBookmark");
        navigator->setFilter("grdBolgeYaslandirmaViewKOD_ACIKLAMA", "marmara");
        QVERIFY(navigator->isFiltered());
        QVERIFY(grid->rowCount() > 0 && grid->rowCount() < all);
        for (int row = 0; row < grid->rowCount(); ++row)
            QCOMPARE(grid->displayText(row, "grdBolgeYaslandirmaViewKOD_ACIKLAMA"), QStringLiteral("MARMARA"));
        // Leaves the marked row first, so that the bookmark has to do the moving. The result is
        // compared by customer code because the filter changes the row numbers.
        press("First");
        press("GotoBookmark");
        QCOMPARE(grid->displayText(grid->currentRow(), "grdBolgeYaslandirmaViewCARI_KOD"), markedCode);
        session.find<QPushButton>("btnYaslandirmaYenile")->click();
        QVERIFY(!navigator->isFiltered());
        QCOMPARE(grid->rowCount(), all);
    }

    // Captions are compared character by character, separators and brackets included, so a caption
    // changed in the page has to be changed here too. Each edition gives six captions, in the
    // order of the list.
    void editionsNameTheBuckets_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("default") << "Velmora" << QStringList{"[..0]", "[1..15]", "[16..30]", "[31..45]", "[46..90]", "[91..]"};
        QTest::newRow("Varnesko") << "Varnesko" << QStringList{"[-120,0]", "[1,30]", "[31-60]", "[61-90]", "[91-180", "[180-700]"};
        QTest::newRow("Pemarok") << "Pemarok" << QStringList{"[..0]", "[1..15]", "[16..30]", "[31-60]", "[61-90]", "[91..]"};
        QTest::newRow("Merdo") << "Merdo" << QStringList{"[1,15]", "[16,30]", "[31-45]", "[46-60]", "[61-90", "[91-360]"};
    }

    void editionsNameTheBuckets()
    {
        QFETCH(QString, edition);
        QFETCH(QStringList, captions);
        QCOMPARE(kv::finance::BolgeYaslandirmaPage::bucketCaptions(edition), captions);
    }
};

// The macro supplies main() with a QApplication, which the widgets need. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AgingTest)
#include "tst_aging.moc"
