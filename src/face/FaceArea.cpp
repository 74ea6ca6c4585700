/*
 * Builds the cheque face and the settings tabs as named widgets, then ties their signals and key
 * events to the handlers that keep the amount, payee, place and date in step. Construction runs
 * face, tabs, connections, because the last step looks the widgets up by object name. Key presses
 * in the watched edits reach eventFilter before the edit does, so it can swallow a character or
 * put another in its place. Text changes then go through textChanged connections, some of which
 * hold back until m_w.FormShowDone is set. The small lookup helpers turn a control's name into its
 * text, state or visibility for the rest of the class.
 */
#include "face/FaceArea.h"

#include "app/MainShell.h"
#include "app/TMainFormQL.h"
#include "face/FrancConversion.h"
#include "face/FaceControls.h"
#include "formats/BankFormatTable.h"
#include "formats/FormatLayout.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/SpinEdit.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QAction>
#include <QCheckBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

using Controls::make;
using FaceControls::fromKey;
using FaceControls::Pictograms;
using FaceControls::strictWholeNumber;

namespace {

const QString BackupAdvice = QStringLiteral(
    "Avant toute modification : il est recommandé d'effectuer une\r\nsauvegarde de votre fichier personnel "
    "d'initialisation, mémorisant\r\négalement les données de ces configurations spécifiques.\r\nOption en menu : "
    "\"Sauvegarde fichier des paramètres de réglage\".\r\n\r\nSOUHAITEZ-VOUS REMETTRE LE LIBELLÉ D'ORIGINE ?");
const QString AttentionCaption = QStringLiteral("Votre attention s'il vous plaît...");

} // namespace

// w must already have its client area and its shell's pages, because the build steps put widgets
// on them straight away. As the QObject parent, w also deletes this object.
FaceArea::FaceArea(TMainFormQL &w) : QObject(&w), m_w(w)
{
    m_basePanel = make<ColorPanel>(w.client(), QStringLiteral("RbPanelBase"), 0, 29,
                                   TMainFormQL::kWidth - TMainFormQL::kFrameWidth, 354);
    m_basePanel->setColor(16777215);
    m_facePanel = make<ColorPanel>(m_basePanel, QStringLiteral("RbPanelFaceCheque"), 43, 30, 654, 267);
    m_facePanel->setFrameShape(QFrame::Box);
    m_facePanel->setColor(16773360);
    // These three steps keep their order: buildTabs also adds hidden controls to the face panel,
    // and connectHandlers looks up widgets made by both builders.
    buildFace(m_facePanel);
    buildTabs();
    connectHandlers();
}

// Widgets sit at fixed pixel positions, and their object names are what connectHandlers and
// eventFilter go by. A name changed only here still compiles, but the lookup or comparison that
// uses it no longer matches.
void FaceArea::buildFace(QWidget *face)
{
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
    def->lower();
    auto *amount = m_amountEdit = make<QLineEdit>(amountFrame, QStringLiteral("EditSaisieSomme"), 4, 4, 122, 26);
    amount->setMaxLength(14);
    amount->setText(QStringLiteral("0,00"));
    // With this policy a right click emits customContextMenuRequested, which connectHandlers
    // answers with PPM_Coller. Qt's standard edit menu would offer a paste that goes round
    // ItemCollerClick.
    amount->setContextMenuPolicy(Qt::CustomContextMenu);
    // It starts hidden and above the panel's top edge (y is -27), so showing it takes a move as
    // well. A click on it runs the same Convertir as btnConvertir.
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
        // Each of the seven can be reached by name through edit(); three of them also get a member
        // pointer. They are real line edits although never laid out, because the connections rely
        // on their textChanged signal.
        auto *e = make<QLineEdit>(face, fromKey(name), 0, 0, 10, 10);
        e->hide();
        if (qstrcmp(name, "EditCurrency") == 0)
            m_groupedAmountEdit = e;
        else if (qstrcmp(name, "edtSom") == 0)
            m_headerAmountEdit = e;
        else if (qstrcmp(name, "edtBen") == 0)
            m_headerPayeeEdit = e;
    }

    auto *menu = make<QMenu>(&m_w, QStringLiteral("PPM_Coller"));
    Controls::item(menu, QStringLiteral("ItemColler"), QStringLiteral("Coller"))->setShortcut(QKeySequence::Paste);
    Controls::item(menu, QStringLiteral("ItemEffacer"), QStringLiteral("Couper"))->setShortcut(QKeySequence::Cut);
    // The cheque face's context menu; each command comes with its area or window.
    auto *context = m_contextMenu = make<QMenu>(&m_w, QStringLiteral("cbMenuContextuel"));
    connect(Controls::item(context, QStringLiteral("itemListePolices"),
                           QStringLiteral("Liste et présentation des polices disponibles")),
            &QAction::triggered, this, guarded([this] { ListePolicesClick(); }));
    connect(Controls::item(context, QStringLiteral("ppmMinicalendrier"), QStringLiteral("Mini-calendrier")),
            &QAction::triggered, this, guarded([this] { MiniCalendrierClick(); }));
    face->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the panel's own coordinates while popup() wants screen
    // coordinates, hence the mapping.
    connect(face, &QWidget::customContextMenuRequested, this,
            guarded([context, face](const QPoint &at) { context->popup(face->mapToGlobal(at)); }));
}

