/*
 * Restricts the list editor to amounts in three stages. eventFilter refuses unsuitable keys before
 * they reach the entry, EditNXSommesChange checks the text after any change, pasted text included,
 * and entryTaken has the amount reader decide what may be listed. The main list is sorted by value
 * only when the editor closes, in done.
 */
#include "areas/face/TGestiSommes.h"

#include "core/face/AmountListText.h"
#include "core/face/AmountReader.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

TGestiSommes::TGestiSommes(QWidget &owner, QComboBox *amounts, const Painter &paintInFaceColour,
                           AmountDecimals decimals)
    : ListEditor(owner, paintInFaceColour, QStringLiteral("GestiSommes"), QStringLiteral("Gestion liste de sommes"),
                 amounts, QStringLiteral("ComboBoxGS"), QStringLiteral("EditNXSommes"),
                 QStringLiteral("        Saisir une somme à ajouter et ensuite validez ==>")),
      m_decimals(decimals)
{
    connect(m_entry, &QLineEdit::textChanged, this, guarded([this] { EditNXSommesChange(); }));
}

bool TGestiSommes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_entry && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString t = key->text();
        // A shortcut (Ctrl+V) is the edit's own; "Ajouter" reads what it pasted.
        if (!t.isEmpty() && t.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            QChar c = t.at(0);
            // A typed point counts as the French decimal comma.
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            if (!c.isDigit() && c != QLatin1Char(','))
                return true;
            // Nine typed characters, and three decimals at most in three-decimal mode, two otherwise
            // ("12,00" is whole euros when decimals are refused); a paste is not cut, "Ajouter"
            // reads it whole.
            QString text = m_entry->text();
            // The prompt shown in the entry counts as no text, or its length would block the first
            // digit.
            if (text == m_prompt)
                text.clear();
            // Selected characters are about to be replaced, so they do not count: nine characters
            // with two selected leave seven and the key passes. The decimals are checked only
            // without a selection and with the cursor after the comma: in "12,34" a digit is
            // refused at the end but accepted before the comma.
            const qsizetype kept = text.size() - m_entry->selectedText().size();
            const qsizetype comma = text.indexOf(QLatin1Char(','));
            const int decimals = m_decimals == AmountDecimals::Three ? 3 : 2;
            if (kept >= 9 || (!m_entry->hasSelectedText() && comma >= 0 && m_entry->cursorPosition() > comma &&
                              text.size() - comma - 1 >= decimals))
                return true;
            if (c == QLatin1Char(',')) {
                // Inserted by hand and the key swallowed, since the event may still carry the
                // point that was typed.
                m_entry->insert(QString(c));
                return true;
            }
        }
    }
    return ListEditor::eventFilter(watched, event);
}

void TGestiSommes::EditNXSommesChange()
{
    const QString text = m_entry->text();
    if (text == m_prompt)
        return;
    if (text.startsWith(QLatin1Char('0')) || text.startsWith(QLatin1Char(','))) {
        SoundCues::JoueSon000();
        Prompter::instance()->information(QString(),
                                          text.startsWith(QLatin1Char('0'))
                                              ? QStringLiteral("Saisie non valide : \"0\" au début d'une somme !")
                                              : QStringLiteral("Saisie non valide : \",\" au début d'une somme !"));
        // clear() sends textChanged again and re-enters this method, where an empty text passes
        // every test.
        m_entry->clear();
        return;
    }
    // Two separators side by side or one character apart make no amount.
    QList<qsizetype> commas;
    // Position 0 was dealt with above, so the scan covers positions 1 to 8.
    for (qsizetype i = 1; i < text.size() && i < 9; ++i)
        if (text.at(i) == QLatin1Char(','))
            commas << i;
    // "1,,2" has commas at 1 and 2 and "1,2,3" at 1 and 3, so both are refused. "1,234,5" has them
    // at 1 and 5 and passes here, left to entryTaken.
    for (qsizetype k = 1; k < commas.size(); ++k)
        if (commas[k] - commas[k - 1] <= 2) {
            SoundCues::JoueSon000();
            Prompter::instance()->information(QString(), QStringLiteral("Saisie incorrecte !"));
            m_entry->clear();
            return;
        }
}

std::optional<QString> TGestiSommes::entryTaken(const QString &text)
{
    const AmountReader::Result read = AmountReader::read(text, m_decimals);
    // The list keeps only what it can hold: 15 digits and the separator.
    if (read.taken() && AmountListText::isAmount(read.figures))
        return read.figures;
    // Reached in two cases with their own message: the text was read but its figures do not fit
    // the list, or the reader refused it. The entry keeps its text and gets the focus back for
    // correction.
    SoundCues::JoueSon000();
    Prompter::instance()->warning(
        QStringLiteral("Gestion liste de sommes..."),
        read.taken() ? QStringLiteral("Le nombre de chiffres dépasse la capacité de traitement de Quillane :\r\n\r\n") +
                           AmountReader::shown(text)
                     : AmountReader::refusal(text, read, m_decimals));
    m_entry->setFocus();
    return std::nullopt;
}

void TGestiSommes::done(int result)
{
    // The base class finishes first, so whatever it does to the main list is included in the sort.
    ListEditor::done(result);
    QStringList items;
    for (int i = 0; i < m_main->count(); ++i)
        items << m_main->itemText(i);
    m_main->clear();
    m_main->addItems(AmountListText::sortedByValue(items));
}
