/*
 * Turns the text of a cheque series into values that may be printed, or into French messages
 * saying why not. linesOf() cuts the bytes into the lines an object is built from, start() applies
 * the file-wide rules and finds the limits of the run, and line() then judges one line at a time.
 * Inside line(), faultsOf() checks the raw text before a value is taken, and payeeFault() checks
 * the payee once extracted. Faults travel as ready-made boxes in a list, and for a line a
 * non-empty list means refusal. No call changes the object's lines or rules.
 */
#include "core/series/SeriesFile.h"

#include "core/face/AmountFigures.h"
#include "core/face/AmountReader.h"
#include "core/series/SeriesTag.h"
#include "platform/Cp1252.h"
#include "platform/TextFileEncoding.h"
#include "values/MillimetresText.h"

#include <limits>

namespace {

const QString kCaption = QStringLiteral("ERREUR DÉTECTÉE DANS LE FICHIER TEXTE...");
const QString kLineHead = QStringLiteral("STRUCTURE INVALIDE DÉTECTÉE DANS CETTE LIGNE DE FICHIER :\r\n\r\n");
// Stops in the middle of its sentence: whoever uses it must add "référence.", after a blank or on
// a new line.
const QString kModelLine = QStringLiteral("-  Veuillez consulter le fichier modèle nommé \"Serie_Auto\" en");
const QString kSomPair = QStringLiteral("\"<SOM></SOM>\".");

SeriesDiagnostic fileFault(const QString &text)
{
    return {SeriesDiagnostic::Kind::File, kCaption, text};
}

// Accented letters are not letters here; in an amount they fall to the later test for any other
// sign.
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The mark must open the line, leading blanks aside. A line with the mark further in is no comment
// here, though the search in start() finds it there too.
bool isComment(const QString &line)
{
    return line.trimmed().startsWith(SeriesTag::Comment);
}

// What a line gives for a pair while it may be incomplete: the value when the opening tag is
// there, the text up to the closing tag when only that one is.
QString captured(const QString &line, const QString &open, const QString &close)
{
    if (SeriesFile::holds(line, open))
        return SeriesFile::value(line, open, close);
    // With the opening tag missing, all that precedes the closing one is taken, other tags
    // included: "<BEN>A</BEN>50</SOM>" gives "<BEN>A</BEN>50".
    const qsizetype end = line.indexOf(close, 0, Qt::CaseInsensitive);
    return end < 0 ? QString() : line.left(end);
}

} // namespace

QStringList SeriesFile::linesOf(const QByteArray &bytes)
{
    QString text = TextFileEncoding::decode(bytes);
    // Only whole CR LF pairs are turned into LF. A lone carriage return stays inside its line,
    // where characterFault() refuses it on a cheque line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line end of the last line makes no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

SeriesFile::SeriesFile(QStringList lines, SeriesRules rules) : m_lines(std::move(lines)), m_rules(std::move(rules)) {}

bool SeriesFile::holds(const QString &line, const QString &tag)
{
    return line.contains(tag, Qt::CaseInsensitive);
}

QString SeriesFile::value(const QString &line, const QString &open, const QString &close)
{
    const qsizetype start = line.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    const qsizetype from = start + open.size();
    const qsizetype end = line.indexOf(close, 0, Qt::CaseInsensitive);
    // The closing tag is searched from the start of the line, so one standing before the opening
    // tag gives an empty value, as does a missing one (-1). For "<BEN>Dupont</BEN>", from is 5 and
    // end is 11, which gives the six characters between them.
    return end < from ? QString() : line.mid(from, end - from);
}

int SeriesFile::firstLineHolding(const QString &tag) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (holds(m_lines[i], tag))
            return i;
    return -1;
}

// One of the four tags is enough. A cheque line with a forgotten tag must still count as one, so
// that it is refused with a reason instead of being skipped like a blank line.
bool SeriesFile::isChequeLine(const QString &line) const
{
    using namespace SeriesTag;
    if (isComment(line) || holds(line, Start) || holds(line, End))
        return false;
    return holds(line, Ben) || holds(line, BenEnd) || holds(line, Som) || holds(line, SomEnd);
}

