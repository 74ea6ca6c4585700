#include "platform/PictureFile.h"
#include "support/JpegBytes.h"
#include "support/ResidentPeak.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Loads a progressive JPEG of a few hundred bytes whose header declares width x height pixels;
// reports the file's size and how far the resident memory rose while loading it.
void loadDeclaring(benchmark::State &state, int width, int height)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.jpg"));
    const QByteArray bytes = progressiveJpegDeclaring(width, height);
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    qint64 grown = 0;
    for (auto _ : state) {
        resetResidentPeak();
        const qint64 before = residentPeakKb();
        benchmark::DoNotOptimize(PictureFile::load(file));
        grown = std::max(grown, residentPeakKb() - before);
    }
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["peak_rise_MB"] = double(grown) / 1024.0;
}

// Refused: 10000 x 10000 in colour is more than a picture may take.
void BM_HostileProgressiveJpeg(benchmark::State &state)
{
    loadDeclaring(state, 10000, 10000);
}
BENCHMARK(BM_HostileProgressiveJpeg)->Unit(benchmark::kMillisecond);

// The largest square that is still accepted, for comparison: it is decoded.
void BM_LargestAcceptedProgressiveJpeg(benchmark::State &state)
{
    loadDeclaring(state, 9400, 9400);
}
BENCHMARK(BM_LargestAcceptedProgressiveJpeg)->Unit(benchmark::kMillisecond)->Iterations(1);

// A shortcut picture.
void BM_ShortcutSizedJpeg(benchmark::State &state)
{
    loadDeclaring(state, 25, 25);
}
BENCHMARK(BM_ShortcutSizedJpeg)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
