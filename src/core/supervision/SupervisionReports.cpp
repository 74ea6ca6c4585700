/*
 * Builds the text of the supervision reports as lists of lines, leaving their display to the
 * caller. For the settings, sectionLines writes a section as key=value lines, the form in which
 * linesHolding and oldKeyBlocks can then search. For the journals, legacyJournalsOf derives file
 * names and descriptions from the bank formats, and legacyJournals keeps the list for the
 * program's own table. The two printer reports work from a PrinterFacts filled in beforehand and
 * query no printer themselves. Small helpers supply the dates, sizes and counts.
 */
#include "core/supervision/SupervisionReports.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFileInfo>
#include <QLocale>

#include "core/formats/BankFormatTable.h"
#include "platform/IniFile.h"

namespace SupervisionReports {

namespace {
QLocale systemLocale()
{
    QLocale locale = QLocale::system();
    // The C locale means that the system has no regional setting; French then decides how
    // formatThousands groups the digits.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::French, QLocale::France);
    return locale;
}

struct OldKey {
    int n;
    const char *label;
};
// The lines of one block, in its groups: horizontal words lines, lengths, other fields; then
// vertical words lines and other fields. 0 ends a group.
constexpr int kHorizontal[] = {1, 2, 3, 0, 13, 14, 16, 0, 4, 5, 6};
// The numbers pair with the horizontal ones: 7, 8, 9 are the same lines as 1, 2, 3, and 10, 11, 12
// the same fields as 4, 5, 6. The lengths have no vertical counterpart.
constexpr int kVertical[] = {7, 8, 9, 0, 10, 11, 12};

// A horizontal number and its vertical partner share a label. The default serves 6 and 12, but it
// would also take any number added to the tables without a case here, which would then be labelled
// as the date line.
const char *labelOf(int n)
{
    switch (n) {
    case 1:
    case 7:
        return " (Ligne 1 en lettres)";
    case 2:
    case 8:
        return " (Ligne 2 en lettres)";
    case 3:
    case 9:
        return " (Ligne bénéficiaire)";
    case 13:
        return " (Longueur ligne 1)";
    case 14:
        return " (Longueur ligne 2)";
    case 16:
        return " (Longueur ligne bénéficiaire)";
    case 4:
    case 10:
        return " (Champ chiffres)";
    case 5:
    case 11:
        return " (Ligne du lieu)";
    default:
        return " (Ligne de date)";
    }
}

// The prefix is read as Latin-1 and the two titles as UTF-8, so accents belong in the titles
// alone.
struct Block {
    const char *prefix;
    const char *horizontal;
    const char *vertical;
};

constexpr Block kAdaptableBlocks[] = {
    {"Adapt1H", "ADAPTABLE 1 [-- --]  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
     "ADAPTABLE 1 [-- --]  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES"},
    {"Adapt2V", "ADAPTABLE 2 [ = ]  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
     "ADAPTABLE 2 [ = ]  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES"},
    {"Adapt1_", "ADAPTABLE 1 [ = ] plus récent.  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
     "ADAPTABLE 1 [ = ] plus récent  RÉGLAGES VERTICAUX EN MILLIMÈTRES"},
    {"Adapt2_", "ADAPTABLE 2 [-- --] plus récent.  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
     "ADAPTABLE 2 [-- --] plus récent.  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES"},
};
constexpr Block kSgBlocks[] = {
    {"SG", "                  [SG]  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
     "                  [SG]  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES"},
    {"SG_", "                  [SG_]  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
     "                  [SG_]  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES"},
    {"SG_V", "                  [SG_V]  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
     "                  [SG_V]  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES"},
};

// Writes the lines of banques that hold each numbered key, in the order of the numbers rather than
// that of the section. A key that is not found adds nothing, while the blank line between groups
// is written in any case, so the layout of a block stays recognisable when its settings are
// missing.
void addGroups(QStringList &out, const QString &prefix, const int *numbers, size_t count, const QStringList &banques)
{
    for (size_t i = 0; i < count; ++i) {
        if (numbers[i] == 0) {
            out << QString();
            continue;
        }
        // The equals sign closes the number: "SG1=" is not found in "SG13=40", whereas "SG1" alone
        // would be. It also keeps the blocks apart, since "SG_1=" and "SG_V1=" do not contain
        // "SG1=".
        const QString key = prefix + QString::number(numbers[i]) + QLatin1Char('=');
        // The loop does not stop at the first hit: every line containing the key is written, in
        // section order, even when other text stands before the key.
        for (const QString &line : banques)
            if (line.contains(key))
                out << line + QString::fromUtf8(labelOf(numbers[i]));
    }
}
} // namespace

QString separator()
{
    return QString(63, QLatin1Char('='));
}

QString longDateStamp(const QDateTime &moment)
{
    // The locale is fixed to French so that the day and month names do not follow the system's
    // language; the quotes make the "à" literal.
    const QString text =
        QLocale(QLocale::French, QLocale::France).toString(moment, QStringLiteral("dddd d MMMM yyyy 'à' hh:mm"));
    // First letter upper case, the others lower case; accented letters keep theirs.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Just the unaccented letters are recased, so the é of "février" passes through unchanged.
        // Index 0 is the start of the whole text, so the day gets a capital and the month does
        // not.
        const bool ascii =
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        out += ascii ? (i == 0 ? c.toUpper() : c.toLower()) : c;
    }
    return out;
}

