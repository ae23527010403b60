/*
 * Checks the invoice window, its printout and the free functions that word amounts, choose lines
 * and shorten cargo numbers. demoInvoice picks a header from the demo data, window() loads it into
 * a TFrmFaturaDetay, and the tests read the grid, the fields or the texts of the captured preview.
 * Changes to the tables are made before window() is called, so that the window is filled from the
 * changed rows. Tests of the free functions need no session.
 */
#include "FinanceSession.h"
#include "finance/TFrmFaturaDetay.h"
#include "finance/TfrmKargoNerede.h"
#include "platform/WebView.h"
#include "widgets/DataGrid.h"
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

using namespace kv;
using namespace kv::test::finance;
using kv::finance::TFrmFaturaDetay;

namespace {

// The header values the tests compare with, in the column order of demoInvoice's SELECT, because
// it is filled by position. The total includes the VAT, so total minus vat is what the lines must
// add up to.
struct Invoice {
    QString number;
    QDateTime date;
    double total = 0;
    double vat = 0;
};

// The customer's latest invoice with at least the lines asked for (one day's demo may hold
// only a one-line invoice as the latest).
Invoice demoInvoice(FinanceSession& session, int lines = 1)
{
    // The subquery counts only lines of type '1', so lines of another kind of document under the
    // same number do not help to reach the minimum. The newest invoice is picked from those that
    // pass.
    const db::ResultSet row = session.query(
        "SELECT TOP 1 FATIRS_NO, TARIH, GENELTOPLAM, KDV FROM TBLFATUIRS f WHERE CARI_KODU = '120.01.001' AND FTIRSIP = '1'"
        " AND (SELECT COUNT(*) FROM TBLSTHAR h WHERE h.FISNO = f.FATIRS_NO AND h.STHAR_FTIRSIP = '1') >= "
        + QString::number(lines) + " ORDER BY TARIH DESC");
    return {row.at(0, 0).toString(), row.at(0, 1).toDateTime(), row.at(0, 2).toDouble(), row.at(0, 3).toDouble()};
}

}  // namespace

class InvoiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmFaturaDetay> window(FinanceSession& session, const Invoice& invoice)
    {
        // Number, customer, date and name are set before FormShow, which is called by hand once
        // they are all in place.
        auto frame = std::make_unique<TFrmFaturaDetay>(session.client().context);
        frame->FaturaNo = invoice.number;
        frame->CariKodu = DemoCustomer;
        frame->fTarih = invoice.date;
        // The apostrophe is deliberate test data: the name must come back unchanged in the
        // window's field.
        frame->setCustomerName("Ali'nin Oto");
        // Sends the printout to the session's area, where the test can read it as a captured
        // preview. The lambda refers to the session, so the session must outlive the window; the
        // tests declare it first.
        frame->preview = [&session, frame = frame.get()](const kv::finance::Printout& printout) {
            session.area().showPrintout(printout);
        };
        frame->FormShow();
        return frame;
    }

