// The update check before login: against a local HTTPS update server it answers within
// 300 ms; against a silent one it gives up at its 5 s limit.
#include "platform/ProgramUpdate.h"
#include "support/LocalUpdateServer.h"
#include "support/TempHome.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

kv::platform::UpdateSettings settingsFor(const kv::test::LocalUpdateServer& server, const kv::test::UpdateSigner& signer,
                                         const QString& folder)
{
    kv::platform::UpdateSettings settings;
    settings.controlAddress = server.url(QStringLiteral("private/Velmora/KVupdate.inf")).toString();
    settings.programFolder = folder;
    settings.runningVersion = QStringLiteral("1.0.0.1");
    settings.publicKeyPem = signer.publicKeyPem();
    settings.authorities = {server.certificate()};
    return settings;
}

// Each check is a fresh connection, as at every "Giriş".
void BM_CheckAgainstLocalServer(benchmark::State& state)
{
    kv::test::LocalUpdateServer server;
    kv::test::UpdateSigner signer;
    kv::test::TempHome release;
    // The file is written and closed before the control file is made from this folder, so its
    // bytes are no longer waiting in the buffer.
    QFile file(release.file(QStringLiteral("kaveltra")));
    file.open(QIODevice::WriteOnly);
    file.write("program");
    file.close();
    server.put(QStringLiteral("private/Velmora/KVupdate.inf"),
               signer.controlFile(release.path(), QStringLiteral("1.0.0.2"), QStringLiteral("Yenilikler")));
    const kv::platform::UpdateSettings settings = settingsFor(server, signer, release.path());
    for (auto _ : state) {
        kv::platform::ProgramUpdate update(settings);
        // Without this test a check that fails early would pass for a fast one.
        if (!update.newerVersionAvailable())
            state.SkipWithError("no newer version found");
    }
    // The counter just puts the limit beside the measured time in the report; exceeding it does
    // not fail the run.
    state.counters["limit_ms"] = 300;
}
BENCHMARK(BM_CheckAgainstLocalServer)->Unit(benchmark::kMillisecond);

// The answer is not tested, since the wait itself is what is measured. One iteration is enough, as
// it may take the full limit.
void BM_CheckAgainstSilentServer(benchmark::State& state)
{
    kv::test::LocalUpdateServer server;
    kv::test::UpdateSigner signer;
    kv::test::TempHome folder;
    server.setSilent(true);
    const kv::platform::UpdateSettings settings = settingsFor(server, signer, folder.path());
    for (auto _ : state) {
        kv::platform::ProgramUpdate update(settings);
        benchmark::DoNotOptimize(update.newerVersionAvailable());
    }
    state.counters["limit_ms"] = 5000;
}
BENCHMARK(BM_CheckAgainstSilentServer)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // Qt's networking needs an application object for its events, so it is made before any
    // benchmark runs.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
