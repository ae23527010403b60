// The ERP windows on the 20,000-product demo with its year of stock movements: the dispatch
// window's by-customer list of open order lines and the order control sheet's line query (each
// median under 100 ms), and the booking of a 100-line customer order through the stand-in
// ERP (median under 0.5 s).
#include "core/Clock.h"
#include "DemoBench.h"
#include "erp/OpenOrderLines.h"
#include "erp/OrderControlSheet.h"
#include "server/erp/StandInErpLibrary.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using kv::db::ParamDirection;
using kv::db::ParamType;
using kv::server::Database;

// Only the first demoFolder call uses this count: a later call with another number would still get
// the folder made first, so dataFolder is the one place that passes it.
constexpr int kProducts = 20000;
const QString kCustomer = QStringLiteral("120.01.001");

const QString& dataFolder() { return kv::bench::demoFolder(kProducts); }

// Each call registers every procedure in a fresh registry before the back end opens on the ERP
// database. The benchmarks call this ahead of their timed loops, so neither step is measured.
std::unique_ptr<kv::server::EmbeddedBackend> openErpBackend() {
    auto registry = std::make_shared<kv::server::ProcedureRegistry>();
    kv::server::registerAllProcedures(*registry);
    auto backend = std::make_unique<kv::server::EmbeddedBackend>(dataFolder(), kv::server::EmbeddedBackend::Target::ErpDatabase,
                                                                 registry);
    backend->open();
    return backend;
}

kv::db::Param text(const char* name, const QString& value) { return {name, ParamType::Text, ParamDirection::Input, value}; }

// A dispatch note of the demo customer's open lines, booked once for the control sheet.
QString bookedDispatch() {
    // The library may enter a benchmark function several times, for its trial runs and for each
    // repetition. The static local books the note on the first call and hands back the same number
    // afterwards; without it each entry would book another note and change the data being read.
    static const QString number = [] {
        kv::server::StandInErpLibrary library([] { return dataFolder(); });
        auto kernel = library.createKernel();
        auto company = kernel->openCompany({0, "DEMO", "", "", "BENCH", "", 0});
        auto note = kernel->newDocument(*company, kv::erpapi::DocumentKind::SalesDispatch);
        note->header().set(kv::erpapi::HeaderField::CustomerCode, kCustomer);
        note->header().set(kv::erpapi::HeaderField::DocumentDate, kv::Clock::now());
        // Picks the order lines whose STHAR_GCMIK is still above FIRMA_DOVTUT: 4 against 1 is
        // taken, 4 against 4 is not. The temporary Database ends with this statement, while the
        // rows stay in the result set for the loop below.
        const kv::db::ResultSet lines = Database::openErp(dataFolder()).query(
            "SELECT STOK_KODU, FISNO, STRA_SIPKONT FROM TBLSIPATRA WHERE STHAR_CARIKOD = :c AND STHAR_FTIRSIP = '6' "
            "AND STHAR_GCMIK > FIRMA_DOVTUT", {{"c", kCustomer}});
        for (int i = 0; i < lines.rowCount(); ++i) {
            auto& line = note->newLine(lines.at(i, 0).toString());
            line.set(kv::erpapi::LineField::Quantity, 1);
            // Columns 1 and 2 of the query, FISNO and STRA_SIPKONT, tie the note's line to the
            // order line it came from, so the SELECT list and these indexes must change together.
            line.set(kv::erpapi::LineField::OrderNumber, lines.at(i, 1));
            line.set(kv::erpapi::LineField::OrderLineNumber, lines.at(i, 2));
        }
        note->save();
        // No number is set on the header here, so it is read back only after the save.
        return note->header().documentNumber();
    }();
    return number;
}

void BM_OpenLinesByCustomer(benchmark::State& state) {
    const auto backend = openErpBackend();
    kv::db::Command command;
    command.text = kv::erp::OpenOrderLines::dispatchByCustomer();
    command.params = {text("SUBE_KODU", "0"), text("CKOD1", kCustomer), text("CKOD2", kCustomer)};
    int rows = 0;
    // Each pass overwrites the count, so the counter shows the rows of the last call.
    for (auto _ : state) rows = backend->run(command).rows.rowCount();
    state.counters["rows"] = rows;
}
// With five repetitions and only aggregates reported, the median is the third of the five sorted
// times.
BENCHMARK(BM_OpenLinesByCustomer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ControlSheetLines(benchmark::State& state) {
    // Booking the note here, before the loop, lets this benchmark run alone under a filter without
    // timing the booking.
    const QString number = bookedDispatch();
    const auto backend = openErpBackend();
    kv::db::Command command;
    command.text = kv::erp::OrderControlSheet::linesQuery();
    command.params = {text("FISNO", number), text("STHAR_CARIKOD", kCustomer)};
    int rows = 0;
    for (auto _ : state) rows = backend->run(command).rows.rowCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ControlSheetLines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Transfer100LineOrder(benchmark::State& state) {
    // Read once outside the loop and sorted by code, so every pass orders the same first products
    // of the table.
    const kv::db::ResultSet stock =
        Database::openErp(dataFolder()).query("SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU LIMIT 100");
    kv::server::StandInErpLibrary library([] { return dataFolder(); });
    // The time covers the whole transfer, from creating the kernel and opening the company to the
    // save and the release. Each pass saves one more order in the shared folder, so the tables
    // grow while the benchmark runs.
    for (auto _ : state) {
        auto kernel = library.createKernel();
        auto company = kernel->openCompany({0, "DEMO", "", "", "BENCH", "", 0});
        auto order = kernel->newDocument(*company, kv::erpapi::DocumentKind::CustomerOrder);
        order->setOptionA(false);
        order->header().set(kv::erpapi::HeaderField::CustomerCode, kCustomer);
        order->header().set(kv::erpapi::HeaderField::DocumentDate, kv::Clock::now());
        for (int i = 0; i < stock.rowCount(); ++i) {
            auto& line = order->newLine(stock.at(i, 0).toString());
            line.set(kv::erpapi::LineField::Quantity, 2);
            line.setDiscount(1, 12.5);
        }
        order->save();
        kernel->releaseLibrary();
    }
}
BENCHMARK(BM_Transfer100LineOrder)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The demo folder is made by the first benchmark that asks for it, which happens before its timed
// loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
