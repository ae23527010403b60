// Order balances and the watch list on the stand-in: ap_MSiparisBak for a customer with 5,000
// open lines, ap_PlsSiparisBakiye for every representative over 50,000 open lines, and the
// hourly availability check of a customer watching 200 products among 50,000 watched rows.
// Targets: medians under 50 ms, 200 ms and 5 ms.
#include "DemoBench.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using kv::db::ParamDirection;
using kv::db::ParamType;
using kv::server::Database;

// The watch list in addRows takes every seventh product for the demo customer, up to number 199 *
// 7 = 1393, so fewer than 1,394 products would leave that customer with less than 200 rows.
constexpr int kProducts = 2000;
// The script in addRows spells this code out as a literal in several places; change them together,
// or the benchmarks will ask for a customer without the added rows.
const QString kCustomer = QStringLiteral("120.01.001");

const QString& dataFolder() { return kv::bench::demoFolder(kProducts); }

// 500 ERP orders of 10 open lines of the demo customer, 4,500 of the other customers; the
// demo customer watches 200 products, the others 49,800 between them.
void addRows()
{
    // One connection does all the work because the two temporary tables exist only on the
    // connection that created them. They number customers and products from 0, so that a remainder
    // can be used directly as a row number.
    Database db = Database::openFolder(dataFolder());
    // Groups the whole script into one commit; otherwise each statement in it would be committed
    // on its own.
    Database::Transaction transaction(db);
    db.execScript(QStringLiteral(
        "CREATE TEMP TABLE bench_cari AS SELECT cari_kod, row_number() OVER (ORDER BY cari_kod) - 1 AS rn FROM tb_carisabit"
        " WHERE cari_kod <> '120.01.001';"
        "CREATE TEMP TABLE bench_stok AS SELECT stok_kodu, liste_fiat, row_number() OVER (ORDER BY stok_kodu) - 1 AS rn"
        " FROM tb_stoksabit;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999)"
        " INSERT INTO erp.TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI)"
        " SELECT 0, '6', printf('Z%014d', i), CASE WHEN i < 500 THEN '120.01.001'"
        "  ELSE (SELECT cari_kod FROM bench_cari WHERE rn = i % (SELECT count(*) FROM bench_cari)) END,"
        "  datetime('now', printf('-%d days', i % 400)), 2 FROM n;"
        "WITH RECURSIVE l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 10)"
        " INSERT INTO erp.TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, STHAR_NF, STHAR_FTIRSIP,"
        "  STHAR_HTUR, STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, SUBE_KODU)"
        " SELECT s.stok_kodu, m.FATIRS_NO, 10, 'C', m.TARIH, s.liste_fiat * 0.8, '6', 'H', m.CARI_KODU, m.CARI_KODU, l.j, l.j % 3, 0"
        " FROM erp.TBLSIPAMAS m JOIN l JOIN bench_stok s"
        "  ON s.rn = (CAST(substr(m.FATIRS_NO, 2) AS INTEGER) * 10 + l.j) % (SELECT count(*) FROM bench_stok)"
        " WHERE m.FATIRS_NO LIKE 'Z%';"
        "DELETE FROM tb_stoktakiplistesi;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199)"
        " INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR)"
        " SELECT '120.01.001', s.stok_kodu, 5 FROM n JOIN bench_stok s ON s.rn = i * 7;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49799)"
        " INSERT OR IGNORE INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR)"
        " SELECT c.cari_kod, s.stok_kodu, 3 FROM n JOIN bench_cari c ON c.rn = i % (SELECT count(*) FROM bench_cari)"
        " JOIN bench_stok s ON s.rn = (i / (SELECT count(*) FROM bench_cari)) % (SELECT count(*) FROM bench_stok);"));
    // The commit has to come before the checkpoint, which SQLite refuses inside an open write
    // transaction.
    transaction.commit();
    // demoFolder made its checkpoint before these rows existed. Repeating it moves them from the
    // write-ahead logs into the two database files, so the benchmarks do not read them through a
    // long log.
    db.execScript(QStringLiteral("PRAGMA main.wal_checkpoint(TRUNCATE); PRAGMA erp.wal_checkpoint(TRUNCATE);"));
}


void BM_ApMSiparisBak_5000OpenLines(benchmark::State& state)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    // The range is wide enough to exclude nothing addRows wrote, whose oldest order is 399 days
    // old.
    const kv::db::ParamList params = {
        {"CARKODS", ParamType::Text, ParamDirection::Input, kCustomer},
        {"ILKTARIH", ParamType::DateTime, ParamDirection::Input, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {"SONTARIH", ParamType::DateTime, ParamDirection::Input, QDateTime(QDate(2050, 12, 31), QTime(0, 0))}};
    int rows = 0;
    for (auto _ : state) {
        rows = kv::test::runCommand(*backend, QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"), params).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_ApPlsSiparisBakiye_AllOf50000(benchmark::State& state)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    // Neither parameter is given a value: both are sent as null, with no representative or branch
    // named.
    const kv::db::ParamList params = {{"PLASIYERKODU", ParamType::Text, ParamDirection::Input, QVariant()},
                                      {"SUBEKODU", ParamType::Text, ParamDirection::Input, QVariant()}};
    int rows = 0;
    for (auto _ : state) {
        rows = kv::test::runCommand(*backend, QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU"), params).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The arrivals window's statement, as the client sends it.
void BM_WatchListCheck_200Of50000(benchmark::State& state)
{
    // A connection of its own, opened before the loop; the data was committed by addRows on
    // another connection that is closed by now.
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    // A watched product whose stok_durum is neither of the two values drops out of the join
    // result, so the rows counter may stay below 200.
    const QString check = QStringLiteral(
        "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from tb_stoktakiplistesi,vw_liste"
        " where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu \n  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')");
    const kv::db::ParamList params = {{"cari_kodu", ParamType::Text, ParamDirection::Input, kCustomer}};
    int rows = 0;
    for (auto _ : state) {
        rows = kv::test::runCommand(*backend, check, params).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

}  // namespace

// With an odd number of repetitions the reported median is one of the measured values, not a mean
// of two.
BENCHMARK(BM_ApMSiparisBak_5000OpenLines)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ApPlsSiparisBakiye_AllOf50000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WatchListCheck_200Of50000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Called here and not in a benchmark, because the library enters a benchmark function
    // repeatedly and a second run would insert the same order numbers again. It must finish before
    // the first backend reads the folder.
    addRows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
