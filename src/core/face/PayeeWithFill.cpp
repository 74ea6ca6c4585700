#include "core/face/PayeeWithFill.h"

#include <algorithm>

void PayeeWithFill::filled(const QString &name, const QString &fill)
{
    m_text = name + fill;
    m_fill = QList<bool>(name.size(), false) + QList<bool>(fill.size(), true);
}

void PayeeWithFill::set(const QString &text)
{
    m_text = text;
    m_fill = QList<bool>(text.size(), false);
}

void PayeeWithFill::edited(const QString &now, int cursor)
{
    const qsizetype before = m_text.size(), after = now.size();
    const qsizetype c = std::clamp<qsizetype>(cursor, 0, after);
    // The changed stretch ends at the cursor or before it: a key inserts up to the cursor and
    // deletes after it. Among several equal texts (a star typed among stars) the cursor tells where.
    qsizetype suffix = 0;
    const qsizetype maxSuffix = std::min(before, after - c);
    while (suffix < maxSuffix && m_text.at(before - 1 - suffix) == now.at(after - 1 - suffix))
        ++suffix;
    qsizetype prefix = 0;
    const qsizetype maxPrefix = std::min(before, after) - suffix;
    while (prefix < maxPrefix && m_text.at(prefix) == now.at(prefix))
        ++prefix;
    const QList<bool> kept = m_fill;
    m_fill = kept.mid(0, prefix) + QList<bool>(after - prefix - suffix, false) + kept.mid(before - suffix);
    m_text = now;
}

QString PayeeWithFill::name() const
{
    QString name;
    bool fillSince = false;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_fill.at(i)) {
            fillSince = !name.isEmpty();
            continue;
        }
        const QChar c = m_text.at(i);
        if (fillSince && !name.endsWith(QLatin1Char(' ')) && c != QLatin1Char(' '))
            name += QLatin1Char(' ');
        fillSince = false;
        name += c;
    }
    return name;
}
