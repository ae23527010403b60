// The banners and the scrolling text on the window thread: a banner tick that reloads its list
// (procedure, copy, decode) with 10 pictures of about 150 KB, aimed under 20 ms; the scrolling
// text at its usual speed, aimed under 2% of one core.
#include "app/KaveltraApplication.h"
#include "notifications/Banners.h"
#include "notifications/NotificationArea.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"
#include "widgets/Marquee.h"
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

// A noisy picture, which JPEG cannot make small: about 150 KB.
QByteArray largeJpeg(int seed)
{
    QImage image(720, 340, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 76);
    return bytes;
}

void BM_BannerReloadTick(benchmark::State& state)
{
    kv::test::ClientFixture fixture;
    fixture.execOnServer("DELETE FROM TB_BANNER; UPDATE tb_ayarlar SET BANNER_TEKRAR = 2, ALTBANNER = 'H';");
    QStringList values;
    for (int i = 0; i < 10; ++i)
        values << QStringLiteral("('L', 'W', 'https://www.velmora.com.tr', X'%1')").arg(QString::fromLatin1(largeJpeg(i).toHex()));
    fixture.execOnServer("INSERT INTO TB_BANNER (YERI, ISLINK, LINK, RESIM) VALUES " + values.join(u','));
    kv::ClientWindows& client = fixture.start();
    if (!kv::test::startSession(client, QStringLiteral("120.01.001"))) {
        state.SkipWithError("no session");
        return;
    }
    kv::notifications::Banners& banners = client.notificationArea->banners();
    banners.tmrBanner().setEnabled(false);
    state.counters["picture_kb"] = double(banners.leftList().rows().front().resim.size()) / 1024.0;
    for (auto _ : state)
        banners.tmrBannerTimer();  // with a repeat of 2 every tick reloads both lists
}
BENCHMARK(BM_BannerReloadTick)->Unit(benchmark::kMillisecond)->Iterations(50);

// CPU time of the process against the time on the clock while a text runs across a 1600
// pixels wide strip at the demo's speed.
void BM_MarqueeCpuShare(benchmark::State& state)
{
    kv::widgets::Marquee marquee(QStringLiteral("MarqueeStatus"));
    marquee.resize(1600, 24);
    QFont bold = marquee.font();
    bold.setBold(true);
    marquee.setFont(bold);
    marquee.setText(QStringLiteral("Yılsonu kampanyası: fren balata ve disklerinde %15'e varan indirim!"));
    marquee.setScrollDelay(30);
    marquee.show();
    marquee.start();
    for (auto _ : state) {
        const std::clock_t cpuBefore = std::clock();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpuMs = double(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC;
        state.counters["cpu_percent"] = 100.0 * cpuMs / double(wall.elapsed());
        state.SetIterationTime(double(wall.elapsed()) / 1000.0);
    }
}
BENCHMARK(BM_MarqueeCpuShare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    kv::KaveltraApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
