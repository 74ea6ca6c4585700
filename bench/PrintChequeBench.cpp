#include "app/TMainFormQL.h"
#include "formats/BankFormatTable.h"
#include "formats/FactoryLayout.h"
#include "formats/FormatLayout.h"
#include "platform/Controls.h"
#include "platform/ProgramFolder.h"
#include "printing/PrintingArea.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// One cheque of the BNP format on the built-in PDF printer.
static void BM_PrintOneChequeToPdf(benchmark::State &state)
{
    TMainFormQL w;
    const BankFormat &f = *BankFormatTable::byMenuItem(u"BNP");
    if (!w.findControl(f.MenuItem))
        Controls::item(w.findChild<QMenu *>(QStringLiteral("ppmChoixBanque")), f.MenuItem, f.DefaultName, true);
    w.ctl<QAction>(f.MenuItem)->setChecked(true);
    const FormatLayout layout(f);
    for (LayoutFieldNumber n : layout.numbers())
        if (!w.findControl(layout.editName(n)))
            Controls::make<QLineEdit>(&w, layout.editName(n))->setText(FactoryLayout::text(f.BankFormatIndex, n));
    w.ctl<QLabel>(QStringLiteral("Label8"))->setText(QStringLiteral("*** MILLE DEUX CENT TRENTE-QUATRE EUROS ET"));
    w.ctl<QLabel>(QStringLiteral("Label9"))->setText(QStringLiteral("CINQUANTE CENTIMES ***"));
    w.ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->setText(QStringLiteral("Jean Dupont"));
    w.ctl<QLineEdit>(QStringLiteral("EditCurrency"))->setText(QStringLiteral("1 234,50"));
    w.ctl<QLineEdit>(QStringLiteral("EditDate"))->setText(QStringLiteral("12 mars 2024"));
    // The common journal exists and the journal is off: no announcement, no entry.
    QFile(ProgramFolder::path() + QStringLiteral("Param/Journal.TXT")).open(QIODevice::WriteOnly);
    w.ctl<QCheckBox>(QStringLiteral("cbJournalUnique"))->setChecked(true);
    for (auto _ : state)
        w.printing().PrintCheque();
}
BENCHMARK(BM_PrintOneChequeToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ProgramFolder::setForTests(home.path() + QStringLiteral("/Quillane/"));
    QDir().mkpath(home.path() + QStringLiteral("/Quillane/Param"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
