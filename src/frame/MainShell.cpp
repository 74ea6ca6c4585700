/*
 * Builds the fixed controls around the main window's client area: a toolbar, three drop-down
 * menus, a bottom-tabbed page control and a status bar. The constructor runs the build steps once,
 * and each step stores the widgets and actions it creates in members that the header's accessors
 * hand out. Two constant tables drive the toolbar and the settings tabs, so their row order
 * decides positions and indexes. Little behaviour is wired here: quitting, the sound switch and
 * the opening of the three menus. The other commands are exposed as bare actions and buttons for
 * their own areas to connect.
 */
#include "frame/MainShell.h"

#include "core/formats/BankFormatTable.h"
#include "frame/SoundSwitch.h"
#include "frame/WindowFrame.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/PageControl.h"
#include "platform/SoundCues.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

using Controls::hint;
using Controls::item;
using Controls::make;

namespace {

// One toolbar cell. The hint pointer also selects the kind of cell: null makes a plain spacer
// widget, while any non-null text, even an empty one, makes a button.
struct ToolItem {
    const char *name;
    int width; // separators have no hint
    const char *hint;
    // SP_CustomBase serves as the "no icon" mark, so rows that leave the field out, as the
    // separators do, get none.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
};

// Left to right, as drawn; the bank shortcuts follow at 293.
constexpr ToolItem kToolBar[] = {
    {"Separ1", 38, nullptr},
    {"btnQuit", 24, "Quitter       Ctrl + Q", QStyle::SP_DialogCloseButton},
    {"Separ2", 8, nullptr},
    {"btnOptions", 24, "Diverses options : Habillage - Journal des écritures - Préférences - etc.       Ctrl + D",
     QStyle::SP_FileDialogDetailedView},
    {"btnChoixPrinter", 24, "", QStyle::SP_DriveNetIcon},
    {"btnChoixBanque", 24, "Banques, formats bancaires       Ctrl + B", QStyle::SP_DirHomeIcon},
    {"btnOrientPrint", 24, "Orientation d'impression       Ctrl + O", QStyle::SP_BrowserReload},
    {"Separ3", 8, nullptr},
    {"btnInfosDiverses", 24, "Infos diverses :  A propos - Licence - Remerciements - etc.       Ctrl + Alt + I",
     QStyle::SP_MessageBoxInformation},
    {"btnAide", 24, "Aide : Principe de fonctionnement - [F1] Foire Aux Questions       Ctrl + A",
     QStyle::SP_DialogHelpButton},
    {"Separ4", 8, nullptr},
    {"btnSupervision", 24, "", QStyle::SP_ComputerIcon},
    {"Separ5", 39, nullptr},
};

// Object name and UTF-8 caption of a settings page. Inside MainShell's member functions the plain
// name Tab means the class's enum, which hides this struct.
struct Tab {
    const char *name;
    const char *caption;
};

// The page order of the settings tabs (MainShell::Tab), after the format tabs.
constexpr Tab kTabs[] = {
    {"OngletPreferences", "Préférences"},
    {"OngletParamCtrl1", "Paramètres de contrôle 1"},
    {"OngletParamCtrl2", "Paramètres de contrôle 2"},
    {"OngletParamImpr1", "Paramètres d'impression 1"},
    {"OngletParamImpr2", "Paramètres d'impression 2"},
    {"OngletAffGeant", "Affichage géant"},
    {"OngletDosCheque", "Dos chèque"},
    {"OngletJournalEcrit", "Journal des écritures"},
    {"OngletMonnaie", "Monnaie"},
    {"OngletConfigFonte", "Configuration de fonte"},
    {"OngletSignature", "Signature"},
    {"OngletSoucheSup", "Souche supérieure"},
    {"OngletLibelInclin", "Libellé incliné"},
    {"OngletBenPrior", "Bénéficiaire prioritaire"},
    {"OngletPRIVE", "Privé Ctr 3 lignes"},
};

} // namespace

