/*
 * Checks how the text of a series becomes cheques or refusals, without any window.
 * SeriesFile::linesOf turns bytes into lines, start() applies the rules that concern the whole
 * file and gives its bounds, and line() judges one line by its index from 0. The rules on decimals
 * and on the payee are given when the SeriesFile is built. A fault carries the full text of the
 * box to show, so the tests rebuild that text with small helpers and compare it whole, line ends
 * and blanks included.
 */
#include "core/series/SeriesFile.h"

#include "platform/Cp1252.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Stops before the last word because the boxes differ there: some go on with it on the same line,
// others break the line and indent it.
const QString kModel = QStringLiteral("-  Veuillez consulter le fichier modèle nommé \"Serie_Auto\" en");

// Sets the decimals only; a test that needs the payee rules builds its SeriesFile itself.
SeriesFile file(const QStringList &lines, AmountDecimals decimals = AmountDecimals::Two)
{
    SeriesRules rules;
    rules.decimals = decimals;
    return SeriesFile(lines, rules);
}

// The texts of the boxes of a line, in order, readable in a failure.
std::string faultTexts(const SeriesLine &l)
{
    // The separator keeps two boxes apart from one longer box, so a wrong number or order of
    // faults shows in the comparison.
    QStringList t;
    for (const SeriesDiagnostic &d : l.faults)
        t << d.text;
    return t.join(QStringLiteral("\n~~\n")).toStdString();
}

// Joins the expected texts exactly as faultTexts joins the found ones; an accepted line gives an
// empty string.
std::string texts(const QStringList &t)
{
    return t.join(QStringLiteral("\n~~\n")).toStdString();
}

// The box for a fault with a one-line reason; its last word stays on the line of the model file.
QString lineBox(const QString &line, const QString &reason)
{
    return QStringLiteral("STRUCTURE INVALIDE DÉTECTÉE DANS CETTE LIGNE DE FICHIER :\r\n\r\n") + line +
           QStringLiteral("\r\n\r\n") + reason + QStringLiteral("\r\n") + kModel + QStringLiteral(" référence.");
}

// The box for a fault in the amount: the reason takes two lines, and the last word goes to a line
// of its own, indented unless the caller says otherwise.
QString amountBox(const QString &line, const QString &first, const QString &second, bool indented = true)
{
    return QStringLiteral("STRUCTURE INVALIDE DÉTECTÉE DANS CETTE LIGNE DE FICHIER :\r\n\r\n") + line +
           QStringLiteral("\r\n\r\n") + first + QStringLiteral("\r\n") + second + QStringLiteral("\r\n") + kModel +
           QStringLiteral("\r\n") + (indented ? QStringLiteral("    référence.") : QStringLiteral("référence."));
}

} // namespace

TEST(SeriesFileTest, TheWizardsExampleGivesTwoChequesWithTheirValues)
{
    // The same content the wizard test expects on disk, so what the editor writes is known to be
    // readable here.
    const QByteArray bytes = "<START>\r\n<BEN>Dupont</BEN><SOM>12,50</SOM><div_1>Facture 3</div_1><PRINT>\r\n"
                             "<BEN>Martin</BEN><SOM>100,00</SOM><PRINT>\r\n</END>\r\n//\r\n";
    const SeriesFile f(SeriesFile::linesOf(bytes));
    // The line end after the last line does not open a sixth, empty one.
    EXPECT_EQ(f.lines().size(), 5);
    const SeriesStart s = f.start();
    ASSERT_TRUE(s.ok);
    EXPECT_TRUE(s.faults.isEmpty());
    EXPECT_EQ(s.startLine, 0);
    EXPECT_EQ(s.endLine, 3);
    EXPECT_EQ(s.chequeCount, 2);
    const SeriesLine first = f.line(1);
    ASSERT_EQ(first.kind, SeriesLine::Kind::Cheque);
    EXPECT_EQ(first.cheque.payee, QStringLiteral("Dupont"));
    EXPECT_EQ(first.cheque.amount, QStringLiteral("12,50"));
    // The array counts from 0 and the tags from 1: div_1 is at index 0.
    EXPECT_EQ(first.cheque.freeValues[0], QStringLiteral("Facture 3"));
    EXPECT_EQ(f.line(2).cheque.payee, QStringLiteral("Martin"));
    // The value of the first cheque must not carry over to the next one.
    EXPECT_TRUE(f.line(2).cheque.freeValues[0].isEmpty());
}