SeriesDiagnostic SeriesFile::lineFault(const QString &line, const QString &reason)
{
    return {SeriesDiagnostic::Kind::Line, kCaption,
            kLineHead + line + QStringLiteral("\r\n\r\n") + reason + QStringLiteral("\r\n") + kModelLine +
                QStringLiteral(" référence.")};
}

// Collects the boxes in the order they are shown and lets a run start only when there are none.
// The tests guarded by stopped rely on the earlier ones: they need a start line and a first cheque
// line with all its tags. The rules of the cheque in force play no part here; they are applied by
// line().
SeriesStart SeriesFile::start() const
{
    using namespace SeriesTag;
    SeriesStart s;
    bool stopped = false;
    for (int k = 0; k < 8 && k < m_lines.size(); ++k)
        if (holds(m_lines[k], Start)) {
            s.startLine = k;
            break;
        }
    const int end = firstLineHolding(End);
    if (s.startLine < 0) {
        stopped = true;
        bool allTags = true;
        // Tells two cases apart: a file lacking one of these tags has no valid structure, while
        // one that has them all merely has its start line too low. As Start is among them, the
        // line number shown below is a real one: found at index 8, it is shown as 9.
        for (const QString &tag : {Start, BenEnd, SomEnd, Print, End})
            allTags = allTags && firstLineHolding(tag) >= 0;
        if (!allTags)
            s.faults << fileFault(QStringLiteral("LA STRUCTURE DE CE FICHIER EST INVALIDE !\r\n\r\n  Pour modèle de "
                                                 "syntaxe correcte :\r\n- veuillez ouvrir le fichier modéle nommé "
                                                 "\"Serie_Auto\" en référence."));
        else
            s.faults << fileFault(
                QStringLiteral("BALISE OUVRANTE \"<START>\" TROP BASSE !\r\n\r\n  La balise \"<START>\" se trouve "
                               "en ligne %1 de ce fichier :\r\n- elle doit se trouver sur l'une des 8 premières "
                               "lignes.\r\n")
                    .arg(firstLineHolding(Start) + 1) +
                kModelLine + QStringLiteral(" référence."));
    } else {
        s.firstCheque = s.startLine + 1;
        const QString first = lineAt(s.firstCheque);
        // The line just below the start line must be a cheque line with all five tags, and each
        // missing tag gives its own box. A blank line there, or a start line that is the last of
        // the file, therefore gives five.
        const std::pair<const QString *, const char *> heads[] = {
            {&Ben, "-  La balise \"<BEN>\" ouvrante est absente !"},
            {&BenEnd, "-  La balise \"</BEN>\" fermante est absente !"},
            {&Som, "-  La balise \"<SOM>\" ouvrante est absente !"},
            {&SomEnd, "-  La balise \"</SOM>\" fermante est absente !"},
            {&Print, "-  La balise \"<PRINT>\" en clôture de ligne est absente !"},
        };
        for (const auto &[tag, reason] : heads)
            if (!holds(first, *tag)) {
                s.faults << lineFault(first, QString::fromUtf8(reason));
                stopped = true;
            }
    }
    if (!stopped) {
        const QString first = lineAt(s.firstCheque);
        // Tested before the missing end tag, so that a mistyped one is named as such. It stops the
        // run even when a correct end line exists elsewhere.
        if (firstLineHolding(EndWithoutSlash) >= 0) {
            s.faults << lineFault(first, QStringLiteral("-  Il manque le signe \"/\" dans la balise \"</END>\"."));
            stopped = true;
        } else if (end < 0) {
            s.faults << lineFault(first, QStringLiteral("-  Il manque la balise \"</END>\"."));
            stopped = true;
        } else if (end <= s.startLine) {
            // Counted from there the run would have no end line below its start.
            s.faults << fileFault(
                QStringLiteral("BALISE FERMANTE \"</END>\" MAL PLACÉE !\r\n\r\n  La première balise \"</END>\" "
                               "(ligne %1) ne se trouve pas au dessous de la balise \"<START>\" (ligne %2) :\r\n- "
                               "la balise \"</END>\" doit suivre la dernière ligne de chèque.\r\n")
                    .arg(end + 1)
                    .arg(s.startLine + 1) +
                kModelLine + QStringLiteral(" référence."));
            stopped = true;
        }
    }
    // Stands outside the guarded tests, so it adds its box to those already found: a file whose
    // only fault is the missing end tag gets two boxes, the line fault above and this one.
    if (end < 0) {
        s.faults << fileFault(QStringLiteral(
            "BALISE FERMANTE \"</END>\" INTROUVABLE !\r\n\r\n  Veuillez vérifier :\r\n- s'il n'existe pas d'espaces "
            "entre les lignes du script de ce fichier\r\n- si la balise \"</END>\" est présente."));
        stopped = true;
    }
    if (!stopped) {
        const int comment = firstLineHolding(Comment);
        // Looks at the first line holding the mark, wherever in the line it stands. Index 0 is let
        // through, so a file may open with a comment; from there down to the end line the mark
        // refuses the file.
        if (comment > 0 && comment < end) {
            s.faults << fileFault(QStringLiteral(
                "BALISE FERMANTE \"</END>\" EN EMPLACEMENT DOUTEUX...\r\n\r\n  Veuillez vérifier :\r\n- si la "
                "marque de commentaire \"//\" est bien AU DESSOUS de la balise </END>\r\n- s'il existe bien la "
                "balise </END> dans le script de ce fichier..."));
            stopped = true;
        }
    }
    // A refused start may already carry startLine and firstCheque, but endLine stays -1 and
    // chequeCount 0; ok is what tells whether the limits can be used.
    if (stopped)
        return s;
    s.endLine = end;
    // Counts by tags alone. A line that line() will refuse is counted too, while blank and comment
    // lines are not.
    for (int i = s.firstCheque; i < end; ++i)
        s.chequeCount += isChequeLine(m_lines[i]) ? 1 : 0;
    s.ok = true;
    return s;
}

