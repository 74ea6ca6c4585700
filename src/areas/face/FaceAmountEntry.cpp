/*
 * Controls how an amount gets into the cheque face, whether typed, pasted, taken from the priority
 * field or picked in a list. Typed keys are filtered one by one, and the other roads check the
 * whole text before the field is touched. EditSaisieSommeChange then tidies the text and derives
 * the rest from it: the grouped display, the whole part and the currency words. Changing the
 * amount hides the words and the print button, so a conversion has to follow before printing.
 * Several handlers rewrite the very fields they read, so each rewrite must settle on a stable
 * text.
 */
#include "areas/face/FaceArea.h"

#include "areas/face/FaceControls.h"
#include "areas/printing/PrintingArea.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/face/AmountConversion.h"
#include "core/face/AmountFigures.h"
#include "core/face/AmountReader.h"
#include "platform/Controls.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using FaceControls::fromKey;

// The keystroke filter of the amount; true drops the key (the accepted separator is inserted here).
bool FaceArea::amountKeyPress(QLineEdit *e, const QString &key)
{
    // The key must not be empty. Backspace is the one key left to the field; for every other key
    // the function returns true and does any insertion itself.
    QChar ch = key.at(0);
    if (ch == QLatin1Char('\b'))
        return false;
    // m_decimalsFull still tells here how the previous key ended: after one refused for a full
    // pair of decimals, this key makes no sound.
    if (!m_decimalsFull)
        SoundCues::JoueSon007();
    // The selection goes before the text is read, so the length and comma tests below see only
    // what remains.
    if (e->hasSelectedText())
        e->del();
    if (ch == QLatin1Char('.'))
        ch = QLatin1Char(',');
    if (!ch.isDigit() && ch != QLatin1Char(','))
        return true;
    const QString text = e->text();
    m_amountHasSeparator = text.contains(QLatin1Char(','));
    if (m_amountHasSeparator && !ch.isDigit())
        return true;
    const bool three = checked("cb3decimal");
    // p is the index just after the comma, or 0 without one. For "12,34" it is 3 and the size is p
    // + 2, so with two decimals a digit typed behind the comma is dropped. With the cursor before
    // the comma, the digit still goes in.
    const qsizetype p = text.indexOf(QLatin1Char(',')) + 1;
    m_decimalsFull = false;
    if (p > 0 && e->cursorPosition() >= p) {
        if (three && text.size() == p + 3)
            return true;
        if (!three && text.size() == p + 2) {
            m_decimalsFull = true;
            return true;
        }
    }
    if (ch == QLatin1Char(',')) {
        // A comma typed inside a number turns the digits after the cursor into decimals. With two
        // decimals, "12345" accepts it after 123, giving "123,45", but not after 12, which would
        // leave three.
        const qsizetype after = text.size() - e->cursorPosition();
        if (after >= (three ? 4 : 3) && after <= 12)
            return true;
    }
    e->insert(QString(ch));
    return true;
}

void FaceArea::hideWordsAndPrint()
{
    m_printing->hidePrintButtonAndPictograms();
    for (const char *name : {"Label8", "Label9", "Label10"})
        setShown(name, false);
}

