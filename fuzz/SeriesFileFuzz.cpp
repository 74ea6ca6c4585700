// Fuzz target of the series file reader: any bytes give a refused start or a run whose lines are
// each a cheque, a line that prints nothing or a refused line, never a crash or a hang; what the
// reader lets through keeps the promises the runner relies on.
#include "core/series/SeriesFile.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (AmountDecimals decimals : {AmountDecimals::Two, AmountDecimals::Three, AmountDecimals::None}) {
        SeriesRules rules;
        rules.decimals = decimals;
        const SeriesFile file(SeriesFile::linesOf(input), rules);
        const SeriesStart start = file.start();
        require(start.ok == start.faults.isEmpty());
        if (!start.ok)
            continue;
        require(start.startLine >= 0 && start.startLine < 8);
        require(start.firstCheque == start.startLine + 1 && start.endLine >= start.firstCheque);
        require(start.chequeCount <= start.endLine - start.firstCheque);
        int cheques = 0;
        for (int i = start.firstCheque; i < start.endLine; ++i) {
            const SeriesLine line = file.line(i);
            switch (line.kind) {
            case SeriesLine::Kind::Cheque:
                // Never a cheque without its own payee and amount.
                require(line.faults.isEmpty() && !line.cheque.payee.isEmpty() && !line.cheque.amount.isEmpty());
                // The amount field converts nothing but digits and its comma.
                for (QChar c : line.cheque.amount)
                    require((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','));
                ++cheques;
                break;
            case SeriesLine::Kind::Refused:
                require(!line.faults.isEmpty() && line.cheque.payee.isEmpty() && line.cheque.amount.isEmpty());
                break;
            case SeriesLine::Kind::Skip:
                require(line.faults.isEmpty());
                break;
            }
        }
        require(cheques <= start.chequeCount);
    }
    return 0;
}
