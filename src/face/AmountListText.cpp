/*
 * Filters, orders and deduplicates lists of amount texts written with a decimal comma;
 * sortedByValue passes its items through isAmount first, so its comparisons only convert digits
 * with at most one comma.
 */
#include "face/AmountListText.h"

#include <algorithm>

bool AmountListText::isAmount(const QString &text)
{
    if (text.isEmpty() || text.size() > kMaxLength)
        return false;
    int commas = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(','))
            ++commas;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // A lone comma fails, while "5," and ",5" both pass.
    return commas <= 1 && text != QLatin1String(",");
}

double AmountListText::value(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QStringList AmountListText::sortedByValue(const QStringList &items)
{
    QStringList out;
    for (const QString &s : items)
        if (isAmount(s))
            out << s;
    std::stable_sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return value(a) < value(b); });
    return out;
}

QStringList AmountListText::withoutDuplicates(const QStringList &items)
{
    QStringList out;
    for (const QString &s : items) {
        // out stays sorted without regard to case, which lower_bound needs. The first spelling met
        // is kept, and the order is that of text: "10" comes before "9".
        const auto at = std::lower_bound(out.begin(), out.end(), s, [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        if (at != out.end() && QString::compare(*at, s, Qt::CaseInsensitive) == 0)
            continue;
        out.insert(at, s);
    }
    return out;
}
