// The office's order work on the stand-in: ap_BekleyenSiparis over 2,000 waiting orders (every
// minute on every office terminal), ap_Siparis plus ap_SiparisDetay for a customer with 1,000
// orders of 10 lines, and the order detail's after-edit cycle (line update, lines reloaded,
// totals stored, grade) on a 300-line order. Targets: medians under 20 ms, 100 ms and 50 ms.
#include "DemoBench.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "orders/OrderTotals.h"
#include "program/ClientProgram.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using kv::db::ParamDirection;
using kv::db::ParamType;
using kv::server::Database;

// Adds a known set of orders to a small demo folder, then times two listing cases on an embedded
// back end and one edit cycle through the client's Connection. main calls addOrders() before any
// benchmark runs, and the cases rely on the rows it commits. The groups are told apart by order
// number: 100001 to 102000 for the other customers, 200001 to 201000 for the demo customer, and
// 900000 for the long order. The edit cycle writes to that last order, so its line values and
// totals change while it runs.
constexpr int kProducts = 2000;
const QString kCustomer = QStringLiteral("120.01.001");
// The same number is written out in the SQL of addOrders() and in the query for the line key, so
// all of them must change together.
constexpr int kBigOrder = 900000;

const QString& dataFolder() { return kv::bench::demoFolder(kProducts); }

// 2,000 waiting orders of the other customers (3 lines each), 1,000 orders of 10 lines of the
// demo customer (half of them transferred) and one waiting order of 300 lines.
void addOrders()
{
    Database db = Database::openFolder(dataFolder());
    Database::Transaction transaction(db);
    // Orders must be inserted before their lines, which are joined from tb_siparis. The first
    // batch spreads over 30 customers by 1 + i % 30, so order 100030 goes to the first and 100031
    // to the second; with fewer customers the join would drop orders. 40 orders get 'X' and 50 are
    // locked, with i = 200 being both. Lines come from the first products by code, 300, 10 or 3
    // per order, 16,300 in all, with quantities 1 + rn % 5: product 4 gets 5, product 5 gets 1.
    db.execScript(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, onaylanmis, kilitli, SUBE_KODU, DEPO_KODU, genel_toplam)"
        " SELECT 100000 + i, c.cari_kod, c.cari_kod, CASE WHEN i % 50 = 0 THEN 'X' ELSE 'H' END,"
        "  CASE WHEN i % 40 = 0 THEN 'E' ELSE 'H' END, 0, 1, i FROM n"
        " JOIN (SELECT cari_kod, row_number() OVER (ORDER BY cari_kod) AS rn FROM tb_carisabit"
        "  WHERE cari_kod <> '120.01.001') c ON c.rn = 1 + i % 30;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
        " INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, onaylanmis, SUBE_KODU, DEPO_KODU, genel_toplam)"
        " SELECT 200000 + i, '120.01.001', '120.01.001', CASE WHEN i % 2 = 0 THEN 'E' ELSE 'H' END, 0, 1, i FROM n;"
        "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, onaylanmis, SUBE_KODU, DEPO_KODU)"
        " VALUES (900000, '120.01.001', '120.01.001', 'H', 0, 1);"
        "INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, liste_fiat, brutfiyat, netfiyat, kdv_orani, isk1)"
        " SELECT s.siparis_no, s.cari_kodu, p.stok_kodu, 1 + p.rn % 5, p.liste_fiat, p.liste_fiat, p.liste_fiat * 0.9, 20, 10"
        " FROM tb_siparis s JOIN (SELECT stok_kodu, liste_fiat, row_number() OVER (ORDER BY stok_kodu) AS rn FROM tb_stoksabit) p"
        "  ON p.rn <= CASE WHEN s.siparis_no = 900000 THEN 300 WHEN s.siparis_no >= 200000 THEN 10 ELSE 3 END"
        " WHERE s.siparis_no >= 100000;"));
    transaction.commit();
    // Runs after the commit, since a checkpoint cannot complete inside an open write transaction.
    // It moves the inserted pages into the main file and empties the log, so the benchmarks do not
    // read through a long WAL.
    db.execScript(QStringLiteral("PRAGMA main.wal_checkpoint(TRUNCATE);"));
}