// The window becomes the QObject parent, so it deletes the shell along with itself. The toolbar
// has to be built before the menus, because buildMenus connects to three of its buttons. The
// callback must hold a callable: invoking an empty std::function throws.
MainShell::MainShell(QMainWindow &w, QWidget &client, std::function<void()> quit)
    : QObject(&w), m_w(w), m_client(client), m_quit(std::move(quit))
{
    buildToolBar();
    buildMenus();
    buildPages();

    // ShowHintInStatusBar dereferences this pointer unchecked, so hints can be shown only once
    // construction has reached this point. setStatusBar hands ownership to the window.
    m_status = new QStatusBar(&w);
    m_status->setObjectName(QStringLiteral("StsBarBottom"));
    m_status->setSizeGripEnabled(false);
    w.setStatusBar(m_status);
}

// Walks the table once, placing cells side by side and remembering each by name, then picks the
// members out of that map. Lookup by name lets rows be reordered without touching the assignments,
// but a renamed row must be renamed below as well, since the compiler cannot catch a mismatch.
void MainShell::buildToolBar()
{
    m_toolBar =
        make<QWidget>(&m_client, QStringLiteral("ToolBar1"), 0, 0, WindowFrame::kWidth - WindowFrame::kFrameWidth, 29);
    // Running x position of the next cell. Separ1 takes 0 to 38, so btnQuit starts at 38, Separ2
    // at 62 and btnOptions at 70.
    int left = 0;
    QHash<QString, QWidget *> made;
    for (const ToolItem &t : kToolBar) {
        // Tests the pointer, not the text, so a button with an empty hint does not fall into this
        // branch.
        if (!t.hint) {
            made.insert(QString::fromLatin1(t.name),
                        make<QWidget>(m_toolBar, QString::fromLatin1(t.name), left, 0, t.width, 29));
        } else {
            auto *b = make<QToolButton>(m_toolBar, QString::fromLatin1(t.name), left, 2, t.width, 24);
            made.insert(QString::fromLatin1(t.name), b);
            b->setAutoRaise(true);
            // The button draws one size: the style's icon keeps every size up to 128 pixels.
            if (t.icon != QStyle::SP_CustomBase)
                b->setIcon(m_w.style()->standardIcon(t.icon).pixmap(b->iconSize(), m_w.devicePixelRatio()));
            // Looks at the first character: an empty hint leaves the button without a tooltip from
            // here.
            if (*t.hint)
                hint(b, QString::fromUtf8(t.hint));
        }
        // The widths add up to 293 after the last row, which is where the bank shortcuts begin.
        // Changing any width shifts every later cell and that end position too.
        left += t.width;
    }
    // Gives null both for a name that is absent from the map and for a cell that is not a
    // QToolButton.
    auto button = [&made](const char *name) { return qobject_cast<QToolButton *>(made.value(QLatin1String(name))); };
    m_quitButton = button("btnQuit");
    m_optionsButton = button("btnOptions");
    m_printerButton = button("btnChoixPrinter");
    m_formatButton = button("btnChoixBanque");
    m_orientationButton = button("btnOrientPrint");
    m_informationButton = button("btnInfosDiverses");
    m_helpButton = button("btnAide");
    m_supervisionButton = button("btnSupervision");
    // Separators are plain widgets, so this one is read straight from the map; the button lookup
    // would cast it to null.
    m_shortcutsSeparator = made.value(QStringLiteral("Separ4"));
    // The callback is reached through this at click time, and passing this as the context drops
    // the connection when the shell is destroyed.
    connect(m_quitButton, &QToolButton::clicked, this, guarded([this] { m_quit(); }));
}

