/*
 * Decides which console query a typed text stands for by running it through an ordered table of
 * rules, and supplies the list of queries to show. match lowers the text and each rule's word in
 * the same way and returns the query of the first rule that holds, or Unknown. It does not trim or
 * strip anything itself: an entry of publishedList must first go through CutParenthesized, which
 * leaves the bare name that an Equals rule expects. cleaned is a separate step that removes
 * quoting characters.
 */
#include "core/supervision/QueryDispatch.h"

#include <QLocale>

namespace QueryDispatch {

namespace {
// How a rule compares: the whole text, the text as the beginning of the rule's word, the rule's
// word anywhere in the text, or one of swearStems anywhere in the text.
enum class Test { Equals, Prefix, Contains, AnyStem };

struct Rule {
    Test test;
    // Not used by AnyStem, which takes its words from swearStems; the table leaves it empty there.
    const char *word; // UTF-8
    Query query;
};

// The engine's order: the first rule that matches wins, so the polite prefixes and the stems
// come before most of the words.
constexpr Rule kRules[] = {
    {Test::Equals, "INI", Query::Ini},
    {Test::Equals, "INI Sections", Query::IniSections},
    {Test::Equals, "INI BANQUES", Query::IniBanques},
    {Test::Equals, "INI SOUCHESUP", Query::IniSouchesup},
    {Test::Equals, "INI SG Global", Query::IniSgGlobal},
    {Test::Equals, "INI SG Old", Query::IniSgOld},
    {Test::Equals, "INI SoGe", Query::IniSoGe},
    {Test::Equals, "INI Adaptables Old", Query::IniAdaptablesOld},
    {Test::Equals, "PathUser", Query::PathUser},
    {Test::Equals, "PathInstal", Query::PathInstal},
    {Test::Equals, "PathTempo", Query::PathTempo},
    {Test::Equals, "Journaux TestNames", Query::JournauxTestNames},
    {Test::Equals, "Journaux AdaptConv", Query::JournauxAdaptConv},
    {Test::Prefix, "Pardon", Query::Pardon},
    {Test::Prefix, "Merci", Query::Merci},
    {Test::Prefix, "Amour", Query::Merci},
    {Test::Prefix, "Bravo", Query::Merci},
    {Test::AnyStem, "", Query::Swearing},
    {Test::Equals, "SaveDirectINI", Query::SaveDirectINI},
    {Test::Contains, "amour", Query::Amour},
    {Test::Equals, "CacheIE", Query::CacheIE},
    {Test::Equals, "IP PCR", Query::IpPcr},
    {Test::Equals, "FAQ", Query::Faq},
    {Test::Equals, "Auteur", Query::Auteur},
    {Test::Equals, "InfosPrint", Query::InfosPrint},
    {Test::Equals, "PartagePrint", Query::PartagePrint},
    {Test::Equals, "Journaux Old", Query::JournauxOld},
    {Test::Equals, "Journaux", Query::Journaux},
    {Test::Equals, "ListBenef", Query::ListBenef},
    {Test::Equals, "ListSom", Query::ListSom},
    {Test::Equals, "Portability", Query::Portability},
};

QString lower(const QString &s)
{
    return QLocale(QLocale::French, QLocale::France).toLower(s);
}
} // namespace

// Accents count in the comparison: "crétin" is found in "CRÉTIN" but not in "cretin". A stem also
// matches inside a longer word, so a short one added here can catch ordinary words.
const QStringList &swearStems()
{
    // Mild, ordinary French expletives and insults.
    static const QStringList stems{
        QStringLiteral("merde"),  QStringLiteral("putain"), QStringLiteral("bordel"),
        QStringLiteral("connard"), QStringLiteral("salaud"), QStringLiteral("salope"),
        QStringLiteral("enfoiré"), QStringLiteral("crétin"), QStringLiteral("abruti"),
        QStringLiteral("imbécile"),
    };
    return stems;
}

Query match(const QString &query)
{
    const QString q = lower(query);
    // Table order settles texts that fit several rules: one with both a stem and "amour" is
    // Swearing, because the stems are tried first. An empty text passes every rule and ends as
    // Unknown.
    for (const Rule &r : kRules) {
        const QString word = lower(QString::fromUtf8(r.word));
        switch (r.test) {
        case Test::Equals:
            if (q == word)
                return r.query;
            break;
        case Test::Prefix:
            // The word must start with the text, not the reverse: "par" gives Pardon, and "am" or
            // the whole "amour" gives Merci. The empty test is needed because every word starts
            // with an empty text, which would otherwise run Pardon.
            if (!q.isEmpty() && word.startsWith(q))
                return r.query;
            break;
        case Test::Contains:
            // Reached with "amour" just for texts that are not a beginning of that word, such as
            // "mon amour"; the Prefix rule above has already taken the others.
            if (q.contains(word))
                return r.query;
            break;
        case Test::AnyStem:
            for (const QString &stem : swearStems())
                if (q.contains(lower(stem)))
                    return r.query;
            break;
        }
    }
    return Query::Unknown;
}

QString CutParenthesized(const QString &text)
{
    QString s = text;
    // The first cut needs a space before the parenthesis and removes it too, so "INI (x)" becomes
    // "INI". A text such as "f(x)", without that space, is returned whole.
    qsizetype open = s.indexOf(QStringLiteral(" ("));
    while (open >= 0) {
        const qsizetype close = s.indexOf(QLatin1Char(')'), open);
        if (close < 0)
            break;
        s.remove(open, close - open + 1);
        // Later cuts search again from the start and leave the space before the parenthesis: "a
        // (b) (c)" becomes "a (c)", then "a " with its final space.
        open = s.indexOf(QLatin1Char('('));
    }
    return s;
}

QString cleaned(const QString &text)
{
    QString s = text;
    // These characters go wherever they stand, not just at the ends of the text.
    s.remove(QLatin1Char('"'));
    s.remove(QLatin1Char('\''));
    s.remove(QLatin1Char('*'));
    return s;
}

// Each entry is a query name, a space and a description in parentheses. The name must equal the
// word of an Equals rule in kRules, or the entry will not run once it is cut. A description must
// not hold parentheses of its own: the cut stops at the first closing one and would leave the rest
// attached to the name.
const QStringList &publishedList()
{
    static const QStringList list{
        QStringLiteral("INI (Montrer l'intégralité du contenu Quilpar.ini votre fichier INI de configuration Quillane)"),
        QStringLiteral("INI Sections (Montrer toutes les sections de votre fichier INI de configuration Quillane)"),
        QStringLiteral("INI BANQUES (Montrer toutes les données en section [BANQUES] de votre fichier INI de "
                       "configuration Quillane)"),
        QStringLiteral("INI Adaptables Old (Montrer tous les anciens paramètres des formats Adaptables en section "
                       "[BANQUES])"),
        QStringLiteral("INI SOUCHESUP (Montrer toutes les données en section [SOUCHESUP] de votre fichier INI de "
                       "configuration Quillane)"),
        QStringLiteral("INI SG Global (Montrer toutes les occurences SG anciennes et nouvelles en section [BANQUES])"),
        QStringLiteral("INI SoGe (Montrer les nouvelles occurences SoGe des formats SG en section [BANQUES])"),
        QStringLiteral("INI SG Old (Montrer tous les anciens paramètres des formats SG en section [BANQUES])"),
        QStringLiteral("ListBenef (Montrer la Liste de bénéficiaires)"),
        QStringLiteral("ListSom (Montrer la Liste de sommes)"),
        QStringLiteral("Journaux (Montrer tous les journaux des écritures générés avant et après la version 6)"),
        QStringLiteral("Journaux Old (Montrer les anciens journaux des écritures générés avant la version 6)"),
        QStringLiteral("Journaux TestNames (Tester la gestion du nom du journal en cours, par rapport à la mise à "
                       "jour automatique en version 6)"),
        QStringLiteral("Journaux AdaptConv (Convertir automatiquement le nom d'un ancien journal \"Adaptable\" sur "
                       "le format choisi en cours)"),
        QStringLiteral("SaveDirectINI (Sauvegarde directe du fichier INI d'initialisation Quilpar.ini sur votre "
                       "Bureau)"),
        QStringLiteral("InfosPrint (Informations largeur/hauteur page imprimable ; marges non imprimables ; etc. ; "
                       "ainsi que la liste de vos imprimantes disponibles)"),
        QStringLiteral("PartagePrint (Informations de réglage sur imprimante utilisée afin de partager ces "
                       "paramètres)"),
        QStringLiteral("CacheIE (Montrer et lancer le répertoire temporaire d'Internet Explorer)"),
        QStringLiteral("PathUser (Montrer et lancer le chemin du dossier de vos fichiers personnels de Quillane)"),
        QStringLiteral("PathTempo (Dossier temporaire de Windows)"),
        QStringLiteral("IP PCR (Information sur votre IP PC et réseau)"),
        QStringLiteral("Portability (Effectuer automatiquement les étapes de portabilité pour votre version "
                       "installable classique de Quillane)"),
        QStringLiteral("Auteur (Contacter l'auteur sur sa page web \"Contact\")"),
        QStringLiteral("FAQ (Lancer la page Web de la Foire Aux Questions de Quillane et indiquer son URL)"),
    };
    return list;
}

} // namespace QueryDispatch
