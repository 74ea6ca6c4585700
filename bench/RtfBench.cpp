#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QGuiApplication>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// A header whose font table names the given number of fonts, each used by one word of the text,
// as a file made by another program may be.
QByteArray manyFonts(int fonts)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < fonts; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil Police" + QByteArray::number(i) + ";}";
    rtf += "}\r\n";
    for (int i = 0; i < fonts; ++i)
        rtf += "\\f" + QByteArray::number(i) + " mot";
    return rtf + "\\par}";
}

void BM_ReadManyFonts(benchmark::State &state)
{
    const QByteArray rtf = manyFonts(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadManyFonts)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

// The same header laid out, as the header editor shows it: each font the text uses is looked up
// for display.
void BM_ShowManyFonts(benchmark::State &state)
{
    const QByteArray rtf = manyFonts(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShowManyFonts)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

void BM_WriteManyFonts(benchmark::State &state)
{
    QTextDocument doc;
    RtfReader::read(manyFonts(int(state.range(0))), &doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(doc));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteManyFonts)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