// Adds this area's settings to pages the shell already holds. The starting texts and states are
// set before connectHandlers runs, so the connections made there don't react to them.
void FaceArea::buildTabs()
{
    MainShell &shell = m_w.shell();
    QWidget *ctrl1 = shell.page("OngletParamCtrl1");
    // decimals() reads this box only after cb3decimal, and an amount has two decimals when neither
    // is checked. Each box's toggle calls cbDecimalOptionClick with the other one's name.
    auto *cbNo = make<QCheckBox>(ctrl1, QStringLiteral("cbNoDecimal"), 16, 130, 200, 18);
    cbNo->setText(QStringLiteral("Refuser les décimales"));
    m_threeDecimalsBox = make<QCheckBox>(ctrl1, QStringLiteral("cb3decimal"), 16, 150, 200, 18);
    m_threeDecimalsBox->setText(QStringLiteral("Forcer à trois décimales"));
    make<QCheckBox>(ctrl1, QStringLiteral("cbReset"), 230, 130, 200, 18)->setText(QStringLiteral("Zones de reset"));

    QWidget *ctrl2 = shell.page("OngletParamCtrl2");
    // The labels lie 18 pixels apart, at y 10, 28 and 46, and lblCTRL_LBenef carries the step on
    // at 64.
    for (int i = 1; i <= 3; ++i)
        m_lineLengthLabels[std::size_t(i - 1)] =
            make<QLabel>(ctrl2, QStringLiteral("lblCTRL_L%1").arg(i), 10, 10 + 18 * (i - 1), 420, 16);
    make<QLabel>(ctrl2, QStringLiteral("lblCTRL_LBenef"), 10, 64, 420, 16);
    make<QLabel>(ctrl2, QStringLiteral("lblCaptionCurrency"), 10, 86, 420, 16)
        ->setText(QStringLiteral("A l'impression, le formatage de la somme en chiffres représentera : "));
    make<QLabel>(ctrl2, QStringLiteral("LabelCurrency"), 430, 86, 280, 16);
    // The three tag radios have no button group: Qt makes radios with the same parent exclude one
    // another. Another radio placed directly on this page would join them, and checking it would
    // uncheck the tag choice.
    m_charTagsRadio = make<QRadioButton>(ctrl2, QStringLiteral("rbTagsChars"), 10, 108, 300, 18);
    m_charTagsRadio->setText(QStringLiteral("Ajout de tags en caractères identiques"));
    m_charTagsRadio->setChecked(true);
    m_noTagsRadio = make<QRadioButton>(ctrl2, QStringLiteral("rbTags"), 10, 126, 300, 18);
    m_noTagsRadio->setText(QStringLiteral("Refuser les tags"));
    m_lineTagsRadio = make<QRadioButton>(ctrl2, QStringLiteral("rbTagsLine"), 10, 144, 300, 18);
    m_lineTagsRadio->setText(QStringLiteral("Ajout tags suivant libellé du bénéficiaire"));

    QWidget *prive = shell.page("OngletPRIVE");
    for (const char *name : {"mStokLines123", "mStokLines23", "mStokLine3"})
        make<QPlainTextEdit>(prive, fromKey(name), 10, 10, 200, 60);

    QWidget *money = shell.page("OngletMonnaie");
    // Makes a settings edit with its length limit and starting text. The text goes through
    // fromUtf8 because some defaults hold accented letters, such as "CHÈQUE ANNULÉ".
    auto line = [](QWidget *p, const char *name, int x, int y, int w, int max, const char *text) {
        auto *e = make<QLineEdit>(p, fromKey(name), x, y, w, 20);
        e->setMaxLength(max);
        e->setText(QString::fromUtf8(text));
        return e;
    };
    // Makes a reset button, disabled at first as its fields still hold their defaults. A text
    // change in one of those fields enables it, and a confirmed reset disables it again.
    auto button = [](QWidget *p, const char *name, int x, int y, int w, const char *text) {
        auto *b = make<QPushButton>(p, fromKey(name), x, y, w, 22);
        b->setText(QString::fromUtf8(text));
        b->setEnabled(false);
        return b;
    };
    // The currency words and the validation button's label live on "Préférences", the
    // conversion line on "Monnaie".
    QWidget *prefs = shell.page("OngletPreferences");
    auto *gUnit = make<QGroupBox>(prefs, QStringLiteral("gbMonnaie"), 8, 4, 230, 86);
    gUnit->setTitle(QStringLiteral("Unité monétaire"));
    // The two words share one reset button, so a change in either enables it. The defaults typed
    // here are repeated in the resetGroup call of BtnDefautMonaie, and both places must change
    // together.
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
    m_w.ctl<QCheckBox>(QStringLiteral("cbFrameBtn"))->setChecked(true);
    button(gValid, "BtnRemiseDefautSigneEuro", 8, 50, 90, "Par défaut");
    auto *gConv = make<QGroupBox>(money, QStringLiteral("gbConversion"), 8, 96, 470, 66);
    gConv->setTitle(QStringLiteral("Conversion indicative"));
    line(gConv, "EditSaisieValeurConversion", 8, 18, 80, 10, "6,55957");
    line(gConv, "EditSaisieMonnaieConvertie", 96, 18, 120, 20, "francs");
    // The box is worded in the negative: checked means the conversion line is hidden. It starts
    // unchecked, although lblResultConversion itself starts hidden on the face.
    make<QCheckBox>(gConv, QStringLiteral("CheckBoxConversion"), 224, 18, 240, 18)
        ->setText(QStringLiteral(" Ne pas afficher cette conversion "));
    button(gConv, "BtnRemiseParDefautConversion", 8, 40, 160, "Conversion par défaut");
    make<QCheckBox>(money, QStringLiteral("RbBelgicisme"), 486, 100, 260, 18)
        ->setText(QStringLiteral("Septante, huitante, nonante (Belgique, Suisse)"));

    QWidget *prior = shell.page("OngletBenPrior");
    auto *gBen = make<QGroupBox>(prior, QStringLiteral("gbBenefPrior"), 8, 4, 480, 60);
    gBen->setTitle(QStringLiteral("Bénéficiaire prioritaire"));
    line(gBen, "EditBenefPrioritaire", 8, 20, 300, 50, "");
    make<QPushButton>(gBen, QStringLiteral("GommeEditBenefPrioritaire"), 312, 20, 20, 20)->setText(QStringLiteral("X"));
    make<QCheckBox>(gBen, QStringLiteral("CheckBoxActiveBenef"), 340, 20, 130, 18)
        ->setText(QStringLiteral(" Activer cette option"));
    auto *gSom = make<QGroupBox>(prior, QStringLiteral("gbSomPrior"), 8, 70, 480, 60);
    gSom->setTitle(QStringLiteral("Somme prioritaire"));
    // The limit of 14 characters is the same as that of EditSaisieSomme, so an amount typed here
    // fits the cheque's field uncut.
    line(gSom, "EditSomPrioritaire", 8, 20, 120, 14, "");
    make<QPushButton>(gSom, QStringLiteral("GommeEditSomPrioritaire"), 132, 20, 20, 20)->setText(QStringLiteral("X"));
    make<QCheckBox>(gSom, QStringLiteral("CheckBoxActiveSom"), 340, 20, 130, 18)
        ->setText(QStringLiteral(" Activer cette option"));

    QWidget *fonts = shell.page("OngletConfigFonte");
    auto *def = m_defaultFontBox = make<QCheckBox>(fonts, QStringLiteral("cbFontDefaut"), 8, 8, 160, 18);
    def->setText(QStringLiteral("Fonte par défaut"));
    def->setChecked(true);
    auto *maj = make<QCheckBox>(fonts, QStringLiteral("cbFontMaj"), 8, 30, 160, 18);
    maj->setText(QStringLiteral("Majuscules"));
    maj->setChecked(true);
    auto *list = make<QFontComboBox>(fonts, QStringLiteral("cbFontCuston"), 180, 8, 260, 22);
    list->setFontFilters(QFontComboBox::ScalableFonts);
    // The list starts hidden to match cbFontDefaut, which starts checked.
    list->hide();
    // Each pair is a spin and its maximum; the minimum is 8 for all four. defaults goes with this
    // table by position, and the order also fixes the indexes in m_fontSizeSpins. The last row,
    // for instance, runs from 8 to 18 and starts at its minimum, 8.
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

    QWidget *slanted = shell.page("OngletLibelInclin");
    // The edit may already exist on the window. A second one with the same name would make the
    // lookup by name ambiguous, and connectHandlers needs exactly this name to be found.
    if (!m_w.findControl(QStringLiteral("editAngleTextOut")))
        line(slanted, "editAngleTextOut", 8, 8, 200, 40, "CHÈQUE ANNULÉ");
    buildSettingsOnlyControls();
}

