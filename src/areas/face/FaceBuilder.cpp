/*
 * Creates the widgets of the cheque face and of the shell tabs that hold its settings, giving each
 * a fixed position and a name, and many a starting value. buildFace must run first, because
 * buildTabs ends by calling buildSettingsOnlyControls, which puts more children on the m_facePanel
 * that buildFace stores. The names are working keys: other methods fetch controls by them, so
 * renaming a control breaks its lookups. Some widgets are also kept in members as they are made.
 */
#include "areas/face/FaceArea.h"

#include "areas/face/FaceControls.h"
#include "frame/MainShell.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/SpinEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

// The face's controls at their drawn places, with their given names; the handlers are wired in
// FaceArea.cpp once every control exists.

using Controls::make;
using FaceControls::fromKey;

// Builds the cheque from the outside in: the base panel on the client area, the face panel on it,
// then the fields as children of the face. Coordinates are relative to the direct parent, so
// moving m_facePanel moves the whole cheque. Later children stack above earlier siblings, which
// makes the order of creation matter wherever two controls overlap.
void FaceArea::buildFace()
{
    m_basePanel = make<ColorPanel>(m_client, QStringLiteral("RbPanelBase"), 0, 29, m_clientWidth, 354);
    m_basePanel->setColor(16777215);
    m_facePanel = make<ColorPanel>(m_basePanel, QStringLiteral("RbPanelFaceCheque"), 43, 30, 654, 267);
    m_facePanel->setFrameShape(QFrame::Box);
    m_facePanel->setColor(16773360);
    QWidget *face = m_facePanel;
    for (int line = 1; line <= 3; ++line) {
        auto *l = make<QLabel>(face, QStringLiteral("Label%1").arg(7 + line), 20, 60, 600, 20);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->hide();
        m_wordsLabels[std::size_t(line - 1)] = l;
    }
    make<QLabel>(face, QStringLiteral("LabelBenef"), 25, 137, 14, 16)->setText(QStringLiteral("à"));
    auto *payee = m_payeeEdit = make<QLineEdit>(face, QStringLiteral("EditBeneficiaire"), 40, 135, 430, 20);
    payee->setMaxLength(117);
    payee->setFrame(false);
    auto *rule = make<QFrame>(face, QStringLiteral("LigneBeneficiaire"), 25, 155, 450, 1);
    rule->setFrameShape(QFrame::HLine);
    make<QPushButton>(face, QStringLiteral("GommeBeneficiaire"), 477, 138, 16, 16)->setText(QStringLiteral("X"));

    auto *amountFrame = make<ColorPanel>(face, QStringLiteral("RbPanel3"), 470, 14, 130, 34);
    amountFrame->setFrameShape(QFrame::Box);
    // The default button (Enter) sits under the amount frame, as drawn.
    auto *def = make<QPushButton>(face, QStringLiteral("btnConvertir"), 470, 14, 25, 25);
    def->setText(QStringLiteral("€"));
    // Created after the amount frame, the button would lie on top of it; lower() sends it behind
    // its siblings. Its 25 by 25 square starts at the frame's own corner (470, 14) and so fits
    // entirely under the 130 by 34 frame.
    def->lower();
    auto *amount = m_amountEdit = make<QLineEdit>(amountFrame, QStringLiteral("EditSaisieSomme"), 4, 4, 122, 26);
    amount->setMaxLength(14);
    amount->setText(QStringLiteral("0,00"));
    amount->setContextMenuPolicy(Qt::CustomContextMenu);
    // A top of -27 with a height of 25 ends at -2, above the face's upper edge, where a child is
    // clipped; the button stays out of sight even if it is shown.
    auto *valider = m_validateButton = make<QPushButton>(face, QStringLiteral("btnRelaisConvertir"), 470, -27, 75, 25);
    valider->setText(QStringLiteral("Valider"));
    valider->hide();
    make<QPushButton>(face, QStringLiteral("GommeEditSaisieSomme"), 624, 50, 16, 16)->setText(QStringLiteral("X"));

    make<QLabel>(face, QStringLiteral("LabelA"), 405, 215, 14, 16)->setText(QStringLiteral("à"));
    auto *place = m_placeEdit = make<QLineEdit>(face, QStringLiteral("EditLieu"), 420, 213, 110, 12);
    place->setMaxLength(30);
    place->setFrame(false);
    place->setText(QStringLiteral("Villeneuve la Vieille"));
    make<QFrame>(face, QStringLiteral("LigneA"), 419, 224, 110, 1)->setFrameShape(QFrame::HLine);
    make<QLabel>(face, QStringLiteral("LabelLE"), 522, 215, 16, 16)->setText(QStringLiteral("le"));
    auto *date = m_dateEdit = make<QLineEdit>(face, QStringLiteral("EditDate"), 540, 213, 110, 12);
    date->setMaxLength(24);
    date->setFrame(false);
    // The entry fields are written on the cheque itself, above their rules.
    for (QLineEdit *e : {payee, place, date})
        e->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; padding: 0; }"));
    make<QFrame>(face, QStringLiteral("LigneLE"), 539, 224, 110, 1)->setFrameShape(QFrame::HLine);
    make<QLabel>(face, QStringLiteral("lblResultConversion"), 20, 40, 400, 16)->hide();
    m_placeDateLabel = make<QLabel>(face, QStringLiteral("LieuDate"), 420, 190, 220, 16);
    m_placeDateLabel->hide();

    // Hidden fields that carry the amount between the handlers.
    for (const char *name :
         {"EditCurrency", "EditTransit", "EditNoVirgule", "edtSom", "EditPioche", "EditCollerValide", "edtBen"}) {
        auto *e = make<QLineEdit>(face, fromKey(name), 0, 0, 10, 10);
        e->hide();
        // Three of the seven fields get a member; the other four are left to lookup by name.
        if (qstrcmp(name, "EditCurrency") == 0)
            m_groupedAmountEdit = e;
        else if (qstrcmp(name, "edtSom") == 0)
            m_headerAmountEdit = e;
        else if (qstrcmp(name, "edtBen") == 0)
            m_headerPayeeEdit = e;
    }

    auto *menu = make<QMenu>(&m_window, QStringLiteral("PPM_Coller"));
    Controls::item(menu, QStringLiteral("ItemColler"), QStringLiteral("Coller"))->setShortcut(QKeySequence::Paste);
    Controls::item(menu, QStringLiteral("ItemEffacer"), QStringLiteral("Couper"))->setShortcut(QKeySequence::Cut);
    // The cheque face's context menu; each command comes with its area or window.
    m_contextMenu = make<QMenu>(&m_window, QStringLiteral("cbMenuContextuel"));
    Controls::item(m_contextMenu, QStringLiteral("itemListePolices"),
                   QStringLiteral("Liste et présentation des polices disponibles"));
    Controls::item(m_contextMenu, QStringLiteral("ppmMinicalendrier"), QStringLiteral("Mini-calendrier"));
    face->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Fills the settings tabs one after another, fetching each page from the shell and placing
