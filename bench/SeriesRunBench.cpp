// A direct pass of a series file on the built-in PDF printer, cheque by cheque as the loop timer
// drives it: the time per cheque, the time of the first and of the last 50 cheques (a slow-down
// shows there) and the memory, at 50 and at 500 cheques.
#include "app/TMainFormQL.h"
#include "areas/series/TSerieAutomatique.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/Printers.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/QuillaneApplication.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every box of the run is answered at once, as a user who only clicks OK.
class AnsweringPrompter : public Prompter
{
public:
    // The message is normalized first, and the default button is taken from that form.
    Button message(const Message &m) override { return normalized(m).defaultButton; }
};

// Waits return at once: the time measured is the cheques'.
class InstantClock : public Clock
{
protected:
    // The duration is dropped but events are still processed, so work queued for the wait gets its
    // turn.
    void doSleepProcessing(int) override { doProcessEvents(); }
};

// "VmHWM" (peak) or "VmRSS" (now) of this process, in MB.
double memoryMb(const char *key)
{
    // The kernel gives these values in kB after the key and a colon: "VmRSS: 123456 kB" is cut to
    // "123456 kB", and 123456 / 1024 gives about 120.6. The result is 0 if the file cannot be
    // opened or has no such key.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QString seriesFile(int cheques)
{
    // One line per cheque between the start and end marks. The first arg() fills each %1 with the
    // number, the next two form the amount: i = 5 gives cheque 6 and "15,05", and i = 950 gives
    // "60,50", since the whole part returns to 10 after 900 cheques.
    QStringList lines{QStringLiteral("<START>")};
    for (int i = 0; i < cheques; ++i)
        lines << QStringLiteral("<BEN>Fournisseur %1</BEN><SOM>%2,%3</SOM><SOUCH1>Facture %1</SOUCH1>"
                                "<div_1>Réf. %1</div_1><PRINT>")
                     .arg(i + 1)
                     .arg(10 + i % 900)
                     .arg(i % 100, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("</END>");
    const QString path = ProgramFolder::path() + QStringLiteral("Doc/serie_%1.txt").arg(cheques);
    // Encoded as Windows-1252 with CRLF line ends, so the accented letter in the reference takes
    // one byte.
    FileOps::writeAtomically(path, Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return path;
}

void BM_SeriesDirectPassToPdf(benchmark::State &state)
{
    const int cheques = int(state.range(0));
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied before the pass, so that the PDF files counted afterwards come from this pass
        // alone.
        QDir(desktop).removeRecursively();
        TMainFormQL w;
        w.FormCreate(nullptr);
        w.show();
        w.ctl<QAction>(QStringLiteral("AXA"))->trigger();
        w.ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(seriesFile(cheques));
        // Read once the form is up and the series file is written, so the growth covers the runner
        // and its cheques but not the main window.
        const double rssBefore = memoryMb("VmRSS");
        TSerieAutomatique runner(
            {w.shell(), w.face(), w.formats(), w.printing(), w.stubBack(), [&w] { return w.startupDone(); }});
        w.setOwnWindow(&runner);
        // "Oui" in the launch prompt as soon as it shows.
        QTimer yes;
        // Boite_Print_DIRECT() waits on a modal prompt, so the click has to come from a timer that
        // fires meanwhile. The timer was not created through Prompter, and neither is this answer.
        // Ticks that find no modal widget, or one without this button, do nothing.
        QObject::connect(&yes, &QTimer::timeout, [&yes] {
            if (QWidget *prompt = QApplication::activeModalWidget())
                if (auto *button = prompt->findChild<QPushButton *>(QStringLiteral("BtnOUI"))) {
                    // Stopped before the click, so that events handled during the click cannot
                    // press the button a second time.
                    yes.stop();
                    button->click();
                }
        });
        yes.start(5);
        runner.Boite_Print_DIRECT();
        std::vector<double> ms;
        QElapsedTimer clock;
        state.ResumeTiming();
        // The loop stands in for the runner's own timer and calls its handler until the runner
        // reports that it has stopped. ms gets one time per call, so the averages below are per
        // call, while the "cheques" counter is the number of PDF files.
        while (!runner.stopped()) {
            clock.start();
            runner.TimerBoucleTimer();
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        state.PauseTiming();
        // The form lets go of the runner before the runner is destroyed at the end of this
        // iteration.
        w.setOwnWindow<TSerieAutomatique>(nullptr);
        // Averages up to count times starting at from. The bound on ms.size() keeps the index in
        // range, and a count of 0 gives 0 instead of a division by zero.
        auto average = [&](std::size_t from, std::size_t count) {
            double sum = 0;
            for (std::size_t i = from; i < from + count && i < ms.size(); ++i)
                sum += ms[i];
            return count ? sum / double(count) : 0;
        };
        const std::size_t n = ms.size();
        state.counters["cheques"] = double(QDir(desktop).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
        state.counters["ms_per_cheque"] = average(0, n);
        state.counters["ms_first50"] = average(0, std::min<std::size_t>(50, n));
        // With 120 times this starts at index 70. With 50 or fewer it starts at 0 and equals
        // ms_first50, so a slow-down can show only in longer runs.
        state.counters["ms_last50"] = average(n > 50 ? n - 50 : 0, std::min<std::size_t>(50, n));
        state.counters["rss_growth_MB"] = memoryMb("VmRSS") - rssBefore;
        // The highest value since the process started: the pass of 500 cheques also carries the
        // peak of the pass of 50 before it.
        state.counters["peak_MB"] = memoryMb("VmHWM");
        // The library stops the clock itself when the loop ends and expects it to be running then.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SeriesDirectPassToPdf)->Arg(50)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    ProgramFolder::setForTests(home.path() + QStringLiteral("/Quillane/"));
    for (const char *folder : {"Param", "Doc", "Wav"})
        QDir().mkpath(home.path() + QStringLiteral("/Quillane/") + QString::fromLatin1(folder));
    // The settings of a user who prints directly, without the journal.
    FileOps::writeAtomically(home.path() + QStringLiteral("/Quillane/Param/Quilpar.ini"),
                             "[PRINT]\r\nMigr4To5=1\r\nTags=1\r\n[SOUCHESUP]\r\nSoucheHaute=1\r\n");
    // The source returns an empty list, so printers installed on the machine have no part in the
    // run.
    Printers::setSystemSourceForTests([] { return Printers::SystemList{}; }, true);
    AnsweringPrompter prompter;
    Prompter::setInstance(&prompter);
    InstantClock clock;
    Clock::setInstance(&clock);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both instances are locals of main(), so the global pointers are cleared before they are
    // destroyed.
    Prompter::setInstance(nullptr);
    Clock::setInstance(nullptr);
    return 0;
}