// Until the form has been shown, this only hides the words and clears the currency label. After
// that it tidies the text step by step, reading the field again after each step because the one
// before may have rewritten it.
void FaceArea::EditSaisieSommeChange()
{
    QLineEdit *e = edit("EditSaisieSomme");
    hideWordsAndPrint();
    control<QLabel>(QStringLiteral("LabelCurrency"))->clear();
    if (!m_state.formShowDone)
        return;
    setShown("btnRelaisConvertir", true);
    edit("EditCurrency")->setText(e->text());
    if (e->text().isEmpty())
        e->setText(QStringLiteral("0"));
    // Drops a leading zero from longer texts: "012" becomes "12", while "0,5" keeps its zero
    // because a comma follows.
    QString t = e->text();
    if (t.startsWith(QLatin1Char('0')) && t.size() > 2 && t.at(1) != QLatin1Char(','))
        e->setText(t.mid(1));
    t = e->text();
    if (t.startsWith(QLatin1Char(','))) {
        e->setText(QLatin1Char('0') + t);
        e->end(false);
    }
    t = e->text();
    // A lone zero is selected so that the next digit replaces it.
    if (t == QLatin1String("0"))
        e->selectAll();
    else if (t.size() == 1 && t.at(0).isDigit())
        e->end(false);
    // The two-character case left out above: "05" becomes "5".
    t = e->text();
    if (t.size() == 2 && t.at(0) == QLatin1Char('0') && t.at(1).isDigit())
        e->setText(t.mid(1));
    edit("EditTransit")->setText(e->text());
    // Receives the full text; EditNoVirguleChange is what cuts it at the comma. The refusal of
    // decimals further down relies on that cut.
    edit("EditNoVirgule")->setText(edit("EditTransit")->text());
    CurrencyWording wording;
    wording.unitSingular = edit("EditMonaieSingul")->text();
    wording.unitPlural = edit("EditMonaiePluriel")->text();
    wording.centsSingular = edit("Edit100MonaieSingul")->text();
    wording.centsPlural = edit("Edit100MonaiePluriel")->text();
    // The unit word follows the whole part and the cents word the digits after the comma: "12,05"
    // gives "12" and "05". Without a comma, the cents wording gets an empty text.
    m_unitWord = wording.MonaieUnite(AmountFigures::integerPart(e->text()));
    const qsizetype comma = e->text().indexOf(QLatin1Char(','));
    m_centsWord = wording.MonaieUnite2(comma < 0 ? QString() : e->text().mid(comma + 1));
    if (checked("cbNoDecimal") && e->text().contains(QLatin1Char(','))) {
        Prompter::instance()->information(
            QStringLiteral("Décimales refusées..."),
            QStringLiteral("L'option de refus des décimales est activée.\r\n\r\nCette saisie sera affichée sans la "
                           "partie décimale.\r\n\r\n(Désactiver cette option en onglet : Paramètres de contrôle)"));
        e->setText(edit("EditNoVirgule")->text());
        e->end(false);
    }
}

// Keeps the whole part of the amount and watches its length. A text with a comma is cut and the
// pass ends there, so the limit of ten digits is tested on whole digits alone: 12345678901,5 is
// first cut to eleven digits, and those are then refused.
void FaceArea::EditNoVirguleChange()
{
    QLineEdit *n = edit("EditNoVirgule");
    const qsizetype comma = n->text().indexOf(QLatin1Char(','));
    if (comma >= 0) {
        n->setText(n->text().left(comma));
        return;
    }
    if (n->text().size() <= 10)
        return;
    m_printing->printButton()->hide();
    QLineEdit *amount = edit("EditSaisieSomme");
    amount->setText(QStringLiteral("0,00"));
    amount->selectAll();
    for (const char *name : {"Label8", "Label9", "Label10"})
        control<QLabel>(fromKey(name))->clear();
    Prompter::Message m;
    m.caption = AmountConversion::OverflowCaption;
    m.text = QStringLiteral("EconvertError #3");
    m.icon = Prompter::Icon::Error;
    Prompter::instance()->message(m);
    // Has to follow the clearing of the labels above, because it writes the overflow text into
    // Label8.
    WarnCapa10();
}

void FaceArea::EditCurrencyChange()
{
    QLineEdit *c = edit("EditCurrency");
    // Groups the plain amount, not this field's own text, so a second pass gives the same result
    // and does not group twice.
    c->setText(AmountFigures::grouped(edit("EditSaisieSomme")->text(), decimals()));
    edit("edtSom")->setText(c->text());
}

void FaceArea::EditPiocheChange()
{
    QLineEdit *p = edit("EditPioche");
    if (!p->text().isEmpty())
        p->setText(AmountConversion::applyLetterCase(p->text(), checked("cbFontMaj")));
}

void FaceArea::WarnCapa10()
{
    auto *l8 = control<QLabel>(QStringLiteral("Label8"));
    l8->setText(AmountConversion::OverflowLabel);
    l8->show();
    for (const char *name : {"lblResultConversion", "btnRelaisConvertir", "Label9", "Label10"})
        setShown(name, false);
    m_printing->hidePrintButtonAndPictograms();
    control<QLabel>(QStringLiteral("LabelCurrency"))->clear();
    Prompter::instance()->information(QString(), AmountConversion::OverflowNotice);
    QLineEdit *amount = edit("EditSaisieSomme");
    // Puts the cursor four places before the end, or at the start of a shorter text. In "0,00"
    // that is in front of the zero.
    amount->setCursorPosition(qMax(0, int(amount->text().size()) - 4));
}