TEST(SeriesFileTest, TagsInAnyCaseAndOrderWithTheirValuesTakenWhole)
{
    // The amount comes before the payee, and opening and closing tags differ in case, so neither
    // order nor case may matter.
    const QString line = QStringLiteral("<som>1234,5</SOM><souch2>Loyer</SOUCH2><Div_9>x</DIV_9>"
                                        "<ben> Société Générale </ben><print>");
    const SeriesFile f({QStringLiteral("<start>"), line, QStringLiteral("</End>")});
    ASSERT_TRUE(f.start().ok);
    const SeriesLine l = f.line(1);
    ASSERT_EQ(l.kind, SeriesLine::Kind::Cheque) << faultTexts(l);
    // The blanks around the name are part of the value and are kept.
    EXPECT_EQ(l.cheque.payee, QStringLiteral(" Société Générale "));
    // Taken as written: the missing second decimal is not added.
    EXPECT_EQ(l.cheque.amount, QStringLiteral("1234,5"));
    // Stub lines are shifted by one like the variables: SOUCH2 is at index 1 and div_9 at index 8.
    EXPECT_EQ(l.cheque.stubLines[1], QStringLiteral("Loyer"));
    EXPECT_TRUE(l.cheque.stubLines[0].isEmpty());
    EXPECT_EQ(l.cheque.freeValues[8], QStringLiteral("x"));
}

