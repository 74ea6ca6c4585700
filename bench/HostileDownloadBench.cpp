// What a hostile or broken server costs one download: the time until the answer is refused and
// the memory held meanwhile. The server runs in this process on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/HttpGet.h"
#include "platform/ProgramModule.h"
#include "support/LoopbackHttpServer.h"
#include "support/ResidentPeak.h"

namespace {
using Page = LoopbackHttpServer::Page;
using Mode = LoopbackHttpServer::Mode;

// The parameter refused is the outcome the caller expects. A download that ends the other way
// stops the benchmark with an error, so no figure is reported as if the expected case had been
// measured. The server and its page are set up before the timed loop.
void download(benchmark::State &state, const Page &page, bool refused)
{
    LoopbackHttpServer server;
    server.setPage(QStringLiteral("/version/v_ql_p.txt"), page);
    const QUrl url(server.address() + QStringLiteral("version/v_ql_p.txt"));
    // The peak is reset before the baseline is read; otherwise a higher peak from an earlier
    // benchmark would hide the growth of this one.
    resetResidentPeak();
    const double before = residentPeakKb() / 1024.0;
    double slowestMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const HttpGet::Result result = HttpGet::get(url, "bench");
        // elapsed() counts whole milliseconds, so a download shorter than one adds 0.
        slowestMs = std::max(slowestMs, double(clock.elapsed()));
        if (result.ok == refused) {
            // SkipWithError does not leave the loop by itself, hence the break after it.
            state.SkipWithError(refused ? "the answer was taken" : "the answer was refused");
            break;
        }
        benchmark::DoNotOptimize(result.body.data());
    }
    state.counters["slowest_ms"] = slowestMs;
    const double peak = residentPeakKb() / 1024.0;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["peak_rss_growth_MiB"] = peak - before;
}

void BM_EndlessBody(benchmark::State &state)
{
    download(state, Page{200, {}, Mode::EndlessBody}, true);
}
BENCHMARK(BM_EndlessBody)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EndlessHeaderLines(benchmark::State &state)
{
    download(state, Page{200, {}, Mode::EndlessHeaders}, true);
}
BENCHMARK(BM_EndlessHeaderLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnswerOverTheCap(benchmark::State &state)
{
    // 8 << 20 is 8,388,608 bytes: a body of 8 MiB that does end, unlike the endless pages above.
    download(state, Page{200, QByteArray(8 << 20, 'x')}, true);
}
BENCHMARK(BM_AnswerOverTheCap)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_VersionFile(benchmark::State &state)
{
    // The one page that has to be accepted; it gives the cost of an ordinary answer to compare
    // with the refused ones.
    download(state, Page{200, "[version]\r\ndispo=6002000\r\n[info]\r\nline1=6.2.0\r\n"}, false);
}
BENCHMARK(BM_VersionFile)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ProgramModule::setFolderForTests(QStringLiteral(QUILLANE_MODULE_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
