// The analysis pages on the 100,000-product demo with its year of movements: each analysis
// procedure with the parameters its page sends for the demo representative PLS01 (target: every
// median under 50 ms), the critical and idle stock lists' first forms and their bare result
// reads as references, and a 10,000-row analysis result shown and painted in its grid (target:
// under 100 ms).
#include "core/Clock.h"
#include "DemoBench.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"
#include "support/StockListFirstForms.h"
#include "widgets/DataGrid.h"
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using kv::db::ParamDirection;
using kv::db::ParamType;

// demoFolder takes the size from the first call in a program and ignores it afterwards, so one
// executable can measure one catalogue size only.
constexpr int kProducts = 100000;

const QString& dataFolder() { return kv::bench::demoFolder(kProducts); }

kv::db::Param text(const char* name, const QVariant& value) { return {name, ParamType::Text, ParamDirection::Input, value}; }
kv::db::Param number(const char* name, int value) { return {name, ParamType::Int32, ParamDirection::Input, value}; }
// The time part is midnight, so the year end that calls() passes goes out as December 31 at 00:00.
kv::db::Param day(const char* name, const QDate& value)
{
    return {name, ParamType::DateTime, ParamDirection::Input, QDateTime(value, QTime(0, 0))};
}

// The placeholders in text, such as :P, are matched by parameter names written without the colon.
struct Call {
    const char* name;
    QString text;
    kv::db::ParamList params;
};

std::vector<Call> calls()
{
    const QDate today = kv::Clock::today();
    const QDate yearStart(today.year(), 1, 1);
    const QDate yearEnd(today.year(), 12, 31);
    const QString customer = QStringLiteral("120.01.001");
    const QString rep = QStringLiteral("PLS01");  // the rep pages run in the demo representative's scope
    return {
        {"ap_SiparisAnaliz", "EXEC ap_SiparisAnaliz :P,:B,:E", {text("P", rep), day("B", yearStart), day("E", yearEnd)}},
        {"ap_SiparisAnalizDetay", "EXEC ap_SiparisAnalizDetay :P,:B,:E",
         {text("P", rep), day("B", yearStart), day("E", yearEnd)}},
        {"ap_HareketsizStok", "EXEC ap_HareketsizStok :C,:D", {text("C", customer), number("D", 30)}},
        {"ap_FiyatiDegisen", "EXEC ap_FiyatiDegisen :C,:D", {text("C", customer), number("D", 10)}},
        {"ap_PlasiyerPrim", "EXEC ap_PlasiyerPrim :P,:B,:E", {text("P", rep), day("B", yearStart), day("E", yearEnd)}},
        {"ap_PlsMarkaAnaliz", "EXEC ap_PlsMarkaAnaliz :P,:B,:E", {text("P", rep), number("B", 1), number("E", 12)}},
        {"ap_PlsOdemeAnalizi", "EXEC ap_PlsOdemeAnalizi :P,:B,:E", {text("P", rep), number("B", 1), number("E", 12)}},
        {"ap_AramaSorgulama", "ap_AramaSorgulama :P,:B,:E", {text("P", rep), day("B", yearStart), day("E", yearEnd)}},
        {"ap_PlsIrsaliye", "EXEC ap_PlsIrsaliye :P", {text("P", rep)}},
        {"ap_SevkeHazirStok", "EXEC ap_SevkeHazirStok", {}},
        {"ap_SevkEdilemeyenStok", "EXEC ap_SevkEdilemeyenStok", {}},
        {"ap_KritikStok", "EXEC ap_KritikStok", {}},
        {"ap_BUGUNGIREN", "EXEC ap_BUGUNGIREN :C,:B,:E", {text("C", customer), day("B", today.addDays(-10)), day("E", today)}},
        {"ap_CokSatan", "EXEC ap_CokSatan :C", {text("C", customer)}},
        {"ap_CariMarkaAnaliz", "EXEC ap_CariMarkaAnaliz :C,:B,:E", {text("C", customer), number("B", 1), number("E", 12)}},
        {"ap_CariMarkaAnalizDetay", "EXEC ap_CariMarkaAnalizDetay :C,:B,:E",
         {text("C", customer), number("B", 1), number("E", 12)}},
    };
}

// The library calls this function more than once per benchmark. Each call opens its own backend
// ahead of the loop, where the clock is not running, so only run() and the row count are measured.
void BM_Procedure(benchmark::State& state, const Call& call)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    kv::db::Command command;
    command.text = call.text;
    command.params = call.params;
    int rows = 0;
    for (auto _ : state) {
        rows = backend->run(command).rows.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    // Shows how much the last run returned; a procedure that finds no rows would otherwise pass
    // for a fast one.
    state.counters["rows"] = rows;
}

// The references of the two stock lists: their first forms (the critical stock's per-call sums
// and ERP lookups, the idle stock's per-product look-up of the sales movements), and what only
// reading their result rows through the data layer costs (the rows copied to a TEMP table).
QVariantMap idleSince() { return {{QStringLiteral("since"), kv::Clock::today().addDays(-30).toString("yyyy-MM-dd 00:00:00")}}; }