void BM_ApBekleyenSiparis_2000Waiting(benchmark::State& state)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    // 'H' is what addOrders() stores in kilitli for 1,950 of the 2,000 waiting orders; the other
    // 50 hold 'E'.
    const kv::db::ParamList params = {{"KILIT", ParamType::Text, ParamDirection::Input, QStringLiteral("H")}};
    int rows = 0;
    for (auto _ : state) {
        rows = kv::test::runCommand(*backend, QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"), params).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_ApSiparisWithLines_1000Orders(benchmark::State& state)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    // Both procedures get the same list. 'H' is the onaylanmis value of the odd half of the 1,000
    // orders and of the 300-line order. The two calls are timed as one figure, and the counter
    // shows the lines of the second.
    const kv::db::ParamList params = {{"CARIKOD", ParamType::Text, ParamDirection::Input, kCustomer},
                                      {"ONAY", ParamType::Text, ParamDirection::Input, QStringLiteral("H")}};
    int lines = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::test::runCommand(*backend, QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"), params).rowCount());
        lines = kv::test::runCommand(*backend, QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"), params).rowCount();
    }
    state.counters["lines"] = lines;
}

// What the detail window runs after the line editor closed, through the client's own connection.
void BM_AfterLineEdit_300Lines(benchmark::State& state)
{
    const auto backends = kv::makeBackends();
    kv::db::Connection connection(QStringLiteral("dbSirket"), *backends);
    connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;User ID=kaveltra;Initial Catalog=B2B;Data Source=")
                                   + dataFolder() + QStringLiteral(",1433;Password=x"));
    connection.open();
    // The lowest key of the long order, read once, so every iteration edits the same line and the
    // order keeps its 300 lines.
    const int key = kv::db::Query(connection)
                        .add(QStringLiteral("SELECT min(inckeyno) AS k FROM tb_siparisdetay WHERE siparis_no = 900000"))
                        .open()
                        .toInt(QStringLiteral("k"));
    int step = 0;
    for (auto _ : state) {
        kv::db::Query update(connection);
        update.add(QStringLiteral("update  tb_siparisdetay set miktar=:miktar, ISK1 =:ISK1 where inckeyno =:inckeyno"));
        // The step moves on so that each update stores new values: step 1 gives quantity 2 and
        // discount 1, step 20 gives 7 and 0. The increment in the first call takes effect before
        // the chained call reads step.
        update.setDouble(QStringLiteral("miktar"), 1 + ++step % 7).setDouble(QStringLiteral("ISK1"), step % 20);
        update.setInt(QStringLiteral("inckeyno"), key);
        update.execute();
        kv::db::Query lines(connection);
        lines.add(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no ")).setInt(QStringLiteral("siparis_no"), kBigOrder);
        benchmark::DoNotOptimize(lines.open().rowCount());
        // One set of rates goes to both sumLines() and headerTotals(), so line sums and header
        // totals rest on the same figures. The sums must follow the update to include the edited
        // line, and the totals are stored before the margin is asked for.
        const kv::orders::GeneralRates rates{5, 2, 0};
        const auto sums = kv::orders::sumLines(connection, kCustomer, kBigOrder, rates);
        kv::orders::storeTotals(connection, kBigOrder, kv::orders::headerTotals(sums, rates));
        benchmark::DoNotOptimize(kv::orders::orderMargin(connection, kBigOrder));
    }
}

}  // namespace

BENCHMARK(BM_ApBekleyenSiparis_2000Waiting)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ApSiparisWithLines_1000Orders)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
// Registered last, so in the default order the listings are measured before this case starts
// changing the long order.
BENCHMARK(BM_AfterLineEdit_300Lines)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Runs at every start, even when a filter on the command line selects a single benchmark.
    addOrders();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
