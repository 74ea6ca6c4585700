/*
 * Times reading and writing a full settings file through IniFile. Both benchmarks first fill a
 * file in a temporary folder, outside the timed loop, and then construct a new IniFile on it in
 * each iteration, so that construction is part of the time. The writing code uses Batch mode and
 * ends with save().
 */
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A settings file of about the size the program keeps: 2,000 keys in 40 sections.
constexpr int kSections = 40, kKeys = 50;

QString section(int s)
{
    return QStringLiteral("SECTION %1").arg(s);
}

QString key(int k)
{
    return QStringLiteral("Edit%1BqCX").arg(k);
}

void writeFull(const QString &path)
{
    IniFile f(path, IniFile::Mode::Batch);
    // k stays below 100, so no two keys share a value: section 3, key 7 holds 307.
    for (int s = 0; s < kSections; ++s)
        for (int k = 0; k < kKeys; ++k)
            f.WriteString(section(s), key(k), QString::number(s * 100 + k));
    f.save();
}

void BM_LoadFullSettings(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quilpar.ini"));
    writeFull(path);
    for (auto _ : state) {
        IniFile f(path);
        int sum = 0;
        for (int s = 0; s < kSections; ++s)
            for (int k = 0; k < kKeys; ++k)
                sum += f.ReadInteger(section(s), key(k), 0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LoadFullSettings)->Unit(benchmark::kMillisecond);

void BM_SaveFullSettings(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quilpar.ini"));
    writeFull(path);
    int round = 0;
    for (auto _ : state) {
        IniFile f(path, IniFile::Mode::Batch);
        // The new round changes each value, so no save repeats what the file already holds:
        // section 3, key 7 goes from 307 to 308, then to 309.
        ++round;
        for (int s = 0; s < kSections; ++s)
            for (int k = 0; k < kKeys; ++k)
                f.WriteInteger(section(s), key(k), s * 100 + k + round);
        benchmark::DoNotOptimize(f.save());
    }
}
BENCHMARK(BM_SaveFullSettings)->Unit(benchmark::kMillisecond);

} // namespace