// One statement run through the data layer of a back end whose list rows are up to date.
void BM_Statement(benchmark::State& state, const QString& sql, const QVariantMap& values)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    kv::db::Command critical;
    critical.text = QStringLiteral("EXEC ap_KritikStok");
    backend->run(critical);
    int rows = 0;
    for (auto _ : state) {
        rows = backend->database().query(sql, values).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The result rows of a procedure read back from a TEMP table, the least its call can cost.
void BM_ResultOnly(benchmark::State& state, const QString& sql, const QVariantMap& values)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    kv::db::Command critical;
    critical.text = QStringLiteral("EXEC ap_KritikStok");
    backend->run(critical);
    kv::server::Database& db = backend->database();
    db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.KV_SONUC"));
    db.exec(QStringLiteral("CREATE TEMP TABLE KV_SONUC AS ") + sql, values);
    int rows = 0;
    for (auto _ : state) {
        rows = db.query(QStringLiteral("SELECT * FROM temp.KV_SONUC")).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// Rows of the "Sevke Hazır" list, its widest grid.
kv::db::ResultSet shipmentRows(int count)
{
    const QStringList columns = {"kod1", "PLASIYER_KODU", "CARI_KOD", "cari_isim", "fisno", "tarih", "stok_kodu",
                                 "stok_adi", "URETICI_KODU", "MARKA", "GRUP_KODU", "KOD_1", "KOD_2", "KOD_3", "durumu",
                                 "BAKIYE", "miktar", "TESLIMMIK", "KALANMIK", "kalantutar"};
    std::vector<kv::db::ResultSet::Row> rows;
    rows.reserve(size_t(count));
    const QDateTime when(kv::Clock::today(), QTime(11, 0));
    for (int i = 0; i < count; ++i) {
        rows.push_back({"MARMARA", "PLS01", QString("120.01.%1").arg(i % 500, 3, 10, QChar('0')), "ÖZGÜVEN OTO YEDEK PARÇA",
                        QString("MS%1").arg(i, 13, 10, QChar('0')), when, QString("BSH-%1").arg(i), "Fren Balatası Ön",
                        "0 986 494 309", "BOSCH", "BOSCH", "FRN", "FRN.01", "", "Tamamı Sevk Edilebilir", 12.0, 4.0, 1.0,
                        3.0, 1234.5 + i});
    }
    return kv::db::ResultSet(columns, std::move(rows));
}

// One logged-in office client showing "Sevke Hazır"; ended before the application object.
std::unique_ptr<kv::test::ClientFixture>& officeClient()
{
    // Returned by reference to the pointer, so that main can reset it. The client is started by
    // the first call only, which keeps the login out of later calls.
    static std::unique_ptr<kv::test::ClientFixture> fixture;
    if (!fixture) {
        fixture = std::make_unique<kv::test::ClientFixture>(kv::test::ClientFixture::office());
        kv::ClientWindows& client = fixture->start();
        client.shell.resize(1500, 850);
        kv::test::startSession(client, QStringLiteral("OFIS"));
        client.shell.showPage(QStringLiteral("tabSevkHazir"));
        // A hidden widget ignores repaint(), so without an exposed window the benchmark would time
        // paints that never happen.
        if (!QTest::qWaitForWindowExposed(&client.shell))
            qFatal("the main window was never shown");
    }
    return fixture;
}

void BM_ShowAndPaintAnalysis(benchmark::State& state)
{
    kv::ClientWindows& client = officeClient()->windows();
    auto* grid = client.shell.findChild<kv::widgets::DataGrid*>(QStringLiteral("grdSevkHazir"));
    // Built once before the loop; an iteration covers handing the rows to the grid and painting
    // them, not making them.
    const kv::db::ResultSet rows = shipmentRows(int(state.range(0)));
    for (auto _ : state) {
        grid->setResultSet(rows);
        // repaint() paints before it returns. update() would only queue the paint, and its cost
        // would fall outside the iteration.
        grid->view()->viewport()->repaint();
    }
    state.counters["rows"] = double(grid->rowCount());
    // A 0 here means the viewport was hidden and the times contain no painting.
    state.counters["visible"] = grid->view()->viewport()->isVisible() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    static const std::vector<Call> all = calls();
    for (const Call& call : all)
        benchmark::RegisterBenchmark(call.name, [&call](benchmark::State& state) { BM_Procedure(state, call); })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    const auto reference = [](const char* name, auto function, const QString& sql, const QVariantMap& values) {
        benchmark::RegisterBenchmark(name, [=](benchmark::State& state) { function(state, sql, values); })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    reference("ap_KritikStok_FirstForm", BM_Statement, QString::fromLatin1(kv::test::kCriticalStockFirstForm), {});
    reference("ap_KritikStok_ResultOnly", BM_ResultOnly, QString::fromLatin1(kv::test::kCriticalStockFirstForm), {});
    reference("ap_HareketsizStok_FirstForm", BM_Statement, kv::test::idleStockFirstForm(), idleSince());
    reference("ap_HareketsizStok_ResultOnly", BM_ResultOnly, kv::test::idleStockFirstForm(), idleSince());
    benchmark::RegisterBenchmark("ShowAndPaintAnalysis", BM_ShowAndPaintAnalysis)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    officeClient().reset();
    return 0;
}
