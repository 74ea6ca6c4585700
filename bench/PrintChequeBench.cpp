/*
 * Times printing one cheque to PDF through the real main form, without a screen or a user. main()
 * prepares a temporary home and program folder, an empty list of system printers and a prompter
 * that cancels and records what it is asked. The benchmark fills in the form once and then prints
 * the same cheque in each iteration. It stops with an error as soon as a prompt was recorded or
 * nothing was printed.
 */
#include "app/TMainFormQL.h"
#include "areas/printing/PrintingArea.h"
#include "platform/FileOps.h"
#include "platform/Printers.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/QuillaneApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A print that asks anything is not the print measured: each prompt is kept and answered as Esc
// would, so the run never waits on a window, and the benchmark stops with the prompt's text.
class RefusingPrompter : public Prompter
{
public:
    // Never cleared, so a prompt raised while the form was being set up also stops the benchmark,
    // at its first check.
    QString asked;

    // The recorded text comes from the message as given, the answer from its normalized form.
    Button message(const Message &m) override
    {
        note(m.caption + QStringLiteral(": ") + m.text);
        return escapeButton(normalized(m));
    }
    std::optional<QString> openFile(const FileChoice &c) override { return none(c.caption); }
    std::optional<QString> saveFile(const FileChoice &c) override { return none(c.caption); }
    std::optional<QString> chooseFolder(const FileChoice &c) override { return none(c.caption); }
    std::optional<QColor> chooseColor(const QColor &, const QString &caption) override
    {
        note(caption);
        return std::nullopt;
    }
    std::optional<QFont> chooseFont(const QFont &, const QString &caption) override
    {
        note(caption);
        return std::nullopt;
    }
    // false tells the caller that the print dialog was not accepted.
    bool print(QPrinter *, const QString &caption) override
    {
        note(caption);
        return false;
    }
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &) override
    {
        return none(caption + QStringLiteral(": ") + prompt);
    }

private:
    // Joins the prompts with a separator between them, none before the first: "A", then "B", gives
    // "A | B".
    void note(const QString &what) { asked += (asked.isEmpty() ? QString() : QStringLiteral(" | ")) + what; }
    std::optional<QString> none(const QString &what)
    {
        note(what);
        return std::nullopt;
    }
};

// A benchmark function receives only its State, so main() passes its prompter through this
// pointer. It has to be set before the benchmarks run, as the loop reads it without a null check.
RefusingPrompter *prompter = nullptr;

// One cheque of the BNP format, chosen in its menu with its factory layout, on the built-in PDF
// printer.
void BM_PrintOneChequeToPdf(benchmark::State &state)
{
    TMainFormQL w;
    w.FormCreate(nullptr);
    w.show();
    w.ctl<QAction>(QStringLiteral("BNP"))->trigger();
    w.ctl<QLabel>(QStringLiteral("Label8"))->setText(QStringLiteral("*** MILLE DEUX CENT TRENTE-QUATRE EUROS ET"));
    w.ctl<QLabel>(QStringLiteral("Label9"))->setText(QStringLiteral("CINQUANTE CENTIMES ***"));
    w.ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->setText(QStringLiteral("Jean Dupont"));
    w.ctl<QLineEdit>(QStringLiteral("EditCurrency"))->setText(QStringLiteral("1 234,50"));
    w.ctl<QLineEdit>(QStringLiteral("EditDate"))->setText(QStringLiteral("12 mars 2024"));
    // The common journal exists and the journal is off: no announcement, no entry.
    QFile(ProgramFolder::path() + QStringLiteral("Param/Journal.TXT")).open(QIODevice::WriteOnly);
    w.ctl<QCheckBox>(QStringLiteral("cbJournalUnique"))->setChecked(true);
    for (auto _ : state) {
        const bool printed = w.printing().PrintCheque();
        // Checked before the result: a cancelled prompt can also be why nothing was printed, and
        // its text says more than the general message below.
        if (!prompter->asked.isEmpty()) {
            state.SkipWithError(("the print asked: " + prompter->asked).toStdString().c_str());
            break;
        }
        if (!printed) {
            state.SkipWithError("no cheque was printed");
            break;
        }
    }
    // The library may call this function several times with growing iteration counts, and the
    // folder is not emptied in between, so the count can include files of earlier calls.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    state.counters["pdf_files"] = double(QDir(desktop).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
}
BENCHMARK(BM_PrintOneChequeToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // Changed before the application object is built, so lookups of the home folder lead to the
    // temporary one.
    qputenv("HOME", home.path().toUtf8());
    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    // The closing slash is needed, because file names are appended straight to path().
    ProgramFolder::setForTests(home.path() + QStringLiteral("/Quillane/"));
    for (const char *folder : {"Param", "Doc", "Wav"})
        QDir().mkpath(home.path() + QStringLiteral("/Quillane/") + QString::fromLatin1(folder));
    FileOps::writeAtomically(home.path() + QStringLiteral("/Quillane/Param/Quilpar.ini"), "[PRINT]\r\nMigr4To5=1\r\n");
    // The built-in PDF printer alone, whatever printers the machine has.
    Printers::setSystemSourceForTests([] { return Printers::SystemList{}; }, true);
    RefusingPrompter refusing;
    prompter = &refusing;
    Prompter::setInstance(&refusing);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // refusing is a local of main(), so the global instance is cleared before it goes out of
    // scope.
    Prompter::setInstance(nullptr);
    return 0;
}
