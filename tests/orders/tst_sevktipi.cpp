/*
 * Checks that the shipment type codes stored on orders appear as the right texts in the order
 * windows and lists. Before the client starts, login() overwrites the code of every order by a
 * rule on its number; the tests then work out the expected code from the number alone and look up
 * its text. The grid tests also collect the codes they met, so that a list without rows cannot
 * pass.
 */
#include "OfficeSession.h"
#include "core/Clock.h"
#include "orders/SiparisOnayPage.h"
#include "orders/TFrmSiparisDetay.h"
#include "widgets/MasterDetailGrid.h"
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace kv;
using namespace kv::test::orders;
using kv::test::ClientFixture;

namespace {

// Every order gets one of the four values SEVKTIPI holds: the shipping types of the order
// header and the balance-tracking choices the order save stores.
const char* const kSpread = "UPDATE tb_siparis SET SEVKTIPI = CASE siparis_no % 4 WHEN 0 THEN 'N' WHEN 1 THEN 'A'"
                            " WHEN 2 THEN 'BVAR' ELSE 'BYOK' END";

// Mirrors the CASE in kSpread, so the array must keep the same order as its branches. Order 1005
// gives 1005 % 4 = 1 and so "A"; 1007 gives 3 and "BYOK".
QString codeOf(int siparisNo)
{
    static const char* const codes[] = {"N", "A", "BVAR", "BYOK"};
    return QString::fromLatin1(codes[siparisNo % 4]);
}

}  // namespace

// The shipment type of an order is shown as a text wherever an order is listed or opened.
class SevkTipiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientFixture> fixture;
    ClientWindows& client() { return fixture->windows(); }

    void login(const ClientFixture::Terminal& terminal, const QString& code)
    {
        fixture = std::make_unique<ClientFixture>(terminal);
        // Both updates go in before start(), so the client never loads the old values.
        fixture->execOnServer("UPDATE tb_ayarlar SET VADE_UYARI = 0");
        fixture->execOnServer(QString::fromLatin1(kSpread));
        fixture->start();
        QVERIFY(kv::test::startSession(client(), code));
    }
    // The rows whose text is not the one of their order's code ("shown / code"); `seen` gets
    // the codes of the rows.
    QStringList wrongTexts(const widgets::DataGrid& grid, const QString& column, const QHash<QString, QString>& texts,
                           QSet<QString>& seen)
    {
        // An empty result means no mismatch, which is also what a grid without rows gives; callers
        // therefore check `seen` as well.
        QStringList wrong;
        const db::ResultSet& rows = grid.resultSet();
        for (int row = 0; row < rows.rowCount(); ++row) {
            // The code comes from the order number and not from the grid's own data, so a wrong
            // code loaded into the grid is caught too.
            const QString code = codeOf(rows.at(row, rows.requireColumn("siparis_no")).toInt());
            seen << code;
            if (grid.displayText(row, column) != texts.value(code))
                wrong << grid.displayText(row, column) + " / " + code;
        }
        return wrong;
    }

private slots:
    // There is no init(): the tests need different terminals, so each one calls login() itself.
    void cleanup() { fixture.reset(); }

    void officeWindowsShowTheTexts()
    {
        login(ClientFixture::office(), "OFIS");
        const QHash<QString, QString> texts = {{"N", "NORMAL SEVKİYAT"},
                                               {"A", "ACİL SEVKİYAT"},
                                               {"BVAR", "BAKİYE TAKİBİ VAR"},
                                               {"BYOK", "BAKİYE TAKİBİ YAPILMASIN"}};
        // Remainders 1, 3, 0 and 2, so these four orders cover all four codes.
        for (int order : {1005, 1007, 1008, 1010}) {
            kv::orders::TFrmSiparisDetay detail(client().context, &client().shell);
            detail.SiparisNo = order;
            detail.show();
            QCOMPARE(detail.findChild<QLineEdit*>("cmbSevkiyatTipi")->text(), texts.value(codeOf(order)));
        }
        kv::orders::SiparisOnayPage& page = *client().siparisOnayPage;
        // Called directly, so the test does not have to wait for the timer before reading the
        // grid.
        page.tmrSiparisOnayTimer();
        QSet<QString> seen;
        QCOMPARE(wrongTexts(page.grid(), "grdv_BakiyeTakip", texts, seen), QStringList());
        QCOMPARE(seen, QSet<QString>({"N", "A", "BVAR", "BYOK"}));
    }

    void orderAnalysisShowsTheTexts()
    {
        login(ClientFixture::representative(), "PLS01");
        // The range follows the client's clock and spans last year and this one: with today in
        // 2024 it runs from 1 January 2023 to 31 December 2024.
        const int year = kv::Clock::today().year();
        client().shell.findChild<QDateEdit*>("edtPAnalizBaslangic")->setDate(QDate(year - 1, 1, 1));
        client().shell.findChild<QDateEdit*>("edtPAnalizBitis")->setDate(QDate(year, 12, 31));
        client().shell.findChild<QPushButton*>("btnPAnalizGetir")->click();
        const widgets::DataGrid& orders = client().shell.findChild<widgets::MasterDetailGrid*>("grdPAnalizLevels")->master();
        QVERIFY(orders.rowCount() > 1);
        // The first two texts are shorter here than in the office windows, so the two tables
        // cannot be shared.
        const QHash<QString, QString> texts = {{"N", "NORMAL SEVK"},
                                               {"A", "ACİL SEVK"},
                                               {"BVAR", "BAKİYE TAKİBİ VAR"},
                                               {"BYOK", "BAKİYE TAKİBİ YAPILMASIN"}};
        QSet<QString> seen;
        QCOMPARE(wrongTexts(orders, "grdPAnaliz_SEVKTIPI", texts, seen), QStringList());
        // Asks for at least one balance-tracking code and not for all four, so the listed orders
        // need not cover every remainder.
        QVERIFY(seen.contains("BVAR") || seen.contains("BYOK"));
    }
};

QTEST_MAIN(SevkTipiTest)
#include "tst_sevktipi.moc"