// Works in two stages: the raw text is checked first, then the values are taken and checked. An
// index outside the file reads as an empty line and gives Skip. The faults are looked at before
// the cheque test, so a line with only a lone stub or header tag is refused, not skipped.
SeriesLine SeriesFile::line(int index) const
{
    using namespace SeriesTag;
    SeriesLine l;
    const QString text = lineAt(index);
    if (isComment(text))
        return l;
    l.faults = faultsOf(text);
    if (!l.faults.isEmpty()) {
        l.kind = SeriesLine::Kind::Refused;
        return l;
    }
    if (!isChequeLine(text))
        return l;
    SeriesCheque &c = l.cheque;
    c.payee = value(text, Ben, BenEnd);
    c.amount = value(text, Som, SomEnd);
    // Tags are numbered from 1 and the arrays from 0. An absent pair simply leaves its text empty.
    for (int k = 1; k <= 3; ++k)
        c.stubLines[std::size_t(k - 1)] = value(text, stub(k, false), stub(k, true));
    for (int k = 1; k <= 9; ++k)
        c.freeValues[std::size_t(k - 1)] = value(text, div(k, false), div(k, true));
    // A closing tag before its opening one leaves a pair empty without any other fault: such a
    // cheque must not go out with the values of the one before. Blanks alone name no payee either.
    if (c.payee.trimmed().isEmpty())
        l.faults << lineFault(text, QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" est vide."));
    else if (c.amount.isEmpty())
        l.faults << lineFault(text, QStringLiteral("-  La somme entre les balises \"<SOM></SOM>\" est vide."));
    else
        payeeFault(text, c.payee, l.faults);
    // The field takes the amount as the amount reader reads it, in the program's own form: zeros
    // past the mode's decimals dropped, the whole euros when decimals are refused (without the
    // notice it would show for a typed amount). The checks above refused what it refuses.
    if (l.faults.isEmpty())
        c.amount = AmountReader::read(c.amount, m_rules.decimals).figures;
    l.kind = l.faults.isEmpty() ? SeriesLine::Kind::Cheque : SeriesLine::Kind::Refused;
    // The values were filled in before the last checks, so they are cleared again: a refused line
    // hands out nothing that could be printed.
    if (!l.faults.isEmpty())
        l.cheque = SeriesCheque();
    return l;
}