// children on it. Call it after buildFace and only once: the last step needs m_facePanel, and a
// second run would create a second set of controls under the same names.
void FaceArea::buildTabs()
{
    MainShell &shell = m_shell;
    QWidget *ctrl1 = shell.tab(MainShell::Tab::Controls1);
    auto *cbNo = make<QCheckBox>(ctrl1, QStringLiteral("cbNoDecimal"), 16, 130, 200, 18);
    cbNo->setText(QStringLiteral("Refuser les décimales"));
    m_threeDecimalsBox = make<QCheckBox>(ctrl1, QStringLiteral("cb3decimal"), 16, 150, 200, 18);
    m_threeDecimalsBox->setText(QStringLiteral("Forcer à trois décimales"));
    make<QCheckBox>(ctrl1, QStringLiteral("cbReset"), 230, 130, 200, 18)->setText(QStringLiteral("Zones de reset"));

    QWidget *ctrl2 = shell.tab(MainShell::Tab::Controls2);
    for (int i = 1; i <= 3; ++i)
        m_lineLengthLabels[std::size_t(i - 1)] =
            make<QLabel>(ctrl2, QStringLiteral("lblCTRL_L%1").arg(i), 10, 10 + 18 * (i - 1), 420, 16);
    make<QLabel>(ctrl2, QStringLiteral("lblCTRL_LBenef"), 10, 64, 420, 16);
    make<QLabel>(ctrl2, QStringLiteral("lblCaptionCurrency"), 10, 86, 420, 16)
        ->setText(QStringLiteral("A l'impression, le formatage de la somme en chiffres représentera : "));
    make<QLabel>(ctrl2, QStringLiteral("LabelCurrency"), 430, 86, 280, 16);
    // The three tag choices have no button group. Qt makes radio buttons with the same parent
    // exclusive by default, so checking one clears the other two, and a further ungrouped radio
    // button on this tab would join the same set.
    m_charTagsRadio = make<QRadioButton>(ctrl2, QStringLiteral("rbTagsChars"), 10, 108, 300, 18);
    m_charTagsRadio->setText(QStringLiteral("Ajout de tags en caractères identiques"));
    m_charTagsRadio->setChecked(true);
    m_noTagsRadio = make<QRadioButton>(ctrl2, QStringLiteral("rbTags"), 10, 126, 300, 18);
    m_noTagsRadio->setText(QStringLiteral("Refuser les tags"));
    m_lineTagsRadio = make<QRadioButton>(ctrl2, QStringLiteral("rbTagsLine"), 10, 144, 300, 18);
    m_lineTagsRadio->setText(QStringLiteral("Ajout tags suivant libellé du bénéficiaire"));

    QWidget *prive = shell.tab(MainShell::Tab::Private);
    for (const char *name : {"mStokLines123", "mStokLines23", "mStokLine3"})
        make<QPlainTextEdit>(prive, fromKey(name), 10, 10, 200, 60);

    QWidget *money = shell.tab(MainShell::Tab::Currency);
    // Makes an edit of fixed height 20, with x and y relative to p. The name is read as Latin-1
    // and should stay plain ASCII, whereas the text is read as UTF-8 so that accents such as those
    // in "CHÈQUE ANNULÉ" survive. Fields whose result is dropped remain reachable by name.
    auto line = [](QWidget *p, const char *name, int x, int y, int w, int max, const char *text) {
        auto *e = make<QLineEdit>(p, fromKey(name), x, y, w, 20);
        e->setMaxLength(max);
        e->setText(QString::fromUtf8(text));
        return e;
    };
    // Each button made through this helper starts disabled. The X buttons are made directly and so
    // start enabled.
    auto button = [](QWidget *p, const char *name, int x, int y, int w, const char *text) {
        auto *b = make<QPushButton>(p, fromKey(name), x, y, w, 22);
        b->setText(QString::fromUtf8(text));
        b->setEnabled(false);
        return b;
    };
    // The currency words and the validation button's label live on "Préférences", the
    // conversion line on "Monnaie".
    QWidget *prefs = shell.tab(MainShell::Tab::Preferences);
    // The four boxes form one row with gaps of 8: this one ends at 8 + 230 = 238 and the next
    // starts at 246. Widening one means shifting those to its right.
    auto *gUnit = make<QGroupBox>(prefs, QStringLiteral("gbMonnaie"), 8, 4, 230, 86);
    gUnit->setTitle(QStringLiteral("Unité monétaire"));
    m_unitSingularEdit = line(gUnit, "EditMonaieSingul", 8, 18, 100, 20, "euro");
    m_unitPluralEdit = line(gUnit, "EditMonaiePluriel", 116, 18, 100, 20, "euros");
    button(gUnit, "BtnDefautMonaie", 8, 50, 120, "Par défaut");
    auto *gCents = make<QGroupBox>(prefs, QStringLiteral("gb100Monnaie"), 246, 4, 230, 86);
    gCents->setTitle(QStringLiteral("Centièmes"));
    line(gCents, "Edit100MonaieSingul", 8, 18, 100, 20, "centime");
    line(gCents, "Edit100MonaiePluriel", 116, 18, 100, 20, "centimes");
    button(gCents, "BtnDefaut100Monaie", 8, 50, 120, "Par défaut");
    auto *gPrep = make<QGroupBox>(prefs, QStringLiteral("gbPreposition"), 484, 4, 110, 86);
    gPrep->setTitle(QStringLiteral("Préposition"));
    line(gPrep, "EditDoro", 8, 18, 50, 3, "d'");
    button(gPrep, "btnRemiseDefautPrep", 8, 50, 90, "Par défaut");
    auto *gValid = make<QGroupBox>(prefs, QStringLiteral("gbBoutonValider"), 602, 4, 150, 86);
    gValid->setTitle(QStringLiteral("Bouton de validation"));
    line(gValid, "EditEuro2", 8, 18, 80, 10, "Valider");
    make<QCheckBox>(gValid, QStringLiteral("cbFrameBtn"), 94, 18, 54, 18)->setText(QStringLiteral("Bordure"));
    // setText returns nothing, so the chained call above leaves no pointer to the box and it is
    // fetched again by name.
    control<QCheckBox>(QStringLiteral("cbFrameBtn"))->setChecked(true);
    button(gValid, "BtnRemiseDefautSigneEuro", 8, 50, 90, "Par défaut");
    auto *gConv = make<QGroupBox>(money, QStringLiteral("gbConversion"), 8, 96, 470, 66);
    gConv->setTitle(QStringLiteral("Conversion indicative"));
    line(gConv, "EditSaisieValeurConversion", 8, 18, 80, 10, "6,55957");
    line(gConv, "EditSaisieMonnaieConvertie", 96, 18, 120, 20, "francs");
    make<QCheckBox>(gConv, QStringLiteral("CheckBoxConversion"), 224, 18, 240, 18)
        ->setText(QStringLiteral(" Ne pas afficher cette conversion "));
    button(gConv, "BtnRemiseParDefautConversion", 8, 40, 160, "Conversion par défaut");
    make<QCheckBox>(money, QStringLiteral("RbBelgicisme"), 486, 100, 260, 18)
        ->setText(QStringLiteral("Septante, huitante, nonante (Belgique, Suisse)"));

    QWidget *prior = shell.tab(MainShell::Tab::PriorityPayee);
    auto *gBen = make<QGroupBox>(prior, QStringLiteral("gbBenefPrior"), 8, 4, 480, 60);
    gBen->setTitle(QStringLiteral("Bénéficiaire prioritaire"));
    line(gBen, "EditBenefPrioritaire", 8, 20, 300, 50, "");
    make<QPushButton>(gBen, QStringLiteral("GommeEditBenefPrioritaire"), 312, 20, 20, 20)->setText(QStringLiteral("X"));
    make<QCheckBox>(gBen, QStringLiteral("CheckBoxActiveBenef"), 340, 20, 130, 18)
        ->setText(QStringLiteral(" Activer cette option"));
    auto *gSom = make<QGroupBox>(prior, QStringLiteral("gbSomPrior"), 8, 70, 480, 60);
    gSom->setTitle(QStringLiteral("Somme prioritaire"));
    line(gSom, "EditSomPrioritaire", 8, 20, 120, 14, "");
    make<QPushButton>(gSom, QStringLiteral("GommeEditSomPrioritaire"), 132, 20, 20, 20)->setText(QStringLiteral("X"));
    make<QCheckBox>(gSom, QStringLiteral("CheckBoxActiveSom"), 340, 20, 130, 18)
        ->setText(QStringLiteral(" Activer cette option"));

    QWidget *fonts = shell.tab(MainShell::Tab::Fonts);
    auto *def = m_defaultFontBox = make<QCheckBox>(fonts, QStringLiteral("cbFontDefaut"), 8, 8, 160, 18);
    def->setText(QStringLiteral("Fonte par défaut"));
    def->setChecked(true);
    auto *maj = make<QCheckBox>(fonts, QStringLiteral("cbFontMaj"), 8, 30, 160, 18);
    maj->setText(QStringLiteral("Majuscules"));
    maj->setChecked(true);
    auto *list = make<QFontComboBox>(fonts, QStringLiteral("cbFontCuston"), 180, 8, 260, 22);
    list->setFontFilters(QFontComboBox::ScalableFonts);
    // Hidden because the default font starts ticked; cbFontDefautClick shows the list when the box
    // is unticked and hides it again when it is ticked.
    list->hide();
    // Both arrays run in parallel, and their order is the index order of m_fontSizeSpins: words,
    // payee, amount, then place and date. The defaults repeat the sizes GetFont falls back on, so
    // a change belongs in both places. For i = 3 the spin seSizeFontCustomLD lands at 180 + 180 =
    // 360, runs from 8 to 18 and starts at 8.
    const std::pair<const char *, int> sizes[] = {
        {"seSizeFontCustomSTL", 22}, {"seSizeFontCustomB", 22}, {"seSizeFontCustomSC", 22}, {"seSizeFontCustomLD", 18}};
    const char *defaults[] = {"9", "12", "14", "8"};
    for (int i = 0; i < 4; ++i) {
        auto *s = make<SpinEdit>(fonts, fromKey(sizes[i].first), 180 + 60 * i, 40, 50, 21);
        s->setRange(8, sizes[i].second);
        s->setMaxDigits(2);
        s->setText(fromKey(defaults[i]));
        m_fontSizeSpins[std::size_t(i)] = s;
    }

    QWidget *slanted = shell.tab(MainShell::Tab::SlantedLabel);
    // Adds the text field only when no control has that name yet, since a duplicate would make
    // lookups by name ambiguous.
    if (!findControl(QStringLiteral("editAngleTextOut")))
        line(slanted, "editAngleTextOut", 8, 8, 200, 40, "CHÈQUE ANNULÉ");
    buildSettingsOnlyControls();
}

