/*
 * Times saving and loading a long payee list kept in a settings file among 2,000 other keys. The
 * file is prepared in a temporary folder before the timed loop. Each iteration then constructs its
 * own IniFile, so the time covers the whole file and not the list section alone.
 */
#include "core/face/ListSection.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A settings file with the program's usual keys and a payee list of the given length, as the
// close of the main window writes it.
constexpr int kSections = 40, kKeys = 50;

// The round is part of each text, so lists of different rounds share no entry: i = 7 in round 2
// gives "Bénéficiaire numéro 7 (2)".
QStringList payees(int count, int round)
{
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("Bénéficiaire numéro %1 (%2)").arg(i).arg(round);
    return list;
}

void writeSettings(const QString &path, int count)
{
    IniFile f(path, IniFile::Mode::Batch);
    for (int s = 0; s < kSections; ++s)
        for (int k = 0; k < kKeys; ++k)
            f.WriteInteger(QStringLiteral("SECTION %1").arg(s), QStringLiteral("Edit%1BqCX").arg(k), s * 100 + k);
    // Round 0 is what the file starts with; BM_SaveList counts from 1, so its first save already
    // replaces the whole list.
    ListSection::write(f, QStringLiteral("LISTBENEF"), QStringLiteral("LB"), payees(count, 0));
    f.save();
}

void BM_SaveList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quilpar.ini"));
    const int count = static_cast<int>(state.range(0));
    writeSettings(path, count);
    int round = 0;
    for (auto _ : state) {
        // Building tens of thousands of strings is kept out of the time; only opening the file,
        // writing the list and saving are measured.
        state.PauseTiming();
        const QStringList list = payees(count, ++round);
        state.ResumeTiming();
        IniFile batch(path, IniFile::Mode::Batch);
        ListSection::write(batch, QStringLiteral("LISTBENEF"), QStringLiteral("LB"), list);
        benchmark::DoNotOptimize(batch.save());
    }
}
BENCHMARK(BM_SaveList)->Arg(16000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_LoadList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quilpar.ini"));
    writeSettings(path, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const IniFile ini(path);
        benchmark::DoNotOptimize(ListSection::read(ini, QStringLiteral("LISTBENEF"), QStringLiteral("LB")));
    }
}
BENCHMARK(BM_LoadList)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
