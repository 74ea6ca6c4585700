/*
 * Times four things in milliseconds: showing a bare Qt window, building and showing the main form,
 * loading the full settings and saving them. The bare window gives a floor against which the
 * form's time can be read. The other three share one temporary program folder, filled by whichever
 * of them runs first, so each can also be run alone through a filter.
 */
#include "app/ProgramBody.h"
#include "app/SettingsRows.h"
#include "app/TMainFormQL.h"
#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/QuillaneApplication.h"

#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A program folder with a full settings file, as a first close writes it.
QTemporaryDir *programFolder()
{
    static QTemporaryDir dir;
    static bool ready = false;
    if (!ready) {
        QDir(dir.path()).mkpath(QStringLiteral("Param"));
        // Set before the form is built, so that the settings its creation and close deal with
        // belong to the temporary folder.
        ProgramFolder::setForTests(dir.path() + QLatin1Char('/'));
        TMainFormQL w;
        w.FormCreate(nullptr);
        w.Fermer();
        ready = true;
    }
    return &dir;
}

void BM_MinimalWindowShown(benchmark::State &state)
{
    for (auto _ : state) {
        QMainWindow w;
        w.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MinimalWindowShown)->Unit(benchmark::kMillisecond);

void BM_MainWindowShown(benchmark::State &state)
{
    // Called ahead of the loop, so that the one-time creation and close of a form are not timed.
    programFolder();
    for (auto _ : state) {
        TMainFormQL w;
        w.FormCreate(nullptr);
        w.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);

void BM_FullSettingsLoad(benchmark::State &state)
{
    programFolder();
    TMainFormQL w;
    for (auto _ : state) {
        // Opened anew on each pass, so that opening the file counts and no earlier object is
        // reused.
        IniFile ini(SettingsFile::path());
        SettingsRows::load(w.settingsTargets(), ini, nullptr);
    }
}
BENCHMARK(BM_FullSettingsLoad)->Unit(benchmark::kMillisecond);

void BM_FullSettingsSave(benchmark::State &state)
{
    programFolder();
    TMainFormQL w;
    w.FormCreate(nullptr);
    for (auto _ : state) {
        IniFile batch(SettingsFile::path(), IniFile::Mode::Batch);
        SettingsRows::save(w.settingsTargets(), batch);
        // The write happens inside the timed loop; DoNotOptimize keeps its result from being
        // discarded as unused.
        benchmark::DoNotOptimize(batch.save());
    }
}
BENCHMARK(BM_FullSettingsSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
