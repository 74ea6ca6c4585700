/*
 * Adds the payee and amount list commands to the face's context menu and carries them out on two
 * combos that stay hidden until a list is asked for. The constructor wires everything: menu items
 * to handlers, picks to FaceArea, and the event filter that hides a combo once its drop-down
 * closes. The combos themselves are the storage, so each change to a list reads or rewrites their
 * items. Added and imported entries are appended first, then duplicates are removed and, for
 * amounts, the list is sorted by value.
 */
#include "areas/face/ChequeLists.h"

#include "areas/face/FaceArea.h"
#include "areas/face/ListRowDelegate.h"
#include "areas/face/TGestiBenef.h"
#include "areas/face/TGestiSommes.h"
#include "core/face/AmountListText.h"
#include "core/printing/JournalFile.h"
#include "core/program/AppFolders.h"
#include "frame/WindowFrame.h"
#include "platform/Controls.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"
#include "platform/TextFileEncoding.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace {
const QString kPayeeCaption = QStringLiteral("Gestion liste de bénéficiaires...");
const QString kAmountCaption = QStringLiteral("Gestion liste de sommes...");
} // namespace

ChequeLists::ChequeLists(WindowFrame &w, FaceArea &face)
    : QObject(w.client()->window()), m_w(w), m_window(*w.client()->window()), m_face(face),
      m_payees(w.ctl<QComboBox>(QStringLiteral("cbbListBenef"))),
      m_amounts(w.ctl<QComboBox>(QStringLiteral("cbbListSom")))
{
    setObjectName(QStringLiteral("ChequeLists"));
    auto *menu = w.ctl<QMenu>(QStringLiteral("cbMenuContextuel"));
    // New entries go in front of the action that was first, which keeps them in table order. On an
    // empty menu this is null, and Qt then appends instead.
    QAction *first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    // A null name stands for a separator. Any other name becomes the action's object name, by
    // which cbMenuContextuelPopup looks it up, so renaming one here means renaming it there too.
    const struct {
        const char *name, *caption;
        void (ChequeLists::*handler)();
    } items[] = {
        {"VoirListeBenef", "Choisir en liste de bénéficiaires", &ChequeLists::VoirListeBenefClick},
        {"PPMAjoutliste", "Ajouter à la liste de bénéficiaires", &ChequeLists::PPMAjoutlisteClick},
        {"GestionListeBenef", "Gérer la liste de bénéficiaires", &ChequeLists::GestionListeBenefClick},
        {"ImportListBenef", "Importer une liste de bénéficiaires", &ChequeLists::ImportListBenefClick},
        {"CleanListBenef", "Vider la liste de bénéficiaires", &ChequeLists::CleanListBenefClick},
        {nullptr, nullptr, nullptr},
        {"VoirListeSommes", "Choisir en liste de sommes", &ChequeLists::VoirListeSommesClick},
        {"AjouterListeSommes", "Ajouter à la liste de sommes", &ChequeLists::AjouterListeSommesClick},
        {"GererListeSommes", "Gérer la liste de sommes ", &ChequeLists::GererListeSommesClick},
        {"ImportListSom", "Importer une liste de sommes", &ChequeLists::ImportListSomClick},
        {"CleanListSom", "Vider la liste de sommes", &ChequeLists::CleanListSomClick},
        {nullptr, nullptr, nullptr},
        {"PPMPasteSommelettres", "Coller la somme en lettres dans le presse-papier",
         &ChequeLists::PPMPasteSommelettresClick},
        {nullptr, nullptr, nullptr},
    };
    auto *amountMenu = w.ctl<QMenu>(QStringLiteral("PPM_Coller"));
    amountMenu->addSeparator();
    for (const auto &it : items) {
        if (!it.name) {
            menu->insertSeparator(first);
            continue;
        }
        auto *a = new QAction(QString::fromUtf8(it.caption), menu);
        a->setObjectName(QString::fromLatin1(it.name));
        menu->insertAction(first, a);
        // Copied out of the table, because the table is local to the constructor and gone by the
        // time the action fires.
        const auto handler = it.handler;
        connect(a, &QAction::triggered, this, guarded([this, handler] { (this->*handler)(); }));
        // The amount field's own menu repeats the amount-list items.
        if (QByteArray(it.name).contains("Som") && qstrncmp(it.name, "PPM", 3) != 0) {
            // "Som" matches the five amount-list items, and the prefix test keeps
            // PPMPasteSommelettres out. The copy only triggers the original action, so both run
            // the same guarded handler, and the suffix "2" keeps the object names distinct.
            auto *again = amountMenu->addAction(a->text());
            again->setObjectName(a->objectName() + QStringLiteral("2"));
            connect(again, &QAction::triggered, a, &QAction::trigger);
        }
    }
    // Opening the menu only sets its items; the clipboard changes when an item is picked.
    connect(menu, &QMenu::aboutToShow, this, guarded([this] { cbMenuContextuelPopup(); }));

    const std::pair<QComboBox *, ListRowDelegate::Rows> combos[] = {{payees(), ListRowDelegate::Rows::Payees},
                                                                    {amounts(), ListRowDelegate::Rows::Amounts}};
    for (const auto &[combo, rows] : combos) {
        combo->setMaxVisibleItems(17);
        combo->setItemDelegate(new ListRowDelegate(rows, combo));
        // The filter sits on the view, since it is the view's Hide event that tells of the
        // drop-down closing.
        combo->view()->installEventFilter(this);
    }
    // activated is emitted for a user's choice only, so filling a list or setting its current
    // index from code does not put an entry on the cheque.
    connect(payees(), &QComboBox::activated, this, guarded([this](int i) { payeePicked(i); }));
    connect(amounts(), &QComboBox::activated, this, guarded([this](int i) { amountPicked(i); }));
    w.ctl<QWidget>(QStringLiteral("LabelBenef"))->installEventFilter(this);
}