// Creates the three menus and keeps their actions in members, then ties each menu to its toolbar
// button. Creation order is display order, so moving a statement moves the entry on screen.
void MainShell::buildMenus()
{
    // The options menu, in its order; each command's handler comes with its own window or area.
    m_options = make<QMenu>(&m_w, QStringLiteral("ppmOptions"));
    m_printTemplateItem = item(m_options, QStringLiteral("Imprimergabarit1"),
                               QStringLiteral("Imprimer le gabarit d'impression centrale"));
    // Submenus come from addMenu, which makes the parent menu their owner, so their object names
    // are set by hand afterwards.
    QMenu *skin = m_options->addMenu(QStringLiteral("Habillage"));
    skin->setObjectName(QStringLiteral("Habillage"));
    QMenu *background = skin->addMenu(QStringLiteral("Couleur du fond central"));
    background->setObjectName(QStringLiteral("Couleurdufond1"));
    m_faceColourItem =
        item(background, QStringLiteral("PersonnaliserFond"), QStringLiteral("Personnaliser la couleur du fond"));
    m_standardFaceColourItem =
        item(background, QStringLiteral("AnnulColorPerso"), QStringLiteral("Annuler cette personnalisation"));
    QMenu *frame = skin->addMenu(QStringLiteral("Couleur du cadre"));
    frame->setObjectName(QStringLiteral("ColorFrame"));
    m_frameColourItem =
        item(frame, QStringLiteral("PersoColorFrame"), QStringLiteral("Personnaliser la couleur du cadre"));
    // Carries the same caption as the background menu's cancel entry; the two differ by object
    // name and by member, not by text.
    m_standardFrameColourItem =
        item(frame, QStringLiteral("AnnulColorPersoFrame"), QStringLiteral("Annuler cette personnalisation"));
    m_replacePrePrintPanelItem =
        item(m_options, QStringLiteral("ReplaceAlertPrint"), QStringLiteral("Replacer le panneau de pré-impression"));
    QAction *noSound = item(m_options, QStringLiteral("NoSound"),
                            QStringLiteral("Neutraliser ou replacer les ressources sonores"), true);
    // The sound module is given the action itself, and the handler below receives the same one.
    // That handler listens to triggered, which Qt emits when the user activates the action but not
    // when code calls setChecked.
    SoundCues::setSwitch(noSound);
    connect(noSound, &QAction::triggered, this, guarded([noSound] { NoSoundClick(noSound); }));
    m_giantDisplayItem =
        item(m_options, QStringLiteral("ppmBigAffichage"), QStringLiteral("Affichage géant de la somme en chiffres"));
    m_seriesItem = item(m_options, QStringLiteral("SerieAuto"), QStringLiteral("Séries Automatiques"));
    m_headerEditorItem = item(m_options, QStringLiteral("Editeur_sa"), QStringLiteral("Éditeur RTF d'entête"));
    QMenu *dates = m_options->addMenu(QStringLiteral("Format date"));
    dates->setObjectName(QStringLiteral("FormatDate"));
    auto *dateGroup = new QActionGroup(dates);
    // In the order of DateStyle.
    const std::pair<const char *, const char *> dateItems[] = {{"DatageDefaut", "14 mai 2007 (par défaut)"},
                                                               {"DatageEspace", "14 05 2007"},
                                                               {"DatageTirets", "14-05-2007"},
                                                               {"DatageSlach", "14/05/2007"}};
    // The index is the DateStyle value: dateStyleItem(DateStyle::Dashes) reads slot 2, which is
    // DatageTirets. The loop runs to the size of the member array, so dateItems needs at least as
    // many rows, and a new style needs a row, an enumerator and a larger array together.
    for (std::size_t i = 0; i < m_dateStyleItems.size(); ++i) {
        m_dateStyleItems[i] =
            item(dates, QString::fromLatin1(dateItems[i].first), QString::fromUtf8(dateItems[i].second), true);
        dateGroup->addAction(m_dateStyleItems[i]);
    }
    // Allows at most one checked style, and unlike plain exclusivity lets the user uncheck the
    // current one. Code reading these items must therefore expect that none is checked.
    dateGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_options->addSeparator();
    m_journalItem = item(m_options, QStringLiteral("Journal"),
                         QStringLiteral("Journal des écritures suivant format banque en cours"));
    m_bankNotesItem = item(m_options, QStringLiteral("Notes"), QStringLiteral("Notes banque"));
    m_layoutSettingsItem =
        item(m_options, QStringLiteral("Reglage"), QStringLiteral("Réglage des champs d'impression"));
    m_options->addSeparator();
    m_backupItem =
        item(m_options, QStringLiteral("Sauv_Restaur"), QStringLiteral("Sauvegarde fichier des paramètres de réglage"));
    m_desktopBackupItem = item(m_options, QStringLiteral("ppmSaveDirectINI"),
                               QStringLiteral("Sauvegarde fichier des paramètres de réglage sur bureau"));
    m_copyUserFolderItem = item(m_options, QStringLiteral("CopyFolderPersoToDesktop"),
                                QStringLiteral("Copie dossier utilisateur personnel sur bureau"));
    m_restoreItem = item(m_options, QStringLiteral("Restaurationdesparamtresderglages1"),
                         QStringLiteral("Restauration des paramètres de réglage"));
    m_options->addSeparator();
    m_renameFormatItem =
        item(m_options, QStringLiteral("ItemModifNomBq"), QStringLiteral("Modifier le nom de la banque en cours"));
    m_launchersItem =
        item(m_options, QStringLiteral("ItemMemoryProgrLanc"), QStringLiteral("Mémoriser deux programmes à lancer"));
    m_formatShortcutsItem = item(m_options, QStringLiteral("ItemMemoryRaccourcisBq"),
                                 QStringLiteral("Mémoriser dix raccourcis de formats bancaires"));
    m_backItem = item(m_options, QStringLiteral("DosCheque"), QStringLiteral("Retourner le chèque"));
    m_options->addSeparator();
    m_controlSettingsItem = item(m_options, QStringLiteral("ParamControl"), QStringLiteral("Paramètres de contrôle"));
    m_fontSettingsItem = item(m_options, QStringLiteral("Paramfonte"), QStringLiteral("Paramètres de fonte"));
    m_printSettingsItem = item(m_options, QStringLiteral("ParamPrint"), QStringLiteral("Paramètres d'impression"));
    m_signatureItem = item(m_options, QStringLiteral("ppmSignature"), QStringLiteral("Signature"));
    m_slantedLabelItem = item(m_options, QStringLiteral("ppmAngleTextOut"), QStringLiteral("Libellé incliné"));
    m_preferencesItem = item(m_options, QStringLiteral("Preferences"), QStringLiteral("Préférences..."));

    // Like the options menu, this one belongs to the window and is not put in a menu bar; it
    // appears when its button pops it up.
    m_infos = make<QMenu>(&m_w, QStringLiteral("ppmInfosDiverses"));
    m_aboutItem = item(m_infos, QStringLiteral("Apropos1"), QStringLiteral("A propos..."));
    m_licenceItem = item(m_infos, QStringLiteral("Licence1"), QStringLiteral("Licence"));
    m_creditsItem = item(m_infos, QStringLiteral("ppmCredits"), QStringLiteral("Crédits"));
    m_infos->addSeparator();
    m_websiteItem = item(m_infos, QStringLiteral("SurLeWeb"), QStringLiteral("Quillane sur le Web"));
    m_ipLookupItem = item(m_infos, QStringLiteral("DetectIP"), QStringLiteral("Trouver mon IP"));
    m_updateCheckItem = item(m_infos, QStringLiteral("ppmMisesAJour"), QStringLiteral("Vérifier la mise à jour"));

    m_aide = make<QMenu>(&m_w, QStringLiteral("ppmAide"));
    m_principlesItem =
        item(m_aide, QStringLiteral("PrincipeFonctionnement"), QStringLiteral("Principe de fonctionnement"));
    // F1 is just part of the caption here; this method binds no key to the action.
    m_faqItem = item(m_aide, QStringLiteral("FAQ"), QStringLiteral("Foire Aux Questions (FAQ)  F1"));

    // Pairs each button with its menu, so the buttons must exist by now. popup returns at once
    // instead of waiting for a choice, so the click handler does not block while the menu is open.
    const std::pair<QToolButton *, QMenu *> drops[] = {
        {m_optionsButton, m_options}, {m_informationButton, m_infos}, {m_helpButton, m_aide}};
    for (const auto &[button, menu] : drops) {
        // Plain pointer copies, because C++17 lambdas cannot capture structured bindings. They are
        // captured by value since the pairs are gone by the time of a click.
        QToolButton *b = button;
        QMenu *m = menu;
        // Just under the 22-pixel button.
        connect(b, &QToolButton::clicked, this, guarded([b, m] { m->popup(b->mapToGlobal(QPoint(3, 22))); }));
    }
}

