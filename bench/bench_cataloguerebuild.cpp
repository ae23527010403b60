// The catalogue list rows rebuilt as a whole at 300,000 products (the first list of a new
// year, after an upgrade), started by an ap_Liste call, while other terminals keep writing.
// Measured: the longest time the rebuild holds the order file's write lock without a break
// (a prober takes and drops the lock every tenth of a millisecond) and the longest a basket
// insert on another connection waits. Target: the worst lock hold under 200 ms.
#include "DemoBench.h"
#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using kv::server::Database;

constexpr int kProducts = 300000;
constexpr double kWorstHoldTargetMs = 200.0;

const QString& dataFolder() { return kv::bench::demoFolder(kProducts); }

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Every list row out of date, as a new year or an upgrade leaves them.
void markEveryRowStale()
{
    Database db = Database::openFolder(dataFolder());
    db.exec(QStringLiteral("UPDATE TB_STOKLISTE_DURUM SET TAMAMI = 1"));
}

// The first list of the day, which finds every row stale and rebuilds them.
void listOnce()
{
    const auto backend = kv::test::openEmbeddedBackend(dataFolder());
    benchmark::DoNotOptimize(backend->run(kv::test::quickSearchCommand(QStringLiteral("GDB1"), "120.01.001")).rows.rowCount());
}

// Takes and drops the write lock of the order file in a tight loop, without waiting, and
// keeps the longest stretch in which it could not be taken.
class LockProber {
public:
    LockProber()
    {
        const QString path = QDir(dataFolder()).filePath(QString::fromLatin1(Database::orderFileName));
        sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
        m_thread = std::thread([this] { probe(); });
    }
    ~LockProber() { stop(); }

    double stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_handle)
            sqlite3_close(m_handle);
        m_handle = nullptr;
        return m_worstMs;
    }

private:
    void probe()
    {
        std::optional<Clock::time_point> heldSince;
        while (!m_stop) {
            const int rc = sqlite3_exec(m_handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            const Clock::time_point now = Clock::now();
            if (rc == SQLITE_OK) {
                sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
                if (heldSince)
                    m_worstMs = std::max(m_worstMs, millisecondsBetween(*heldSince, now));
                heldSince.reset();
            } else if (!heldSince) {
                heldSince = now;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    sqlite3* m_handle = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    double m_worstMs = 0.0;
};

// Writes basket lines on its own connection, as another terminal does, and keeps the longest
// insert and whether one failed.
class BasketWriter {
public:
    BasketWriter()
    {
        m_thread = std::thread([this] { write(); });
    }
    ~BasketWriter() { stop(); }

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    double worstMs() const { return m_worstMs; }
    int failures() const { return m_failures; }

private:
    void write()
    {
        Database db = Database::openFolder(dataFolder());
        while (!m_stop) {
            const Clock::time_point start = Clock::now();
            try {
                db.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu,"
                                       " terminal_no, kayit_id, sp_not) VALUES ('120.01.002', 'BENCH', 1, 'H', '', 2,"
                                       " '120.01.002', '')"));
                db.exec(QStringLiteral("DELETE FROM tb_sepet WHERE stok_kodu = 'BENCH'"));
            } catch (const std::exception&) {
                ++m_failures;
            }
            m_worstMs = std::max(m_worstMs, millisecondsBetween(start, Clock::now()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    double m_worstMs = 0.0;
    int m_failures = 0;
};

void BM_WholeRebuild_WorstLockHold(benchmark::State& state)
{
    double worstMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        markEveryRowStale();
        LockProber prober;
        state.ResumeTiming();
        listOnce();
        state.PauseTiming();
        worstMs = std::max(worstMs, prober.stop());
        state.ResumeTiming();
    }
    state.counters["worst_lock_ms"] = worstMs;
    if (worstMs >= kWorstHoldTargetMs)
        state.SkipWithError("the rebuild held the write lock for 200 ms or more");
}

void BM_WholeRebuild_BasketInsertMeanwhile(benchmark::State& state)
{
    double worstMs = 0.0;
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        markEveryRowStale();
        BasketWriter writer;
        state.ResumeTiming();
        listOnce();
        state.PauseTiming();
        writer.stop();
        worstMs = std::max(worstMs, writer.worstMs());
        failures += writer.failures();
        state.ResumeTiming();
    }
    state.counters["worst_insert_ms"] = worstMs;
    state.counters["failed_inserts"] = failures;
    if (failures > 0)
        state.SkipWithError("a basket insert failed during the rebuild");
}

}  // namespace

BENCHMARK(BM_WholeRebuild_WorstLockHold)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRebuild_BasketInsertMeanwhile)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    dataFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