QString fileStamp(const QDateTime &moment)
{
    // The quoted h is literal, where a bare one would be read as the hour: five past two in the
    // afternoon ends in "14h05". There is no colon, which Windows refuses in file names. Two
    // stamps taken within the same minute are equal.
    return moment.toString(QStringLiteral("dd-MM-yy_hh'h'mm"));
}

QString formatThousands(qint64 n)
{
    // Windows writes the French group separator as a no-break space, which Windows-1252 holds.
    QString s = systemLocale().toString(n);
    // U+202F is the narrow no-break space that Unicode locale data uses for French; Windows-1252
    // has no code for it. Separators of other locales, such as a comma, are left alone.
    s.replace(QChar(0x202F), QChar(0xA0));
    return s;
}

qint64 fileSizeOf(const QString &path)
{
    const QFileInfo info(path);
    // -1 stands for a missing file or a folder, which leaves 0 to mean a file that exists and is
    // empty.
    return info.exists() && !info.isDir() ? info.size() : -1;
}

QStringList sectionLines(const IniFile &ini, const QString &section)
{
    QStringList out;
    // A missing section gives an empty list, the same result as a section without keys.
    if (!ini.SectionExists(section))
        return out;
    for (const QString &key : ini.ReadSection(section))
        out << key + QLatin1Char('=') + ini.ReadString(section, key, QString());
    return out;
}

QStringList linesHolding(const QStringList &lines, const QString &text)
{
    QStringList out;
    // The search is case-sensitive and covers the whole line, so a text found in the value counts
    // as much as one found in the key.
    for (const QString &line : lines)
        if (line.contains(text))
            out << line;
    return out;
}

// Writes one block for each old prefix, with its horizontal settings and then its vertical ones,
// each under its title. banques must hold key=value lines, because addGroups looks for the equals
// sign. The titles are written even when no line matches.
QStringList oldKeyBlocks(bool adaptables, const QStringList &banques)
{
    QStringList out;
    const Block *blocks = adaptables ? kAdaptableBlocks : kSgBlocks;
    const int count = adaptables ? int(std::size(kAdaptableBlocks)) : int(std::size(kSgBlocks));
    for (int b = 0; b < count; ++b) {
        if (b > 0) {
            // A further separator divides the first two Adaptable blocks from the two titled "plus
            // récent"; elsewhere three blank lines stand between blocks.
            if (adaptables && b == 2)
                out << QString() << separator() << QString();
            else
                out << QString() << QString() << QString();
        }
        const QString prefix = QString::fromLatin1(blocks[b].prefix);
        out << separator() << QString::fromUtf8(blocks[b].horizontal) << QString();
        addGroups(out, prefix, kHorizontal, std::size(kHorizontal), banques);
        out << QString() << QString() << QString::fromUtf8(blocks[b].vertical) << QString();
        addGroups(out, prefix, kVertical, std::size(kVertical), banques);
        out << QString() << separator();
    }
    return out;
}

// The number is followed directly by manySuffix, so that text must bring its own leading space and
// close the parenthesis opened here. The line end is already included, and a caller should not add
// another.
QString countLine(qsizetype n, const CountTexts &texts)
{
    const QString text =
        n == 0   ? QString::fromUtf8(texts.none)
        : n == 1 ? QString::fromUtf8(texts.one)
                 : QStringLiteral("(Cette liste comporte ") + QString::number(n) + QString::fromUtf8(texts.manySuffix);
    return text + QStringLiteral("\r\n");
}

