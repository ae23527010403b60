// A parameterised point query on a table of 100,000 rows: through the client's data layer
// (Connection / Query over the embedded back end) against the same statement through the
// SQLite C API. Target: the data layer within twice the C API's time.
#include "db/BackendRegistry.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "server/engine/Database.h"
#include "server/engine/EmbeddedBackend.h"
#include "server/engine/EmbeddedBackendProvider.h"
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using kv::server::Database;

// Runs one lookup by primary key at three depths: through Connection and Query, on the embedded
// back end directly, and with the SQLite C API. The differences between the times show what each
// layer adds. All three share one temporary table, filled by the first call of dataFolder() during
// a benchmark's setup, and each starts nextId() from seed 1, so they ask for the same ids in the
// same order.
constexpr int kRows = 100000;
// Written in SQL Server's dialect, with ISNULL and the dbo prefix; the text below is its SQLite
// form. Both must keep the same columns in the same order for the times to be comparable.
const QString kStatement = QStringLiteral(
    "SELECT STOK_KODU, STOK_ADI, ISNULL(FIYAT, 0) AS FIYAT, TARIH FROM dbo.BENCH_STOK WHERE ID = :ID");
const char* kSqliteStatement = "SELECT STOK_KODU, STOK_ADI, IFNULL(FIYAT, 0) AS FIYAT, TARIH FROM BENCH_STOK WHERE ID = ?1";

// The data folder with its table, made once for all benchmarks.
const QString& dataFolder()
{
    static QTemporaryDir dir;
    // A static initialiser runs once, however often the library calls a benchmark function again
    // to settle its iteration count. The directory is declared first because the lambda uses it.
    static const bool filled = [] {
        Database db = Database::openFolder(dir.path());
        db.execScript("CREATE TABLE BENCH_STOK (ID INTEGER PRIMARY KEY, STOK_KODU TEXT, STOK_ADI TEXT, "
                      "FIYAT REAL, TARIH DATETIME)");
        // One transaction for all rows, since otherwise each of the 100,000 inserts would commit
        // by itself. Row 8 becomes STK-000008 with price 10.0 and time 08:00:08.
        Database::Transaction transaction(db);
        for (int id = 1; id <= kRows; ++id)
            db.exec("INSERT INTO BENCH_STOK VALUES (?, ?, ?, ?, ?)",
                    QVariantList{id, QStringLiteral("STK-%1").arg(id, 6, 10, QLatin1Char('0')),
                                 QStringLiteral("Fren balatası %1").arg(id), id * 1.25,
                                 QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(id)});
        transaction.commit();
        db.execScript("PRAGMA main.wal_checkpoint(TRUNCATE); PRAGMA erp.wal_checkpoint(TRUNCATE);");  // every benchmark reads the same file state
        return true;
    }();
    Q_UNUSED(filled);
    static const QString path = dir.path();
    return path;
}

// Ids spread over the table, the same sequence for every benchmark.
int nextId(quint32& state)
{
    // The unsigned product wraps at 32 bits, which is well defined. Seed 1 gives 1015568748, whose
    // remainder 68748 becomes id 68749. The added 1 keeps ids within 1 to 100,000, so each lookup
    // finds a row.
    state = state * 1664525u + 1013904223u;
    return int(state % kRows) + 1;
}

void BM_PointQuery_DataLayer(benchmark::State& state)
{
    kv::db::BackendRegistry registry;
    registry.add(std::make_unique<kv::server::EmbeddedBackendProvider>(std::make_shared<kv::server::ProcedureRegistry>()));
    kv::db::Connection connection("dbSirket", registry);
    connection.setConnectionString("Provider=SQLOLEDB.1;Initial Catalog=B2B;Data Source=" + dataFolder());
    connection.open();
    quint32 seed = 1;
    for (auto _ : state) {
        // A new Query per iteration, so adding the text and setting the parameter count towards
        // the data layer's time.
        kv::db::Query query(connection);
        query.add(kStatement);
        query.setInt("ID", nextId(seed));
        kv::db::ResultSet& rows = query.open();
        benchmark::DoNotOptimize(rows.text("STOK_ADI"));
        benchmark::DoNotOptimize(rows.toDouble("FIYAT"));
    }
}
BENCHMARK(BM_PointQuery_DataLayer);

void BM_PointQuery_EmbeddedBackend(benchmark::State& state)
{
    kv::server::EmbeddedBackend backend(dataFolder(), kv::server::EmbeddedBackend::Target::OrderDatabase,
                                        std::make_shared<kv::server::ProcedureRegistry>());
    backend.open();
    kv::db::Command command;
    command.text = kStatement;
    command.params.push_back({"ID", kv::db::ParamType::Int32, kv::db::ParamDirection::Input, 0});
    quint32 seed = 1;
    for (auto _ : state) {
        // The command is built once and only its value replaced, so this case leaves out the cost
        // of assembling a statement.
        command.params[0].value = nextId(seed);
        const kv::db::CommandResult result = backend.run(command);
        // Row 0, column 1 is STOK_ADI, the text the data layer case reads by name.
        benchmark::DoNotOptimize(result.rows.at(0, 1));
    }
}
BENCHMARK(BM_PointQuery_EmbeddedBackend);

// The same work by hand: a prepared statement, the values read into Qt types.
void BM_PointQuery_SqliteApi(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QDir(dataFolder()).filePath("siparis.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, kSqliteStatement, -1, &statement, nullptr);
    quint32 seed = 1;
    for (auto _ : state) {
        sqlite3_bind_int(statement, 1, nextId(seed));
        if (sqlite3_step(statement) == SQLITE_ROW) {
            QVariantList row;
            for (int column = 0; column < 4; ++column) {
                // The text is fetched before its byte count, so that the count refers to the UTF-8
                // form. The pointer lasts only until the statement moves on, and fromUtf8 copies
                // the bytes in time.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row << (column == 2 ? QVariant(sqlite3_column_double(statement, column))
                                    : QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column))));
            }
            benchmark::DoNotOptimize(row);
        }
        // The statement is prepared once and reused. Without the reset, the next bind would be
        // refused and the old id would stay in place.
        sqlite3_reset(statement);
    }
    // Finalised before closing, because sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_PointQuery_SqliteApi);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
