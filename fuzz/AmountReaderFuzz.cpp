// Fuzz target of the amount reader: any text, in each decimal mode, is read without a crash; a
// text it takes gives figures in the program's own form that read back as themselves, and a
// refusal quotes the text with no control character left to hide.
#include "core/face/AmountReader.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (AmountDecimals decimals : {AmountDecimals::Two, AmountDecimals::Three, AmountDecimals::None}) {
        const AmountReader::Result r = AmountReader::read(text, decimals);
        if (!r.taken()) {
            require(r.figures.isEmpty());
            for (QChar c : AmountReader::refusal(text, r, decimals))
                require(c.unicode() >= 0x20 || c == QLatin1Char('\r') || c == QLatin1Char('\n'));
            for (QChar c : AmountReader::shown(text))
                require(c.unicode() >= 0x20 && c.category() != QChar::Other_Control &&
                        c.category() != QChar::Other_Format);
            continue;
        }
        // Digits, then at most the mode's decimals after one comma; no leading zero.
        const qsizetype comma = r.figures.indexOf(QLatin1Char(','));
        require(!r.figures.isEmpty() && comma != 0 && r.figures.count(QLatin1Char(',')) <= 1);
        require(comma < 0 || r.figures.size() - comma - 1 <= AmountReader::decimalCount(decimals));
        require(decimals != AmountDecimals::None || comma < 0);
        require(r.figures.size() == 1 || r.figures.at(0) != QLatin1Char('0') || comma == 1);
        for (QChar c : r.figures)
            require((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','));
        const AmountReader::Result again = AmountReader::read(r.figures, decimals);
        require(again.taken() && again.figures == r.figures);
    }
    return 0;
}