// Lists one journal for each account of each format, in the order of LegacyListPlace. Formats are
// first gathered as groups and sorted, and the accounts are spread out afterwards, so the journals
// of one format stay together and in account order.
QList<LegacyJournal> legacyJournalsOf(std::span<const BankFormat> formats)
{
    struct Group {
        int place;
        QString before; // the name part before the account digit
        QString after;  // after it, before ".TXT"
        QString label;
        QString suffix;
        int accounts;
    };
    std::vector<Group> groups;
    // Formats and the two added groups share one shape, so the sort and the naming below treat
    // them alike. With no formats at all, the six Adaptable journals are still listed.
    for (const BankFormat &f : formats)
        groups.push_back({f.LegacyListPlace, f.LegacyListCode, f.LegacyJournalSuffix, f.LegacyListLabel,
                          f.LegacyListSuffix, f.AccountCount});
    // The two Adaptable formats of earlier versions have no row any more; their journals keep their places.
    groups.push_back({25, QStringLiteral("ADAPV"), QString(), QStringLiteral("Adaptable"), QStringLiteral(" (=)"), 3});
    groups.push_back({26, QStringLiteral("ADAPH"), QString(), QStringLiteral("Adaptable"), QStringLiteral(" (--)"), 3});
    // The stable sort keeps groups with equal places in the order they were added, so a table row
    // comes before an Adaptable group at the same place.
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.place < b.place; });
    QList<LegacyJournal> out;
    for (const Group &g : groups)
        for (int n = 1; n <= g.accounts; ++n) {
            // ADAPV with account 2 and nothing after the digit gives "J_ADAPV2.TXT", described as
            // "J_ADAPV2.TXT journal format Adaptable compte 2 (=)".
            const QString file =
                QStringLiteral("J_") + g.before + QString::number(n) + g.after + QStringLiteral(".TXT");
            out.append({file, file + QStringLiteral(" journal format ") + g.label + QStringLiteral(" compte ") +
                                  QString::number(n) + g.suffix});
        }
    return out;
}

const QList<LegacyJournal> &legacyJournals()
{
    // Computed once, on the first call, and then shared: callers hold a reference to the same
    // list, and a later change to the table would not show in it.
    static const QList<LegacyJournal> list = legacyJournalsOf(BankFormatTable::rows());
    return list;
}

QList<LegacyJournal> adaptableJournals()
{
    QList<LegacyJournal> out;
    for (const LegacyJournal &j : legacyJournals())
        if (j.file.startsWith(QLatin1String("J_ADAP")))
            out.append(j);
    return out;
}

namespace {
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Millimetres of a device length, halves to even.
int millimetres(int pixels, int dpi)
{
    // An unknown resolution gives 0 instead of a division by zero. At 600 dpi, 4961 pixels are
    // 4961 x 25.4 / 600 = 210.02, written as 210.
    return dpi > 0 ? int(std::nearbyint(pixels * 25.4 / dpi)) : 0;
}
} // namespace

