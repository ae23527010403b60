/*
 * Drives the customer account statement through its buttons and checks what the user would see:
 * the grid, the balance boxes, the printouts, the message texts and the windows that double clicks
 * open. Where the page is needed, a FinanceSession is built and logged in, and the statement
 * follows the customer code held in the session's user. Changing that code after login and loading
 * again is how the tests switch customers. Handlers for modal windows are armed before the action
 * that opens them. Expected balances come from a database view or from a small ledger written as
 * SQL.
 */
#include "core/Clock.h"
#include "FinanceSession.h"
#include "core/DelphiFormat.h"
#include "finance/CariHareketPage.h"
#include "finance/EBelgeAddress.h"
#include "platform/WebView.h"
#include "widgets/DataGrid.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QUrlQuery>

using namespace kv;
using namespace kv::test::finance;
using kv::test::ClientFixture;
using kv::test::whenModalOpens;

namespace {

// A customer of its own with a known ledger, for the balance side.
QString ledgerOf(const QString& code, double debit, double credit)
{
    // Both movements carry the clock's current day, so they belong to the running year whenever
    // the test runs. The first arg() call fills %1 and %2 together, then the debit takes %3 and
    // the credit %4, because arg() replaces the lowest marker still left. The doubled quote in the
    // name is SQL escaping: the stored name is Ali'nin Oto, with one quote, which the printout
    // check relies on.
    const QString day = kv::Clock::today().toString("yyyy-MM-dd");
    return QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, plasiyer_kodu) VALUES ('%1', 'Ali''nin Oto', 'PLS01');"
                          "INSERT INTO erp.TBLCAHAR (CARI_KOD, TARIH, BELGE_NO, HAREKET_TURU, BORC, ALACAK) VALUES"
                          " ('%1', '%2 08:00:00', 'F1', 'B', %3, 0), ('%1', '%2 09:00:00', 'T1', 'D', 0, %4);")
        .arg(code, day)
        .arg(debit)
        .arg(credit);
}

}  // namespace

class StatementTest : public QObject {
    Q_OBJECT

    kv::finance::CariHareketPage& page(FinanceSession& session) { return *session.area().statementPage(); }
    // Loads by pressing the button, so the customer code must be set in the user before the call.
    // The callers read the grid and boxes straight afterwards, without waiting.
    void load(FinanceSession& session) { session.find<QPushButton>("btnCariHesap")->click(); }
    QString box(FinanceSession& session, const char* name) { return session.find<QLineEdit>(name)->text(); }

private slots:
    // The statement of the year ends on its newest row and its balance is the one the
    // customer lookup shows.
    void statementEndsOnTheBalanceOfTheLookup()
    {
        FinanceSession session;
        QVERIFY(session.login());
        session.shell().showPage("tabFinans");
        load(session);
        widgets::DataGrid* grid = page(session).grid();
        // The first row is the carried-over balance, so more than two rows means at least two real
        // movements behind the closing balance.
        QVERIFY(grid->rowCount() > 2);
        QCOMPARE(grid->currentRow(), grid->rowCount() - 1);
        QCOMPARE(grid->displayText(0, "grdCarihareketViewBELGE_NO"), QStringLiteral("DEVIR"));
        const double balance =
            session.query("SELECT BAKIYE_R FROM VW_CARIBAKIYE WHERE cari_kod = '120.01.001'").at(0, 0).toDouble();
        // The title checked next holds only for a balance above zero, and this makes that
        // condition explicit.
        QVERIFY(balance > 0);
        QCOMPARE(session.find<QGroupBox>("grpBakiye")->title(), QStringLiteral("Borç Bakiye"));
        QCOMPARE(box(session, "numBakiye"), DelphiFormat::formatFloat(",0.00;-,0.00", balance));
        // The last cell of the balance column must equal the box, which ties the running balance
        // in the grid to the separately shown total.
        QCOMPARE(grid->displayText(grid->rowCount() - 1, "grdCarihareketViewBAKIYE"), box(session, "numBakiye"));
    }

    // Qt Test calls the function with the _data suffix first and then runs the test once for each
    // row. The column types here must match the types named in QFETCH.
    void balanceBoxTellsTheSide_data()
    {
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("shown");
        // 1500 - 2000 = -500: the box shows 500,00 without a sign and the title carries the side.
        QTest::newRow("credit balance") << 1500.0 << 2000.0 << "Alacak Bakiye" << "500,00";
        QTest::newRow("debit balance") << 2000.0 << 1500.0 << "Borç Bakiye" << "500,00";
        // 700 - 700 = 0 belongs to the Alacak side, so the title turns to Borç only above zero.
        QTest::newRow("settled") << 700.0 << 700.0 << "Alacak Bakiye" << "0,00";
    }

