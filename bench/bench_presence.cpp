// The presence service: reading identity lines, recording keep-alives, and a crowd of
// terminals announcing themselves at once and leaving again.
#include "server/engine/Database.h"
#include "server/presence/OnlineTable.h"
#include "server/presence/PresenceService.h"
#include "server/presence/SessionIdentity.h"
#include <QCoreApplication>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kv::server::Database;

// Times the parsing of an identity line, the refresh of a recorded terminal, and a crowd of local
// sockets that connect and drop. The last two work on a temporary folder prepared here with the
// TB_ONLINE table; its QTemporaryDir must outlive the databases opened on it. In the crowd case a
// second database handle watches the row count while the event loop runs, so a round is timed
// until its rows are really stored and removed.
Database freshDatabase(const QTemporaryDir& dir)
{
    Database db = Database::openFolder(dir.path());
    db.execScript("CREATE TABLE IF NOT EXISTS TB_ONLINE(ID INTEGER PRIMARY KEY, KULLANICI TEXT, UTERM INTEGER, "
                  "UVERSIYON TEXT, UIP TEXT, UTIME DATETIME, SON_SINYAL DATETIME)");
    return db;
}

void BM_IdentityParse(benchmark::State& state)
{
    // The customer code contains dots itself, so the parser has to tell 120.01.001 from the
    // terminal and version parts behind it.
    const QString line = QStringLiteral("120.01.001.t3.v2.4.0.17");
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::server::SessionIdentity::parse(line));
}
BENCHMARK(BM_IdentityParse);

void BM_KeepAlive(benchmark::State& state)
{
    QTemporaryDir dir;
    Database db = freshDatabase(dir);
    kv::server::OnlineTable table(db);
    std::vector<qint64> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(table.add({QStringLiteral("C%1").arg(i), i % 9 + 1, QStringLiteral("1.0.0.1")}, "127.0.0.1"));
    size_t next = 0;
    // Goes round the 200 rows in turn: call 201 touches the first row again.
    for (auto _ : state)
        table.touch(rows[next++ % rows.size()]);
}
BENCHMARK(BM_KeepAlive);

// Runs the event loop until the service has recorded `expected` terminals.
void waitForRows(Database& db, int expected)
{
    // Returns only on an exact match and has no time limit. Events are handled between the counts,
    // because the client sockets need this thread's loop to connect and send.
    while (db.scalar("SELECT COUNT(*) FROM TB_ONLINE").toInt() != expected)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_CrowdAnnouncesAndLeaves(benchmark::State& state)
{
    QTemporaryDir dir;
    Database observer = freshDatabase(dir);
    kv::server::PresenceService service(Database::openFolder(dir.path()));
    // Port 0 lets the system choose a free port, which the clients then read from service.port().
    service.listen(0, QHostAddress::LocalHost);
    const int crowd = int(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < crowd; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, service.port());
            // Written before the connection is up; the socket keeps the bytes and sends them once
            // connected.
            socket->write(QStringLiteral("C%1.t1.v1.0.0.1\r\n").arg(i).toUtf8());
            clients.push_back(std::move(socket));
        }
        waitForRows(observer, crowd);
        // Destroying the sockets closes the connections. Waiting for zero rows lets the next round
        // start from an empty table.
        clients.clear();
        waitForRows(observer, 0);
    }
    state.SetItemsProcessed(state.iterations() * crowd);
}
BENCHMARK(BM_CrowdAnnouncesAndLeaves)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