// The controls whose settings load and save with the others; the commands that use them (lists,
// giant display, slanted label) come with their own windows.
void FaceArea::buildSettingsOnlyControls()
{
    QWidget *face = m_facePanel;
    // It covers exactly the rectangle of EditBeneficiaire (40, 135, 430 by 20), so the two can't
    // usefully be visible together.
    m_payeeListCombo = make<QComboBox>(face, QStringLiteral("cbbListBenef"), 40, 135, 430, 20);
    m_payeeListCombo->hide();
    m_amountListCombo = make<QComboBox>(face, QStringLiteral("cbbListSom"), 470, 50, 130, 20);
    m_amountListCombo->hide();

    MainShell &shell = m_w.shell();
    QWidget *giant = shell.page("OngletAffGeant");
    // Neither radio of this pair is checked here, unlike the slanted label's pair below, which
    // starts on "Désactiver".
    make<QRadioButton>(giant, QStringLiteral("rbOkBigChiffres"), 8, 8, 220, 17)
        ->setText(QStringLiteral("Activer l'affichage géant"));
    make<QRadioButton>(giant, QStringLiteral("rbNoBigChiffres"), 8, 28, 220, 17)
        ->setText(QStringLiteral("Désactiver l'affichage géant"));
    auto *alpha = make<QSlider>(giant, QStringLiteral("tbBigChiffresTransp"), 240, 8, 200, 20);
    alpha->setOrientation(Qt::Horizontal);
    alpha->setRange(0, 255);
    alpha->setValue(170);

    QWidget *slanted = shell.page("OngletLibelInclin");
    // The page holds three independent choices: shown or not, size, and colour. Each has its own
    // QButtonGroup because the radios share a parent; without the groups, picking a size would
    // uncheck the colour. The page owns the groups.
    auto *show = new QButtonGroup(slanted);
    auto *on = m_slantedShownRadio = make<QRadioButton>(slanted, QStringLiteral("rbAngleTextOutActiver"), 220, 8, 120, 17);
    on->setText(QStringLiteral("Activer"));
    auto *off = make<QRadioButton>(slanted, QStringLiteral("rbAngleTextOutDesactiver"), 220, 28, 120, 17);
    off->setText(QStringLiteral("Désactiver"));
    off->setChecked(true);
    show->addButton(on);
    show->addButton(off);
    auto *sizes = new QButtonGroup(slanted);
    // Six radios 17 pixels apart, from y 4 for size 1 to y 89 for size 6. The number in the object
    // name is the size shown in the caption.
    for (int n = 1; n <= 6; ++n) {
        auto *rb =
            make<QRadioButton>(slanted, QStringLiteral("rbAngleTextOutTaille%1").arg(n), 350, 4 + 17 * (n - 1), 90, 16);
        rb->setText(QStringLiteral("Taille %1").arg(n));
        sizes->addButton(rb);
    }
    m_w.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutTaille6"))->setChecked(true);
    auto *colours = new QButtonGroup(slanted);
    const std::pair<const char *, const char *> colourRadios[] = {{"rbAngleTextOutColorN", "Noir"},
                                                                  {"rbAngleTextOutColorBf", "Bleu foncé"},
                                                                  {"rbAngleTextOutColorG", "Gris"},
                                                                  {"rbAngleTextOutColorR", "Rouge"},
                                                                  {"rbAngleTextOutColorBc", "Bleu"}};
    // Moves down 17 pixels for each colour, giving 4, 21, 38, 55 and 72, level with the first five
    // size radios beside them.
    int top = 4;
    for (const auto &[name, caption] : colourRadios) {
        auto *rb = make<QRadioButton>(slanted, QString::fromLatin1(name), 450, top, 100, 16);
        rb->setText(QString::fromUtf8(caption));
        colours->addButton(rb);
        top += 17;
    }
    m_w.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutColorR"))->setChecked(true);
    // Each row is a name, a left edge, a maximum and a starting value; the minimum is 0 for all
    // three. The last row thus makes a spin at x 108 that runs from 0 to 90 and starts at 12.
    const std::tuple<const char *, int, int, int> spins[] = {
        {"seAngleTextOutX", 8, 175, 27}, {"seAngleTextOutY", 58, 80, 42}, {"seAngleTextOut", 108, 90, 12}};
    for (const auto &[name, left, max, value] : spins) {
        auto *e = make<SpinEdit>(slanted, QString::fromLatin1(name), left, 60, 44, 21);
        e->setRange(0, max);
        e->setText(QString::number(value));
    }
    m_slantedLabel = make<QLabel>(face, QStringLiteral("lblAngleTextOut"), 100, 100, 300, 40);
    m_slantedLabel->hide();
}

