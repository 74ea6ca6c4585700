/*
 * Edits the list of ready-made amounts with the entry field held to amounts in comma notation.
 * Keys pass first through eventFilter, which turns a point into a comma and swallows other
 * printable characters. Whatever reaches the field then goes through EditNXSommesChange, which
 * refuses or trims the whole text. When the dialog closes, done rebuilds the main list in order of
 * value.
 */
#include "face/TGestiSommes.h"

#include "face/AmountListText.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

TGestiSommes::TGestiSommes(QWidget &owner, QComboBox *amounts, const Painter &paintInFaceColour)
    : ListEditor(owner, paintInFaceColour, QStringLiteral("GestiSommes"), QStringLiteral("Gestion liste de sommes"),
                 amounts, QStringLiteral("ComboBoxGS"), QStringLiteral("EditNXSommes"),
                 QStringLiteral("        Saisir une somme à ajouter et ensuite validez ==>"))
{
    connect(m_entry, &QLineEdit::textChanged, this, guarded([this] { EditNXSommesChange(); }));
}

bool TGestiSommes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_entry && event->type() == QEvent::KeyPress) {
        // Backspace, arrows and Ctrl combinations give empty or unprintable text, so they skip
        // these tests and reach the base class.
        auto *key = static_cast<QKeyEvent *>(event);
        const QString t = key->text();
        if (!t.isEmpty() && t.at(0).isPrint()) {
            const QChar c = t.at(0);
            if (c == QLatin1Char('.')) {
                // Returning true swallows the point itself; without it both characters would land
                // in the field.
                m_entry->insert(QStringLiteral(","));
                return true;
            }
            if (!c.isDigit() && c != QLatin1Char(','))
                return true;
        }
    }
    return ListEditor::eventFilter(watched, event);
}

void TGestiSommes::EditNXSommesChange()
{
    QString text = m_entry->text();
    if (text == m_prompt)
        return;
    // Set after the prompt test, because setMaxLength cuts a longer text at once.
    m_entry->setMaxLength(9);
    if (text.startsWith(QLatin1Char('0')) || text.startsWith(QLatin1Char(','))) {
        SoundCues::JoueSon000();
        Prompter::instance()->information(QString(),
                                          text.startsWith(QLatin1Char('0'))
                                              ? QStringLiteral("Saisie non valide : \"0\" au début d'une somme !")
                                              : QStringLiteral("Saisie non valide : \",\" au début d'une somme !"));
        m_entry->clear();
        return;
    }
    // Two separators side by side or one character apart make no amount; a separator further on
    // is an extra decimal, cut below like the others.
    QList<qsizetype> commas;
    for (qsizetype i = 1; i < text.size() && i < 9; ++i)
        if (text.at(i) == QLatin1Char(','))
            commas << i;
    // "1,2," has commas at 1 and 3 and is refused; "12,34," has them at 2 and 5 and is trimmed
    // below.
    for (qsizetype k = 1; k < commas.size(); ++k)
        if (commas[k] - commas[k - 1] <= 2) {
            SoundCues::JoueSon000();
            Prompter::instance()->information(QString(), QStringLiteral("Saisie incorrecte !"));
            m_entry->clear();
            return;
        }
    // Two decimals at most: the extra ones go, one change at a time.
    for (const qsizetype at : commas)
        if (at <= 5 && text.size() > at + 3) {
            // "12,345" has its comma at 2, so the character at 5 goes. setText emits textChanged
            // and re-enters this method for the rest, hence the return.
            text.remove(at + 3, 1);
            m_entry->setText(text);
            m_entry->setCursorPosition(int(m_entry->text().size()));
            return;
        }
}

void TGestiSommes::done(int result)
{
    ListEditor::done(result);
    QStringList items;
    // Copy the items out before clear() empties the list they come from.
    for (int i = 0; i < m_main->count(); ++i)
        items << m_main->itemText(i);
    m_main->clear();
    m_main->addItems(AmountListText::sortedByValue(items));
}
