/*
 * Handles the payee, place and date fields of the cheque face: moving between them by key, wiping
 * the payee, applying a priority payee, and writing today's or a picked date. The texts live in
 * the edits themselves; m_state.payeeCopy holds the first 150 characters of a payee set by the
 * program and is emptied when the payee is wiped. The print button depends on all three fields
 * holding text, so BtnTestSiEditsPleinsClick is the test to run after they change. Two sets of
 * date patterns exist side by side, one padded with zeros and one mostly not.
 */
#include "areas/face/FaceArea.h"

#include "areas/face/FaceControls.h"
#include "areas/face/TMiniCalendrier.h"
#include "areas/printing/PrintingArea.h"
#include "areas/stub_back/StubBackArea.h"
#include "frame/MainShell.h"
#include "platform/Controls.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>

using FaceControls::fromKey;

// Enter goes on to the next field of the cheque (from the payee the place, from the place the
// date), never to the rules and frames that lie between them. The field reached by a key has its
// text selected, as when it is reached by Tab, so typing replaces it.
void FaceArea::fieldKey(int key, const char *up, const char *down, const char *enter)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        edit(enter)->setFocus(Qt::TabFocusReason);
        break;
    case Qt::Key_Up:
        edit(up)->setFocus(Qt::TabFocusReason);
        break;
    case Qt::Key_Down:
        edit(down)->setFocus(Qt::TabFocusReason);
        break;
    case Qt::Key_Escape:
        // Escape resets the amount, whichever field the key was pressed in, and leaves the focus
        // where it is.
        edit("EditSaisieSomme")->setText(QStringLiteral("0"));
        break;
    default:
        break;
    }
}

// The amount takes no part in this test, so a caller that refuses an amount must hide the print
// button itself, after calling this. A field holding a single space counts as filled.
void FaceArea::BtnTestSiEditsPleinsClick()
{
    const bool full = !edit("EditBeneficiaire")->text().isEmpty() && !edit("EditLieu")->text().isEmpty() &&
                      !edit("EditDate")->text().isEmpty();
    m_printing->printButton()->setVisible(full);
    // The complete face shows the pictogram of the position it will be printed in.
    if (full)
        m_printing->VisuOrientChq();
}

void FaceArea::GommeBeneficiaireClick()
{
    QLineEdit *payee = edit("EditBeneficiaire");
    // With cbReset ticked the payee, amount, words and stub lines are wiped together; otherwise
    // only the payee goes. Either way the sound plays only when there was something to wipe.
    if (checked("cbReset")) {
        const bool stubEmpty = m_stubBack->linesEmpty();
        if (!(payee->text().isEmpty() && edit("EditSaisieSomme")->text() == QLatin1String("0") && stubEmpty)) {
            SoundCues::JoueSon003();
            control<QLabel>(QStringLiteral("lblCTRL_LBenef"))->clear();
            setAmount(zeroText());
            for (const char *name : {"Label8", "Label9", "Label10"})
                control<QLabel>(fromKey(name))->clear();
            m_stubBack->clearLines();
            payee->clear();
        }
    } else if (!payee->text().isEmpty()) {
        SoundCues::JoueSon003();
        payee->clear();
        control<QLabel>(QStringLiteral("lblCTRL_LBenef"))->clear();
    }
    // Done in both modes, even when the field was already empty, so no old copy outlives the wipe.
    m_state.payeeCopy.clear();
    payee->setFocus();
}

// Overwrites whatever payee is in the field, unlike CheckBoxActiveBenefClick, which fills an empty
// field only.
void FaceArea::GardeBenefAuto()
{
    const QString text = edit("EditBenefPrioritaire")->text();
    if (checked("CheckBoxActiveBenef") && !text.isEmpty())
        setPayee(text);
}

// Refuses a text longer than the field's maxLength instead of letting the line edit cut it
// silently; a text of exactly that length passes. With room for 20 characters, 20 are accepted and
// 21 bring the error. Names other than "EditBeneficiaire" get the wording for an amount.
bool FaceArea::fitsField(const char *name, const QString &text)
{
    const bool payee = qstrcmp(name, "EditBeneficiaire") == 0;
    const int room = edit(name)->maxLength();
    if (text.size() <= room)
        return true;
    SoundCues::JoueSon004();
    Prompter::instance()->error(
        payee ? QStringLiteral("Bénéficiaire refusé...") : QStringLiteral("Montant refusé..."),
        QStringLiteral("%1 « %2 » compte %3 caractères : le champ %4 n'en tient que %5.\r\n\r\nIl n'est pas repris "
                       "sur le chèque.")
            .arg(payee ? QStringLiteral("Le bénéficiaire") : QStringLiteral("La somme"), text)
            .arg(text.size())
            .arg(payee ? QStringLiteral("du bénéficiaire") : QStringLiteral("de la somme"))
            .arg(room));
    return false;
}