// Gathers the faults of the raw text. Stub faults end the checks at once, header faults add up and
// do not prevent the amount check, and the tag and character checks run only on a line without a
// fault so far.
QList<SeriesDiagnostic> SeriesFile::faultsOf(const QString &line) const
{
    using namespace SeriesTag;
    QList<SeriesDiagnostic> faults;
    // Stub pairs: the first fault only, and it ends the checks.
    for (bool closingMissing : {true, false})
        for (int k = 1; k <= 3; ++k) {
            // The first pass looks for opening tags without their closing one, the second for the
            // reverse. A line with both a lone closing tag 1 and a lone opening tag 3 is thus
            // reported for pair 3.
            const QString present = stub(k, !closingMissing), missing = stub(k, closingMissing);
            if (holds(line, present) && !holds(line, missing)) {
                faults << lineFault(
                    line, QStringLiteral("-  Il manque dans cette ligne la balise \"%1\" %2.")
                              .arg(missing, closingMissing ? QStringLiteral("fermante") : QStringLiteral("ouvrante")));
                return faults;
            }
        }
    // Header variables: every fault its own box.
    for (int k = 1; k <= 9; ++k) {
        const QString open = div(k, false), close = div(k, true);
        const bool hasOpen = holds(line, open), hasClose = holds(line, close);
        // Both tags or neither: nothing to report. Their order is not compared, and a reversed
        // pair reads as an empty value.
        if (hasOpen == hasClose)
            continue;
        const QString tail = QStringLiteral("\r\n\r\n") + kModelLine + (hasOpen ? QString() : QStringLiteral(" ")) +
                             QStringLiteral("\r\n    référence.");
        faults << SeriesDiagnostic{
            SeriesDiagnostic::Kind::Pair,
            hasOpen ? QStringLiteral("ERREUR DÉTECTÉE DANS LE FICHIER TEXTE : MANQUE BALISE FERMANTE...")
                    : QStringLiteral("ERREUR DÉTECTÉE DANS LE FICHIER TEXTE : MANQUE BALISE OUVRANTE..."),
            QStringLiteral("STRUCTURE INVALIDE DÉTECTÉE DANS CETTE LIGNE DE FICHIER\r\n\r\n") + line +
                QStringLiteral("\r\n\r\n") +
                (hasOpen ? QStringLiteral("-  Il manque dans cette ligne la balise FERMANTE ") + close
                         : QStringLiteral("-  Il manque dans cette ligne la balise OUVRANTE ") + open) +
                QStringLiteral(".") + tail};
    }
    // Without the closing tag there is no telling where the amount ends; the tag check then
    // reports the missing tag. With it, the amount is checked even when the opening tag is
    // missing.
    if (holds(line, SomEnd))
        amountFault(line, captured(line, Som, SomEnd), faults);
    if (faults.isEmpty() && !tagFault(line, faults) && isChequeLine(line))
        characterFault(line, faults);
    return faults;
}

