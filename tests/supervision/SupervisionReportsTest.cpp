/*
 * Checks how typed console text is turned into a query and how the supervision reports are worded.
 * The query tests pass text through the matching and cleaning functions separately, so neither
 * step hides the other's result. The report tests compare generated lines with literal French
 * text, including accents, spacing and order, so a change of wording in the reports has to be
 * repeated here. The tests share no state and can run in any order.
 */
#include "core/supervision/QueryDispatch.h"
#include "core/supervision/SupervisionReports.h"

#include <gtest/gtest.h>

using QueryDispatch::Query;

TEST(QueryDispatchTest, TheFirstMatchingQueryOfTheEngineRuns)
{
    // Several inputs could suit more than one query, so these rows pin the precedence. "Amour"
    // alone gives Merci while "je vous dis amour" gives Amour, and a swear word wins over "amour"
    // in the same sentence. "INI " with its trailing blank stays Unknown, which shows that
    // matching does not trim.
    const struct {
        const char *typed;
        Query query;
    } cases[] = {
        {"INI", Query::Ini},
        {"ini", Query::Ini},
        {"iNi", Query::Ini},
        {"INI ", Query::Unknown},
        {"ini banques", Query::IniBanques},
        {"Journaux", Query::Journaux},
        {"Journaux Old", Query::JournauxOld},
        {"Mer", Query::Merci},
        {"Pa", Query::Pardon},
        {"p", Query::Pardon},
        {"a", Query::Merci},
        {"b", Query::Merci},
        {"Amour", Query::Merci},
        {"je vous dis amour", Query::Amour},
        {"quel BORDEL", Query::Swearing},
        {"espèce de crétin amour", Query::Swearing},
        {"portability", Query::Portability},
        {"PathInstal", Query::PathInstal},
        {"SaveDirectINI", Query::SaveDirectINI},
        {"IP PCR", Query::IpPcr},
        {"rien du tout", Query::Unknown},
    };
    // The rows hold UTF-8 bytes, so fromUtf8 is needed for accented input such as "crétin". The
    // streamed text names the failing row.
    for (const auto &c : cases)
        EXPECT_EQ(QueryDispatch::match(QString::fromUtf8(c.typed)), c.query) << c.typed;
}

TEST(QueryDispatchTest, DescriptionsAndQuotesAreCutFromTheQuery)
{
    // The blank before the "(" goes with the description, otherwise "ListSom " would keep a
    // trailing blank.
    EXPECT_EQ(QueryDispatch::CutParenthesized(QStringLiteral("ListSom (Montrer la Liste de sommes)")),
              QStringLiteral("ListSom"));
    // Only the first description needs its blank; the later ones are cut from their "(".
    EXPECT_EQ(QueryDispatch::CutParenthesized(QStringLiteral("A (x) B (y) C")), QStringLiteral("A B  C"));
    // Without a closing ")" nothing is cut and the text comes back unchanged.
    EXPECT_EQ(QueryDispatch::CutParenthesized(QStringLiteral("A (x B")), QStringLiteral("A (x B"));
    // Cleaning drops single quotes, double quotes and the asterisk, even in the middle of a word.
    EXPECT_EQ(QueryDispatch::cleaned(QStringLiteral("'IN\"I*'")), QStringLiteral("INI"));
}

TEST(SupervisionReportsTest, OldKeyBlocksListOnlyThePresentKeysInTheirFrame)
{
    // One key for each family, plus SoGe1, which the SG report must leave out although it is
    // present.
    const QStringList banques{QStringLiteral("Adapt1H2=40"), QStringLiteral("SG1=12"), QStringLiteral("SoGe1=15")};
    const QStringList adapt = SupervisionReports::oldKeyBlocks(true, banques);
    const QString S(63, QLatin1Char('='));
    // Block 1: title, empty line, then the one line of Adapt1H2 with its label.
    ASSERT_GE(adapt.size(), 5);
    EXPECT_EQ(adapt.mid(0, 4), (QStringList{S, QString::fromUtf8("ADAPTABLE 1 [-- --]  RÉGLAGES  HORIZONTAUX  EN  "
                                                                  "MILLIMÈTRES"),
                                             QString(), QString::fromUtf8("Adapt1H2=40 (Ligne 2 en lettres)")}));
    // The "=" bars cannot match this filter because no digit follows them, so the count covers key
    // lines alone.
    EXPECT_EQ(adapt.filter(QStringLiteral("=40")).size(), 1);
    EXPECT_TRUE(adapt.filter(QStringLiteral("SG1")).isEmpty());

    const QStringList sg = SupervisionReports::oldKeyBlocks(false, banques);
    // Same layout as above: bar, title, empty line, then the first present key at index 3.
    EXPECT_EQ(sg.at(3), QStringLiteral("SG1=12 (Ligne 1 en lettres)"));
    EXPECT_TRUE(sg.filter(QStringLiteral("SoGe")).isEmpty());
}