QComboBox *ChequeLists::payees() const
{
    return m_payees;
}

QComboBox *ChequeLists::amounts() const
{
    return m_amounts;
}

bool ChequeLists::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        // Closing the drop-down hides its combo again.
        for (QComboBox *combo : {payees(), amounts()})
            if (watched == combo->view())
                combo->hide();
    } else if (watched->objectName() == QLatin1String("LabelBenef")) {
        // A click opens the list once the button is up: opened on the press, the list would take
        // the release as a pick outside it and close at once.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            // A press that is dragged off the label and released elsewhere opens nothing, as with
            // a button, yet the release is still consumed. The call goes through HandlerGuard here
            // because an event filter is not reached through a guarded connection.
            auto *label = static_cast<QWidget *>(watched);
            if (label->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                HandlerGuard::run([this] { VoirListeBenefClick(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The combo is normally hidden, so it has to be shown and raised above its neighbours before its
// popup can open from it. eventFilter hides it again when the popup closes.
void ChequeLists::showList(QComboBox *combo)
{
    combo->show();
    combo->raise();
    combo->setFocus();
    combo->showPopup();
}

void ChequeLists::VoirListeBenefClick()
{
    showList(payees());
}

void ChequeLists::VoirListeSommesClick()
{
    showList(amounts());
}

// FaceArea decides whether the payee is taken; the focus moves to the payee field only if it was.
void ChequeLists::payeePicked(int index)
{
    if (m_face.takeListPayee(payees()->itemText(index)))
        m_w.ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->setFocus();
}

// The check comes before the field is touched, so a refused amount leaves the current one in
// place. When rbOkBigChiffres is checked, the accepted amount is converted at once; otherwise the
// user starts the conversion.
void ChequeLists::amountPicked(int index)
{
    const QString amount = amounts()->itemText(index);
    if (!m_face.takesPickedAmount(amount))
        return;
    auto *field = m_w.ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
    field->setText(amount);
    field->setFocus();
    if (m_w.ctl<QObject>(QStringLiteral("rbOkBigChiffres"))->property("checked").toBool())
        m_face.Convertir();
}

// Replaces the whole content by plain texts. The previous selection is lost, as is any data the
// items carried besides their text.
void ChequeLists::setItems(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
}

// Copies the texts out first, so that setItems can clear the combo and refill it from a list that
// no longer depends on it.
static QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void ChequeLists::DedoublonnageLB()
{
    setItems(payees(), AmountListText::withoutDuplicates(itemsOf(payees())));
}

void ChequeLists::DedoublonnageLS()
{
    setItems(amounts(), AmountListText::withoutDuplicates(itemsOf(amounts())));
}

void ChequeLists::ListeSommesTrieOrdre()
{
    setItems(amounts(), AmountListText::sortedByValue(itemsOf(amounts())));
}

// The payee is added without looking whether it is already there; the removal of duplicates that
// follows deals with a repeated entry.
void ChequeLists::PPMAjoutlisteClick()
{
    SoundCues::JoueSon011();
    payees()->addItem(m_face.payeeAsTyped());
    DedoublonnageLB();
}

void ChequeLists::dropStoredNonAmounts(QComboBox *combo)
{
    // One pass sorts the entries into two lists, each keeping the stored order. If nothing is
    // dropped, the combo is left untouched, selection included.
    QStringList kept, dropped;
    for (int i = 0; i < combo->count(); ++i)
        (AmountListText::isAmount(combo->itemText(i)) ? kept : dropped) << combo->itemText(i);
    if (dropped.isEmpty())
        return;
    combo->clear();
    combo->addItems(kept);
    constexpr int kShown = 10;
    // At most ten entries are quoted: with 12 dropped, the notice counts 12, shows the first ten
    // and ends with "...".
    QString shown = dropped.mid(0, kShown).join(QStringLiteral("\r\n"));
    if (dropped.size() > kShown)
        shown += QStringLiteral("\r\n...");
    // The count is filled in before the entries are appended, so a "%1" inside a dropped entry is
    // shown as it is and not taken for a placeholder.
    Prompter::instance()->warning(
        kAmountCaption, QStringLiteral("La liste de sommes enregistrée contenait %1 entrée(s) qui ne sont pas des "
                                       "sommes (chiffres et une virgule au plus) ; elles ont été retirées de la "
                                       "liste :\r\n\r\n")
                                .arg(dropped.size()) +
                            shown);
}

// The new amount lands at the end of the list and reaches its place by value only through the
// final sort.
void ChequeLists::AjouterListeSommesClick()
{
    SoundCues::JoueSon011();
    amounts()->addItem(m_w.ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"))->text());
    DedoublonnageLS();
    ListeSommesTrieOrdre();
}

// exec blocks until the editor is closed, so the editor can live on the stack and its callback can
// safely capture this.
void ChequeLists::GestionListeBenefClick()
{
    TGestiBenef editor(m_window, m_face.payeeListCombo(),
                       [this](ColorPanel *panel) { m_face.paintInFaceColour(panel); });
    editor.exec();
}

// Works like the payee editor, but also receives the decimals mode in force at the moment of
// opening.
void ChequeLists::GererListeSommesClick()
{
    TGestiSommes editor(
        m_window, m_face.amountListCombo(), [this](ColorPanel *panel) { m_face.paintInFaceColour(panel); },
        m_face.decimals());
    editor.exec();
}

// Nothing is returned after a cancelled dialog and also after a read error, which has then already
// been reported. A file that was read gives a list, even if no line of it is left.
std::optional<QStringList> ChequeLists::importLines()
{
    Prompter::FileChoice choice;
    choice.folder = SpecialFolder(0);
    choice.filters = QStringLiteral("Fichier texte (*.txt *.TXT)");
    const std::optional<QString> file = Prompter::instance()->openFile(choice);
    if (!file)
        return std::nullopt;
    SoundCues::JoueSon011();
    QByteArray bytes;
    QString error;
    if (!FileOps::read(*file, &bytes, &error)) {
        Prompter::instance()->error(QString(), error);
        return std::nullopt;
    }
    // A list written on Linux is UTF-8; its lines that the settings file cannot hold are left out.
    QStringList lines = JournalFile::splitLines(TextFileEncoding::decode(bytes));
    QStringList refused;
    // Going from the last line to the first keeps the indexes still to be visited valid after
    // takeAt. Prepending restores the file's order: for A, x, B, y with x and y refused, y is
    // taken first, then x, and the notice lists x, y.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (!Cp1252::canEncode(lines[i]))
            refused.prepend(lines.takeAt(i));
    if (!refused.isEmpty())
        Prompter::instance()->warning(QString(),
                                      QStringLiteral("Ces lignes ne sont pas importées : leurs caractères ne "
                                                     "peuvent pas être enregistrés (alphabet occidental, "
                                                     "Windows-1252).\r\n\r\n") +
                                          refused.mid(0, 10).join(QStringLiteral("\r\n")));
    return lines;
}

void ChequeLists::ImportListBenefClick()
{
    if (const std::optional<QStringList> lines = importLines()) {
        // Trimming serves only to recognise blank lines; the payee is added with its outer spaces
        // as they stand in the file.
        for (const QString &line : *lines)
            if (!line.trimmed().isEmpty())
                payees()->addItem(line);
        payees()->setCurrentIndex(payees()->count() > 0 ? 0 : -1);
    }
    // Runs after a cancelled import too, where it just rebuilds the list from its own entries.
    DedoublonnageLB();
}

void ChequeLists::ImportListSomClick()
{
    const std::optional<QStringList> lines = importLines();
    if (!lines)
        return;
    QStringList taken;
    int skipped = 0;
    // Blank lines are passed over without being counted. With three amounts, one blank line and
    // one word, taken holds three and skipped is 1.
    for (const QString &line : *lines) {
        if (line.trimmed().isEmpty())
            continue;
        // This notice only asks the user to check a long amount; the line is still imported by the
        // test below. It comes once for each such line.
        if (line.size() > AmountListText::kWarnLength && line.size() <= AmountListText::kMaxLength &&
            AmountListText::isAmount(line))
            Prompter::instance()->warning(
                QString(),
                QStringLiteral("La capacité de Quillane est volontairement limitée à 15 chiffres + séparateur "
                               "décimal.\r\n\r\nEn cas de somme sans décimale : capacité forcée à 18 chiffres "
                               "+ séparateur décimal.\r\n\r\nMerci de vérifier, si la somme ci-dessous est "
                               "bien conforme à vos souhaits :\r\n\r\n") +
                    line);
        if (AmountListText::isAmount(line))
            taken << line;
        else
            ++skipped;
    }
    amounts()->addItems(taken);
    amounts()->setCurrentIndex(amounts()->count() > 0 ? 0 : -1);
    DedoublonnageLS();
    ListeSommesTrieOrdre();
    // taken.size() counts the amounts accepted from the file, before duplicates are removed, so
    // the list may grow by fewer entries than the notice says.
    if (skipped > 0)
        Prompter::instance()->warning(
            kAmountCaption,
            QStringLiteral("%1 ligne(s) de ce fichier ne contenai(en)t pas une somme (chiffres et une virgule au plus, "
                           "17 caractères au plus) et n'ont pas été importée(s).\r\n\r\n%2 somme(s) importée(s).")
                .arg(skipped)
                .arg(taken.size()));
}

// Empties the combo only after the confirmation word has been typed. An empty answer asks again,
// cancelling leaves without a message, and any other text is refused with the list intact. The
// comparison is exact: "accord" and "ACCORD" pass, while "Accord" or a trailing space does not.
void ChequeLists::clean(QComboBox *combo, const QString &what, const QString &caption)
{
    SoundCues::JoueSon000();
    std::optional<QString> answer;
    do {
        answer =
            Prompter::instance()->inputText(QStringLiteral("DEMANDE DE CONFIRMATION..."),
                                            QStringLiteral("Pour confirmer l'effacement de la liste de\r\n") + what +
                                                QStringLiteral(", merci de taper le mot suivant :\r\naccord"),
                                            QString());
        if (!answer)
            return;
    } while (answer->isEmpty());
    if (*answer == QLatin1String("accord") || *answer == QLatin1String("ACCORD")) {
        combo->clear();
        Prompter::instance()->information(
            caption, QStringLiteral("Validation acceptée de l'effacement de la liste de ") + what +
                         QStringLiteral(".\r\n\r\nVotre liste de ") + what + QStringLiteral(" est effacée."));
    } else {
        Prompter::instance()->information(
            caption, QStringLiteral("Saisie incorrecte !\r\n\r\nValidation refusée de l'effacement de la liste de ") +
                         what + QLatin1Char('.'));
    }
}

void ChequeLists::CleanListBenefClick()
{
    clean(payees(), QStringLiteral("bénéficiaires"), kPayeeCaption);
}

void ChequeLists::CleanListSomClick()
{
    clean(amounts(), QStringLiteral("sommes"), kAmountCaption);
}

void ChequeLists::PPMPasteSommelettresClick()
{
    m_face.PPMPasteSommelettresClick();
}

// Sets which items can be used each time the menu opens. The two adding handlers do not repeat
// these tests: an empty payee or a zero amount is kept out of the lists by disabling the item
// here.
void ChequeLists::cbMenuContextuelPopup()
{
    const QString amount = m_w.ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"))->text();
    auto enable = [this](const char *name, bool on) { m_w.ctl<QAction>(QString::fromLatin1(name))->setEnabled(on); };
    enable("VoirListeBenef", payees()->count() > 0);
    enable("PPMAjoutliste", !m_w.ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->text().isEmpty());
    enable("VoirListeSommes", amounts()->count() > 0);
    enable("AjouterListeSommes",
           amount != QLatin1String("0") && amount != QLatin1String("0,00") && amount != QLatin1String("0,000"));
    // isHidden looks at the label's own state, so Label8 counts as shown even when a parent that
    // contains it is not visible.
    enable("PPMPasteSommelettres", !m_w.ctl<QWidget>(QStringLiteral("Label8"))->isHidden());
}