// connectHandlers also asks for the font size spins through this lookup, so it relies on SpinEdit
// being a kind of QLineEdit.
QLineEdit *FaceArea::edit(const char *name) const
{
    return m_w.ctl<QLineEdit>(fromKey(name));
}

// Reads the Qt property rather than a class's isChecked(), so one helper serves check boxes, radio
// buttons and menu actions. An object without such a property counts as unchecked, since an
// invalid QVariant converts to false.
bool FaceArea::checked(const char *name) const
{
    return m_w.ctl<QObject>(fromKey(name))->property("checked").toBool();
}

// A state that really changes emits toggled, so the connected handlers run before this returns.
// Setting the state the control already has emits nothing.
void FaceArea::setChecked(const char *name, bool on) const
{
    m_w.ctl<QObject>(fromKey(name))->setProperty("checked", on);
}

// A name that isn't found, or that belongs to something other than a widget, is passed over
// silently. Callers can therefore hide the print button and the pictograms without asking first
// whether they exist.
void FaceArea::setShown(const char *name, bool shown) const
{
    if (auto *w = qobject_cast<QWidget *>(m_w.findControl(fromKey(name))))
        w->setVisible(shown);
}

// The clamp covers a number that is out of range while it is being typed: in a spin that runs from
// 8 to 22, a value of 2 counts as 8 and a value of 40 as 22. The field's own text stays as it is.
int FaceArea::fontSize(const char *spin) const
{
    auto *s = m_w.ctl<SpinEdit>(fromKey(spin));
    return std::clamp(s->value(), s->minValue(), s->maxValue());
}

// Applies the same clamp for callers that know the font group instead of the control's name; a
// change to one overload belongs in the other too.
int FaceArea::fontSize(FontGroup group) const
{
    const SpinEdit *s = fontSizeSpin(group);
    return std::clamp(s->value(), s->minValue(), s->maxValue());
}

// Three decimals win if both boxes are checked for a moment, for example between one box's toggle
// and the handler's answer to it.
AmountDecimals FaceArea::decimals() const
{
    if (checked("cb3decimal"))
        return AmountDecimals::Three;
    if (checked("cbNoDecimal"))
        return AmountDecimals::None;
    return AmountDecimals::Two;
}

// Gives zero with as many decimals as decimals() asks for. The two-decimal case leaves the switch
// for the final return, so the function also ends with a value on the path after the switch.
QString FaceArea::zeroText() const
{
    switch (decimals()) {
    case AmountDecimals::None:
        return QStringLiteral("0");
    case AmountDecimals::Three:
        return QStringLiteral("0,000");
    case AmountDecimals::Two:
        break;
    }
    return QStringLiteral("0,00");
}

// Null means that the default entry is checked or that no format's menu item is, so callers must
// test for it. A format whose menu item isn't found is skipped, and the first checked one in table
// order wins. The pointer leads into the format table and isn't the caller's to delete.
const BankFormat *FaceArea::checkedFormat() const
{
    if (checked("BqDefaut"))
        return nullptr;
    for (const BankFormat &f : BankFormatTable::rows()) {
        auto *item = qobject_cast<QAction *>(m_w.findControl(f.MenuItem));
        if (item && item->isChecked())
            return &f;
    }
    return nullptr;
}

