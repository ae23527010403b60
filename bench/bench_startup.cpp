// From the start of the client's objects to the login window on the screen, on the
// embedded back end: the long-lived windows in their order, the look, the first showing.
#include "support/ClientFixture.h"
#include "app/KaveltraApplication.h"
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

double millisecondsToLoginWindow(kv::test::ClientFixture& fixture)
{
    QElapsedTimer clock;
    clock.start();
    kv::ClientWindows& client = fixture.start();
    double shownAfter = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QStringLiteral("frmGirisEkrani") && modal->isVisible()) {
            shownAfter = double(clock.nsecsElapsed()) / 1e6;
            modal->close();
        }
    });
    poll.start(0);
    client.shell.show();
    while (client.shell.isVisible() || shownAfter < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return shownAfter;
}

void BM_StartToLoginWindow(benchmark::State& state)
{
    kv::test::ClientFixture fixture;
    for (auto _ : state)
        state.SetIterationTime(millisecondsToLoginWindow(fixture) / 1000.0);
}
BENCHMARK(BM_StartToLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    kv::KaveltraApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