// Builds the full report in framed parts: the chosen position, the selected printer and its
// measures, the settings of both parameter tabs, then the available printers. Widths and side
// margins are converted with dpiX, heights and top margins with dpiY, because the two resolutions
// can differ. Settings are copied as text, without a range check.
QStringList printerReport(const PrinterFacts &f, const QStringList &printers)
{
    const QString S = separator();
    const QString blanks(15, QLatin1Char(' '));
    QStringList out{S,         blanks + QStringLiteral("CHOIX POSITIONNEMENT D'IMPRESSION "),
                    QString(), QStringLiteral("Positionnement ") + f.positionText,
                    QString(), S};
    out << QStringList{QString(),
                       QString(),
                       QString(),
                       S,
                       blanks + u("IMPRIMANTE SÉLECTIONNÉE "),
                       QString(),
                       QStringLiteral("Imprimante ") + f.name,
                       QString(),
                       QString()};
    out << QStringList{blanks + u("PROPRIÉTÉS IMPRIMANTE ") + f.name,
                       QString(),
                       QStringLiteral("Largeur zone d'impression théorique : %1 pixels").arg(f.physicalWidth),
                       QStringLiteral("Largeur zone imprimable : %1 pixels").arg(f.printableWidth),
                       u("Largeur zone imprimable : %1 millimètres").arg(millimetres(f.printableWidth, f.dpiX)),
                       QString(),
                       QStringLiteral("Hauteur zone d'impression théorique : %1 pixels").arg(f.physicalHeight),
                       QStringLiteral("Hauteur zone imprimable : %1 pixels").arg(f.printableHeight),
                       u("Hauteur zone imprimable : %1 millimètres").arg(millimetres(f.printableHeight, f.dpiY)),
                       QString(),
                       QStringLiteral("Bord gauche et droit non imprimables : %1 pixels").arg(f.offsetX),
                       u("Bord gauche et droit non imprimables : %1 millimètres").arg(millimetres(f.offsetX, f.dpiX)),
                       QStringLiteral("Bord haut et bas non imprimables : %1 pixels").arg(f.offsetY),
                       u("Bord haut et bas non imprimables : %1 millimètres").arg(millimetres(f.offsetY, f.dpiY)),
                       QString(),
                       S};
    // The defaults in brackets are plain text, not read from the settings. They are repeated in
    // printSharingLines, so a changed default has to be edited in both places.
    out << QStringList{QString(),
                       QString(),
                       QString(),
                       S,
                       blanks + u("RÉGLAGES EN ONGLET PARAMÈTRES D'IMPRESSION 1"),
                       QString(),
                       u("Impression verticale standard axe Y : ") + f.stdX + u("    (défaut : 129)"),
                       QString(),
                       u("Impression verticale 2 axe Y : ") + f.vertical2 + u("    (défaut : 64)"),
                       QString(),
                       u("Impression verticale 3 axe Y : ") + f.vertical3 + u("      (défaut : 0)"),
                       QString(),
                       QString()};
    out << QStringList{blanks + u("RÉGLAGES EN ONGLET PARAMÈTRES D'IMPRESSION 2"),
                       QString(),
                       u("Impression centrale verticale spéciale laser axe X : ") + f.laserH + u("    (défaut : 121)"),
                       u("Impression centrale verticale spéciale laser axe Y : ") + f.laserL + u("      (défaut : 64)"),
                       QString(),
                       u("Impression horizontale basse A4 axe X : ") + f.a4BasL + u("       (défaut : 35)"),
                       u("Impression horizontale basse A4 axe Y : ") + f.a4BasH + u("    (défaut : 215)"),
                       QString(),
                       S};
    out << QStringList{
        QString(), QString(), QString(), S, blanks + QStringLiteral("LISTE DE VOS IMPRIMANTES DISPONIBLES"), QString()};
    // One line for each printer, in the order given; with an empty list the heading is followed
    // directly by the closing separator.
    out << printers;
    out << S;
    return out;
}

// Unlike printerReport, this gives the settings of the current position alone, followed by three
// headings with placeholder lines for the user to fill in.
QStringList printSharingLines(const QString &version, const PrinterFacts &f)
{
    using P = PrintPlacement::Position;
    // The version is joined directly to the word before it, so any space between them has to come
    // with the argument.
    QStringList text{QStringLiteral("Quillane version") + version, QString(28, QLatin1Char('-')), QString(),
                     QStringLiteral("Imprimante ") + f.name, QString()};
    // Horizontal and Central have no adjustable value and get a plain sentence; None adds no line,
    // and the text goes on with the headings. There is no default branch, so a position added to
    // the enum also needs a case here to appear in the text.
    switch (f.position) {
    case P::Horizontal:
        text << u("Impression horizontale (par défaut et sans réglage)");
        break;
    case P::Vertical:
        text << u("Impression verticale standard axe Y : ") + f.stdX + u("    (défaut : 129)");
        break;
    case P::Vertical2:
        text << u("Impression verticale 2 axe Y : ") + f.vertical2 + u("    (défaut : 64)");
        break;
    case P::Vertical3:
        text << u("Impression verticale 3 axe Y : ") + f.vertical3 + u("      (défaut : 0)");
        break;
    case P::Central:
        text << u("Impression centrale A4 via scotchage (par défaut et sans réglage)");
        break;
    case P::CenterLaser:
        text << u("Impression centrale verticale spéciale laser :") << u("Axe X : ") + f.laserH + u("  (défaut : 121)")
             << u("Axe Y : ") + f.laserL + u("    (défaut : 64)");
        break;
    case P::A4Bas:
        text << u("Impression horizontale basse A4 :") << u("Axe X : ") + f.a4BasL + u("  (défaut : 35)")
             << u("Axe Y : ") + f.a4BasH + u("    (défaut : 215)");
        break;
    case P::None:
        break;
    }
    text << QString() << QString() << u("1. Réglage éventuel spécifique sur votre pilote imprimante :")
         << u("   Indiquez ici ce réglage éventuel...") << QString()
         << u("2. Disposition particulière bac imprimante :")
         << u("   Indiquez ici cette disposition particulière bac imprimante...") << QString()
         << u("3. Spécificité ou commentaire éventuel :")
         << u("   Indiquez ici toute spécificité ou message éventuel...");
    return text;
}

} // namespace SupervisionReports