TEST(SeriesFileTest, AmountsAreCheckedWithTheirOwnReasons)
{
    // A row with an empty first text must give a cheque; the others must give one box with these
    // two lines of reason.
    struct Case {
        const char *amount;
        AmountDecimals decimals;
        const char *first; // empty: accepted
        const char *second;
    };
    const char *letter = "-  Il existe au moins une LETTRE non autorisée entre les balises";
    const char *pair = "    \"<SOM></SOM>\".";
    const char *capacity = "-  La somme entre les balises \"<SOM></SOM>\" dépasse la capacité de";
    const char *capacityEnd = "    Quillane, qui est de 2147483647 !";
    const char *refused = "-  Il existe des DÉCIMALES entre les balises \"<SOM></SOM>\" alors";
    const char *refusedEnd = "    que l'option \"Refuser les décimales\" est activée !";
    // A leading 0 is accepted only before a comma: "0,5" passes, "0" and "05" do not. "1,234"
    // passes with three decimals allowed, and "1234567,123" is refused with two. The capacity
    // concerns the whole euros: "2147483647,99" passes, "2147483648" is one too many. With
    // decimals refused, "12,00" and "12," pass as they lose nothing, but "12,05" is refused
    // although its first decimal is 0.
    const Case cases[] = {
        {"0,5", AmountDecimals::Two, "", ""},
        {"1234,56", AmountDecimals::Two, "", ""},
        {"1,234", AmountDecimals::Three, "", ""},
        {"abc", AmountDecimals::Two, letter, pair},
        {"12a", AmountDecimals::Two, letter, pair},
        {"0", AmountDecimals::Two, "-  Il existe un CHIFFRE \"0\" mal disposé au début entre les balises", pair},
        {"05", AmountDecimals::Two, "-  Il existe un CHIFFRE \"0\" mal disposé au début entre les balises", pair},
        {",5", AmountDecimals::Two, "-  Il existe une virgule non autorisée au DÉBUT entre les balises", pair},
        {"1,2,3", AmountDecimals::Two, "-  Il existe au moins DEUX VIRGULES entre les balises", pair},
        {"1,2345", AmountDecimals::Two, "-  Nombre de DÉCIMALES entre balises \"<SOM></SOM>\" supérieur à",
         "    deux !"},
        {"1234567,123", AmountDecimals::Two, "-  Nombre de DÉCIMALES entre balises \"<SOM></SOM>\" supérieur à",
         "    deux !"},
        {"1,2345", AmountDecimals::Three, "-  Nombre de DÉCIMALES entre balises \"<SOM></SOM>\" supérieur à",
         "    trois !"},
        // A letter first is told before the point.
        {"a.5", AmountDecimals::Two, letter, pair},
        // Any other sign: the amount field would convert nothing.
        {"12é", AmountDecimals::Two, "-  Il existe un caractère \"é\" non autorisé entre les balises", pair},
        {"12 ", AmountDecimals::Two, "-  Il existe un caractère \" \" non autorisé entre les balises", pair},
        {"+5", AmountDecimals::None, "-  Il existe un caractère \"+\" non autorisé entre les balises", pair},
        // The capacity of the amount field and of the words: ten digits, up to 2 147 483 647.
        {"2147483647,99", AmountDecimals::Two, "", ""},
        {"12345678901,00", AmountDecimals::Two, capacity, capacityEnd},
        {"2147483648", AmountDecimals::Three, capacity, capacityEnd},
        // Decimals refused: only zero decimals leave the amount as it is written.
        {"12,00", AmountDecimals::None, "", ""},
        {"12,", AmountDecimals::None, "", ""},
        {"12,50", AmountDecimals::None, refused, refusedEnd},
        {"12,05", AmountDecimals::None, refused, refusedEnd},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        // Read as UTF-8 because one row holds an accented letter, which the box must quote as one
        // character.
        const QString line = QStringLiteral("<BEN>Dupont</BEN><SOM>%1</SOM><PRINT>").arg(QString::fromUtf8(c.amount));
        const SeriesLine l = file({QStringLiteral("<START>"), line, QStringLiteral("</END>")}, c.decimals).line(1);
        // An empty C string has its end mark as first character, which tells the accepted rows.
        if (!*c.first) {
            EXPECT_EQ(l.kind, SeriesLine::Kind::Cheque) << faultTexts(l);
            continue;
        }
        EXPECT_EQ(l.kind, SeriesLine::Kind::Refused);
        // Comparing the joined texts also proves that there is a single box, even for an amount
        // that breaks more than one rule.
        EXPECT_EQ(faultTexts(l), texts({amountBox(line, QString::fromUtf8(c.first), QString::fromUtf8(c.second))}));
    }
    // With decimals refused the amount field gets the whole euros of an accepted amount.
    const SeriesLine whole = file({QStringLiteral("<START>"), QStringLiteral("<BEN>A</BEN><SOM>12,00</SOM><PRINT>"),
                                   QStringLiteral("</END>")},
                                  AmountDecimals::None)
                                 .line(1);
    // The comma and the zero decimals are gone, unlike with two decimals, where "12,50" is handed
    // over as written.
    EXPECT_EQ(whole.cheque.amount, QStringLiteral("12"));
    // The point's box has its pair and its last line without their blanks.
    const QString point = QStringLiteral("<BEN>Dupont</BEN><SOM>1.5</SOM><PRINT>");
    // The pair is passed without its four leading blanks, and the last argument drops those before
    // the closing word.
    EXPECT_EQ(faultTexts(file({QStringLiteral("<START>"), point, QStringLiteral("</END>")}).line(1)),
              texts({amountBox(point, QStringLiteral("-  Il existe un POINT DÉCIMAL non autorisé entre les balises"),
                               QStringLiteral("\"<SOM></SOM>\"."), false)}));
}