// The edit's name is worked out from the format and the number. Nothing comes back when no such
// control exists, which callers must keep apart from a layout value of 0.
std::optional<int> FaceArea::layoutValue(const BankFormat &f, int number) const
{
    QObject *c = m_w.findControl(FormatLayout(f).editName(number));
    if (!c)
        return std::nullopt;
    return strictWholeNumber(FaceControls::controlText(c));
}

// Runs once, after both builders. It also looks up controls not made by them, such as the four
// Datage menu items, so those must exist by then. Qt calls the slots of one signal in the order
// they were connected, so moving a connect line can change behaviour.
void FaceArea::connectHandlers()
{
    QLineEdit *amount = edit("EditSaisieSomme");
    amount->installEventFilter(this);
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditDate", "EditBenefPrioritaire", "EditSomPrioritaire",
                             "EditSaisieValeurConversion"})
        edit(name)->installEventFilter(this);
    // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter instead.
    m_w.ctl<QLabel>(QStringLiteral("lblResultConversion"))->installEventFilter(this);
    // Texts stored in the settings file or the journal.
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditDate", "EditBenefPrioritaire", "EditMonaieSingul",
                             "EditMonaiePluriel", "Edit100MonaieSingul", "Edit100MonaiePluriel", "EditDoro",
                             "EditEuro2", "EditSaisieMonnaieConvertie", "editAngleTextOut"})
        Cp1252Field::install(edit(name));

    // The copy follows what the user types or pastes, never the fill the program adds to the field:
    // a key that changes nothing must not make the fill's stars part of the name.
    connect(edit("EditBeneficiaire"), &QLineEdit::textEdited, this, guarded([this](const QString &payee) {
                // textEdited isn't emitted by setText, so a program's fill leaves this copy alone.
                // The tag radios below put the copy back into the field when the tag mode changes.
                m_w.PayeeCopy = payee.left(150);
                edit("edtBen")->setText(payee);
            }));
    connect(amount, &QLineEdit::textChanged, this, guarded([this] { EditSaisieSommeChange(); }));
    // After the change handler, so that the line reads the amount as that handler leaves it.
    connect(amount, &QLineEdit::textChanged, this, guarded([this] { followAmountInConversionLine(); }));
    // eventFilter lets Enter through in this field, unlike in the payee, place and date fields, so
    // the edit can still emit returnPressed.
    connect(amount, &QLineEdit::returnPressed, this, guarded([this] { Convertir(); }));
    connect(amount, &QWidget::customContextMenuRequested, this, guarded([this, amount](const QPoint &at) {
                // popup() returns without waiting for a choice, so whatever the menu needs
                // beforehand has to be done ahead of it.
                PPM_CollerPopup();
                m_w.ctl<QMenu>(QStringLiteral("PPM_Coller"))->popup(amount->mapToGlobal(at));
            }));
    // These hidden fields pass work on through their signals: setting the text of one runs its
    // handler at once. Setting a text equal to the current one emits no textChanged, so the
    // handler doesn't run a second time for the same value.
    connect(edit("EditNoVirgule"), &QLineEdit::textChanged, this, guarded([this] { EditNoVirguleChange(); }));
    connect(edit("EditCurrency"), &QLineEdit::textChanged, this, guarded([this] { EditCurrencyChange(); }));
    connect(edit("EditPioche"), &QLineEdit::textChanged, this, guarded([this] { EditPiocheChange(); }));
    connect(m_w.ctl<QAction>(QStringLiteral("ItemColler")), &QAction::triggered, this,
            guarded([this] { ItemCollerClick(); }));
    connect(m_w.ctl<QAction>(QStringLiteral("ItemEffacer")), &QAction::triggered, this,
            guarded([this] { ItemEffacerClick(); }));
    for (const char *name : {"btnConvertir", "btnRelaisConvertir"})
        connect(m_w.ctl<QPushButton>(fromKey(name)), &QPushButton::clicked, this, guarded([this] { Convertir(); }));
    connect(m_w.ctl<QPushButton>(QStringLiteral("GommeEditSaisieSomme")), &QPushButton::clicked, this,
            guarded([this] { GommeSaisieSomme(); }));
    connect(m_w.ctl<QPushButton>(QStringLiteral("GommeBeneficiaire")), &QPushButton::clicked, this,
            guarded([this] { GommeBeneficiaireClick(); }));
    // Each box hands over the other's name, so one handler serves both directions of the pair.
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbNoDecimal")), &QCheckBox::toggled, this,
            guarded([this] { cbDecimalOptionClick("cb3decimal"); }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cb3decimal")), &QCheckBox::toggled, this,
            guarded([this] { cbDecimalOptionClick("cbNoDecimal"); }));

    // A change that leaves payee, place or date empty hides the print button.
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditDate"})
        connect(edit(name), &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                    // This only ever hides: typing into the field again doesn't bring the button
                    // back from here.
                    if (text.isEmpty()) {
                        setShown("BtnPrintCheque", false);
                        for (const char *p : Pictograms)
                            setShown(p, false);
                    }
                }));

    // The letter header and its editor read the place and date of the cheque being printed.
    for (const char *name : {"EditLieu", "EditDate"})
        connect(edit(name), &QLineEdit::textChanged, this, guarded([this] {
                    // A change in either field rebuilds the whole text from both. With "Lyon" and
                    // "3 mai" the label reads "À Lyon, le 3 mai".
                    m_w.ctl<QLabel>(QStringLiteral("LieuDate"))
                        ->setText(QStringLiteral("À ") + edit("EditLieu")->text() + QStringLiteral(", le ") +
                                  edit("EditDate")->text());
                }));

    connect(m_w.ctl<QPushButton>(QStringLiteral("GommeEditBenefPrioritaire")), &QPushButton::clicked, this,
            guarded([this] {
                // The field is emptied before the switch goes off, so if the toggle runs
                // CheckBoxActiveBenefClick, that handler already finds an empty payee.
                edit("EditBenefPrioritaire")->clear();
                edit("EditBenefPrioritaire")->setFocus();
                setChecked("CheckBoxActiveBenef", false);
                SoundCues::JoueSon003();
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("CheckBoxActiveBenef")), &QCheckBox::toggled, this,
            guarded([this] { CheckBoxActiveBenefClick(); }));
    connect(edit("EditSomPrioritaire"), &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                // Before FormShowDone is set, filling the field leaves its switch as it was. After
                // that, a changed amount turns the switch off, so the user has to confirm the new
                // amount by checking it again.
                if (!m_w.FormShowDone)
                    return;
                setChecked("CheckBoxActiveSom", false);
                // clear() emits textChanged and enters this handler once more, with an empty text.
                // That doesn't start with a comma, so the nesting stops there.
                if (text.startsWith(QLatin1Char(','))) {
                    SoundCues::JoueSon000();
                    edit("EditSomPrioritaire")->clear();
                }
            }));
    connect(m_w.ctl<QPushButton>(QStringLiteral("GommeEditSomPrioritaire")), &QPushButton::clicked, this,
            guarded([this] {
                // The switch needs no line of its own here, unlike in the payee's button: clearing
                // a filled field runs the textChanged handler above, which unchecks it.
                edit("EditSomPrioritaire")->clear();
                edit("EditSomPrioritaire")->setFocus();
                SoundCues::JoueSon003();
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("CheckBoxActiveSom")), &QCheckBox::toggled, this,
            guarded([this] { CheckBoxActiveSomClick(); }));

    // item is captured by value. It points to a string literal, which lives as long as the
    // program, so the pointer still holds when the menu entry is chosen long after this loop.
    for (const char *item : {"DatageDefaut", "DatageEspace", "DatageTirets", "DatageSlach"})
        connect(m_w.ctl<QAction>(fromKey(item)), &QAction::triggered, this,
                guarded([this, item] { DatageClick(item); }));

    // Currency tab: a change of a group's fields enables its reset button.
    const std::pair<const char *, const char *> groups[] = {
        {"EditMonaieSingul", "BtnDefautMonaie"},
        {"EditMonaiePluriel", "BtnDefautMonaie"},
        {"Edit100MonaieSingul", "BtnDefaut100Monaie"},
        {"Edit100MonaiePluriel", "BtnDefaut100Monaie"},
        {"EditDoro", "btnRemiseDefautPrep"},
        {"EditEuro2", "BtnRemiseDefautSigneEuro"},
        {"EditSaisieValeurConversion", "BtnRemiseParDefautConversion"},
        {"EditSaisieMonnaieConvertie", "BtnRemiseParDefautConversion"},
    };
    // There is no FormShowDone test here, so a text set by the program enables the button just as
    // typing does. That is why the resets disable their button only after writing the fields.
    for (const auto &[field, button] : groups)
        connect(edit(field), &QLineEdit::textChanged, this,
                guarded([this, button] { m_w.ctl<QWidget>(fromKey(button))->setEnabled(true); }));
    connect(edit("EditEuro2"), &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                m_w.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->setText(text);
            }));
    // Flat is the opposite of bordered, hence the negation. Toggles that come before FormShowDone
    // is set don't touch the button.
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFrameBtn")), &QCheckBox::toggled, this, guarded([this](bool on) {
                if (m_w.FormShowDone)
                    m_w.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->setFlat(!on);
            }));
    // The focus goes back to the amount only while the cheque face is on screen; otherwise a click
    // on this settings box would send the keyboard to a field the user can't see.
    connect(m_w.ctl<QCheckBox>(QStringLiteral("RbBelgicisme")), &QCheckBox::toggled, this, guarded([this] {
                if (m_w.FormShowDone && m_w.ctl<QWidget>(QStringLiteral("RbPanelFaceCheque"))->isVisible())
                    edit("EditSaisieSomme")->setFocus();
            }));
    // The state is inverted because the box asks for the line not to be shown.
    connect(m_w.ctl<QCheckBox>(QStringLiteral("CheckBoxConversion")), &QCheckBox::toggled, this,
            guarded([this](bool on) { setShown("lblResultConversion", !on); }));
    // Shortens the reset connections below. Each f captures only this, so the copies stored in the
    // connections don't depend on the locals of this method.
    auto clicked = [this](const char *name, auto f) {
        connect(m_w.ctl<QPushButton>(fromKey(name)), &QPushButton::clicked, this, guarded(f));
    };
    clicked("BtnDefautMonaie", [this] {
        resetGroup("BtnDefautMonaie", AttentionCaption, BackupAdvice, {"EditMonaieSingul", "EditMonaiePluriel"},
                   {"euro", "euros"});
    });
    clicked("BtnDefaut100Monaie", [this] {
        resetGroup("BtnDefaut100Monaie", AttentionCaption, BackupAdvice,
                   {"Edit100MonaieSingul", "Edit100MonaiePluriel"}, {"centime", "centimes"});
    });
    clicked("btnRemiseDefautPrep",
            [this] { resetGroup("btnRemiseDefautPrep", AttentionCaption, BackupAdvice, {"EditDoro"}, {"d'"}); });
    clicked("BtnRemiseDefautSigneEuro", [this] {
        resetGroup("BtnRemiseDefautSigneEuro", QStringLiteral("Libellé par défaut..."),
                   QStringLiteral("Souhaitez-vous remettre le libellé d'origine ?"), {"EditEuro2"}, {"Valider"});
    });
    // Doesn't go through resetGroup because it also has a check box to restore besides its two
    // fields.
    clicked("BtnRemiseParDefautConversion", [this] {
        const QString text = QStringLiteral(
            "Avant toute modification : il est recommandé d'effectuer une sauvegarde de votre fichier personnel "
            "d'initialisation, mémorisant\r\négalement les données de ce paramétrage spécifique monétaire.\r\nOption "
            "en menu : \"Sauvegarde fichier des paramètres de réglage\".\r\n\r\nSOUHAITEZ-VOUS REMETTRE LA VALEUR "
            "D'ORIGINE DE 6,55957 AINSI QUE LE NOM DE LA MONNAIE CONVERTIE ?");
        if (!Prompter::instance()->question(AttentionCaption, text, Prompter::Button::No, Prompter::Icon::Warning))
            return;
        // The same defaults appear as literals in buildTabs, and the question above names the rate
        // as well. A new default has to be changed in all these places.
        edit("EditSaisieValeurConversion")->setText(FrancConversion::DefaultRate);
        edit("EditSaisieMonnaieConvertie")->setText(FrancConversion::DefaultCurrency);
        // If the box was checked, this emits toggled(false), and the connection above shows the
        // conversion line again.
        setChecked("CheckBoxConversion", false);
        // Comes last because the setText calls enable this very button whenever they change a
        // field.
        m_w.ctl<QWidget>(QStringLiteral("BtnRemiseParDefautConversion"))->setEnabled(false);
    });

    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFontDefaut")), &QCheckBox::toggled, this,
            guarded([this] { cbFontDefautClick(); }));
    connect(m_w.ctl<QFontComboBox>(QStringLiteral("cbFontCuston")), &QComboBox::currentTextChanged, this,
            guarded([this] { cbFontCustonChange(); }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFontMaj")), &QCheckBox::toggled, this,
            guarded([this] { cbFontMajClick(); }));
    // textChanged comes with each digit, so sizeChange can meet an unfinished number: typing 12
    // into an empty field passes through 1, below the minimum of 8. fontSize() clamps such values.
    for (const char *spin : {"seSizeFontCustomSTL", "seSizeFontCustomB", "seSizeFontCustomSC", "seSizeFontCustomLD"})
        connect(edit(spin), &QLineEdit::textChanged, this, guarded([this, spin] { sizeChange(spin); }));
    for (const char *radio : {"rbTagsChars", "rbTags", "rbTagsLine"})
        connect(m_w.ctl<QRadioButton>(fromKey(radio)), &QRadioButton::toggled, this, guarded([this](bool on) {
                    // Switching between two radios emits toggled twice, off for one and on for the
                    // other; only the second acts. It puts back the name as the user typed it,
                    // without the fill an earlier mode may have added.
                    if (on)
                        edit("EditBeneficiaire")->setText(m_w.PayeeCopy);
                }));
}

