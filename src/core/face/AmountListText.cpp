/*
 * Filters, orders and deduplicates the texts of an amount list, leaving the kept texts as they
 * were written. Sorting by value goes through isAmount() first, so value() sees only texts it can
 * convert there.
 */
#include "core/face/AmountListText.h"

#include <algorithm>

#include <QCollator>
#include <QLocale>
#include <QSet>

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
    // A comma at either end is accepted, as in ",5" or "5,"; only the comma without a digit is
    // refused.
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
    // The stable sort keeps amounts of equal value, such as "5" and "5,00", in the order they
    // came.
    std::stable_sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return value(a) < value(b); });
    return out;
}

QStringList AmountListText::inFrenchOrder(const QStringList &items)
{
    // Accents and case weigh only between texts otherwise equal: "Élodie" comes before "X".
    QCollator french(QLocale(QLocale::French, QLocale::France));
    QStringList out = items;
    std::stable_sort(out.begin(), out.end(),
                     [&french](const QString &a, const QString &b) { return french.compare(a, b) < 0; });
    return out;
}

QStringList AmountListText::withoutDuplicates(const QStringList &items)
{
    QStringList kept;
    QSet<QString> seen;
    seen.reserve(items.size());
    for (const QString &s : items) {
        // Only the comparison uses the folded text: of "Paul" and "PAUL" the first one met is
        // kept, in its own spelling.
        const QString folded = s.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        kept << s;
    }
    return inFrenchOrder(kept);
}
