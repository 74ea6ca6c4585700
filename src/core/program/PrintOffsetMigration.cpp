/*
 * Supplies the table, the arithmetic and the French texts that guide the user in moving seven
 * print offsets from pixels to millimetres. A pixel value goes through PixelsToMillimetres, and
 * stepLines compares the result with the present field to say whether it must be changed. The
 * other text methods give the start, closing and error messages. Nothing here reads or writes
 * settings: the caller brings the values, shows the texts and handles the QuillaneError that the
 * number conversions can throw.
 */
#include "core/program/PrintOffsetMigration.h"

#include "platform/QuillaneError.h"

#include <cmath>

// The place in the table is the step number: stepLines and stepErrorText take k from 1 to 7 and
// read row k - 1, and at() throws for a k outside that range. The first three rows name the
// previous tab and the last four the current one, which closingLines repeats in words, so moving a
// row means checking that text too. The strings are UTF-8 and need fromUtf8 for their accents.
const std::array<PrintOffsetMigration::Step, 7> &PrintOffsetMigration::steps()
{
    static const char *const tab1 = "En onglet précédent \"Paramètres avancés\"";
    static const char *const tab2 = "En cet onglet \"Paramètres avancés 2\"";
    static const char *const near = "(Voir les détails utiles en zone rose)";
    static const char *const here = "(Voir détails utiles en zone rose)";
    static const std::array<Step, 7> s = {{
        {"IMPRESSION VERTICALE STANDARD", tab1, "VerticalX", "3040", "EditStdX", 129,
         "\"Impression verticale standard\" (sur onglet précédent)", near},
        {"IMPRESSION VERTICALE 2", tab1, "VerticalX2", "1500", "EditVertical2", 64,
         "\"Impression verticale 2\" (sur onglet précédent)", near},
        {"IMPRESSION VERTICALE 3", tab1, "VerticalX3", "1", "EditVertical3", 0,
         "\"Impression verticale 3\" (sur onglet précédent)", near},
        {"IMPRESSION VERTICALE SPÉCIALE LASER axe X", tab2, "LaserY", "2850", "EditLaserH", 121,
         "\"Impression verticale spéciale laser\" : paramètre \"X\"", here},
        {"IMPRESSION VERTICALE SPÉCIALE LASER axe Y", tab2, "LaserX", "1500", "EditLaserL", 64,
         "\"Impression verticale spéciale laser\" : paramètre \"Y\"", here},
        {"IMPRESSION HORIZONTALE BASSE A4 axe X", tab2, "A4BasX", "824", "EditA4BasL", 35,
         "\"Impression Horizontale Basse A4\" : paramètre \"X\"", here},
        {"IMPRESSION HORIZONTALE BASSE A4 axe Y", tab2, "A4BasY", "5082", "EditA4BasH", 215,
         "\"Impression Horizontale Basse A4\" : paramètre \"Y\"", here},
    }};
    return s;
}

// Throws when the resolution is zero or negative, before it is used as a divisor. An example at
// 600 dpi: 3040 pixels * 25.4 / 600 = 128.69, so 129 mm.
std::uint16_t PrintOffsetMigration::PixelsToMillimetres(std::uint16_t pixels, int dpi)
{
    if (dpi <= 0)
        throw QuillaneError(QStringLiteral("La résolution de l'imprimante est inconnue."));
    // Extended precision, 25.4 / R first; nearbyint rounds halves to even.
    const long double perPixel = 25.4L / static_cast<long double>(dpi);
    // From 26 dpi upwards a pixel is less than a millimetre, so the result of a 16-bit pixel count
    // fits the 16-bit return type.
    return static_cast<std::uint16_t>(static_cast<long long>(std::nearbyint(perPixel * pixels)));
}

// Spaces around the number are accepted, so " 129 " gives 129. An empty text, "12,5" or a number
// beyond the int range throws, and the message quotes the text as it was given, untrimmed.
int PrintOffsetMigration::wholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return v;
}

QStringList PrintOffsetMigration::startErrorLines()
{
    return {QString(),
            QStringLiteral("Un ou plusieurs paramètres ne sont pas"),
            QStringLiteral("initialisés par défaut pour le bon démarrage"),
            QStringLiteral("de ces étapes de migration."),
            QString(),
            QStringLiteral("Veuillez quitter et ensuite relancer ce programme"),
            QStringLiteral("afin de recommencer correctement cette migration.")};
}