TEST(SeriesFileTest, EachBrokenLineIsRefusedForItsFirstFault)
{
    // A null reason marks the row whose box is the one for amounts, with its two-line reason.
    struct Case {
        const char *line;
        const char *reason;
    };
    // The rows run from stray signs to missing tags, then to values that are empty or cannot be
    // printed. An empty payee pair is refused for the signs that touch, while an empty stub pair
    // is let through and the line fails only for its missing PRINT tag. With no opening SOM tag
    // but some text at the start, the amount runs from the start of the line and takes in the
    // letters of the payee tags. Blanks include the no-break space, written here as its two UTF-8
    // bytes.
    const Case cases[] = {
        {"<BEN></BEN><SOM>12</SOM><PRINT>",
         "-  Il existe une erreur de syntaxe au niveau de l'ajout du signe \"></\"."},
        {"<BEN>A</BEN>><SOM>12</SOM><PRINT>",
         "-  Il existe une erreur de syntaxe au niveau de l'ajout du signe \">\"."},
        {"<BEN>A</BEN><<SOM>12</SOM><PRINT>",
         "-  Il existe une erreur de syntaxe au niveau de l'ajout du signe \"<\"."},
        {"A</BEN><SOM>12</SOM><PRINT>", "-  Il manque dans cette ligne la première balise \"<BEN>\" ouvrante."},
        {"<BEN>A<SOM>12</SOM><PRINT>", "-  Il manque dans cette ligne la deuxième balise \"</BEN>\" fermante."},
        {"12</SOM><BEN>A</BEN><PRINT>", "-  Il manque dans cette ligne la troisième balise \"<SOM>\" ouvrante."},
        {"<BEN>A</BEN><SOM>12<PRINT>", "-  Il manque dans cette ligne la quatrième balise \"</SOM>\" fermante."},
        // Only the closing tag: the amount is taken from the start of the line, and refused.
        {"<BEN>A</BEN>12</SOM><PRINT>", nullptr},
        {"<BEN>A</BEN><SOM>12</SOM>", "-  Il manque la cinquième balise \"<PRINT>\" de clôture de ligne."},
        {"<SOUCH2>x<BEN>A</BEN><SOM>12</SOM><PRINT>",
         "-  Il manque dans cette ligne la balise \"</SOUCH2>\" fermante."},
        {"x</SOUCH3><BEN>A</BEN><SOM>12</SOM><PRINT>",
         "-  Il manque dans cette ligne la balise \"<SOUCH3>\" ouvrante."},
        // A closing tag before its opening one empties the pair; the cheque would have no payee.
        {"</BEN>A<BEN><SOM>12</SOM><PRINT>", "-  Le bénéficiaire entre les balises \"<BEN></BEN>\" est vide."},
        {"<BEN>A</BEN>x</SOM>12<SOM><PRINT>", "-  La somme entre les balises \"<SOM></SOM>\" est vide."},
        // Blanks alone would print a cheque without a payee.
        {"<BEN>  \xC2\xA0 </BEN><SOM>12</SOM><PRINT>",
         "-  Le bénéficiaire entre les balises \"<BEN></BEN>\" est vide."},
        // A lone carriage return would break the journal entry over two lines.
        {"<BEN>Dupont\rDurand</BEN><SOM>12</SOM><PRINT>",
         "-  Le caractère de contrôle n° 13 de cette ligne ne peut être ni imprimé ni inscrit au journal des "
         "écritures."},
        // An empty stub pair is allowed, the rest of its line still checked.
        {"<SOUCH1></SOUCH1><BEN>A</BEN><SOM>12</SOM>",
         "-  Il manque la cinquième balise \"<PRINT>\" de clôture de ligne."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        // An accepted cheque stands before the tested line, so the refusal belongs to the line
        // itself and not to its place as first cheque. The lines are given directly, without
        // linesOf, so the lone carriage return stays inside its line.
        const SeriesLine l = file({QStringLiteral("<START>"), QStringLiteral("<BEN>Ok</BEN><SOM>1</SOM><PRINT>"), line,
                                   QStringLiteral("</END>")})
                                 .line(2);
        EXPECT_EQ(l.kind, SeriesLine::Kind::Refused);
        if (c.reason) {
            // One box is expected even where a line has several faults.
            EXPECT_EQ(faultTexts(l), texts({lineBox(line, QString::fromUtf8(c.reason))}));
        } else {
            EXPECT_EQ(faultTexts(l),
                      texts({amountBox(
                          line, QStringLiteral("-  Il existe au moins une LETTRE non autorisée entre les balises"),
                          QStringLiteral("    \"<SOM></SOM>\"."))}));
        }
        // A refused line hands over no values, so a caller that reads the cheque anyway finds no
        // half-read payee or amount.
        EXPECT_TRUE(l.cheque.payee.isEmpty());
        EXPECT_TRUE(l.cheque.amount.isEmpty());
    }
}

TEST(SeriesFileTest, AHeaderVariableWithoutItsOtherTagIsToldForEachVariable)
{
    // Variable 3 is opened and never closed, variable 7 closed and never opened: they do not match
    // each other, and each gives its own box.
    const QString line = QStringLiteral("<BEN>A</BEN><SOM>12</SOM><div_3>x</div_7><PRINT>");
    const SeriesLine l = file({QStringLiteral("<START>"), line, QStringLiteral("</END>")}).line(1);
    // Must stop the test on a wrong count, since the two faults are read by index below.
    ASSERT_EQ(l.faults.size(), 2);
    // Not built with lineBox: the first line of this box has no colon at its end.
    const QString head = QStringLiteral("STRUCTURE INVALIDE DÉTECTÉE DANS CETTE LIGNE DE FICHIER\r\n\r\n") + line +
                         QStringLiteral("\r\n\r\n");
    // A kind of its own lets a caller tell a missing variable tag from the other faults.
    EXPECT_EQ(l.faults[0].kind, SeriesDiagnostic::Kind::Pair);
    EXPECT_EQ(l.faults[0].caption, QStringLiteral("ERREUR DÉTECTÉE DANS LE FICHIER TEXTE : MANQUE BALISE FERMANTE..."));
    EXPECT_EQ(l.faults[0].text,
              head + QStringLiteral("-  Il manque dans cette ligne la balise FERMANTE </div_3>.\r\n\r\n") + kModel +
                  QStringLiteral("\r\n    référence."));
    EXPECT_EQ(l.faults[1].caption, QStringLiteral("ERREUR DÉTECTÉE DANS LE FICHIER TEXTE : MANQUE BALISE OUVRANTE..."));
    // This box has a blank before the last line break, which the box for the closing tag does not
    // have.
    EXPECT_EQ(l.faults[1].text,
              head + QStringLiteral("-  Il manque dans cette ligne la balise OUVRANTE <div_7>.\r\n\r\n") + kModel +
                  QStringLiteral(" \r\n    référence."));
    EXPECT_EQ(l.kind, SeriesLine::Kind::Refused);
}

// The payee must fit the payee field and its line on the format, or the cheque would not show
// what the journal keeps.
TEST(SeriesFileTest, APayeeThatDoesNotFitTheFieldOrItsLineIsRefused)
{
    // Built once and changed from row to row: only the length of the payee line differs.
    SeriesRules rules;
    rules.payeeMaxLength = 117;
    // 25 mm a letter and 1 mm more, or a fraction of a millimetre more for five letters.
    rules.payeeLength = [](const QString &text) { return text.size() * 25 + (text.size() == 5 ? 0.3 : 1); };
    // The line length is the last member, so that a row can leave it out and get 100.
    struct Case {
        QString payee;
        QString reason; // empty: accepted
        quint16 line = 100;
    };
    // With the measure above, "Abc" takes 76 and fits in 100. "Abcd" takes 101: refused on a line
    // of 100, accepted on one of 101, so an exact fit is allowed. "Abcde" takes 125.3, is refused
    // on 125, and the box must show the fraction, or it would read 125 against 125. The name of
    // 118 letters is too long by both rules, but only the count is told.
    const Case cases[] = {
        {QStringLiteral("Abc"), QString()},
        {QStringLiteral("Abcd"), QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" mesure 101 "
                                                "millimètres : la ligne du bénéficiaire du format en cours en mesure "
                                                "100.")},
        {QStringLiteral("Abcd"), QString(), 101},
        {QStringLiteral("Abcde"),
         QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" mesure 125,3 "
                        "millimètres : la ligne du bénéficiaire du format en cours en mesure "
                        "125."),
         125},
        {QString(118, QLatin1Char('x')), QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" compte "
                                                        "118 caractères : le champ du bénéficiaire en reçoit 117 au "
                                                        "plus.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payee.toStdString());
        // Set before the SeriesFile of this row is built from the rules.
        rules.payeeLineLength = c.line;
        const QString line = QStringLiteral("<BEN>%1</BEN><SOM>12</SOM><PRINT>").arg(c.payee);
        const SeriesLine l = SeriesFile({QStringLiteral("<START>"), line, QStringLiteral("</END>")}, rules).line(1);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(l.kind, SeriesLine::Kind::Cheque) << faultTexts(l);
            continue;
        }
        EXPECT_EQ(l.kind, SeriesLine::Kind::Refused);
        EXPECT_EQ(faultTexts(l), texts({lineBox(line, c.reason)}));
    }
    // Without a format there is no line to measure; the field still counts.
    rules.payeeLength = nullptr;
    // The line length is still 100 from the last row, yet without a measure it plays no part. The
    // 117 letters also show that the limit itself is accepted.
    EXPECT_EQ(SeriesFile({QStringLiteral("<START>"),
                          QStringLiteral("<BEN>%1</BEN><SOM>12</SOM><PRINT>").arg(QString(117, QLatin1Char('x'))),
                          QStringLiteral("</END>")},
                         rules)
                  .line(1)
                  .kind,
              SeriesLine::Kind::Cheque);
}