void FaceArea::ItemCollerClick()
{
    pasteAmount(QGuiApplication::clipboard()->text());
}

// The one paste of the amount, whatever its road (the menu, Ctrl+V, Shift+Insert, the middle
// click, a drop): the amount reader says what the text means; a text it refuses is refused by
// name, and the amount keeps its text.
void FaceArea::pasteAmount(const QString &clip)
{
    if (clip.isEmpty())
        return;
    QLineEdit *holder = edit("EditCollerValide");
    holder->clear();
    auto refuse = [&](const QString &message) {
        SoundCues::JoueSon000();
        Prompter::instance()->warning(QString(), message);
        holder->clear();
    };
    const AmountReader::Result read = AmountReader::read(clip, decimals());
    if (!read.taken())
        return refuse(AmountReader::refusal(clip, read, decimals(), QStringLiteral("Le texte collé")));
    const QString &amount = read.figures;
    // Both limits are tested before the field is written. Beyond maxLength, QLineEdit would cut
    // the text and leave a different amount on the cheque; an eleventh whole digit would set off
    // the overflow handling of EditNoVirguleChange.
    if (AmountFigures::integerPart(amount).size() > 10 || amount.size() > edit("EditSaisieSomme")->maxLength())
        return refuse(QStringLiteral("Saisie non valide : le montant collé \"%1\" comporte trop de chiffres "
                                     "(10 avant la virgule au plus).")
                          .arg(AmountReader::shown(clip)));
    holder->setText(amount);
    setAmount(holder->text());
}

void FaceArea::ItemEffacerClick()
{
    edit("EditCollerValide")->clear();
    setAmount(QStringLiteral("0"));
    edit("EditSaisieSomme")->setFocus();
    for (const char *name : {"Label8", "Label9", "lblResultConversion"})
        setShown(name, false);
    m_printing->hidePrintButtonAndPictograms();
    SoundCues::JoueSon003();
}

// The words line without its stars, the blank after the opening ones and the closing no-break space.
void FaceArea::PPMPasteSommelettresClick()
{
    SoundCues::JoueSon011();
    QString words = edit("EditPioche")->text().remove(QLatin1Char('*'));
    // The stars must already be gone, since the blank comes first only once the opening ones are
    // removed.
    if (words.startsWith(QLatin1Char(' ')))
        words.remove(0, 1);
    if (words.endsWith(QChar(0x00A0)))
        words.chop(1);
    QGuiApplication::clipboard()->setText(words);
}