// Adds the format pages first and the settings pages after them. A settings page's position in the
// control thus depends on the format table, so reach it through tab() rather than by using the
// enum value as a page index.
void MainShell::buildPages()
{
    m_pages = make<PageControl>(&m_client, QStringLiteral("PageCtrlBase"), 17, 401, 739, 154);
    m_pages->setTabPosition(QTabWidget::South);
    // Not a tab stop, but a click on the strip lets the arrow keys walk the tabs.
    m_pages->setFocusPolicy(Qt::ClickFocus);
    m_pages->tabBar()->setFocusPolicy(Qt::ClickFocus);
    // The formats' own tabs: one per letter tab, and those of the formats that lie directly in
    // PageCtrlBase (CESU's), each in the tab order of its formats.
    for (const LetterTabGroup &g : BankFormatTable::letterTabs())
        m_pages->addPage(g.LetterTab, g.Caption);
    // Formats that name a letter tab are skipped, as their group's page was added just above.
    for (const BankFormat *f : BankFormatTable::inTabOrder())
        if (f->LetterTab.isEmpty())
            m_pages->addPage(f->FormatTab, f->TabCaption);
    // Private is 14, so kTabCount is 15 and the table must have 15 rows. Only the count is
    // checked: two swapped rows would still compile, and tab() would then return the wrong page
    // for both.
    static_assert(std::size(kTabs) == std::size_t(kTabCount));
    for (std::size_t i = 0; i < std::size(kTabs); ++i)
        m_tabs[i] = m_pages->addPage(QString::fromLatin1(kTabs[i].name), QString::fromUtf8(kTabs[i].caption));
    // The page is hidden but still exists, so the controls placed on it below can hold values
    // without being seen. tab() returns null before the loop above has run, hence the order.
    m_pages->setTabShown(tab(Tab::Private), false);

    auto *ctrl1 = make<QGroupBox>(tab(Tab::Controls1), QStringLiteral("gbParamCtrl1"), 8, 4, 720, 118);
    ctrl1->setTitle(QStringLiteral(" Paramètres de contrôle du programme "));
    // Settings held by the main window for windows of their own: the two launchers' names and the
    // last series file, and the mode in which the series editor opens ("NEW" or "EDIT").
    QWidget *prive = tab(Tab::Private);
    // Slot 0 answers launcherNameLabel(1) and slot 1 answers launcherNameLabel(2); the accessor
    // subtracts one and checks no range.
    m_launcherNames[0] = make<QLabel>(prive, QStringLiteral("LabelNameLien1"), 4, 4, 200, 16);
    m_launcherNames[1] = make<QLabel>(prive, QStringLiteral("LabelNameLien2"), 4, 24, 200, 16);
    m_seriesPathEdit = make<QLineEdit>(prive, QStringLiteral("edtPathSA"), 4, 44, 400, 20);
    m_seriesModeEdit = make<QLineEdit>(prive, QStringLiteral("edtMemorySA"), 4, 68, 100, 20);

    // Positioned relative to the group box, where 90 + 17 = 107 stays within its height of 118. No
    // member keeps this check box, so the class offers no accessor for it.
    make<QCheckBox>(ctrl1, QStringLiteral("cbCheckMaJ"), 12, 90, 250, 17)
        ->setText(QStringLiteral("Mise à jour automatique"));
}

// Without a timeout the message stays until another replaces it or it is cleared, and an empty
// text blanks the bar.
void MainShell::ShowHintInStatusBar(const QString &hintText)
{
    m_status->showMessage(hintText);
}