TEST(SeriesFileTest, BlankCommentAndTaglessLinesPrintNothingAndAreNotCounted)
{
    // The comment on the first line is what allows another one between the cheques; without it the
    // file would be refused, as the test of the file-wide rules shows.
    const SeriesFile f({QStringLiteral("// Loyers"), QStringLiteral("<START>"),
                        QStringLiteral("<BEN>A</BEN><SOM>1</SOM><PRINT>"), QString(),
                        QStringLiteral("// <BEN>B</BEN><SOM>2</SOM><PRINT>"), QStringLiteral("un mot"),
                        QStringLiteral("<SOUCH1></SOUCH1>"), QStringLiteral("<BEN>C</BEN><SOM>3</SOM><PRINT>"),
                        QStringLiteral("</END>")});
    const SeriesStart s = f.start();
    ASSERT_TRUE(s.ok);
    // The cheque inside the comment is not counted, nor is the line that holds only an empty stub
    // pair.
    EXPECT_EQ(s.chequeCount, 2);
    // In order: the blank line, the commented cheque, the plain words and the empty stub pair.
    // None of them is a fault.
    for (int i : {3, 4, 5, 6})
        EXPECT_EQ(f.line(i).kind, SeriesLine::Kind::Skip) << i;
    // The index still counts the skipped lines, so the second cheque is found at 7.
    EXPECT_EQ(f.line(7).cheque.payee, QStringLiteral("C"));
}