TEST(SupervisionReportsTest, LegacyJournalsCarryTheirOwnNamesAndDescriptions)
{
    const auto &list = SupervisionReports::legacyJournals();
    EXPECT_EQ(list.size(), 96);
    // Returns an empty string for an unknown name, which the last check relies on to prove
    // absence.
    const auto find = [&list](const char *file) {
        for (const auto &j : list)
            if (j.file == QLatin1String(file))
                return j.description;
        return QString();
    };
    EXPECT_EQ(find("J_CA1.TXT"), QString::fromUtf8("J_CA1.TXT journal format Banque Crédit Agricole compte 1 (=)"));
    EXPECT_EQ(find("J_SG7_.TXT"), QString::fromUtf8("J_SG7_.TXT journal format Société Générale compte 7 (--)"));
    EXPECT_EQ(find("J_3LCA2_3L.TXT"),
              QString::fromUtf8("J_3LCA2_3L.TXT journal format Banque Crédit Agricole compte 2 (3 lignes)"));
    // The three-line variant carries its "3L" before the bank code too, so this shorter form must
    // not exist.
    EXPECT_TRUE(find("J_CA1_3L.TXT").isEmpty());
}

// The console tests the names group by group, in the list's own order, which the report keeps.
TEST(SupervisionReportsTest, LegacyJournalsComeGroupByGroupInTheListsOrder)
{
    const struct {
        const char *before, *after; // the name part before and after the account digit
        const char *label, *suffix;
        int accounts;
    } groups[] = {
        {"AXABA", "", "AXA", "", 3},
        {"BPOPU", "", "Banque Populaire", "", 3},
        {"BKOLB", "", "Banque Kolb", "", 3},
        {"RHONA", "", "Banque Rhône-Alpes", "", 3},
        {"SCALB", "", "Banque Scalbert Dupont", "", 3},
        {"CIC", "", "Banque CIC", "", 3},
        {"CA", "", "Banque Crédit Agricole", " (=)", 3},
        {"CA", "_", "Banque Crédit Agricole", " (--)", 3},
        {"3LCA", "_3L", "Banque Crédit Agricole", " (3 lignes)", 3},
        {"BABNP", "", "Banque BNP", "", 3},
        {"CEPAR", "", "Caisse d'Épargne Écureuil", "", 3},
        {"CCF", "", "HSBC", "", 3},
        {"CCOOP", "", "Crédit Coopératif", "", 3},
        {"LCL", "", "Crédit Lyonnais LCL", " (=)", 3},
        {"LCL", "_", "Crédit Lyonnais LCL", " (--)", 3},
        {"CMARI", "", "Crédit Maritime", "", 3},
        {"CMUTU", "", "Crédit Mutuel", "", 3},
        {"CNORD", "", "Crédit du Nord", "", 3},
        {"FORTI", "", "Fortis Banque", "", 3},
        {"LBPOS", "", "La Banque Postale", "", 3},
        {"CAIXA", "", "CaixaBank", "", 3},
        {"LYONN", "", "Lyonnaise de Banque", "", 3},
        {"NEUFL", "", "Neuflize OBC", "", 3},
        {"SG", "", "Société Générale", " (=)", 9},
        {"SG", "_", "Société Générale", " (--)", 9},
        {"ADAPV", "", "Adaptable", " (=)", 3},
        {"ADAPH", "", "Adaptable", " (--)", 3},
        {"CESU", "", "CESU", "", 3},
    };
    QStringList expected;
    // 26 groups of 3 accounts and 2 groups of 9 give 78 + 18 = 96 entries, the size checked in the
    // previous test.
    for (const auto &g : groups)
        for (int n = 1; n <= g.accounts; ++n) {
            // Each arg call fills the lowest remaining marker, so "CA", 1 and "_" give J_CA1_.TXT.
            const QString file =
                QStringLiteral("J_%1%2%3.TXT").arg(QLatin1String(g.before)).arg(n).arg(QLatin1String(g.after));
            expected << file + QStringLiteral(" journal format ") + QString::fromUtf8(g.label) +
                            QStringLiteral(" compte ") + QString::number(n) + QString::fromUtf8(g.suffix);
        }
    QStringList listed;
    for (const auto &j : SupervisionReports::legacyJournals())
        listed << j.description;
    // Comparing whole lists also catches a missing, extra or duplicated journal, not just a
    // misplaced one.
    EXPECT_EQ(listed, expected);
}

TEST(SupervisionReportsTest, StampsAreWrittenAsOnWindows)
{
    // Single-digit hour and minute show that both stamps pad with zeros.
    const QDateTime moment(QDate(2026, 12, 14), QTime(9, 5));
    EXPECT_EQ(SupervisionReports::longDateStamp(moment), QString::fromUtf8("Lundi 14 décembre 2026 à 09:05"));
    // The file form uses "h" instead of ":", which Windows forbids in file names.
    EXPECT_EQ(SupervisionReports::fileStamp(moment), QStringLiteral("14-12-26_09h05"));
}
