// The finance procedures on the 100,000-product demo (3,000 customers): the statement of the
// busiest customer (target under 10 ms), the regional aging list of every customer (under
// 300 ms), the overdue check of the login path (under 5 ms) and the invoice window's three
// statements through the client's connection (under 20 ms).
#include "DemoBench.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "finance/TFrmFaturaDetay.h"
#include "program/ClientProgram.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using kv::db::ParamDirection;
using kv::db::ParamType;

constexpr int kProducts = 100000;

// Every benchmark here must take the folder from this function, because the product count counts
// only on the first demoFolder call of the program.
const QString& dataFolder() { return kv::bench::demoFolder(kProducts); }

// With the default kind the text is a whole statement such as "EXEC name :P"; with Kind::Procedure
// it is the bare procedure name. The command is filled anew on every call, so that small cost is
// part of each measured pass.
kv::db::CommandResult run(kv::server::EmbeddedBackend& backend, const QString& text, const kv::db::ParamList& params,
                          kv::db::Command::Kind kind = kv::db::Command::Kind::Text)
{
    kv::db::Command command;
    command.kind = kind;
    command.text = text;
    command.params = params;
    return backend.run(command);
}

// The customer with the most rows in TBLCAHAR: one with 40 rows wins over one with 12. The
// benchmarks call it while building their parameters, so the grouping over the whole table stays
// out of the timed loops.
QString busiestCustomer()
{
    kv::server::Database db = kv::server::Database::openFolder(dataFolder());
    return db.scalar(QStringLiteral("SELECT CARI_KOD FROM TBLCAHAR GROUP BY CARI_KOD ORDER BY count(*) DESC LIMIT 1")).toString();
}

void BM_ApCariHareket_BusiestCustomer(benchmark::State& state)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    // Called by procedure name, so the parameters carry the @ prefix. The two output totals start
    // at 0.0 and are not read back; only the row count is kept.
    const kv::db::ParamList params = {{"@CARIKOD", ParamType::Text, ParamDirection::Input, busiestCustomer()},
                                      {"@TBORC", ParamType::Double, ParamDirection::Output, 0.0},
                                      {"@TALACAK", ParamType::Double, ParamDirection::Output, 0.0}};
    int rows = 0;
    for (auto _ : state) {
        rows = run(*backend, QStringLiteral("ap_CariHareket"), params, kv::db::Command::Kind::Procedure).rows.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_BolgeYaslandirma_AllCustomers(benchmark::State& state)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    // An empty QVariant goes out as the representative's code, so no single representative is
    // named and the list is the one for all customers.
    const kv::db::ParamList params = {{"PLASIYERKODU", ParamType::Text, ParamDirection::Input, QVariant()}};
    int rows = 0;
    for (auto _ : state) {
        rows = run(*backend, QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"), params).rows.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["customers"] = rows;
}

void BM_VadeKontrol_Login(benchmark::State& state)
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    const kv::db::ParamList params = {{"CARIKOD", ParamType::Text, ParamDirection::Input, busiestCustomer()},
                                      {"VADE", ParamType::Int32, ParamDirection::Input, 15}};
    // The row count goes straight to DoNotOptimize, which keeps the compiler from dropping a
    // result nothing else uses.
    for (auto _ : state)
        benchmark::DoNotOptimize(run(*backend, QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"), params).rows.rowCount());
}

// The header, lines and extra descriptions of an invoice, as the window sends them.
void BM_InvoiceWindow_ThreeStatements(benchmark::State& state)
{
    // Declared before the connection, which is built on a reference to it: locals are destroyed in
    // reverse order, so the back ends outlive the connection.
    const auto backends = kv::makeBackends();
    kv::db::Connection connection(QStringLiteral("dbSirket"), *backends);
    // The data folder stands where a server name would be, followed by a port, so the source reads
    // like "/tmp/demo,1433". It must be set before open().
    connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;User ID=kaveltra;Initial Catalog=B2B;Data Source=")
                                   + dataFolder() + QStringLiteral(",1433;Password=x"));
    connection.open();
    // Picks the type '1' invoice with the highest FATKALEM_ADEDI, the heaviest case for the lines
    // statement. The result is held by value because the temporary Query ends with this statement.
    kv::db::ResultSet invoice = kv::db::Query(connection)
                                    .add(QStringLiteral("SELECT TOP 1 FATIRS_NO, CARI_KODU, TARIH FROM TBLFATUIRS"
                                                        " WHERE FTIRSIP = '1' ORDER BY FATKALEM_ADEDI DESC"))
                                    .open();
    const QString number = invoice.text(QStringLiteral("FATIRS_NO"));
    const QString customer = invoice.text(QStringLiteral("CARI_KODU"));
    const QDateTime date = invoice.toDateTime(QStringLiteral("TARIH"));
    int lines = 0;
    // All three queries are built from their text lines on every pass, so the time includes
    // assembling the statements and setting the parameters, not only running them.
    for (auto _ : state) {
        kv::db::Query header(connection);
        for (const QString& line : kv::finance::InvoiceStatements::header())
            header.add(line);
        header.setText(QStringLiteral("NO"), number).setText(QStringLiteral("KOD"), customer);
        header.setDateTime(QStringLiteral("TARIH"), date);
        // The header has to run first: the SUBE_KODU it returns is a parameter of both statements
        // below. The reference is good for the whole pass because the header query lives until its
        // end.
        const kv::db::ResultSet& head = header.open();
        kv::db::Query body(connection);
        for (const QString& line : kv::finance::InvoiceStatements::lines())
            body.add(line);
        // The '1' repeats the FTIRSIP filter that chose the invoice above, as does FKOD in the
        // extras; a different value would look for another kind of document under the same number.
        body.setText(QStringLiteral("FTIRSIP"), QStringLiteral("1")).setText(QStringLiteral("GCKOD"), QStringLiteral("C"));
        body.setText(QStringLiteral("BGTIP"), QStringLiteral("F")).setText(QStringLiteral("FATIRS_NO"), number);
        body.setInt(QStringLiteral("SUBEKODU"), head.toInt(QStringLiteral("SUBE_KODU")));
        body.setText(QStringLiteral("CARIKOD"), customer);
        lines = body.open().rowCount();
        kv::db::Query extras(connection);
        for (const QString& line : kv::finance::InvoiceStatements::extras())
            extras.add(line);
        extras.setInt(QStringLiteral("SUBE_KODU"), head.toInt(QStringLiteral("SUBE_KODU")));
        extras.setText(QStringLiteral("FKOD"), QStringLiteral("1")).setText(QStringLiteral("FATIRSNO"), number);
        extras.setText(QStringLiteral("CKOD"), customer);
        benchmark::DoNotOptimize(extras.open().rowCount());
    }
    // Counts the rows of the lines statement only, taken from the last pass.
    state.counters["lines"] = lines;
}

}  // namespace

// Nine repetitions make the reported median the fifth of the sorted times, so a few slow runs do
// not move it. These macros only register the functions; they run from RunSpecifiedBenchmarks,
// once the application object exists.
BENCHMARK(BM_ApCariHareket_BusiestCustomer)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BolgeYaslandirma_AllCustomers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_VadeKontrol_Login)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_InvoiceWindow_ThreeStatements)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Makes the demo before any benchmark starts, so the long load falls outside every
    // measurement. It also runs when a filter then selects nothing.
    dataFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
