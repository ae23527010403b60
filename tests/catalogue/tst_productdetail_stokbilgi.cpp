/*
 * Runs the product load, BilgiGetir, against a recording backend that stands in for the database
 * server. A test puts a canned result set on the shared recorder, calls the load, then checks the
 * command that went out and the fields it left in the context's stokBilgi. The provider is
 * registered once for the whole run, while init and cleanup build and drop the context and data
 * module around each test.
 */
#include "app/AppContext.h"
#include "app/TDataListeModul.h"
#include "catalogue/StokBilgiGetir.h"
#include "db/BackendRegistry.h"
#include "support/TempHome.h"
#include "widgets/ScriptedDialogs.h"
#include "support/RecordingBackend.h"
#include <QtTest>

using namespace kv;
using namespace kv::db;

namespace {

using kv::test::Recorder;
using kv::test::RecordingProvider;

// Row values are matched to these names by position, so a canned row has to list its values in
// this order.
const QStringList SalesColumns = {"LISTE_FIAT", "STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2", "TSTOKDURUM",
                                  "STOK_ADI", "BR1_PAYDA", "OLCU_BR1", "BR2_PAYDA", "IMG", "KISIT",
                                  "NETMALIYET", "KDVNETMALIYET"};

// Compared as a whole with the text sent, so spaces and line breaks count too. The discounts
// multiply rather than add: rates of 10 and 5 on a list price of 100 give 0.90 * 0.95 * 100 =
// 85.5, and a KDV_ORANI of 18 makes that 100.89.
const QString SalesStatement = QStringLiteral(
    "SELECT LISTE_FIAT,STOK_DURUM,STOK_DURUM1,STOK_DURUM2,TSTOKDURUM,STOK_ADI,BR1_PAYDA,OLCU_BR1,BR2_PAYDA,IMG,"
    "dbo.af_IskontoKisiti(STOK_KODU) as KISIT,\n"
    "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * (1 - ORAN5 / 100) * "
    "(1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT AS NETMALIYET,\n"
    "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * (1 - ORAN5 / 100) * "
    "(1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT * (1  +KDV_ORANI/100) AS KDVNETMALIYET\n"
    "FROM VW_SATIS WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD");

}  // namespace

// The product load against a recording server: what is asked, and how the answer fills the
// current product.
class StokBilgiTest : public QObject {
    Q_OBJECT
    test::TempHome home;
    ScriptedDialogs dialogs;
    Recorder recorder;
    BackendRegistry registry;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<TDataListeModul> data;

private slots:
    void initTestCase() { registry.add(std::make_unique<RecordingProvider>(recorder)); }

    void init()
    {
        // Assigned in place, so the provider registered in initTestCase goes on using the same
        // recorder, now without old commands or answers.
        recorder = Recorder();
        context = std::make_unique<AppContext>(home.path(), InstallationSettings{}, dialogs);
        context->createGlobals();
        data = std::make_unique<TDataListeModul>(*context, registry);
        context->data = data.get();
        data->connectOrderDatabase("Provider=SQLOLEDB.1;User ID=sa;Data Source=sunucu,1433;Password=x");
        context->user->CariKodu = "120.01.001";
        context->stokBilgi->StokKodu = "BSH-0221504851";
    }

    void cleanup()
    {
        // The data module was built on the context, so it has to go first.
        data.reset();
        context.reset();
    }

    void asksTheSalesViewForTheProductAndTheSessionsCustomer()
    {
        recorder.answer.rows = ResultSet(SalesColumns, {{100.0, "1VAR", "2KRT", "5YOK", 1, "Fren Balatası", 4, "ADET",
                                                         20, 1, 15, 85.5, 100.89}});
        catalogue::BilgiGetir(*context);
        // A failed check leaves the test here, so front() is not reached on an empty list.
        QCOMPARE(recorder.commands.size(), std::size_t(1));
        const Command& sent = recorder.commands.front();
        QCOMPARE(sent.text, SalesStatement);
        QCOMPARE(findParam(sent.params, "STOK_KODU")->value.toString(), QStringLiteral("BSH-0221504851"));
        QCOMPARE(findParam(sent.params, "CARIKOD")->value.toString(), QStringLiteral("120.01.001"));

        const TStokBilgi& stok = *context->stokBilgi;
        QCOMPARE(stok.ListeFiat, 100.0);
        QCOMPARE(stok.NetFiat, 85.5);
        QCOMPARE(stok.KdvliNetFiyat, 100.89);
        QCOMPARE(QStringList({stok.StokDurum, stok.StokDurum1, stok.StokDurum2}), QStringList({"1VAR", "2KRT", "5YOK"}));
        QCOMPARE(stok.FabrikaDurum, 1);
        QCOMPARE(stok.StokAdi, QStringLiteral("Fren Balatası"));
        QCOMPARE(stok.MinSiparis, 4);
        QCOMPARE(stok.Birim, QStringLiteral("ADET"));
        QCOMPARE(stok.KoliAdedi, 20);
        QCOMPARE(stok.Image, 1);
        QCOMPARE(stok.IskontoKisit, 15);
    }

    // A product the sales view no longer lists (made inactive) leaves none of the previous
    // product's values; what the basket check wrote stays.
    void noRowClearsTheProductButNotTheBasketLine()
    {
        TStokBilgi& stok = *context->stokBilgi;
        stok.ListeFiat = 42.0;
        stok.StokAdi = "Önceki Ürün";
        stok.MinSiparis = 6;
        stok.SiparisMiktar = 3.0;
        // Columns without rows: the query succeeds but finds no product, and the load reports that
        // by returning false.
        recorder.answer.rows = ResultSet(SalesColumns, {});
        QVERIFY(!catalogue::BilgiGetir(*context));
        QCOMPARE(stok.ListeFiat, 0.0);
        QCOMPARE(stok.StokAdi, QString());
        QCOMPARE(stok.MinSiparis, 0);
        QCOMPARE(stok.SiparisMiktar, 3.0);
    }
};

QTEST_MAIN(StokBilgiTest)
#include "tst_productdetail_stokbilgi.moc"