TEST(SeriesFileTest, TheFileWideRulesRefuseTheRunWithTheirBoxes)
{
    const QString cheque = QStringLiteral("<BEN>A</BEN><SOM>1</SOM><PRINT>");
    const QString f1 =
        QStringLiteral("LA STRUCTURE DE CE FICHIER EST INVALIDE !\r\n\r\n  Pour modèle de syntaxe correcte :"
                       "\r\n- veuillez ouvrir le fichier modéle nommé \"Serie_Auto\" en référence.");
    const QString f4 = QStringLiteral("BALISE FERMANTE \"</END>\" INTROUVABLE !\r\n\r\n  Veuillez vérifier :\r\n- s'il "
                                      "n'existe pas d'espaces entre les lignes du script de ce fichier\r\n- si la "
                                      "balise \"</END>\" est présente.");
    QStringList low(8, QStringLiteral("texte"));
    struct Case {
        const char *name;
        QStringList lines;
        QStringList texts;
    };
    const Case cases[] = {
        {"start on line 9, no end", low + QStringList{QStringLiteral("<START>"), cheque}, {f1, f4}},
        {"start on line 9",
         low + QStringList{QStringLiteral("<START>"), cheque, QStringLiteral("</END>")},
         {QStringLiteral("BALISE OUVRANTE \"<START>\" TROP BASSE !\r\n\r\n  La balise \"<START>\" se trouve en ligne "
                         "9 de ce fichier :\r\n- elle doit se trouver sur l'une des 8 premières lignes.\r\n") +
          kModel + QStringLiteral(" référence.")}},
        {"no end",
         {QStringLiteral("<START>"), cheque},
         {lineBox(cheque, QStringLiteral("-  Il manque la balise \"</END>\".")), f4}},
        {"end without slash in a comment",
         {QStringLiteral("<START>"), cheque, QStringLiteral("</END>"), QStringLiteral("// <end>")},
         {lineBox(cheque, QStringLiteral("-  Il manque le signe \"/\" dans la balise \"</END>\"."))}},
        {"comment above the end",
         {QStringLiteral("<START>"), cheque, QStringLiteral("// ici"), cheque, QStringLiteral("</END>")},
         {QStringLiteral("BALISE FERMANTE \"</END>\" EN EMPLACEMENT DOUTEUX...\r\n\r\n  Veuillez vérifier :\r\n- si la "
                         "marque de commentaire \"//\" est bien AU DESSOUS de la balise </END>\r\n- s'il existe bien "
                         "la balise </END> dans le script de ce fichier...")}},
        {"end above the start",
         {QStringLiteral("</END>"), QStringLiteral("<START>"), cheque, QStringLiteral("</END>")},
         {QStringLiteral(
              "BALISE FERMANTE \"</END>\" MAL PLACÉE !\r\n\r\n  La première balise \"</END>\" (ligne 1) ne se "
              "trouve pas au dessous de la balise \"<START>\" (ligne 2) :\r\n- la balise \"</END>\" doit "
              "suivre la dernière ligne de chèque.\r\n") +
          kModel + QStringLiteral(" référence.")}},
        {"first cheque line without its tags",
         {QStringLiteral("<START>"), QStringLiteral("<BEN>A</BEN><PRINT>"), QStringLiteral("</END>")},
         {lineBox(QStringLiteral("<BEN>A</BEN><PRINT>"),
                  QStringLiteral("-  La balise \"<SOM>\" ouvrante est absente !")),
          lineBox(QStringLiteral("<BEN>A</BEN><PRINT>"),
                  QStringLiteral("-  La balise \"</SOM>\" fermante est absente !"))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only start() is called: these refusals come before any line is read for itself.
        const SeriesStart s = file(c.lines).start();
        EXPECT_FALSE(s.ok);
        QStringList found;
        // The texts are gathered before the comparison, so that a missing or surplus box shows
        // with all the others.
        for (const SeriesDiagnostic &d : s.faults) {
            found << d.text;
            EXPECT_EQ(d.caption, QStringLiteral("ERREUR DÉTECTÉE DANS LE FICHIER TEXTE..."));
        }
        EXPECT_EQ(texts(found), texts(c.texts));
    }
}

TEST(SeriesFileTest, AcceptedStartsAndEnds)
{
    const QString cheque = QStringLiteral("<BEN>A</BEN><SOM>1</SOM><PRINT>");
    // Start on line 8: the first cheque is line 9.
    SeriesStart s = file(QStringList(7, QStringLiteral("texte")) +
                         QStringList{QStringLiteral("<Start>"), cheque, QStringLiteral("</end>")})
                        .start();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.firstCheque, 8);
    EXPECT_EQ(s.chequeCount, 1);
    // A comment on line 1 allows comments anywhere.
    s = file({QStringLiteral("//"), QStringLiteral("<START>"), cheque, QStringLiteral("// milieu"), cheque,
              QStringLiteral("</END>")})
            .start();
    // The same comment between two cheques is refused in the test above, where the first line
    // holds the start tag and no comment.
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.chequeCount, 2);
}

