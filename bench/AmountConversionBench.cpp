/*
 * Times turning amounts into words in two ways: whole conversions from text, over one list in both
 * word variants, and the step from integer to words alone. The list is built before the timed
 * loop, so its cost stays out of the result.
 */
#include "core/face/AmountConversion.h"
#include "core/face/FrenchNumberWords.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// A spread of amounts: small, round, with decimals, millions and the largest one.
QStringList sampleAmounts()
{
    QStringList amounts;
    quint32 x = 12345;
    for (int i = 0; i < 1000; ++i) {
        // Unsigned 32-bit arithmetic wraps on overflow, so each run gets the same sequence.
        x = x * 1103515245u + 12345u;
        // The value has at most ten digits and loses 10 - digits of them: 1234567892 ends in 2, so
        // digits is 3, seven divisions follow and 123 is left.
        const quint32 digits = 1 + x % 10;
        quint64 value = x % 2147483647u;
        for (quint32 d = digits; d < 10; ++d)
            value /= 10;
        QString text = QString::number(value);
        if (i % 3 == 0)
            text += QStringLiteral(",%1").arg(x % 100, 2, 10, QLatin1Char('0'));
        amounts << text;
    }
    amounts << QStringLiteral("2147483647") << QStringLiteral("80000000") << QStringLiteral("0,01");
    return amounts;
}

void convertAmounts(benchmark::State &state)
{
    const QStringList amounts = sampleAmounts();
    AmountConversion::Options options;
    options.belgianWords = state.range(0) != 0;
    for (auto _ : state) {
        for (const QString &a : amounts)
            benchmark::DoNotOptimize(AmountConversion::Convertir(a, options));
    }
    state.SetItemsProcessed(state.iterations() * amounts.size());
}
BENCHMARK(convertAmounts)->Arg(0)->Arg(1);

void numberWords(benchmark::State &state)
{
    qint32 n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FrenchNumberWords::EnLettres(n, false));
        n = (n + 7919) % 2147483647;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(numberWords);

} // namespace

BENCHMARK_MAIN();
