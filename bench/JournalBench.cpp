#include "formats/BankFormatTable.h"
#include "platform/ProgramFolder.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "printing/JournalCsvExport.h"
#include "printing/JournalEntry.h"
#include "printing/JournalFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 5000;

JournalEntry sampleEntry(int n)
{
    JournalEntry e;
    e.selection.format = BankFormatTable::byMenuItem(u"AXA");
    e.selection.displayName = QStringLiteral("AXA Banque");
    e.selection.account = 1;
    e.journalOn = true;
    e.writtenAt = QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7));
    e.rbTagsChars = true;
    e.optionalLine = QStringLiteral("Loyer");
    e.accountNumber = QStringLiteral("12345678901");
    e.chequeNumber = QString::number(1000 + n);
    e.stubShown = true;
    e.cbDateSouche = true;
    e.stubLines[0] = QStringLiteral("Facture %1").arg(n);
    e.wordsLines = {QStringLiteral("*** Mille deux cent"), QStringLiteral(" trente-quatre euros cinquante***"),
                    QString()};
    e.currencyPlural = QStringLiteral("euros");
    e.amountFigures = QStringLiteral("1 234,50");
    e.payee = QStringLiteral("Société Durand & Fils");
    e.place = QStringLiteral("Paris");
    e.date = QStringLiteral("16 décembre 2024");
    return e;
}

// A program folder whose AXA journal already holds kEntries entries.
struct Folder {
    QTemporaryDir dir;
    JournalEntry entry = sampleEntry(0);
    QString journal;

    explicit Folder(int entries = kEntries)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Param"));
        ProgramFolder::setForTests(dir.path() + QLatin1Char('/'));
        journal = JournalFile::GetPathJournal(entry.selection);
        QByteArray bytes;
        for (int i = 0; i < entries; ++i)
            bytes += sampleEntry(i).bytes();
        QFile f(journal);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

// The journal grows by one entry per iteration.
void BM_AppendEntry(benchmark::State &state)
{
    Folder folder;
    folder.entry.inverted = state.range(0) != 0;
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
        benchmark::DoNotOptimize(JournalFile::countEntries(lines));
        benchmark::DoNotOptimize(JournalFile::withoutStubLines(lines).size());
    }
}
BENCHMARK(BM_ReadJournal)->Unit(benchmark::kMillisecond);

// The whole export of a 100,000-entry journal: read, decoded, rows built, encoded, written.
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
BENCHMARK(BM_ExportCsv)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildEntry(benchmark::State &state)
{
    const JournalEntry e = sampleEntry(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.bytes());
}
BENCHMARK(BM_BuildEntry);

} // namespace

BENCHMARK_MAIN();