// The controls whose settings load and save with the others; the commands that use them (lists,
// giant display, slanted label) come with their own windows.
void FaceArea::buildSettingsOnlyControls()
{
    // m_facePanel must exist at this point: the two list boxes and the slanted label are placed on
    // the cheque, the other controls on their tabs.
    QWidget *face = m_facePanel;
    // Takes exactly the rectangle of EditBeneficiaire, so when shown it covers the payee field,
    // being the later child.
    m_payeeListCombo = make<QComboBox>(face, QStringLiteral("cbbListBenef"), 40, 135, 430, 20);
    m_payeeListCombo->hide();
    m_amountListCombo = make<QComboBox>(face, QStringLiteral("cbbListSom"), 470, 50, 130, 20);
    m_amountListCombo->hide();

    MainShell &shell = m_shell;
    QWidget *giant = shell.tab(MainShell::Tab::GiantDisplay);
    make<QRadioButton>(giant, QStringLiteral("rbOkBigChiffres"), 8, 8, 220, 17)
        ->setText(QStringLiteral("Activer l'affichage géant"));
    make<QRadioButton>(giant, QStringLiteral("rbNoBigChiffres"), 8, 28, 220, 17)
        ->setText(QStringLiteral("Désactiver l'affichage géant"));
    auto *alpha = make<QSlider>(giant, QStringLiteral("tbBigChiffresTransp"), 240, 8, 200, 20);
    alpha->setOrientation(Qt::Horizontal);
    // The range has to come first: a new slider runs from 0 to 99 and would cut the value 170 down
    // to 99.
    alpha->setRange(0, 255);
    alpha->setValue(170);

    QWidget *slanted = shell.tab(MainShell::Tab::SlantedLabel);
    // This tab holds three independent choices (shown or not, size, colour) whose radio buttons
    // share one parent. Without a group for each, Qt would treat them as one exclusive set, and
    // checking a colour would clear the size. The tab owns the groups as their parent and deletes
    // them with itself.
    auto *show = new QButtonGroup(slanted);
    auto *on = m_slantedShownRadio =
        make<QRadioButton>(slanted, QStringLiteral("rbAngleTextOutActiver"), 220, 8, 120, 17);
    on->setText(QStringLiteral("Activer"));
    auto *off = make<QRadioButton>(slanted, QStringLiteral("rbAngleTextOutDesactiver"), 220, 28, 120, 17);
    off->setText(QStringLiteral("Désactiver"));
    off->setChecked(true);
    show->addButton(on);
    show->addButton(off);
    auto *sizes = new QButtonGroup(slanted);
    for (int n = 1; n <= 6; ++n) {
        auto *rb =
            make<QRadioButton>(slanted, QStringLiteral("rbAngleTextOutTaille%1").arg(n), 350, 4 + 17 * (n - 1), 90, 16);
        rb->setText(QStringLiteral("Taille %1").arg(n));
        sizes->addButton(rb);
    }
    control<QRadioButton>(QStringLiteral("rbAngleTextOutTaille6"))->setChecked(true);
    auto *colours = new QButtonGroup(slanted);
    const std::pair<const char *, const char *> colourRadios[] = {{"rbAngleTextOutColorN", "Noir"},
                                                                  {"rbAngleTextOutColorBf", "Bleu foncé"},
                                                                  {"rbAngleTextOutColorG", "Gris"},
                                                                  {"rbAngleTextOutColorR", "Rouge"},
                                                                  {"rbAngleTextOutColorBc", "Bleu"}};
    int top = 4;
    for (const auto &[name, caption] : colourRadios) {
        auto *rb = make<QRadioButton>(slanted, QString::fromLatin1(name), 450, top, 100, 16);
        rb->setText(QString::fromUtf8(caption));
        colours->addButton(rb);
        top += 17;
    }
    control<QRadioButton>(QStringLiteral("rbAngleTextOutColorR"))->setChecked(true);
    // Each entry is name, left edge, maximum and starting value, in the order the loop unpacks
    // them; the minimum is 0 for all. seAngleTextOut thus stands at x = 108, accepts 0 to 90 and
    // starts at 12.
    const std::tuple<const char *, int, int, int> spins[] = {
        {"seAngleTextOutX", 8, 175, 27}, {"seAngleTextOutY", 58, 80, 42}, {"seAngleTextOut", 108, 90, 12}};
    for (const auto &[name, left, max, value] : spins) {
        auto *e = make<SpinEdit>(slanted, QString::fromLatin1(name), left, 60, 44, 21);
        e->setRange(0, max);
        e->setText(QString::number(value));
    }
    // Sits on the cheque, not on the tab, and starts hidden to match rbAngleTextOutDesactiver,
    // which is checked above.
    m_slantedLabel = make<QLabel>(face, QStringLiteral("lblAngleTextOut"), 100, 100, 300, 40);
    m_slantedLabel->hide();
}