private slots:
    // Lines of products deactivated since are still listed: the lines add up to the header.
    void linesAddUpToTheHeader()
    {
        FinanceSession session;
        QVERIFY(session.login());
        const Invoice invoice = demoInvoice(session);
        // Deactivates the invoice's products before the window opens. A line list limited to
        // active products would lose these rows and fail both the count and the sum.
        session.exec("UPDATE tb_stoksabit SET AKTIF = 'H' WHERE stok_kodu IN (SELECT STOK_KODU FROM TBLSTHAR WHERE FISNO = '"
                     + invoice.number + "')");
        auto frame = window(session, invoice);
        widgets::DataGrid* lines = frame->lines();
        const int count = session.query("SELECT count(*) FROM TBLSTHAR WHERE FISNO = '" + invoice.number + "'").at(0, 0).toInt();
        QCOMPARE(lines->rowCount(), count);
        double net = 0;
        for (int row = 0; row < lines->rowCount(); ++row)
            net += lines->resultSet().at(row, lines->resultSet().columnIndex("NETTUTAR")).toDouble();
        // Allows for rounding in the lines: with a total of 1180 and a VAT of 180, line sums of
        // 999.96 and 1000.04 both pass, while 1000.06 fails.
        QVERIFY(qAbs(net - (invoice.total - invoice.vat)) < 0.05);
        QVERIFY(!lines->displayText(0, "grdFaturaSatirViewSTOK_ADI").isEmpty());
        // The first rate is stored divided by 100000.
        const double stored = lines->resultSet().at(0, lines->resultSet().columnIndex("STHAR_SATISK")).toDouble();
        // A stored 0.0001 must appear as 10. QCOMPARE on doubles allows a small relative
        // difference, so the multiplication need not match to the last bit.
        QCOMPARE(lines->resultSet().at(0, lines->resultSet().columnIndex("ISK1")).toDouble(), stored * 100000.0);
        QCOMPARE(frame->findChild<QLineEdit*>("cxDBTextEdit4")->text(), QStringLiteral("Ali'nin Oto"));
        QCOMPARE(frame->findChild<QLineEdit*>("edtTIPI")->text(), QStringLiteral("Açık"));
        QVERIFY(!frame->findChild<QLineEdit*>("edtACIK2")->text().isEmpty());
        // isVisibleTo asks whether the button would show if the window did, so the answer does not
        // depend on the window being on the screen.
        QVERIFY(frame->findChild<QPushButton*>("btnEBelge")->isVisibleTo(frame.get()));
        QVERIFY(!frame->findChild<QPushButton*>("btnKargoNerede")->isVisibleTo(frame.get()));
    }

    // Prints through the button, so the whole path from the click over the preview callback to the
    // captured pages is run. Each expected text must be a printed item of its own, since
    // contains() on the list compares whole entries.
    void printoutReadsTheAmountInWords()
    {
        FinanceSession session;
        QVERIFY(session.login());
        const Invoice invoice = demoInvoice(session);
        auto frame = window(session, invoice);
        frame->findChild<QPushButton*>("btnBasim")->click();
        QCOMPARE(session.printouts->previews.size(), 1);
        const QStringList texts = printedTexts(session.printouts->previews.at(0));
        QVERIFY(texts.contains(kv::finance::amountInWords(invoice.total)));
        QVERIFY(texts.contains("P09-FROI"));
        QVERIFY(texts.contains("Sayfa 1 / 1"));
    }

    // The VAT line names the invoice's own rate: that of its lines, each rate when they differ.
    void printoutNamesTheInvoicesVatRate_data()
    {
        QTest::addColumn<QString>("rates");
        QTest::addColumn<QString>("label");
        // The label stays empty here because the test builds it from the rate it finds in the
        // database.
        QTest::newRow("as booked") << "" << "";
        QTest::newRow("10 percent") << "10" << "K.D.V.   %10";
        QTest::newRow("two rates") << "8,20" << "K.D.V.   %8 / %20";
    }

    void printoutNamesTheInvoicesVatRate()
    {
        QFETCH(QString, rates);
        QFETCH(QString, label);
        FinanceSession session;
        QVERIFY(session.login());
        // The number of rates decides how many lines are needed: "" and "10" ask for one, "8,20"
        // for two, because two rates cannot show on a single line.
        const Invoice invoice = demoInvoice(session, rates.count(',') + 1);
        // Shared tail of the statements below. The SELECTs use it whole, the UPDATE only from its
        // WHERE onwards.
        const QString lines = "FROM TBLSTHAR WHERE FISNO = '" + invoice.number + "' AND STHAR_FTIRSIP = '1'";
        if (rates.isEmpty()) {
            const db::ResultSet booked = session.query("SELECT DISTINCT STHAR_KDV " + lines);
            // The label can name one rate only, so the booked lines must agree. The next check
            // excludes 18, so that a printout with a fixed 18 could not pass as the invoice's own
            // rate.
            QCOMPARE(booked.rowCount(), 1);
            QVERIFY(booked.at(0, 0).toDouble() != 18);
            label = "K.D.V.   %" + QString::number(booked.at(0, 0).toDouble());
        } else {
            const QStringList each = rates.split(',');
            // Every line gets the first rate, then the line with the highest INCKEYNO gets the
            // last one. For "8,20" on three lines this gives 8, 8 and 20, printed as "%8 / %20".
            session.exec("UPDATE TBLSTHAR SET STHAR_KDV = " + each.first() + " " + lines.mid(lines.indexOf("WHERE")));
            if (each.size() > 1)
                session.exec("UPDATE TBLSTHAR SET STHAR_KDV = " + each.last() + " WHERE INCKEYNO = (SELECT max(INCKEYNO) "
                             + lines + ")");
        }
        auto frame = window(session, invoice);
        frame->findChild<QPushButton*>("btnBasim")->click();
        QCOMPARE(session.printouts->previews.size(), 1);
        const QStringList texts = printedTexts(session.printouts->previews.at(0));
        QVERIFY2(texts.contains(label), qPrintable(texts.filter("K.D.V.").join(" | ")));
    }

    // 1250.50 is split into 1250 lira and 50 kuruş, each worded without spaces. For -15.0 the sign
    // becomes the word "EKSİ", and a kuruş part of zero leaves nothing before ".KR". The trailing
    // space belongs to the expected text.
    void amountInWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("lira and kuruş") << 1250.50 << "YALNIZ : BİNİKİYÜZELLİ.TL / ELLİ.KR ";
        QTest::newRow("negative: guarded") << -15.0 << "YALNIZ : EKSİ ONBEŞ.TL / .KR ";
    }

    void amountInWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(kv::finance::amountInWords(amount), words);
    }

    // Kinds 1 and 3 give gcKod "C", 2 and 4 give "G"; 1 and 2 give bgTip "F", 3 and 4 give "I".
    // The row "6" pins the fallback for another kind: no gcKod, and "F".
    void documentKindsSelectTheirLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("gcKod");
        QTest::addColumn<QString>("bgTip");
        QTest::newRow("sales invoice") << "1" << "C" << "F";
        QTest::newRow("purchase invoice") << "2" << "G" << "F";
        QTest::newRow("sales dispatch") << "3" << "C" << "I";
        QTest::newRow("purchase dispatch") << "4" << "G" << "I";
        QTest::newRow("other") << "6" << "" << "F";
    }

    void documentKindsSelectTheirLines()
    {
        QFETCH(QString, kind);
        const kv::finance::LineFilter filter = kv::finance::lineFilterOf(kind);
        // QTEST compares with the data column of the given name, so gcKod and bgTip need no
        // QFETCH.
        QTEST(filter.gcKod, "gcKod");
        QTEST(filter.bgTip, "bgTip");
    }

    // The e-document of an invoice; a dispatch note with one shows the button but opens nothing.
    void eDocumentButtonOpensTheViewerForInvoicesOnly()
    {
        FinanceSession session;
        QVERIFY(session.login());
        const Invoice invoice = demoInvoice(session);
        auto frame = window(session, invoice);
        QStringList opened;
        // Records the address instead of opening it. Both windows write to the same list, so a
        // count still at 1 after the second click proves that the dispatch note opened nothing.
        frame->openEDocument = [&](const QString& address) { opened << address; };
        frame->btnEBelgeClick();
        QCOMPARE(opened.size(), 1);
        const QString uuid = session.query("SELECT UUID FROM TB_EBELGE WHERE BELGE_NO = '" + invoice.number + "'").at(0, 0).toString();
        QCOMPARE(QUrlQuery(QUrl(opened[0])).queryItemValue("uuid"), uuid);
        // Turns the same document into type '3' and loads it into a second window; its e-document
        // row stays, which is why the button is still offered.
        session.exec("UPDATE TBLFATUIRS SET FTIRSIP = '3' WHERE FATIRS_NO = '" + invoice.number + "'");
        auto dispatch = window(session, invoice);
        dispatch->openEDocument = [&](const QString& address) { opened << address; };
        QVERIFY(dispatch->findChild<QPushButton*>("btnEBelge")->isVisibleTo(dispatch.get()));
        dispatch->btnEBelgeClick();
        QCOMPARE(opened.size(), 1);
    }

    // Numbers longer than six characters keep their last six, leading zero included; "12345" is
    // shorter and comes back whole. The second half checks that the number and the configured
    // customer number reach the query of the tracking address. It needs no login, only a settings
    // object filled by hand.
    void cargoTrackingUsesTheLastSixCharacters()
    {
        QCOMPARE(kv::finance::cargoNumberOf("A00000000012345"), QStringLiteral("012345"));
        QCOMPARE(kv::finance::cargoNumberOf("12345"), QStringLiteral("12345"));
        TProperties profile{QString(), InstallationSettings()};
        profile.KargoTakipUrl = "https://kargo.example.com/takip.aspx";
        profile.KargoMusteriNo = "77";
        kv::finance::TfrmKargoNerede window(profile);
        window.fKargoNo = "012345";
        QCOMPARE(QUrlQuery(window.address()).queryItemValue("txtSiparisNo"), QStringLiteral("012345"));
        QCOMPARE(QUrlQuery(window.address()).queryItemValue("musterino"), QStringLiteral("77"));
    }
};

QTEST_MAIN(InvoiceTest)
#include "tst_invoice.moc"
