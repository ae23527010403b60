// Resident memory of the client on the embedded demo (default scale): at the login window, and
// after a customer logged in and visited the main pages of the toolbar. Each measurement is a
// fresh process of this program (started with --client-child), whose long-lived windows are
// the client's own; the figure is its VmRSS. Targets: ≤ 100 MB at the login window, ≤ 140 MB
// after the main pages (counter rss_mb; run under Xvfb with QT_QPA_PLATFORM=xcb for the
// figure of a desktop, offscreen by default). The counter engine_loaded tells whether the web
// engine module was mapped.
#include "app/KaveltraApplication.h"
#include "app/TfrmListeMain.h"
#include "core/InstallationSettings.h"
#include "core/TProperties.h"
#include "db/BackendRegistry.h"
#include "platform/WebView.h"
#include "program/ClientProgram.h"
#include "program/ClientWindows.h"
#include "server/demo/DemoData.h"
#include "server/engine/Database.h"
#include "support/SessionStart.h"
#include "widgets/ScriptedDialogs.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

const QStringList kCustomerPages{"tabArama", "tabSepet", "tabSiparis", "tabStok", "tabFinans", "tabKatalog"};

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

bool engineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngineCore");
}

// A demo data folder and a customer's home folder, made once by the measuring process.
struct Installation {
    QTemporaryDir data;
    QTemporaryDir home;
    Installation()
    {
        kv::server::Database db = kv::server::Database::openFolder(data.path());
        kv::server::loadDemoData(db, kv::server::DemoOptions{});
        // As in the window tests: no login message, the session starts on the search page.
        db.exec(QStringLiteral("DELETE FROM TB_REKLAM WHERE YERI = 'A'"));
        db.exec(QStringLiteral("UPDATE tb_ayarlar SET ISSIPARISBAKIYE = 0"));
        kv::InstallationSettings installation;
        installation.loginKind = 1;
        installation.terminalNo = 1;
        installation.userCode = QStringLiteral("120.01.001");
        installation.initialPassword = QStringLiteral("0000");
        installation.databaseLogin = QStringLiteral("kaveltra");
        installation.databaseName = QStringLiteral("B2B");
        installation.save(home.path());
        kv::TProperties(home.path(), kv::InstallationSettings::load(home.path()))
            .WriteConnectionSettings(data.path(), data.path(), 1433);
    }
};

Installation& installation()
{
    static Installation made;
    return made;
}

[[noreturn]] void report()
{
    std::printf("rss_kb %lld engine %d\n", residentKilobytes(), engineMapped() ? 1 : 0);
    std::fflush(stdout);
    _exit(0);
}

// The child: the client's long-lived windows on the home folder, up to the stage asked for;
// prints "rss_kb N engine 0|1" and ends without tearing down.
[[noreturn]] void runClientChild(const QString& stage, const QString& home)
{
    const kv::InstallationSettings settings = kv::InstallationSettings::load(home);
    kv::ScriptedDialogs dialogs;
    const auto backends = kv::makeBackends();
    kv::ClientWindows client(home, settings, dialogs, *backends, home + QStringLiteral("/window-state.ini"));
    if (stage == u"login") {
        // The first showing opens the login window modally: it is looked for from a timer.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QStringLiteral("frmGirisEkrani") && modal->isVisible()) {
                poll.stop();
                QTimer::singleShot(200, [] { report(); });
            }
        });
        poll.start(10);
        client.shell.show();
        QTest::qWait(15000);
        _exit(4);  // no login window
    } else {
        if (!kv::test::startSession(client, QStringLiteral("120.01.001")))
            _exit(3);
        for (const QString& page : kCustomerPages) {
            client.shell.showPage(page);
            QTest::qWait(200);
        }
    }
    report();
}

void measure(benchmark::State& state, const QString& stage)
{
    double residentMb = 0, engine = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--client-child"), stage, installation().home.path()});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::fprintf(stderr, "client process: exit %d\n%s\n", child.exitCode(), child.readAllStandardError().constData());
            state.SkipWithError("the client process failed");
            return;
        }
        const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        residentMb = words.value(1).toDouble() / 1024.0;
        engine = words.value(3).toDouble();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["rss_mb"] = residentMb;
    state.counters["engine_loaded"] = engine;
}

void BM_ResidentAtLoginWindow(benchmark::State& state) { measure(state, QStringLiteral("login")); }
BENCHMARK(BM_ResidentAtLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ResidentAfterCustomerPages(benchmark::State& state) { measure(state, QStringLiteral("pages")); }
BENCHMARK(BM_ResidentAfterCustomerPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (argc == 4 && QByteArray(argv[1]) == "--client-child") {
        // As the program starts: the process prepared for the engine before the application.
        kv::platform::WebView::prepareProcess();
        kv::KaveltraApplication application(argc, argv);
        runClientChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