TEST(SeriesFileTest, LinesOfReadsWindows1252WithEitherLineEnd)
{
    // The byte E9 is an accented e in Windows-1252. The three lines end in turn with both
    // characters, with a line feed alone and with nothing, and the last one must not be lost.
    const QStringList lines = SeriesFile::linesOf(QByteArray("<BEN>Soci\xe9t\xe9</BEN>\r\nb\nc"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("<BEN>Société</BEN>"), QStringLiteral("b"), QStringLiteral("c")}));
    // No bytes give no line at all, not one empty line.
    EXPECT_TRUE(SeriesFile::linesOf(QByteArray()).isEmpty());
}

// A file written on Linux is UTF-8; one that is not valid UTF-8 is Windows-1252.
TEST(SeriesFileTest, LinesOfReadsAUtf8FileAsUtf8)
{
    const QString societe = QStringLiteral("Société Générale");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The same two lines in three encodings. In the last one the accented bytes are followed by
    // plain letters, which UTF-8 does not allow, so the bytes can only be read as Windows-1252.
    const Case cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF<START>\r\n<BEN>" + societe.toUtf8() + "</BEN>\r\n"},
        {"UTF-8 without mark", "<START>\r\n<BEN>" + societe.toUtf8() + "</BEN>\r\n"},
        {"Windows-1252", "<START>\r\n<BEN>" + Cp1252::encode(societe) + "</BEN>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The mark must not stay in front of the start tag, or the first line would differ from
        // the expected one.
        EXPECT_EQ(SeriesFile::linesOf(c.bytes), (QStringList{QStringLiteral("<START>"), "<BEN>" + societe + "</BEN>"}));
    }
    // Plain ASCII is the same in both.
    EXPECT_EQ(SeriesFile::linesOf("<START>\r\n"), QStringList{QStringLiteral("<START>")});
}

