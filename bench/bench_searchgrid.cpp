// The search page's client side: a list of 2,000 products shown in the result grid and painted
// (target: under 100 ms from the result to the painted grid), the search from Enter on the
// demo catalogue, and the memory a 10,000-row list holds (target: the client under 200 MB).
#include "catalogue/SearchPage.h"
#include "support/ClientFixture.h"
#include "support/ModalDriver.h"
#include "widgets/DataGrid.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kv::ClientWindows;
using kv::catalogue::SearchPage;
using kv::db::ResultSet;

// syntheticList fills its rows by position against this list of 38 names, so a column added,
// dropped or moved here needs the same change in the row it builds. Otherwise values land under
// the wrong names without any compile error.
const QStringList ListColumns = {
    "stok_kodu", "stok_adi", "STOKNOT", "uretici_kodu", "Marka", "ACIKLAMA", "STOKICON", "arac_marka", "muadil",
    "muadil_kod", "tamamlayici", "KMP_ACIKLAMA", "olcu_br1", "br1_payda", "br2_payda", "stok_durum", "stok_durum1",
    "stok_durum2", "TSTOKDURUM", "stok_bakiye", "stok_bakiye1", "stok_bakiye2", "KAMPANYA", "DOV_FIAT",
    "DOVIZ_ACIKLAMA", "LISTE_FIAT", "oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7", "netmaliyet",
    "KDVNETMALIYET", "sizin_fiat", "raf_kodu", "IMG"};

// Each value depends on the row index alone, so runs with the same count show the same list. Row
// 14, for example, gets code BIL-000014, STOKNOT 1 (14 % 7 is 0), equivalence group MG4 (14 / 3),
// status 3YOL (14 % 4 is 2) and IMG "0".
ResultSet syntheticList(int rowCount)
{
    const char* statuses[] = {"1VAR", "2KRT", "3YOL", "5YOK"};
    std::vector<ResultSet::Row> rows;
    rows.reserve(size_t(rowCount));
    for (int i = 0; i < rowCount; ++i) {
        const QString code = QStringLiteral("BIL-%1").arg(i, 6, 10, QChar(u'0'));
        rows.push_back({code, "Amortisör Ön Sol " + code, i % 7 == 0 ? 1 : 0, "46-" + code, "BILSTEIN", "",
                        QString::number(i % 3 + 1), "VW", i % 3, "MG" + QString::number(i / 3), i % 5 == 0 ? 1 : 0, 0,
                        "ADET", 1, 10, statuses[i % 4], "1VAR", "5YOK", i % 2, i % 50, 0, 0, i % 11 == 0 ? 1 : 0,
                        12.5, "EUR", 1234.5 + i, 10, 5, 0, 3, 2, 0, 0, 1000.0 + i, 1180.0 + i, 1500.0, "A-01",
                        i % 4 == 0 ? "1" : "0"});
    }
    return ResultSet(ListColumns, std::move(rows));
}

// One logged-in customer client on the demo catalogue, with the usual columns shown.
struct Client {
    kv::test::ClientFixture fixture;
    ClientWindows* windows = nullptr;
    SearchPage* page = nullptr;

    Client()
    {
        windows = &fixture.start();
        // Registered before the shell is shown, so the handler is already waiting when the login
        // window appears during the first showing.
        kv::test::whenModalOpens([](QWidget* login) {
            login->findChild<QLineEdit*>("edtKullaniciKodu")->setText("120.01.001");
            login->findChild<QLineEdit*>("edtKullaniciSifre")->setText("1234");
            login->findChild<QPushButton*>("btnEvet")->click();
        }, "frmGirisEkrani");
        windows->shell.resize(1500, 850);
        windows->shell.show();
        // qWaitFor keeps the event loop running while it tests the condition, which lets the login
        // and the showing go on. A false result means 15 seconds passed, and going on would
        // measure a half-built window.
        if (!QTest::qWaitFor([&] { return windows->shell.firstShowingComplete(); }, 15000))
            qFatal("the main window never finished showing");
        page = &windows->catalogueArea->searchPage();
        for (const auto& column : {"grdAramaViewResim", "grdAramaViewstokkodu", "grdAramaViewStokAdi",
                                   "grdAramaViewMarka", "grdAramaViewmuadil", "grdAramaViewStokDurumu",
                                   "grdAramaViewBakiye", "grdAramaViewKampanya", "grdAramaViewListeFiyati",
                                   "grdAramaViewIsk1", "grdAramaViewNetMaliyet", "grdAramaViewKDVDahilMaliyet"})
            page->grid().setColumnVisible(QString::fromLatin1(column), true);
    }
};

// Made on first use; ended before the application object, whose windows it holds.
std::unique_ptr<Client>& sharedClient()
{
    static std::unique_ptr<Client> shared;
    return shared;
}

// The benchmarks call this before their timed loops, so building the client and logging in stay
// out of the results, and all of them work on the same grid.
Client& client()
{
    if (!sharedClient())
        sharedClient() = std::make_unique<Client>();
    return *sharedClient();
}

// repaint() paints before it returns, while update() would only queue the painting and leave it
// outside the measured time.
void paint(kv::widgets::DataGrid& grid) { grid.view()->viewport()->repaint(); }

void BM_ShowAndPaintList(benchmark::State& state)
{
    kv::widgets::DataGrid& grid = client().page->grid();
    // Built once outside the loop, so that the time covers handing the list to the grid and
    // painting it, not making the data.
    const ResultSet rows = syntheticList(int(state.range(0)));
    for (auto _ : state) {
        grid.setResultSet(rows);
        paint(grid);
    }
    state.counters["rows"] = double(grid.rowCount());
}
BENCHMARK(BM_ShowAndPaintList)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_EnterToPaintedGrid(benchmark::State& state)
{
    SearchPage& page = *client().page;
    // The form is cleared before the brand is picked, as clearing afterwards could undo the
    // choice. Both happen before the timing starts.
    page.actTemizleExecute();
    page.findChild<QComboBox*>("cmbMarka")->setCurrentIndex(1);
    auto* quick = page.findChild<QLineEdit*>("edtHizliArama");
    for (auto _ : state) {
        // keyClick delivers the key to the field before it returns, so the work done directly in
        // its handlers counts in the time.
        QTest::keyClick(quick, Qt::Key_Return);
        paint(page.grid());
    }
    state.counters["rows"] = double(page.grid().rowCount());
}
BENCHMARK(BM_EnterToPaintedGrid)->Unit(benchmark::kMillisecond);

// Linux gives the VmRSS value in kB, so a line with 153600 kB becomes 150. The result is 0 where
// the file can't be opened or has no such line.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

void BM_ClientMemoryWithList(benchmark::State& state)
{
    kv::widgets::DataGrid& grid = client().page->grid();
    for (auto _ : state) {
        grid.setResultSet(syntheticList(int(state.range(0))));
        paint(grid);
    }
    // Read while the grid still shows the last list. The figure is for the whole process, so it
    // includes what earlier benchmarks in the same run left in memory.
    state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(BM_ClientMemoryWithList)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedClient().reset();
    return 0;
}