void FaceArea::PPM_CollerPopup()
{
    const QString amount = edit("EditSaisieSomme")->text();
    const bool zero =
        amount == QLatin1String("0") || amount == QLatin1String("0,00") || amount == QLatin1String("0,000");
    control<QAction>(QStringLiteral("ItemEffacer"))->setEnabled(!zero);
    control<QAction>(QStringLiteral("ItemColler"))->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

// Switches the decimals option: the amount is erased, the option named by other is unchecked so
// that both are not active together, and the priority amount is emptied.
void FaceArea::cbDecimalOptionClick(const char *other)
{
    GommeSaisieSomme();
    // Unchecking the other option runs its handler, which erases the amount once more.
    QSignalBlocker block(control<QCheckBox>(fromKey(other)));
    setChecked(other, false);
    edit("EditSomPrioritaire")->clear();
}

// The cursor ends behind the text with nothing selected, so further typing continues the amount.
void FaceArea::setAmount(const QString &text)
{
    QLineEdit *e = edit("EditSaisieSomme");
    e->setText(text);
    e->end(false);
}

// Erases the amount or, with cbReset checked, the payee and the stub lines as well. Nothing
// happens while the window is not visible.
void FaceArea::GommeSaisieSomme()
{
    if (!m_window.isVisible())
        return;
    const QString z = zeroText();
    QLineEdit *amount = edit("EditSaisieSomme");
    // Must be called before the amount is overwritten, since it compares the old text with the
    // zero text to decide on the sound.
    auto wavIfSomme = [&] {
        if (amount->text() != z)
            SoundCues::JoueSon003();
    };
    auto clearAndHide = [&] {
        for (int i = 1; i <= 3; ++i)
            control<QLabel>(QStringLiteral("lblCTRL_L%1").arg(i))->clear();
        for (const char *name : {"Label8", "Label9", "lblResultConversion"})
            setShown(name, false);
        m_printing->hidePrintButtonAndPictograms();
        amount->setFocus();
    };
    if (checked("cbReset")) {
        const bool stubEmpty = m_stubBack->linesEmpty();
        // With everything already empty there is nothing to erase, so neither sound nor focus
        // change follows.
        if (edit("EditBeneficiaire")->text().isEmpty() && amount->text() == QLatin1String("0") && stubEmpty) {
            setShown("btnRelaisConvertir", false);
            return;
        }
        wavIfSomme();
        control<QLabel>(QStringLiteral("lblCTRL_LBenef"))->clear();
        edit("EditBeneficiaire")->clear();
        m_state.payeeCopy.clear();
        edit("edtBen")->clear();
        setAmount(z);
        for (const char *name : {"Label8", "Label9", "Label10"})
            control<QLabel>(fromKey(name))->clear();
        m_stubBack->clearLines();
        clearAndHide();
    } else if (amount->text() != QLatin1String("0")) {
        wavIfSomme();
        setAmount(z);
        clearAndHide();
    }
    // Comes last, because EditSaisieSommeChange shows this button again whenever the amount
    // changes.
    setShown("btnRelaisConvertir", false);
}

// Gives the figures the reader takes from the text, or nothing, and then CheckBoxActiveSom is
// unchecked as well. An amount too long for the field is dropped silently; a text the reader
// refuses brings a sound and an error message.
std::optional<QString> FaceArea::priorityAmount(const QString &text)
{
    const AmountReader::Result read = AmountReader::read(text, decimals());
    if (read.taken()) {
        if (fitsField("EditSaisieSomme", read.figures))
            return read.figures;
        setChecked("CheckBoxActiveSom", false);
        return std::nullopt;
    }
    setChecked("CheckBoxActiveSom", false);
    SoundCues::JoueSon004();
    Prompter::instance()->error(
        AmountConversion::InvalidDecimalsCaption,
        QStringLiteral("Montant prioritaire « %1 » refusé.\r\n\r\n").arg(AmountReader::shown(text)) +
            AmountReader::refusal(text, read, decimals()));
    return std::nullopt;
}

void FaceArea::CheckBoxActiveSomClick()
{
    if (!m_state.formShowDone)
        return;
    const QString text = edit("EditSomPrioritaire")->text();
    if (text.isEmpty()) {
        // Testing the box first means that a run caused by the unchecking below finds it unchecked
        // and ends without a second sound.
        if (checked("CheckBoxActiveSom")) {
            setChecked("CheckBoxActiveSom", false);
            SoundCues::JoueSon000();
        }
        return;
    }
    if (!checked("CheckBoxActiveSom"))
        return;
    const std::optional<QString> figures = priorityAmount(text);
    if (!figures)
        return;
    // Fixed notation with the mode's decimals: 12,5 is 12,50 (12,500 with three, 12 with none).
    const int count = AmountReader::decimalCount(decimals());
    QString amount = AmountFigures::integerPart(*figures);
    if (count > 0) {
        const qsizetype comma = figures->indexOf(QLatin1Char(','));
        amount += QLatin1Char(',') + (comma < 0 ? QString() : figures->mid(comma + 1)).leftJustified(count, u'0');
    }
    // Tested again because padding can lengthen the text: "12" becomes "12,00", three characters
    // more than priorityAmount checked.
    if (fitsField("EditSaisieSomme", amount))
        setAmount(amount);
    else
        setChecked("CheckBoxActiveSom", false);
}

bool FaceArea::takesPickedAmount(const QString &amount)
{
    if (!fitsField("EditSaisieSomme", amount))
        return false;
    // With decimals refused the field would drop them after its notice, and the cheque would
    // carry the whole euros of another amount; zero decimals change nothing.
    const qsizetype comma = amount.indexOf(QLatin1Char(','));
    // The zeros after the comma are compared with the number of characters there. With decimals
    // refused, "12,00" has two of two and passes, while "12,50" has one of two and is refused.
    if (decimals() != AmountDecimals::None || comma < 0 ||
        amount.mid(comma + 1).count(QLatin1Char('0')) == amount.size() - comma - 1)
        return true;
    SoundCues::JoueSon000();
    Prompter::instance()->warning(AmountConversion::InvalidDecimalsCaption,
                                  QStringLiteral("Montant « %1 » refusé.\r\n\r\n").arg(amount) +
                                      AmountConversion::invalidDecimalsMessage(0));
    return false;
}
