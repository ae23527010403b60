// The catalogue's side windows on the 100,000-product demo: the substitutes of a group
// (ap_MuadilStok, target under 10 ms), a product's movements with the customer among 500,000
// movement rows (the customer window's statement, under 20 ms), the supplier list's distinct
// brands (under 50 ms) and the substitute maintenance opened with empty criteria, which lists
// the whole catalogue (ap_HizliStok, under 2 s).
#include "DemoBench.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kMovements = 500000;

// Every value is sent as text, numeric ones included; a caller converts them first, as
// BM_ApMuadilStok does with its group.
kv::db::Command text(const QString& sql, std::vector<std::pair<const char*, QVariant>> values = {})
{
    kv::db::Command command;
    command.text = sql;
    for (const auto& [name, value] : values)
        command.params.push_back({QString::fromLatin1(name), kv::db::ParamType::Text, kv::db::ParamDirection::Input, value});
    return command;
}

// The demo with its movement table filled up to 500,000 rows by copies of its own movements.
const QString& dataFolder()
{
    // The initializer of a static runs once, so the rows are added by the first call and later
    // calls only return the path.
    static const bool filled = [] {
        kv::server::Database db = kv::server::Database::openFolder(kv::bench::demoFolder(kProducts));
        // A pass adds at most 200,000 rows: 150,000 grow to 300,000 and then to 500,000, where the
        // loop ends. The last pass may overshoot, but the total stays below 700,000. The table
        // must hold at least one movement to start from, since copying an empty one would never
        // reach the limit.
        while (db.scalar(QStringLiteral("SELECT count(*) FROM TBLSTHAR")).toInt() < kMovements)
            db.exec(QStringLiteral(
                "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_HTUR, STHAR_CARIKOD,"
                " PLASIYER_KODU, DEPO_KODU) SELECT STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_HTUR,"
                " STHAR_CARIKOD, PLASIYER_KODU, DEPO_KODU FROM TBLSTHAR LIMIT 200000"));
        // The checkpoint in demoFolder came before the copies, so the logs are emptied once more.
        db.execScript("PRAGMA main.wal_checkpoint(TRUNCATE); PRAGMA erp.wal_checkpoint(TRUNCATE);");
        return true;
    }();
    Q_UNUSED(filled);
    return kv::bench::demoFolder(kProducts);
}

// The common body of the four benchmarks. Calling dataFolder() ahead of the loop means that
// filling the table, if it has not happened yet, is not timed.
void run(benchmark::State& state, const kv::db::Command& command)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    int rows = 0;
    for (auto _ : state) {
        rows = backend->run(command).rows.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The database is a temporary that closes at the end of the statement, so nothing stays open
// beside the measured backend.
QVariant firstValue(const QString& sql)
{
    return kv::server::Database::openFolder(dataFolder()).scalar(sql);
}

void BM_ApMuadilStok(benchmark::State& state)
{
    // Products with MUADILID 0 are skipped so that the procedure is asked for an actual group.
    const QVariant group = firstValue(QStringLiteral("SELECT MUADILID FROM tb_stoksabit WHERE MUADILID <> 0 LIMIT 1"));
    run(state, text(QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID"),
                    {{"CARIKOD", QStringLiteral("120.01.001")}, {"MUADILID", group.toString()}}));
}

void BM_CustomerMovements(benchmark::State& state)
{
    // Taking the product from the customer's own movements guarantees that the pair exists in the
    // table; an arbitrary product might have none and measure an empty search.
    const QVariant code = firstValue(QStringLiteral("SELECT STOK_KODU FROM TBLSTHAR WHERE STHAR_CARIKOD = '120.01.001' LIMIT 1"));
    // The code goes into LIKE as it is, without added wildcards, so the pattern is the full
    // product code.
    run(state, text(QStringLiteral("SELECT INCKEYNO, FISNO, STHAR_GCMIK FROM [TBLSTHAR]"
                                   " WHERE (((STOK_KODU LIKE :STOKKOD) AND (STHAR_HTUR <> 'N')))"
                                   " AND STHAR_CARIKOD LIKE :CARIKOD ORDER BY STOK_KODU, STHAR_TARIH, INCKEYNO"),
                    {{"STOKKOD", code}, {"CARIKOD", QStringLiteral("120.01.001")}}));
}

void BM_SupplierBrands(benchmark::State& state)
{
    run(state, text(QStringLiteral("EXEC ap_Marka")));
}

void BM_ApHizliStokWholeCatalogue(benchmark::State& state)
{
    run(state, text(QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"),
                    {{"METIN", QString()}, {"MARKA", QString()}, {"MUADILID", QString()}}));
}

}  // namespace

BENCHMARK(BM_ApMuadilStok)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CustomerMovements)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SupplierBrands)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Only 2 * 2 = 4 timed executions, because a single one may take up to two seconds. The median of
// two repetitions is simply their mean.
BENCHMARK(BM_ApHizliStokWholeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(2)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