    void balanceBoxTellsTheSide()
    {
        QFETCH(double, debit);
        QFETCH(double, credit);
        QFETCH(QString, side);
        QFETCH(QString, shown);
        FinanceSession session(ClientFixture::customer(), ledgerOf("120.99.001", debit, credit));
        QVERIFY(session.login());
        // The ledger belongs to a customer other than the one who logged in, so the code is
        // replaced before the load that reads it.
        session.client().context.user->CariKodu = "120.99.001";
        load(session);
        QCOMPARE(session.find<QGroupBox>("grpBakiye")->title(), side);
        QCOMPARE(box(session, "numBakiye"), shown);
        QCOMPARE(box(session, "numBorcToplami"), DelphiFormat::formatFloat(",0.00;-,0.00", debit));
        // The printout keeps the sign: a credit balance prints negative; the name prints as written.
        session.find<QPushButton>("btnCariPrint")->click();
        QCOMPARE(session.printouts->previews.size(), 1);
        const QStringList texts = printedTexts(session.printouts->previews.at(0));
        // In the first data row this is 1500 - 2000, so the paper shows -500,00 where the box on
        // screen shows 500,00.
        QVERIFY(texts.contains(DelphiFormat::formatFloat("#,##0.00;-#,##0.00", debit - credit)));
        QVERIFY(texts.contains("Sayın     : Ali'nin Oto"));
        QVERIFY(texts.contains("Sayfa 1 / 1"));
        QCOMPARE(session.printouts->previews.at(0).name, QStringLiteral("CariHareket"));  // saved as CariHareket.pdf
    }

    void customerWithoutMovementsGetsZeros()
    {
        FinanceSession session;
        QVERIFY(session.login());
        // Loading the usual customer first fills the grid and the boxes, so the second load has to
        // replace old figures and cannot pass merely because the boxes started empty.
        load(session);
        session.client().context.user->CariKodu = "NOBODY";
        load(session);
        QCOMPARE(page(session).grid()->rowCount(), 0);
        for (const char* name : {"numBorcToplami", "numAlacakToplami", "numBakiye"})
            QCOMPARE(box(session, name), QStringLiteral("0,00"));
        // With an empty statement the print button produces no preview at all, not an empty page.
        session.find<QPushButton>("btnCariPrint")->click();
        QVERIFY(session.printouts->previews.isEmpty());
    }

