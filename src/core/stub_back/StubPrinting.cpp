/*
 * Prepares and draws the texts of the upper stub. StubAmountText and ShortDate make ready-to-print
 * texts, Elements fills the tags of the three lines and places whatever is to be printed, and Draw
 * paints the resulting list. Elements needs no painter, so the positions can be computed apart
 * from the drawing.
 */
#include "core/stub_back/StubPrinting.h"

#include "core/printing/PrinterGeometry.h"

#include <QLocale>
#include <QPainter>

namespace StubPrinting {

QString ShortDate(const QDate &date)
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    return system.toString(date, QLocale::ShortFormat);
}

bool DetectPluriel(const QString &currency)
{
    if (currency.isEmpty())
        return true;
    if (currency == QLatin1String("1"))
        return false;
    const QChar first = currency.at(0);
    if (first != u'0' && first != u'1')
        return true;
    // The comma must be the second character: "0,50" and "1,25" are singular, while "10,00" has it
    // at index 2 and "0" has none, so both are plural.
    return currency.indexOf(u',') != 1;
}

QString StubAmountText(const QString &currency, const QString &singular, const QString &plural)
{
    return currency + u' ' + (DetectPluriel(currency) ? plural : singular);
}

QString ReplaceTags(QString line, const QString &date, const QString &payee, const QString &amount)
{
    const std::pair<QLatin1String, const QString &> tags[] = {
        {QLatin1String("$DATE$"), date},
        {QLatin1String("$BEN$"), payee},
        {QLatin1String("$SOM$"), amount},
    };
    // Each tag is searched in the text left by the one before, so the order matters when a value
    // itself holds a later tag.
    for (const auto &[tag, value] : tags) {
        const qsizetype at = line.indexOf(tag, 0, Qt::CaseInsensitive);
        if (at >= 0)
            line.replace(at, tag.size(), value);
    }
    return line;
}

std::vector<StubElement> Elements(const StubContent &stub, const PrinterCaps &caps, const PrintPlacement &placement)
{
    std::vector<StubElement> out;
    auto add = [&](const QString &text, int h, int v) {
        const int x = PrinterGeometry::MillimetresToPixelsX(caps, placement, h) - PrinterGeometry::PrinterOffsetX(caps);
        // The stub's top lies height + 3 mm above the placement's origin: V = 8 on a 17 mm stub
        // gives -12.
        const int y = PrinterGeometry::MillimetresToPixelsY(caps, placement, v - stub.height - 3) -
                      PrinterGeometry::PrinterOffsetY(caps);
        out.push_back({text, x, y});
    };
    if (stub.date)
        add(stub.today, stub.dateH, stub.dateV);
    if (stub.ben)
        add(stub.payee, stub.benH, stub.benV);
    if (stub.som)
        add(stub.amount, stub.somH, stub.somV);
    for (int i = 0; i < 3; ++i) {
        // The emptiness test follows the replacement, so a line holding just $BEN$ is dropped when
        // there is no payee.
        const QString line = ReplaceTags(stub.lines[i], stub.today, stub.payee, stub.amount);
        if (!line.isEmpty())
            add(line, stub.lineH[i], stub.lineV[i]);
    }
    return out;
}

void Draw(QPainter &canvas, const std::vector<StubElement> &elements)
{
    // The huge rectangle keeps long texts from being clipped; AlignTop makes y the top of the
    // text, not its baseline.
    constexpr qreal big = 1e6;
    for (const StubElement &e : elements)
        canvas.drawText(QRectF(e.x, e.y, big, big), Qt::AlignLeft | Qt::AlignTop, e.text);
}

} // namespace StubPrinting
