// The quick order on the 100,000-product demo: 500 pasted lines (product codes, manufacturer
// codes typed with other separators, OEM numbers, unknown codes) matched and reported, and
// the accepted lines written to the basket in one transaction. Targets: medians under 1 s
// and under 200 ms.
#include "app/TDataListeModul.h"
#include "basket/QuickOrder.h"
#include "db/Query.h"
#include "support/ClientFixture.h"
#include "support/SessionStart.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kv::basket::QuickOrder;
using kv::basket::QuickOrderInput::fromText;

constexpr int kProducts = 100000;
constexpr int kLines = 500;

struct Client {
    kv::test::ClientFixture fixture{kv::test::ClientFixture::customer(), kProducts};
    kv::ClientWindows& windows = fixture.start();
    bool loggedIn = kv::test::startSession(windows, QStringLiteral("120.01.001"));
};

// Made on first use; ended before the application object, whose windows it holds.
std::unique_ptr<Client>& sharedClient()
{
    static std::unique_ptr<Client> shared;
    return shared;
}

Client& client()
{
    if (!sharedClient())
        sharedClient() = std::make_unique<Client>();
    return *sharedClient();
}

void run(const QString& sql)
{
    kv::db::Query query(client().windows.data.dbSirket());
    query.add(sql);
    query.execute();
}

// Every 25th line an unknown code, every 10th an OEM number, every 3rd a manufacturer code
// with dashes for blanks, the others product codes in small letters; quantities of whole
// minimums.
QString pastedList()
{
    kv::db::Query query(client().windows.data.dbSirket());
    query.add("SELECT TOP (:n) s.stok_kodu, s.uretici_kodu, s.br1_payda,"
              " (SELECT min(o.OEM_KODU) FROM TB_STOKOEM o WHERE o.STOK_KODU = s.stok_kodu) AS oem"
              " FROM tb_stoksabit s ORDER BY s.rowid");
    query.setInt("n", kLines);
    QStringList lines{QStringLiteral("Stok Kodu\tMiktar")};
    int i = 0;
    for (kv::db::ResultSet& rows = query.open(); !rows.eof(); rows.next(), ++i) {
        QString code = rows.text("stok_kodu").toLower();
        if (i % 25 == 0)
            code = QStringLiteral("YOK-%1").arg(i);
        else if (i % 10 == 0 && !rows.isNull("oem"))
            code = rows.text("oem");
        else if (i % 3 == 0 && !rows.text("uretici_kodu").isEmpty())
            code = rows.text("uretici_kodu").replace(u' ', u'-');
        lines << code + u'\t' + QString::number(qMax(1, rows.toInt("br1_payda")) * (1 + i % 3));
    }
    return lines.join(u'\n');
}

void BM_QuickOrder_Match500Lines(benchmark::State& state)
{
    if (!client().loggedIn)
        state.SkipWithError("no session");
    const QString list = pastedList();
    int accepted = 0;
    for (auto _ : state) {
        QuickOrder order(client().windows.context);
        order.setLines(fromText(list));
        while (order.checkNext()) {
        }
        order.evaluate();
        benchmark::DoNotOptimize(order.report().rowCount());
        accepted = order.acceptedCount();
    }
    state.counters["accepted"] = accepted;
}

void BM_QuickOrder_Write500Lines(benchmark::State& state)
{
    if (!client().loggedIn)
        state.SkipWithError("no session");
    QuickOrder order(client().windows.context);
    order.setLines(fromText(pastedList()));
    while (order.checkNext()) {
    }
    order.evaluate();
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run("DELETE FROM tb_sepet");
        state.ResumeTiming();
        written = order.write();
    }
    state.counters["written"] = written;
}

}  // namespace

BENCHMARK(BM_QuickOrder_Match500Lines)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QuickOrder_Write500Lines)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    client();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedClient().reset();
    return 0;
}