// fields and values go together by index, so values needs at least as many entries as fields.
// Nothing changes unless the user agrees to the question.
void FaceArea::resetGroup(const char *button, const QString &caption, const QString &text, const QStringList &fields,
                          const QStringList &values)
{
    if (!Prompter::instance()->question(caption, text, Prompter::Button::No, Prompter::Icon::Warning))
        return;
    for (int i = 0; i < fields.size(); ++i)
        m_w.ctl<QLineEdit>(fields[i])->setText(values[i]);
    // Must follow the loop: each setText that changes a field runs the connection that enables
    // this button.
    m_w.ctl<QWidget>(fromKey(button))->setEnabled(false);
}

// Returning true keeps the event from the watched widget, and false lets it through. Widgets are
// told apart by object name, so a branch only works for names on which connectHandlers installed
// the filter. The work runs inside HandlerGuard::run, and drop carries the answer out of the
// lambda.
bool FaceArea::eventFilter(QObject *watched, QEvent *event)
{
    // The event stops here, so the edit doesn't also select the word under the pointer.
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("EditDate")) {
        HandlerGuard::run([this] { MiniCalendrierClick(); });
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("lblResultConversion")) {
        HandlerGuard::run([this] { lblResultConversionClick(); });
        return true;
    }
    // The priority payee goes onto the cheque as it is typed, only while its switch is on.
    if (event->type() == QEvent::KeyRelease && watched->objectName() == QLatin1String("EditBenefPrioritaire")) {
        // The release is used rather than the press because by then the edit has taken the key in,
        // and text() holds the new character.
        HandlerGuard::run([this] {
            if (checked("CheckBoxActiveBenef"))
                setPayee(edit("EditBenefPrioritaire")->text());
        });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    auto *e = qobject_cast<QLineEdit *>(watched);
    const QString name = watched->objectName();
    bool drop = false;
    HandlerGuard::run([&] {
        const int k = key->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Separates typed characters from editing keys. Arrows bring no text and Backspace brings
        // a control character, so neither counts, and they reach the edit without passing the
        // character rules below.
        const bool character = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (name == QLatin1String("EditSaisieSomme")) {
            // The edit's own paste and cut would bypass the amount's rules.
            if (key->matches(QKeySequence::Paste)) {
                // The handler does the paste itself; without drop the edit would then paste a
                // second time.
                ItemCollerClick();
                drop = true;
            } else if (key->matches(QKeySequence::Cut)) {
                ItemEffacerClick();
                drop = true;
            } else if (k == Qt::Key_Escape) {
                // Escape replaces the amount by "0" through setText, so the usual textChanged
                // handlers run for it.
                e->setText(QStringLiteral("0"));
                drop = true;
            } else if (character && !enter) {
                // amountKeyPress decides about the character, and true means that the edit must
                // not insert it as well.
                drop = amountKeyPress(e, key->text());
            }
        } else if (name == QLatin1String("EditBeneficiaire") || name == QLatin1String("EditLieu") ||
                   name == QLatin1String("EditDate")) {
            if (character)
                SoundCues::JoueSon007();
            if (name == QLatin1String("EditBeneficiaire")) {
                // The edit hasn't handled the key yet, so this is the text from before it. The
                // first letter typed into an empty field therefore still hides the print button
                // and the pictograms.
                if (e->text().isEmpty()) {
                    setShown("BtnPrintCheque", false);
                    for (const char *p : Pictograms)
                        setShown(p, false);
                }
                // The names passed form a ring: amount, payee, place, date and back to the amount.
                // The first argument is the field before the current one, the other two the field
                // after it.
                fieldKey(k, "EditSaisieSomme", "EditLieu", "EditLieu");
            } else if (name == QLatin1String("EditLieu")) {
                fieldKey(k, "EditBeneficiaire", "EditDate", "EditDate");
            } else {
                fieldKey(k, "EditLieu", "EditSaisieSomme", "EditSaisieSomme");
            }
            // These keys serve to move between the fields, so neither the edit nor its parent
            // widgets get to act on them.
            drop = enter || k == Qt::Key_Escape || k == Qt::Key_Up || k == Qt::Key_Down;
        } else if (name == QLatin1String("EditBenefPrioritaire")) {
            if (character)
                SoundCues::JoueSon007();
            drop = enter;
        } else if (name == QLatin1String("EditSomPrioritaire")) {
            if (enter) {
                drop = true;
            } else if (character) {
                SoundCues::JoueSon007();
                QString ch = key->text().left(1);
                const QString text = e->text();
                // A point counts as a comma. When the text already has a separator, ch becomes
                // empty and the next test drops the key: "12,5" followed by "." stays "12,5".
                if (ch == QLatin1String(".") || ch == QLatin1String(","))
                    ch = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.')) ? QString()
                                                                                            : QStringLiteral(",");
                if (ch.isEmpty() || !(ch.at(0).isDigit() || ch == QLatin1String(","))) {
                    drop = true;
                } else {
                    const qsizetype p = text.indexOf(QLatin1Char(','));
                    const int allowed = checked("cb3decimal") ? 3 : 2;
                    // Limits the decimals only when the cursor is behind the comma. In "12,50" the
                    // comma is at 2 and 5 - 2 - 1 = 2 digits follow it, so with two allowed
                    // another digit at the end is refused. At the start a 1 still goes in and
                    // gives "112,50".
                    if (p >= 0 && text.size() - p - 1 >= allowed && e->cursorPosition() > p)
                        drop = true;
                    else if (ch == QLatin1String(",")) {
                        // The comma is inserted here because the key pressed may have been a
                        // point, and the key itself is dropped so that it doesn't add a second
                        // character.
                        e->insert(ch);
                        drop = true;
                    }
                }
            }
        } else if (name == QLatin1String("EditSaisieValeurConversion") && character) {
            QString ch = key->text().left(1);
            if (ch == QLatin1String("."))
                ch = QStringLiteral(",");
            const bool has = e->text().contains(QLatin1Char(','));
            m_amountHasSeparator = edit("EditSaisieSomme")->text().contains(QLatin1Char(','));
            // The condition on character means that ch isn't empty, so at(0) is in range. Digits
            // pass to the edit, and one comma is accepted: with "6" in the field "," gives "6,",
            // while with "6,5" another one is dropped.
            if (!ch.at(0).isDigit() && (has || ch != QLatin1String(","))) {
                drop = true;
            } else if (ch == QLatin1String(",")) {
                e->insert(ch);
                drop = true;
            }
        }
    });
    // The zero timer fires once control is back in the event loop, when the edit has applied the
    // key, so Backspace on the last character is seen as an empty field. Dropped keys need no
    // check: they were either refused or replaced by a comma.
    if (event->type() == QEvent::KeyPress && name == QLatin1String("EditSaisieValeurConversion") && !drop) {
        // The emptied rate is restored when the key is released; Qt gives no release to an edit
        // filter in time, so the check follows the key at once.
        QTimer::singleShot(0, this, guarded([this] {
                               if (edit("EditSaisieValeurConversion")->text().isEmpty()) {
                                   SoundCues::JoueSon000();
                                   Prompter::instance()->information(QString(), FrancConversion::EmptyRateMessage);
                                   edit("EditSaisieValeurConversion")->setText(FrancConversion::DefaultRate);
                               }
                           }));
    }
    // Stays false for keys no branch claimed, so the edit handles them in its usual way.
    return drop;
}