// A payee that is too long leaves both the field and payeeCopy as they were, and the caller learns
// of it by false.
bool FaceArea::takeListPayee(const QString &payee)
{
    if (!fitsField("EditBeneficiaire", payee))
        return false;
    edit("EditBeneficiaire")->setText(payee);
    m_state.payeeCopy = payee.left(150);
    return true;
}

// No length check here: the field cuts the text at its own maxLength, while the copy is taken from
// the argument and may be longer than what the field shows.
void FaceArea::setPayee(const QString &text)
{
    edit("EditBeneficiaire")->setText(text);
    m_state.payeeCopy = text.left(150);
}

QString FaceArea::payeeAsPrinted() const
{
    return m_payeeEdit->text();
}

QString FaceArea::payeeAsTyped() const
{
    // A text the program has just put into the field is all name, fill or not.
    const QString field = m_payeeEdit->text();
    // GetTo3Lines records the name and its fill in m_payee. While the field still equals the
    // recorded text the bare name comes back; after any other change the field's whole text does.
    return field == m_payee.text() ? m_payee.name() : field;
}

void FaceArea::CheckBoxActiveBenefClick()
{
    if (!m_state.formShowDone)
        return;
    const QString text = edit("EditBenefPrioritaire")->text();
    if (text.isEmpty()) {
        if (checked("CheckBoxActiveBenef")) {
            // The switch may not stay on without a text to apply, the same rule the saved settings
            // follow.
            setChecked("CheckBoxActiveBenef", false);
            SoundCues::JoueSon000();
        }
        return;
    }
    // A payee already entered is kept when the switch is turned on.
    if (checked("CheckBoxActiveBenef") && edit("EditBeneficiaire")->text().isEmpty())
        setPayee(text);
}

void FaceArea::DatageClick(const char *item)
{
    // Makes the four items exclusive: the one named is checked, the other three are cleared.
    for (const char *name : {"DatageDefaut", "DatageEspace", "DatageTirets", "DatageSlach"})
        setChecked(name, qstrcmp(name, item) == 0);
    const QDate today = QDate::currentDate();
    // The locale is fixed so that the month's name is French whatever the system's language.
    const QLocale fr(QLocale::French, QLocale::France);
    QString text;
    if (qstrcmp(item, "DatageDefaut") == 0)
        text = fr.toString(today, QStringLiteral("dd MMMM yyyy"));
    else if (qstrcmp(item, "DatageEspace") == 0)
        text = today.toString(QStringLiteral("dd MM yyyy"));
    else if (qstrcmp(item, "DatageTirets") == 0)
        text = today.toString(QStringLiteral("dd-MM-yyyy"));
    else
        text = today.toString(QStringLiteral("dd/MM/yyyy"));
    edit("EditDate")->setText(text);
}

// Apart from the slashed style, days and numeric months get no leading zero: 5 March gives "5
// mars", "5 3" or "5-3", but "05/03", each followed by the year. DatageClick pads all its forms.
// With no style checked the date field is left alone.
void FaceArea::fillDate()
{
    const QDate today = QDate::currentDate();
    const QLocale fr(QLocale::French, QLocale::France);
    QString text;
    MainShell &shell = m_shell;
    if (shell.dateStyleItem(MainShell::DateStyle::Default)->isChecked())
        text = fr.toString(today, QStringLiteral("d MMMM yyyy"));
    else if (shell.dateStyleItem(MainShell::DateStyle::Spaces)->isChecked())
        text = today.toString(QStringLiteral("d M yyyy"));
    else if (shell.dateStyleItem(MainShell::DateStyle::Dashes)->isChecked())
        text = today.toString(QStringLiteral("d-M-yyyy"));
    else if (shell.dateStyleItem(MainShell::DateStyle::Slashes)->isChecked())
        text = today.toString(QStringLiteral("dd/MM/yyyy"));
    else
        return;
    edit("EditDate")->setText(text);
}

void FaceArea::MiniCalendrierClick()
{
    // Style 1 serves both for the default style and for none being checked; 2, 3 and 4 are spaces,
    // dashes and slashes.
    int style = 1;
    const MainShell &shell = m_shell;
    if (shell.dateStyleItem(MainShell::DateStyle::Spaces)->isChecked())
        style = 2;
    else if (shell.dateStyleItem(MainShell::DateStyle::Dashes)->isChecked())
        style = 3;
    else if (shell.dateStyleItem(MainShell::DateStyle::Slashes)->isChecked())
        style = 4;
    TMiniCalendrier dialog(&m_window, edit("EditLieu")->text(), style);
    // A cancelled dialog leaves the date as it was.
    if (dialog.exec() == QDialog::Accepted)
        edit("EditDate")->setText(dialog.pickedText());
}