bool SeriesFile::amountFault(const QString &line, const QString &amount, QList<SeriesDiagnostic> &faults) const
{
    // An empty amount is no fault of its figures. It is refused later, by the tag check or by
    // line().
    if (amount.isEmpty())
        return false;
    // Adds the box and returns true, so that each test below can report and leave in one
    // statement. The order of the tests decides which single reason is shown for an amount with
    // several faults.
    auto fault = [&](const QString &first, const QString &second, bool indentedFooter = true) {
        faults << SeriesDiagnostic{
            SeriesDiagnostic::Kind::Line, kCaption,
            kLineHead + line + QStringLiteral("\r\n\r\n") + first + QStringLiteral("\r\n") + second +
                QStringLiteral("\r\n") + kModelLine + QStringLiteral("\r\n") +
                (indentedFooter ? QStringLiteral("    référence.") : QStringLiteral("référence."))};
        return true;
    };
    const QString letter = QStringLiteral("-  Il existe au moins une LETTRE non autorisée entre les balises");
    const QString pair = QStringLiteral("    ") + kSomPair;
    // Only the first character is tested here. Letters further in are looked for after the tests
    // on points, zeros and commas, which therefore take precedence over them.
    if (isAsciiLetter(amount.at(0)))
        return fault(letter, pair);
    // "1.000" or "1,000": a thousand or one, as the amount reader tells it on every road.
    const AmountReader::Result read = AmountReader::read(amount, m_rules.decimals);
    if (read.reading == AmountReader::Reading::Ambiguous) {
        faults << lineFault(line, QStringLiteral("-  ") + AmountReader::refusal(amount, read, m_rules.decimals));
        return true;
    }
    if (amount.contains(QLatin1Char('.')))
        return fault(QStringLiteral("-  Il existe un POINT DÉCIMAL non autorisé entre les balises"), kSomPair, false);
    // A leading zero is accepted only right before a comma: "0,50" passes this test, "0" and "05"
    // do not.
    if (amount.at(0) == QLatin1Char('0') && (amount.size() < 2 || amount.at(1) != QLatin1Char(',')))
        return fault(QStringLiteral("-  Il existe un CHIFFRE \"0\" mal disposé au début entre les balises"), pair);
    if (amount.at(0) == QLatin1Char(','))
        return fault(QStringLiteral("-  Il existe une virgule non autorisée au DÉBUT entre les balises"), pair);
    if (amount.count(QLatin1Char(',')) >= 2)
        return fault(QStringLiteral("-  Il existe au moins DEUX VIRGULES entre les balises"), pair);
    const qsizetype comma = amount.indexOf(QLatin1Char(','));
    const bool three = m_rules.decimals == AmountDecimals::Three;
    // Zeros past the mode's decimals change nothing of the value (85,000 is 85,00).
    const QString kept =
        AmountFigures::withoutZeroExtraDecimals(amount, three ? AmountDecimals::Three : AmountDecimals::Two);
    // The comma's index comes from the amount as written but holds for the shortened text, which
    // loses only its tail. For a kept text of "12,345" the count is 6 - 2 - 1 = 3 decimals, too
    // many for a limit of two and within a limit of three. The mode that refuses decimals uses the
    // limit of two here and has its own test at the end.
    if (comma >= 0 && kept.size() - comma - 1 > (three ? 3 : 2))
        return fault(QStringLiteral("-  Nombre de DÉCIMALES entre balises \"<SOM></SOM>\" supérieur à"),
                     three ? QStringLiteral("    trois !") : QStringLiteral("    deux !"));
    for (qsizetype i = 1; i < amount.size(); ++i)
        if (isAsciiLetter(amount.at(i)))
            return fault(letter, pair);
    // Any other sign (a blank, a minus, an accented letter) would reach the amount field, which
    // would not convert it as written.
    for (QChar c : amount)
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char(','))
            return fault(QStringLiteral("-  Il existe un caractère \"%1\" non autorisé entre les balises")
                             .arg(AmountReader::shown(QString(c))),
                         pair);
    // The amount field would reset a longer integer part to zero, and the words cannot go past
    // the capacity: such a cheque would not carry the amount written.
    if (AmountFigures::beyondCapacity(AmountFigures::integerPart(amount)))
        return fault(QStringLiteral("-  La somme entre les balises \"<SOM></SOM>\" dépasse la capacité de"),
                     QStringLiteral("    Quillane, qui est de 2147483647 !"));
    // Decimals that are all zeros lose nothing, so "85,00" passes and line() later keeps the whole
    // euros; "85,50" is refused, since dropping its decimals would change the sum.
    if (m_rules.decimals == AmountDecimals::None && comma >= 0) {
        for (QChar c : amount.mid(comma + 1))
            if (c != QLatin1Char('0'))
                return fault(QStringLiteral("-  Il existe des DÉCIMALES entre les balises \"<SOM></SOM>\" alors"),
                             QStringLiteral("    que l'option \"Refuser les décimales\" est activée !"));
    }
    return false;
}

bool SeriesFile::characterFault(const QString &line, QList<SeriesDiagnostic> &faults) const
{
    // The journal and the other files are Windows-1252: a character outside it would be printed
    // on the cheque and journaled as "?".
    // A control character (a lone carriage return left inside the line) would break the journal
    // entry over two lines.
    for (QChar ch : line) {
        // The whole line is scanned, tags included, and the tab is the one control character
        // accepted. It has no visible form, so the message gives its number: 13 for a lone
        // carriage return.
        if (ch.unicode() < 0x20 && ch != QLatin1Char('\t')) {
            faults << lineFault(line, QStringLiteral("-  Le caractère de contrôle n° %1 de cette ligne ne peut être ni "
                                                     "imprimé ni inscrit au journal des écritures.")
                                          .arg(ch.unicode()));
            return true;
        }
    }
    const QString c = Cp1252::firstUnencodable(line);
    if (c.isEmpty())
        return false;
    faults << lineFault(line, QStringLiteral("-  Le caractère \"%1\" de cette ligne ne peut être ni imprimé ni "
                                             "inscrit au journal des écritures.")
                                  .arg(c));
    return true;
}

