// The catalogue's quick search on the 100,000-product demo: ap_Liste returning its rows with
// the demo customer's prices and markers, against the same words matched by LIKE '%word%'
// scans over the same tables (codes, name, brand, OEM numbers) with the net price. Targets at
// 100,000 products: "GDB1" at most 0.5 ms and at least 300 times faster than the scan,
// "BALATA DOBLO" at most 1 ms, "BILSTEIN" at most 4 ms. Last, the same searches once the
// movement table holds the other customers' movements three times show the cost stays flat.
#include "DemoBench.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using kv::server::Database;

constexpr int kProducts = 100000;
const QString kCustomer = QStringLiteral("120.01.001");

// The demo folder, made once for all benchmarks.
const QString& dataFolder()
{
    return kv::bench::demoFolder(kProducts);
}

std::unique_ptr<kv::server::EmbeddedBackend> openBackend()
{
    return kv::test::openEmbeddedBackend(dataFolder());
}

// The demo folder after its movement table got the other customers' movements twice more
// (the demo customer's own lines unchanged); grown once, by the last benchmarks.
const QString& grownFolder()
{
    static const bool grown = [] {
        Database db = Database::openFolder(dataFolder());
        db.execScript("CREATE TEMP TABLE kopya AS SELECT * FROM TBLSTHAR WHERE STHAR_CARIKOD <> '120.01.001';"
                      "UPDATE kopya SET INCKEYNO = NULL;"
                      "INSERT INTO TBLSTHAR SELECT * FROM kopya; INSERT INTO TBLSTHAR SELECT * FROM kopya;"
                      "DROP TABLE kopya;"
                      "PRAGMA main.wal_checkpoint(TRUNCATE); PRAGMA erp.wal_checkpoint(TRUNCATE);");
        return true;
    }();
    Q_UNUSED(grown);
    return dataFolder();
}


// The same words matched by scanning: each word in the folded name or brand, a code or an
// OEM number; the rows carry the customer's net price.
QString likeScanSql(int words)
{
    QStringList conditions;
    for (int i = 0; i < words; ++i)
        conditions << QStringLiteral("(af_EngChange(v.stok_adi) LIKE :w%1 OR v.MARKA LIKE :w%1 OR v.stok_kodu LIKE :w%1"
                                     " OR v.uretici_kodu LIKE :w%1 OR EXISTS (SELECT 1 FROM TB_STOKOEM o"
                                     " WHERE o.STOK_KODU = v.stok_kodu AND o.OEM_KODU LIKE :w%1))")
                          .arg(i);
    return QStringLiteral("SELECT v.*, v.liste_fiat * (1 - ifnull(c.ISKONTO1, 0) / 100.0) * (1 - ifnull(c.ISKONTO2, 0) / 100.0)"
                          "  * (1 - ifnull(c.ISKONTO3, 0) / 100.0) * (1 - ifnull(k.ISKONTO, 0) / 100.0) AS netmaliyet"
                          " FROM VW_LISTE v LEFT JOIN tb_carisabit c ON c.cari_kod = :cari"
                          " LEFT JOIN TB_KOSULISKONTO k ON k.KOSUL_KODU = c.kosul_kodu AND k.MARKA = v.MARKA"
                          " WHERE ")
         + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY v.stok_kodu");
}

// The searches measured: the start of a maker's code, a part and a vehicle, and a brand word
// that finds a thousand products.
const QString kSearches[] = {QStringLiteral("GDB1"), QStringLiteral("BALATA DOBLO"), QStringLiteral("BILSTEIN")};

void BM_ApListe_QuickSearch(benchmark::State& state)
{
    const auto backend = openBackend();
    const kv::db::Command command = kv::test::quickSearchCommand(kSearches[state.range(0)], kCustomer);
    int rows = 0;
    for (auto _ : state) {
        rows = backend->run(command).rows.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    Database db = Database::openFolder(dataFolder());
    state.SetLabel(kSearches[state.range(0)].toStdString());
    state.counters["rows"] = rows;
    state.counters["movements"] = db.scalar(QStringLiteral("SELECT count(*) FROM TBLSTHAR")).toDouble();
}

void BM_ApListe_GrownMovements(benchmark::State& state)
{
    const auto backend = kv::test::openEmbeddedBackend(grownFolder());
    const kv::db::Command command = kv::test::quickSearchCommand(kSearches[state.range(0)], kCustomer);
    backend->run(command);  // the list rows follow the new movements once
    int rows = 0;
    for (auto _ : state) {
        rows = backend->run(command).rows.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    Database db = Database::openFolder(grownFolder());
    state.SetLabel(kSearches[state.range(0)].toStdString());
    state.counters["rows"] = rows;
    state.counters["movements"] = db.scalar(QStringLiteral("SELECT count(*) FROM TBLSTHAR")).toDouble();
}

void BM_LikeScan_QuickSearch(benchmark::State& state)
{
    Database db = Database::openFolder(dataFolder());
    const QStringList words = kSearches[state.range(0)].split(QLatin1Char(' '));
    QVariantMap values{{QStringLiteral("cari"), kCustomer}};
    for (int i = 0; i < words.size(); ++i)
        values.insert(QStringLiteral("w%1").arg(i), "%" + words[i] + "%");
    const QString sql = likeScanSql(int(words.size()));
    int rows = 0;
    for (auto _ : state) {
        rows = db.query(sql, values).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel(kSearches[state.range(0)].toStdString());
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_ApListe_QuickSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LikeScan_QuickSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ApListe_GrownMovements)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    dataFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