    void previousYearPrintsItsOwnRows()
    {
        FinanceSession session;
        QVERIFY(session.login());
        // Pressed without loading the statement first: this button fetches its own rows and prints
        // them directly.
        session.find<QPushButton>("btnOncekiSene")->click();
        QCOMPARE(session.printouts->previews.size(), 1);
        const QStringList texts = printedTexts(session.printouts->previews.at(0));
        QVERIFY(texts.contains("Kod        : 120.01.001"));
        QVERIFY(texts.contains("Devir Bakiyesi"));
        session.client().context.user->CariKodu = "NOBODY";
        session.find<QPushButton>("btnOncekiSene")->click();
        QCOMPARE(session.dialogs().messageTexts().last(), QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."));
        // The count is still 1 from the first customer, so the second press gave the message and
        // no printout.
        QCOMPARE(session.printouts->previews.size(), 1);
    }

    // "Getir" opens the e-document window, another cell of an invoice row its invoice, an
    // e-document cell without "Getir" nothing.
    void doubleClicksLeadToTheDocument()
    {
        FinanceSession session;
        QVERIFY(session.login());
        load(session);
        widgets::DataGrid* grid = page(session).grid();
        // -1 means not found. The loop keeps the first row of each kind: one offering an
        // e-document and one whose e-document cell is empty.
        int invoice = -1;
        int plain = -1;
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (invoice < 0 && grid->displayText(row, "grdCarihareketViewEBELGE") == "Getir")
                invoice = row;
            if (plain < 0 && grid->displayText(row, "grdCarihareketViewEBELGE").isEmpty())
                plain = row;
        }
        QVERIFY(invoice >= 0 && plain >= 0);
        QStringList opened;
        // Armed before the double click, because a modal window holds up the caller until it
        // closes. The handler notes what it saw and closes the window, which lets the emit below
        // return.
        whenModalOpens([&](QWidget* window) {
            opened << window->objectName() + " " + window->findChild<platform::WebView*>()->address().toString();
            window->close();
        }, "frmBelge");
        emit grid->cellDoubleClicked(invoice, "grdCarihareketViewEBELGE");
        QCOMPARE(opened.size(), 1);
        // The noted text is the object name, a space and the address; section(' ', 1) drops the
        // name.
        const QUrl address(opened[0].section(' ', 1));
        QCOMPARE(address.path(), QStringLiteral("/home/index"));
        QCOMPARE(QUrlQuery(address).queryItemValue("MusteriId"), QStringLiteral("27"));
        // The expected uuid is read from the result set at the same row index, so this also checks
        // that the clicked row supplies the document.
        QCOMPARE(QUrlQuery(address).queryItemValue("uuid"), grid->resultSet().at(invoice, grid->resultSet().columnIndex("UUID")).toString());
        QCOMPARE(QUrlQuery(address).queryItemValue("Tip"), QStringLiteral("EFATURA"));
        // Nothing is armed for this click, as it must open no window. The count of 2 further down
        // is then made up of the first click and the next one.
        emit grid->cellDoubleClicked(plain, "grdCarihareketViewEBELGE");
        whenModalOpens([&](QWidget* window) {
            opened << window->objectName() + " " + window->findChild<QLineEdit*>("edtFATIRS_NO")->text();
            window->close();
        }, "FrmFaturaDetay");
        emit grid->cellDoubleClicked(invoice, "grdCarihareketViewACIKLAMA");
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[1], "FrmFaturaDetay " + grid->displayText(invoice, "grdCarihareketViewBELGE_NO"));
    }

    // With the guard on a wrong password keeps the dialog; closing it lands on the search
    // page; the right one unlocks the page until the finance area is left.
    void passwordGuardAsksWhenFinanceIsEntered()
    {
        // The SQL given to the session switches the password setting on before login.
        FinanceSession session(ClientFixture::customer(), "UPDATE tb_ayarlar SET HDOKUM_ISPASSWORD = 1");
        QVERIFY(session.login());
        QStringList seen;
        // Arms one reply to the password dialog, so it has to be called again before each step
        // that asks. The inner lambda runs after this call has returned, hence password and close
        // are captured by value, while seen stays alive in the test.
        auto answer = [&](const QString& password, bool close) {
            whenModalOpens([&seen, password, close](QWidget* dialog) {
                seen << dialog->windowTitle() + " " + dialog->findChild<QLineEdit*>("edtKullaniciAdi")->text();
                dialog->findChild<QLineEdit*>("edtSifre")->setText(password);
                dialog->findChild<QPushButton*>("btnTamam")->click();
                // Whether the dialog is still visible after the button shows if the password was
                // accepted. A refused one must then be closed by hand, or the page change that
                // opened it would not return.
                seen << (dialog->isVisible() ? "open" : "closed");
                if (close && dialog->isVisible())
                    dialog->close();
            }, "frmNetsisSifre");
        };
        answer("yanlış", true);
        session.shell().showPage("tabFinans");
        QCOMPARE(seen, (QStringList{"Şifrenizi giriniz.. 120.01.001", "open"}));
        QCOMPARE(session.dialogs().messageTexts().last(), QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."));
        QCOMPARE(session.shell().currentPage(), QStringLiteral("tabArama"));

        seen.clear();
        answer("1234", false);
        session.shell().showPage("tabFinans");
        QCOMPARE(seen, (QStringList{"Şifrenizi giriniz.. 120.01.001", "closed"}));
        QCOMPARE(session.shell().currentPage(), QStringLiteral("tabFinans"));
        // Between the sub-pages of the finance area nothing is asked again.
        seen.clear();
        // No reply is armed here, and an empty list confirms that the guard did not ask.
        session.shell().showPage("tabBankaHesaplari");
        session.shell().showPage("tabCariHareket");
        QVERIFY(seen.isEmpty());
        QVERIFY(session.area().guard().unlocked());
        // "Finans" locks it again, pressed on another finance page or on the statement itself.
        for (const char* from : {"tabBankaHesaplari", "tabCariHareket"}) {
            // The starting page is opened before the list is cleared and the reply armed, so that
            // what is noted belongs to the button press alone.
            session.shell().showPage(from);
            seen.clear();
            answer("1234", false);
            session.find<QToolButton>("btnFinans")->click();
            QCOMPARE(seen, (QStringList{"Şifrenizi giriniz.. 120.01.001", "closed"}));
            QCOMPARE(session.shell().page("tabCariHareket")->isVisible(), true);
        }
        session.shell().showPage("tabSepet");
        QVERIFY(!session.area().guard().unlocked());
    }

    // The uuid contains & and =. Put into the address unencoded, it would end after "a" and add a
    // second Tip. The checks therefore want the whole value back and exactly one Tip.
    void eDocumentAddressEncodesItsValues()
    {
        TProperties profile{QString(), InstallationSettings()};
        profile.EBelgeUrl = "https://ebelge.example.com";
        const QUrl address(kv::finance::eBelgeAddress(profile, "a&Tip=X", "EFATURA"));
        QCOMPARE(QUrlQuery(address).queryItemValue("uuid", QUrl::FullyDecoded), QStringLiteral("a&Tip=X"));
        QCOMPARE(QUrlQuery(address).allQueryItemValues("Tip"), QStringList{"EFATURA"});
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(StatementTest)
#include "tst_statement.moc"