// Does not check that the parameters are still at their defaults; the caller has to know that
// before showing these lines.
QStringList PrintOffsetMigration::autoValidatedLines(const QString &version)
{
    return {QString(),
            QStringLiteral("Tous les paramètres concernés par cette migration"),
            QStringLiteral("étant restés par défaut, cette opération de migration"),
            QStringLiteral("est automatiquement validée : elle est donc terminée."),
            QString(),
            QStringLiteral("Cette version ") + version + QStringLiteral(" de Quillane est désormais"),
            QStringLiteral("pleinement opérationnelle.")};
}

// fieldText must hold a whole number, or wholeNumber throws and no lines come back. v4Text is only
// quoted, so it may be anything.
QStringList PrintOffsetMigration::stepLines(int k, const QString &v4Text, const QString &fieldText, int millimetres)
{
    const Step &s = steps().at(k - 1);
    QStringList l = {QString(), QStringLiteral("Étape %1/7").arg(k), QString::fromUtf8(s.title),
                     QString::fromUtf8(s.tab),
                     QStringLiteral("(Votre ancien paramètre en pixels était ") + v4Text + QStringLiteral(")")};
    // Numbers are compared, not texts, so a field of "064" counts as equal to 64. With "64" in the
    // field and 70 computed, the user is told to replace 64 mm by 70.
    if (millimetres == wholeNumber(fieldText)) {
        // Step 7 is the last, so its text must not send the user on to a next step.
        if (k == 7) {
            l << QStringLiteral("Ne rien modifier à cet endroit.");
        } else {
            l << QStringLiteral("Ne rien modifier à cet endroit, merci de passer à");
            l << QStringLiteral("l'étape suivante.");
        }
    } else {
        l << QStringLiteral("Remplacez la valeur existante (") + fieldText + QStringLiteral(" mm) par ") +
                 QString::number(millimetres) + QStringLiteral(".");
    }
    return l;
}

QStringList PrintOffsetMigration::closingLines(const QString &publisherLine)
{
    return {QString(),
            QStringLiteral("Ces étapes sont à réaliser à tête reposée."),
            QStringLiteral("Vous remarquerez que ces étapes se situent sur"),
            QStringLiteral("deux onglets différents."),
            QString(),
            QStringLiteral("Trois étapes sur l'onglet précédent et quatre sur"),
            QStringLiteral("celui-ci."),
            QString(),
            QStringLiteral("L'auteur vous souhaite bonne migration."),
            QString(),
            QStringLiteral("PS : Ces étapes pouvaient être réalisées"),
            QStringLiteral("        automatiquement. Mais afin de ne pas"),
            QStringLiteral("        dérouter, au contraire de renseigner,"),
            QStringLiteral("        cette solution a donc été retenue."),
            QString(),
            publisherLine,
            QStringLiteral("12/2011")};
}

QStringList PrintOffsetMigration::indented(const QStringList &lines)
{
    QStringList out;
    // The indent is two no-break spaces. Empty lines stay truly empty, so they still work as plain
    // separators.
    for (const QString &l : lines)
        out << (l.isEmpty() ? l : QStringLiteral("\u00A0\u00A0") + l);
    return out;
}

QString PrintOffsetMigration::stepErrorText(int k)
{
    const Step &s = steps().at(k - 1);
    // The first arg replaces both places marked %1 with the step number. The two strings then go
    // in together as %2 and %3, so neither is searched for markers left by the other.
    return QStringLiteral("       MIGRATION NON VALIDE !\r\n\r\n            ERREUR EN ÉTAPE %1\r\n\r\nUne valeur erronée "
                          "est détectée en\r\n%2.\r\n\r\nMerci de revoir et corriger cette étape %1.\r\n\r\n%3")
        .arg(k)
        .arg(QString::fromUtf8(s.place), QString::fromUtf8(s.ending));
}

// Covers a wrong starting state as a whole and so takes no step number, unlike stepErrorText. It
// sends the user to the reset buttons on both tabs, then asks for a restart, as startErrorLines
// does.
QString PrintOffsetMigration::startErrorText()
{
    return QStringLiteral("ERREUR DE DÉPART !\r\n\r\nVeuillez vérifier en cliquant sur les sept boutons de\r\n\r\n"
                          "\"Remises aux valeurs par défaut\" de cet onglet \"Paramètres avancés 2\",\r\nmais "
                          "également de l'onglet précédent \"Paramètres avancés\".\r\n\r\nEnsuite veuillez quitter "
                          "et relancer ce programme.\r\n\r\n(Voir complément d'information en zone rose)");
}
