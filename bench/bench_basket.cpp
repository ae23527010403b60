// The basket on the 20,000-product demo: ap_Sepet pricing a basket of 500 lines with its
// totals, and ap_SiparisKaydetDepo turning 200 marked lines into one order. Targets: medians
// under 20 ms and under 50 ms.
#include "DemoBench.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using kv::db::ParamDirection;
using kv::db::ParamType;
using kv::server::Database;

constexpr int kProducts = 20000;
const QString kCustomer = QStringLiteral("120.01.001");

const QString& dataFolder()
{
    return kv::bench::demoFolder(kProducts);
}

std::unique_ptr<kv::server::EmbeddedBackend> openBackend()
{
    return kv::test::openEmbeddedBackend(dataFolder());
}

// Replaces the demo customer's basket with the given number of marked lines of different products.
void fillBasket(int lines)
{
    Database db = Database::openFolder(dataFolder());
    Database::Transaction transaction(db);
    // Deleting first makes the basket hold only the lines inserted next, whatever an earlier
    // benchmark or iteration left in it.
    db.exec("DELETE FROM tb_sepet WHERE cari_kodu = :cari", {{"cari", kCustomer}});
    // The ordering makes LIMIT choose the same products on every call. The values 'H' and terminal
    // 1 must agree with those in scopeParams, which the procedures receive to find this basket.
    db.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id)"
            " SELECT :cari, stok_kodu, 2, 'H', '', 1, :cari FROM tb_stoksabit ORDER BY stok_kodu LIMIT :n",
            {{"cari", kCustomer}, {"n", lines}});
    // The backend works on a different connection and sees the new lines only once they are
    // committed.
    transaction.commit();
}

// Returns a fresh list that each benchmark extends with its own parameters. The names carry the @
// here because these commands are of kind Procedure, not statement text with :placeholders.
kv::db::ParamList scopeParams()
{
    return {{"@CARIKOD", ParamType::Text, ParamDirection::Input, kCustomer},
            {"@PLASIYERMI", ParamType::Text, ParamDirection::Input, QStringLiteral("H")},
            {"@PLASIYERKODU", ParamType::Text, ParamDirection::Input, QString()},
            {"@TERMINALNO", ParamType::Int32, ParamDirection::Input, 1},
            {"@TUMU", ParamType::Bool, ParamDirection::Input, true}};
}

void BM_ApSepet_500Lines(benchmark::State& state)
{
    // The two benchmarks share one basket, so this one sets its own size and does not depend on
    // which ran before.
    fillBasket(500);
    const auto backend = openBackend();
    kv::db::Command command;
    command.kind = kv::db::Command::Kind::Procedure;
    command.text = QStringLiteral("ap_Sepet");
    command.params = scopeParams();
    // The totals are requested as output parameters so that they are part of the measured call,
    // though their values are not read.
    for (const char* name : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        command.params.push_back({name, ParamType::Double, ParamDirection::Output, QVariant()});
    int rows = 0;
    for (auto _ : state) {
        rows = backend->run(command).rows.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_ApSiparisKaydetDepo_200Lines(benchmark::State& state)
{
    const auto backend = openBackend();
    kv::db::Command command;
    command.kind = kv::db::Command::Kind::Procedure;
    command.text = QStringLiteral("ap_SiparisKaydetDepo");
    command.params = scopeParams();
    for (const char* name : {"@SIPARISNOT", "@SEVKTIPI", "@SEVKFIRMA"})
        command.params.push_back({name, ParamType::Text, ParamDirection::Input, QString()});
    command.params.push_back({"@GONDERENID", ParamType::Text, ParamDirection::Input, kCustomer});
    command.params.push_back({"@NAKLIYE", ParamType::Bool, ParamDirection::Input, false});
    command.params.push_back({"@SUBEKODU", ParamType::Text, ParamDirection::Input, QStringLiteral("0")});
    command.params.push_back({"@DEPOKODU", ParamType::Text, ParamDirection::Input, QStringLiteral("1")});
    for (auto _ : state) {
        // An order may change the basket, so it is refilled before each one, with the clock
        // stopped to keep the refill out of the result.
        state.PauseTiming();
        fillBasket(200);
        state.ResumeTiming();
        benchmark::DoNotOptimize(backend->run(command).rows.rowCount());
    }
}

}  // namespace

BENCHMARK(BM_ApSepet_500Lines)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
// The fixed count limits the orders written to 20 * 9 = 180. Left to itself the library would add
// iterations until enough measured time had passed, and the untimed refills would lengthen the
// run.
BENCHMARK(BM_ApSiparisKaydetDepo_200Lines)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(9)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Makes the demo before any benchmark starts, so the first one does not have to build it
    // during its preparation.
    dataFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