bool SeriesFile::payeeFault(const QString &line, const QString &payee, QList<SeriesDiagnostic> &faults) const
{
    // The length counts blanks at both ends as well, since the payee is passed untrimmed. With the
    // default rules 117 characters pass and 118 are refused.
    if (payee.size() > m_rules.payeeMaxLength) {
        faults << lineFault(line, QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" compte %1 "
                                                 "caractères : le champ du bénéficiaire en reçoit %2 au plus.")
                                      .arg(payee.size())
                                      .arg(m_rules.payeeMaxLength));
        return true;
    }
    // Calling an empty function would throw, so the width check is left out when no measure is
    // given. A caller that sets the measure must set the line length too: with its default of 0,
    // any text of positive width is refused.
    if (!m_rules.payeeLength)
        return false;
    const double length = m_rules.payeeLength(payee);
    // Compared unrounded; a payee exactly as wide as the line still fits.
    if (length <= m_rules.payeeLineLength)
        return false;
    faults << lineFault(line, QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" mesure %1 "
                                             "millimètres : la ligne du bénéficiaire du format en cours en mesure %2.")
                                  .arg(MillimetresText(length))
                                  .arg(m_rules.payeeLineLength));
    return true;
}

bool SeriesFile::tagFault(const QString &line, QList<SeriesDiagnostic> &faults) const
{
    using namespace SeriesTag;
    // Lines without payee or amount tags have no tag order to respect, and the start and end lines
    // are not cheques; neither gets a fault here.
    if (!(holds(line, Ben) || holds(line, BenEnd) || holds(line, Som) || holds(line, SomEnd)))
        return false;
    if (holds(line, Start) || holds(line, End))
        return false;
    // An empty stub pair is allowed; the rest of its line is checked as any other.
    QString rest = line;
    for (int k = 1; k <= 3; ++k)
        rest.remove(stub(k, false) + stub(k, true), Qt::CaseInsensitive);
    // With the empty stub pairs gone, "></" means a closing tag directly behind another tag, as in
    // an empty "<SOM></SOM>"; doubled signs mean a mistyped tag. These come before the missing
    // tags because "<<BEN>" still holds "<BEN>" and would pass that test.
    const std::pair<QString, const char *> signs[] = {
        {QStringLiteral("></"), "-  Il existe une erreur de syntaxe au niveau de l'ajout du signe \"></\"."},
        {QStringLiteral(">>"), "-  Il existe une erreur de syntaxe au niveau de l'ajout du signe \">\"."},
        {QStringLiteral("<<"), "-  Il existe une erreur de syntaxe au niveau de l'ajout du signe \"<\"."},
    };
    for (const auto &[sign, reason] : signs)
        if (rest.contains(sign)) {
            faults << lineFault(line, QString::fromUtf8(reason));
            return true;
        }
    // Tests presence only and reports the first tag missing, unlike start(), which lists every one
    // missing from the first cheque line.
    const std::pair<const QString *, const char *> tags[] = {
        {&Ben, "-  Il manque dans cette ligne la première balise \"<BEN>\" ouvrante."},
        {&BenEnd, "-  Il manque dans cette ligne la deuxième balise \"</BEN>\" fermante."},
        {&Som, "-  Il manque dans cette ligne la troisième balise \"<SOM>\" ouvrante."},
        {&SomEnd, "-  Il manque dans cette ligne la quatrième balise \"</SOM>\" fermante."},
        {&Print, "-  Il manque la cinquième balise \"<PRINT>\" de clôture de ligne."},
    };
    for (const auto &[tag, reason] : tags)
        if (!holds(rest, *tag)) {
            faults << lineFault(line, QString::fromUtf8(reason));
            return true;
        }
    return false;
}
