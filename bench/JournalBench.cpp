/*
 * Times the work on the cheque journal: adding an entry, reading the file, exporting it as CSV,
 * building the bytes of one entry and opening the journal window. Benchmarks that need a file
 * construct a Folder, which points the program at a temporary folder and fills the journal there
 * before the timed loop. The window benchmark also builds the main form and closes the journal
 * window from a timer, because the menu call that opens it blocks until then.
 */
#include "app/TMainFormQL.h"
#include "areas/formats/FormatsArea.h"
#include "core/formats/BankFormatTable.h"
#include "core/printing/JournalCsvExport.h"
#include "core/printing/JournalEntry.h"
#include "core/printing/JournalFile.h"
#include "platform/Controls.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 5000;

// n changes only the cheque number and the first stub line, so the entries differ while the rest,
// the time of writing included, stays fixed: n = 5 gives cheque number 1005 and "Facture 5".
JournalEntry sampleEntry(int n)
{
    JournalEntry e;
    e.cheque.format = BankFormatTable::byMenuItem(u"AXA");
    e.cheque.formatName = QStringLiteral("AXA Banque");
    e.cheque.account = 1;
    e.switches.on = true;
    e.writtenAt = QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7));
    e.cheque.payeeFill = ChequeDraft::PayeeFill::Stars;
    e.cheque.optionalLine = QStringLiteral("Loyer");
    e.cheque.accountNumber = QStringLiteral("12345678901");
    e.cheque.chequeNumber = QString::number(1000 + n);
    e.cheque.stub.shown = true;
    e.cheque.stub.date = true;
    e.cheque.stub.lines[0] = QStringLiteral("Facture %1").arg(n);
    e.cheque.wordsLines = {QStringLiteral("*** Mille deux cent"), QStringLiteral(" trente-quatre euros cinquante***"),
                           QString()};
    e.cheque.currencyPlural = QStringLiteral("euros");
    e.cheque.amountFigures = QStringLiteral("1 234,50");
    e.cheque.payeeCopy = QStringLiteral("Société Durand & Fils");
    e.cheque.place = QStringLiteral("Paris");
    e.cheque.date = QStringLiteral("16 décembre 2024");
    return e;
}

// A program folder whose AXA journal already holds kEntries entries.
struct Folder {
    QTemporaryDir dir;
    // Initialised before the constructor body runs, which needs its selection() to find the path
    // of the journal.
    JournalEntry entry = sampleEntry(0);
    QString journal;

    explicit Folder(int entries = kEntries)
    {
        // QFile::open creates no missing folders, so the folder has to be there before the journal
        // is written.
        QDir(dir.path()).mkpath(QStringLiteral("Param"));
        // Set before GetPathJournal is called, so that the path is worked out with the temporary
        // folder in force.
        ProgramFolder::setForTests(dir.path() + QLatin1Char('/'));
        journal = JournalFile::GetPathJournal(entry.selection());
        QByteArray bytes;
        for (int i = 0; i < entries; ++i)
            bytes += sampleEntry(i).bytes();
        // f is local and closes when the constructor ends, so the entries have reached the file
        // before a benchmark reads it.
        QFile f(journal);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

// The journal grows by one entry per iteration.
void BM_AppendEntry(benchmark::State &state)
{
    // Each run of this function starts again from kEntries entries. Within a run the journal keeps
    // growing, so in the inverted case each iteration has a little more to rewrite than the one
    // before.
    Folder folder;
    folder.entry.switches.inverted = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(JournalFile::GestionJournalEcritures(folder.entry).ok);
}
// 0: appended; 1: inverted, the whole file rewritten with the entry first.
BENCHMARK(BM_AppendEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadJournal(benchmark::State &state)
{
    Folder folder;
    for (auto _ : state) {
        QStringList lines;
        JournalFile::readLines(folder.journal, &lines);
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_ReadJournal)->Unit(benchmark::kMillisecond);

// The whole export of a 100,000-entry journal: read, rows built, written.
void BM_ExportCsv(benchmark::State &state)
{
    Folder folder(int(state.range(0)));
    const auto variant = *JournalCsvExport::variant(1);
    const QString target = folder.dir.path() + QStringLiteral("/export.csv");
    for (auto _ : state) {
        QByteArray bytes;
        FileOps::read(folder.journal, &bytes);
        const JournalCsvExport::Result r = JournalCsvExport::build(variant, bytes, QStringLiteral("euros"));
        FileOps::writeAtomically(target, r.bytes);
        benchmark::DoNotOptimize(r.rows);
    }
}
BENCHMARK(BM_ExportCsv)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The rows alone, from the journal's bytes in memory, in the plain and the optional-line variants.
void BM_BuildCsv(benchmark::State &state)
{
    Folder folder(100000);
    QByteArray bytes;
    // Read once before the loop, which leaves file access out of the time; BM_ExportCsv is the one
    // that includes it.
    FileOps::read(folder.journal, &bytes);
    const auto variant = *JournalCsvExport::variant(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(JournalCsvExport::build(variant, bytes, QStringLiteral("euros")).rows);
}
BENCHMARK(BM_BuildCsv)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The journal window opened on a 100,000-entry journal from its menu item until the whole journal
// is in its viewer. "stall_ms" is the longest time the window went without answering.
void BM_OpenJournalWindow(benchmark::State &state)
{
    Folder folder(int(state.range(0)));
    TMainFormQL w;
    const BankFormat &f = *folder.entry.cheque.format;
    // The entry is added when the form has none for this format, because the ctl call below looks
    // it up by that name.
    if (!w.findControl(f.MenuItem))
        Controls::item(w.findChild<QMenu *>(QStringLiteral("ppmChoixBanque")), f.MenuItem, f.DefaultName, true);
    w.ctl<QAction>(f.MenuItem)->setChecked(true);
    w.ctl<QAction>(QStringLiteral("BqDefaut"))->setChecked(false);
    w.ctl<QLabel>(QStringLiteral("lblBqChoisie"))->setText(folder.entry.cheque.formatName);
    double stall = 0;
    for (auto _ : state) {
        QElapsedTimer sinceLastTurn;
        sinceLastTurn.start();
        QTimer turn;
        turn.setInterval(1);
        // Called from the event loop while the window is open. Each turn records the milliseconds
        // since the previous one, so gaps of 1, 2 and 40 leave stall at 40. A blocked event loop
        // delays the next turn, which is how a freeze shows.
        QObject::connect(&turn, &QTimer::timeout, [&] {
            stall = std::max(stall, double(sinceLastTurn.restart()));
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // isHidden() tells whether the bar itself was hidden, not whether its window is on
            // screen yet, so a dialog that is still opening is not taken for a finished one.
            if (d && d->findChild<QProgressBar *>(QStringLiteral("ProgressJournal"))->isHidden())
                d->reject();
        });
        // The timer has to run before trigger(): the code after that call is reached only once the
        // window has been rejected.
        turn.start();
        w.ctl<QAction>(QStringLiteral("Journal"))->trigger();
    }
    state.counters["stall_ms"] = stall;
}
BENCHMARK(BM_OpenJournalWindow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BuildEntry(benchmark::State &state)
{
    const JournalEntry e = sampleEntry(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.bytes());
}
BENCHMARK(BM_BuildEntry);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object exists, since Qt picks its platform plugin while
    // constructing it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