// The journal is Windows-1252: a cheque line with a character outside it is refused, whatever
// file it came from; a comment below the end is free.
TEST(SeriesFileTest, ACharacterThatWindows1252CannotHoldIsRefused)
{
    // The first name has two letters outside the set and the box names the first only. The second
    // case has its character in a variable, so the rule covers the whole line and not just the
    // payee. The last character takes two UTF-16 units, and the box must quote it whole.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("<BEN>Łódź Transport</BEN><SOM>12</SOM><PRINT>"), QStringLiteral("Ł")},
        {QStringLiteral("<BEN>Dupont</BEN><SOM>12</SOM><div_2>Réf ✓</div_2><PRINT>"), QStringLiteral("✓")},
        {QStringLiteral("<BEN>Dupont 😀</BEN><SOM>12</SOM><PRINT>"), QStringLiteral("😀")},
    };
    for (const auto &[line, character] : cases) {
        SCOPED_TRACE(line.toStdString());
        // The comment below the end holds a refused character too, and must neither add a box nor
        // change this one.
        const SeriesLine l =
            file({QStringLiteral("<START>"), line, QStringLiteral("</END>"), QStringLiteral("// ✓ fin")}).line(1);
        EXPECT_EQ(l.kind, SeriesLine::Kind::Refused);
        EXPECT_EQ(faultTexts(l), texts({lineBox(line, QStringLiteral("-  Le caractère \"%1\" de cette ligne ne peut "
                                                                     "être ni imprimé ni inscrit au journal des "
                                                                     "écritures.")
                                                          .arg(character))}));
    }
    // The joined OE, the dash and the euro sign are in Windows-1252 but not in Latin-1, so a check
    // against Latin-1 would wrongly refuse this line.
    const SeriesLine ok =
        file({QStringLiteral("<START>"), QStringLiteral("<BEN>Œuvre – Société €</BEN><SOM>12</SOM><PRINT>"),
              QStringLiteral("</END>")})
            .line(1);
    EXPECT_EQ(ok.kind, SeriesLine::Kind::Cheque) << faultTexts(ok);
}

// The demonstration file delivered in Doc/ runs as it is.
TEST(SeriesFileTest, TheDemonstrationFileIsAConformingSeries)
{
    // The macro is a string literal joined to the path at compile time.
    QFile demo(QStringLiteral(QUILLANE_ASSETS "/Doc/Serie_Auto.txt"));
    // Stops the test if the file cannot be opened, as the checks below would only repeat that
    // failure.
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const SeriesFile f(SeriesFile::linesOf(demo.readAll()));
    const SeriesStart s = f.start();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.chequeCount, 3);
    // Goes from the first cheque to the line before the end tag: each of these lines must be a
    // cheque, so a skipped one fails as well as a refused one.
    for (int i = s.firstCheque; i < s.endLine; ++i)
        EXPECT_EQ(f.line(i).kind, SeriesLine::Kind::Cheque) << faultTexts(f.line(i));
    // Index 3 counts from the top of the file. The degree sign is not plain ASCII, so this value
    // also shows that the encoding was recognised.
    EXPECT_EQ(f.line(3).cheque.freeValues[0], QStringLiteral("Facture n° 2024-017"));
}
