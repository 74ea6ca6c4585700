#pragma once

#include <QString>
#include <QStringList>

// Which query of the console a typed text runs: the rules of the query engine, without the window.
namespace QueryDispatch {

enum class Query {
    Ini,
    IniSections,
    IniBanques,
    IniSouchesup,
    IniSgGlobal,
    IniSgOld,
    IniSoGe,
    IniAdaptablesOld,
    PathUser,
    PathInstal,
    PathTempo,
    JournauxTestNames,
    JournauxAdaptConv,
    Pardon,
    Merci,
    Swearing,
    SaveDirectINI,
    Amour,
    CacheIE,
    IpPcr,
    Faq,
    Auteur,
    InfosPrint,
    PartagePrint,
    JournauxOld,
    Journaux,
    ListBenef,
    ListSom,
    Portability,
    Unknown
};

// The first query of the engine's order that the text matches, letter case ignored.
Query match(const QString &query);

// Deletes every " (...)" description: from " (" through the next ")", then from each later "("
// through its ")"; a "(" without ")" stops the cutting.
QString CutParenthesized(const QString &text);
// Without double quotes, apostrophes and asterisks.
QString cleaned(const QString &text);

// The published query list, in its order.
const QStringList &publishedList();
// The stems that make a query discourteous, matched anywhere, letter case ignored.
const QStringList &swearStems();

} // namespace QueryDispatch
