/*
 * Lets the user rename the checked bank format and carries the new name through to its journals,
 * the settings file and the main window. The constructor builds one edit per format, then
 * FormCreate() fills them and records the starting names in AnciensNoms; the edits, AnciensNoms
 * and BankFormatTable share one index. Typing goes through nameChange(), which only tidies the
 * text. The real work waits for closing: done() asks FormClose(), which checks the name, renames
 * the journals, stores the name and updates the captions, or keeps the dialog open.
 */
#include "areas/formats/TModifNomBq.h"

#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatRenaming.h"
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using Controls::make;

// build() has to come first: FormCreate() writes into the edits and hides m_valider, which build()
// makes. The size is fixed because the controls stand at fixed positions.
TModifNomBq::TModifNomBq(QWidget &owner, const Formats &formats, std::function<void(const QString &)> hint)
    : QDialog(&owner), m_formats(formats), m_hint(std::move(hint))
{
    setObjectName(QStringLiteral("ModifNomBq"));
    setWindowTitle(QStringLiteral("Modification nom banques"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(620, 490);
    build();
    HandlerGuard::run([this] { FormCreate(); });
}

void TModifNomBq::build()
{
    auto *back = make<ColorPanel>(this, QStringLiteral("pnlBack"), 0, 0, 620, 470);
    back->setColor(ColorPanel::fromQColor(QColor(254, 225, 255)));
    auto *help = make<QPushButton>(back, QStringLiteral("BtnAideMofifNomBq"), 596, 4, 18, 18);
    help->setText(QStringLiteral("?"));
    help->setFlat(true);
    Controls::hint(help, QStringLiteral("Aide de cette interface de changement de nom..."));
    connect(help, &QPushButton::clicked, this, guarded([this] { BtnAideMofifNomBqClick(); }));
    auto *title = make<QLabel>(back, QStringLiteral("lblIndicationModif"), 20, 8, 560, 20);
    title->setText(QStringLiteral("Modifier le nom du format en cours"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *warning = make<QLabel>(back, QStringLiteral("lblWarning"), 20, 30, 560, 18);
    warning->setText(QStringLiteral("Toute modification est automatiquement prise en compte"));
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);

    QWidget *sides[2] = {make<QWidget>(back, QStringLiteral("pnlGauche"), 16, 56, 290, 400),
                         make<QWidget>(back, QStringLiteral("pnlDroit"), 314, 56, 290, 400)};
    // A plain QWidget paints no background of its own; without autoFillBackground the white would
    // not show.
    for (QWidget *side : sides) {
        side->setAutoFillBackground(true);
        QPalette p = side->palette();
        p.setColor(QPalette::Window, Qt::white);
        side->setPalette(p);
    }
    // Half the formats on each side, one under the other.
    constexpr int perSide = (BankFormatTable::Count + 1) / 2;
    // Rounding up puts the odd format on the left. With 25 formats perSide would be 13: index 12
    // is the last row on the left, index 13 the first on the right. A panel 400 high has room for
    // 13 rows, the last ending at 8 + 30 * 12 + 22 = 390.
    for (int i = 0; i < BankFormatTable::Count; ++i) {
        const BankFormat &f = BankFormatTable::at(i);
        auto *e = make<QLineEdit>(sides[i / perSide], f.RenameEdit, 8, 8 + 30 * (i % perSide), 274, 22);
        e->setText(f.RenameEditText);
        // Stays disabled until FormCreate() enables the edit of the checked format.
        e->setEnabled(false);
        // The status tip is also where eventFilter() reads the default name it passes to m_hint.
        e->setStatusTip(f.DefaultName);
        e->setToolTip(f.DefaultName);
        e->installEventFilter(this);
        m_edits[i] = e;
        // Connected after the first setText(), so that filling the edit does not run nameChange(),
        // which uses m_valider before it is made below.
        connect(e, &QLineEdit::textChanged, this, guarded([this, i] { nameChange(i); }));
    }
    auto *status = make<QStatusBar>(this, QStringLiteral("StsBarModifNomBq"), 0, 470, 620, 20);
    status->setSizeGripEnabled(false);
    status->showMessage(QStringLiteral("Nom d'origine du format bancaire en passant votre curseur sur le champ de "
                                       "saisie en cours de traitement"));
    m_valider = make<QPushButton>(back, QStringLiteral("btnValider"), 510, 28, 86, 22);
    m_valider->setText(QStringLiteral("Valider"));
    m_valider->setAutoDefault(false);
    m_valider->hide();
    // accept() leads to done() and so to FormClose(); the button stores nothing itself.
    connect(m_valider, &QPushButton::clicked, this, [this] { accept(); });
    // The dialog sees every key before its controls, whichever has the focus.
    installEventFilter(this);
    // Comes last because findChildren() returns the widgets existing now, at any depth; a control
    // made later would escape the filter.
    for (QWidget *c : findChildren<QWidget *>())
        c->installEventFilter(this);
}

// Meant to run once per dialog: it appends to AnciensNoms, and a second run would double the list,
// which FormClose() would then take as nothing to store. With no format chosen it leaves the list
// empty and all edits disabled.
void TModifNomBq::FormCreate()
{
    if (m_formats.noFormatItem.isChecked())
        return;
    // Each changed text passes through nameChange(), which may drop an ampersand or put the
    // default name in place of an empty one.
    for (int i = 0; i < BankFormatTable::Count; ++i)
        edit(i)->setText(m_formats.formatItem(i)->text());
    // Taken from the edits and not from the items, so the starting names are the tidied ones and
    // tidying alone does not count as a renaming.
    for (int i = 0; i < BankFormatTable::Count; ++i)
        AnciensNoms << edit(i)->text();
    for (int i = 0; i < BankFormatTable::Count; ++i)
        if (m_formats.formatItem(i)->isChecked())
            edit(i)->setEnabled(true);
    // Filling the edits has made nameChange() show the button; it is hidden again until the user
    // changes something.
    m_valider->hide();
}

// setText() emits textChanged, so this handler re-enters itself; it ends because the second pass
// finds nothing left to correct. A lone "&" is removed, the nested call sees an empty edit, and
// the default name appears. Ampersands are kept out because Qt reads them as mnemonic marks in the
// item captions that take these names.
void TModifNomBq::nameChange(int index)
{
    QLineEdit *e = edit(index);
    if (e->text().isEmpty())
        e->setText(BankFormatTable::at(index).DefaultName);
    if (e->text().contains(QLatin1Char('&')))
        e->setText(e->text().remove(QLatin1Char('&')));
    m_valider->show();
}

// Valider, the keys caught in eventFilter() and the window's close button all arrive here, so each
// of them stores the name. closes starts false, so an exception inside FormClose() leaves it so.
void TModifNomBq::done(int result)
{
    bool closes = false;
    HandlerGuard::run([&] { closes = FormClose(); });
    // A refused or failed closing keeps the dialog open.
    if (closes)
        QDialog::done(result);
}

// Puts the starting name back once the message has been given. AnciensNoms must be filled, which
// FormClose() checks before anything can be refused.
void TModifNomBq::refuse(int index, const QString &text)
{
    SoundCues::JoueSon004();
    Prompter::Message m;
    m.caption = QStringLiteral("ACTION REFUSÉE...");
    m.text = text;
    m.icon = Prompter::Icon::Error;
    Prompter::instance()->message(m);
    edit(index)->setText(AnciensNoms[index]);
}

// Returns true when the name is free. On a duplicate it has already told the user and restored the
// edit, so the caller just stops closing.
bool TModifNomBq::VerifNomIdentique(int index, const QString &newName)
{
    // newName stands in for the edit's own text, which may still carry the blanks or quotes that
    // reading back removes.
    QStringList names;
    for (int i = 0; i < BankFormatTable::Count; ++i)
        names << (i == index ? newName : edit(i)->text());
    if (!FormatRenaming::hasDuplicate(names))
        return true;
    refuse(index, QStringLiteral("Nouveau nom refusé car il existe déjà !"));
    return false;
}

// Returns true when the dialog may close, also when nothing changed, and false after a refusal;
// failures leave as exceptions. The order matters: checks first, then journals, then settings,
// then captions, so a refused name has touched nothing.
bool TModifNomBq::FormClose()
{
    // Holds when FormCreate() returned early because no format was chosen: there are no starting
    // names to compare with.
    if (AnciensNoms.size() != BankFormatTable::Count)
        return true;
    // "Param/" is appended directly, so the application folder has to end with a separator.
    const QString folder = DonneFolderAppli() + QStringLiteral("Param/");
    for (int i = 0; i < BankFormatTable::Count; ++i) {
        const BankFormat &f = BankFormatTable::at(i);
        auto *item = m_formats.formatItem(i);
        // The settings file gives names back without their blanks at either end or enclosing
        // quotes: the journals are named after the name that will come back.
        const QString newName = IniFile::valueAsReadBack(edit(i)->text());
        const QString oldName = AnciensNoms[i];
        // The name compared is the one that will be read back: "Banque " typed over "Banque"
        // counts as unchanged, and no journal is renamed.
        if (newName == oldName || !item->isChecked())
            continue;
        if (const auto problem = FormatRenaming::nameProblem(newName)) {
            refuse(i, *problem);
            return false;
        }
        if (!VerifNomIdentique(i, newName))
            return false;

        const auto outcome = FormatRenaming::renameJournals(folder, f, oldName, newName);
        // A missing first journal is reported but does not stop the renaming: unless outcome.error
        // is set too, the new name is still stored.
        if (outcome.firstJournalMissing) {
            const QStringList lines = {
                QStringLiteral("    JOURNAL BANCAIRE INTROUVABLE"),
                QString(),
                QStringLiteral("-  Le journal correspondant à ") + oldName + QStringLiteral(" est introuvable."),
                QString(),
                QStringLiteral("Ancien nom : ") + oldName,
                QStringLiteral("Chemin : ") + folder + FormatRenaming::journalFileName(oldName, f, 1),
                QString(),
                QStringLiteral("Nouveau nom : ") + newName,
                QStringLiteral("Chemin : ") + folder + FormatRenaming::journalFileName(newName, f, 1),
                QString(),
                QStringLiteral("-  Vous pouvez contacter l'auteur de ce programme en lui montrant"),
                QStringLiteral("   ce message d'erreur."),
            };
            Prompter::Message m;
            m.caption = QStringLiteral("RECHERCHE ÉCHOUÉE...");
            m.text = lines.join(QStringLiteral("\r\n"));
            m.icon = Prompter::Icon::Error;
            Prompter::instance()->message(m);
        }
        // Thrown before the settings are written, so they and the captions keep the old name.
        if (outcome.error)
            throw QuillaneError(*outcome.error);
        // Stored at once, not at the close-time save: a kill meanwhile would part the format
        // from its renamed journals, and the next cheque would open a journal of the old name.
        try {
            IniFile(SettingsFile::path()).WriteString(QStringLiteral("NOMS BANQUES"), f.NomsKey, newName);
        } catch (const FileWriteError &) {
            // The name could not be stored, so the journals go back to their old names and still
            // match the settings. The same exception then travels on to done(), which keeps the
            // dialog open.
            FormatRenaming::putBack(outcome);
            throw;
        }

        // The captions change once every journal follows the new name.
        item->setText(newName);
        m_formats.showDisplayName(f, newName);
    }
    return true;
}

// The third point of the text is carried out by nameChange(), which restores DefaultName as soon
// as an edit is emptied.
void TModifNomBq::BtnAideMofifNomBqClick()
{
    const QStringList lines = {
        QStringLiteral("PRINCIPE DE FONCTIONNEMENT"),
        QString(),
        QStringLiteral(" Suffit simplement de modifier le nom de votre choix."),
        QString(),
        QStringLiteral("-  NOTA : Toute modification est immédiate et :"),
        QString(),
        QStringLiteral("          1. Renommera de facto le nom en cours du journal des écritures suivant le nouveau "
                       "nom saisi."),
        QString(),
        QStringLiteral("          2. Par conséquent le nom existant du journal sera renommé en fonction de ce "
                       "nouveau nom."),
        QString(),
        QStringLiteral("          3. Vous pouvez remettre par défaut tout nom modifié en effaçant ce dernier ; cela "
                       "replacera automatiquement celui par défaut."),
    };
    Prompter::Message m;
    m.caption = QStringLiteral("Quillane interface modification noms formats bancaires...");
    m.text = lines.join(QStringLiteral("\r\n"));
    m.icon = Prompter::Icon::Information;
    Prompter::instance()->message(m);
}

bool TModifNomBq::eventFilter(QObject *watched, QEvent *event)
{
    // The format's default name in the main window's status bar, disabled edits included.
    if (event->type() == QEvent::Enter)
        if (auto *e = qobject_cast<QLineEdit *>(watched))
            m_hint(e->statusTip());
    // Enter and Escape do the same thing: reject() goes through done(), so Escape stores a changed
    // name too and does not discard it. Returning true consumes the key, so neither the focused
    // control nor QDialog handles it a second time.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
