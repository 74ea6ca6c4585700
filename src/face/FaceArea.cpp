#include "face/FaceArea.h"

#include "app/AppFolders.h"
#include "app/MainShell.h"
#include "app/SettingsPanel.h"
#include "app/TMainFormQL.h"
#include "face/AmountConversion.h"
#include "face/AmountFigures.h"
#include "face/FrancConversion.h"
#include "face/TMiniCalendrier.h"
#include "face/WordsLineFitting.h"
#include "formats/BankFormatTable.h"
#include "formats/FormatsArea.h"
#include "formats/FormatLayout.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/SpinEdit.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/PageControl.h"
#include "platform/Prompter.h"
#include "platform/RtfWriter.h"
#include "platform/QuillaneError.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"
#include "platform/WindowsFonts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

using Controls::make;

namespace {

const char *const Pictograms[] = {"ImgVert",  "ImgVert2", "imgVert3",    "ImgHoriz",
                                  "ImgCentr", "ImgA4Bas", "ImgVertLaser"};

const QString BackupAdvice = QStringLiteral(
    "Avant toute modification : il est recommandé d'effectuer une\r\nsauvegarde de votre fichier personnel "
    "d'initialisation, mémorisant\r\négalement les données de ces configurations spécifiques.\r\nOption en menu : "
    "\"Sauvegarde fichier des paramètres de réglage\".\r\n\r\nSOUHAITEZ-VOUS REMETTRE LE LIBELLÉ D'ORIGINE ?");
const QString AttentionCaption = QStringLiteral("Votre attention s'il vous plaît...");

// The strict conversion of a layout or stub edit: a text that is no whole number is an error.
int strictWholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return v;
}

QString fromKey(const char *s)
{
    return QString::fromLatin1(s);
}

} // namespace

FaceArea::FaceArea(TMainFormQL &w) : QObject(&w), m_w(w)
{
    auto *base = make<ColorPanel>(w.client(), QStringLiteral("RbPanelBase"), 0, 29,
                                  TMainFormQL::kWidth - TMainFormQL::kFrameWidth, 354);
    base->setColor(16777215);
    auto *face = make<ColorPanel>(base, QStringLiteral("RbPanelFaceCheque"), 43, 30, 654, 267);
    face->setFrameShape(QFrame::Box);
    face->setColor(16773360);
    buildFace(face);
    buildTabs();
    connectHandlers();
}

void FaceArea::buildFace(QWidget *face)
{
    for (const char *name : {"Label8", "Label9", "Label10"}) {
        auto *l = make<QLabel>(face, fromKey(name), 20, 60, 600, 20);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->hide();
    }
    make<QLabel>(face, QStringLiteral("LabelBenef"), 25, 137, 14, 16)->setText(QStringLiteral("à"));
    auto *payee = make<QLineEdit>(face, QStringLiteral("EditBeneficiaire"), 40, 135, 430, 20);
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
    auto *amount = make<QLineEdit>(amountFrame, QStringLiteral("EditSaisieSomme"), 4, 4, 122, 26);
    amount->setMaxLength(14);
    amount->setText(QStringLiteral("0,00"));
    amount->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *valider = make<QPushButton>(face, QStringLiteral("btnRelaisConvertir"), 470, -27, 75, 25);
    valider->setText(QStringLiteral("Valider"));
    valider->hide();
    make<QPushButton>(face, QStringLiteral("GommeEditSaisieSomme"), 624, 50, 16, 16)->setText(QStringLiteral("X"));

    make<QLabel>(face, QStringLiteral("LabelA"), 405, 215, 14, 16)->setText(QStringLiteral("à"));
    auto *place = make<QLineEdit>(face, QStringLiteral("EditLieu"), 420, 213, 110, 12);
    place->setMaxLength(30);
    place->setFrame(false);
    place->setText(QStringLiteral("Villeneuve la Vieille"));
    make<QFrame>(face, QStringLiteral("LigneA"), 419, 224, 110, 1)->setFrameShape(QFrame::HLine);
    make<QLabel>(face, QStringLiteral("LabelLE"), 522, 215, 16, 16)->setText(QStringLiteral("le"));
    auto *date = make<QLineEdit>(face, QStringLiteral("EditDate"), 540, 213, 110, 12);
    date->setMaxLength(24);
    date->setFrame(false);
    // The entry fields are written on the cheque itself, above their rules.
    for (QLineEdit *e : {payee, place, date})
        e->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; padding: 0; }"));
    make<QFrame>(face, QStringLiteral("LigneLE"), 539, 224, 110, 1)->setFrameShape(QFrame::HLine);
    make<QLabel>(face, QStringLiteral("lblResultConversion"), 20, 40, 400, 16)->hide();
    make<QLabel>(face, QStringLiteral("LieuDate"), 420, 190, 220, 16)->hide();

    // Hidden fields that carry the amount between the handlers.
    for (const char *name :
         {"EditCurrency", "EditTransit", "EditNoVirgule", "edtSom", "EditPioche", "EditCollerValide", "edtBen"})
        make<QLineEdit>(face, fromKey(name), 0, 0, 10, 10)->hide();

    auto *menu = make<QMenu>(&m_w, QStringLiteral("PPM_Coller"));
    Controls::item(menu, QStringLiteral("ItemColler"), QStringLiteral("Coller"))->setShortcut(QKeySequence::Paste);
    Controls::item(menu, QStringLiteral("ItemEffacer"), QStringLiteral("Couper"))->setShortcut(QKeySequence::Cut);
    // The cheque face's context menu; each command comes with its area or window.
    auto *context = make<QMenu>(&m_w, QStringLiteral("cbMenuContextuel"));
    connect(Controls::item(context, QStringLiteral("itemListePolices"),
                           QStringLiteral("Liste et présentation des polices disponibles")),
            &QAction::triggered, this, guarded([this] { ListePolicesClick(); }));
    face->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(face, &QWidget::customContextMenuRequested, this,
            guarded([context, face](const QPoint &at) { context->popup(face->mapToGlobal(at)); }));
}

void FaceArea::buildTabs()
{
    MainShell &shell = m_w.shell();
    QWidget *ctrl1 = shell.page("OngletParamCtrl1");
    auto *cbNo = make<QCheckBox>(ctrl1, QStringLiteral("cbNoDecimal"), 16, 130, 200, 18);
    cbNo->setText(QStringLiteral("Refuser les décimales"));
    make<QCheckBox>(ctrl1, QStringLiteral("cb3decimal"), 16, 150, 200, 18)
        ->setText(QStringLiteral("Forcer à trois décimales"));
    make<QCheckBox>(ctrl1, QStringLiteral("cbReset"), 230, 130, 200, 18)->setText(QStringLiteral("Zones de reset"));

    QWidget *ctrl2 = shell.page("OngletParamCtrl2");
    for (int i = 1; i <= 3; ++i)
        make<QLabel>(ctrl2, QStringLiteral("lblCTRL_L%1").arg(i), 10, 10 + 18 * (i - 1), 420, 16);
    make<QLabel>(ctrl2, QStringLiteral("lblCTRL_LBenef"), 10, 64, 420, 16);
    make<QLabel>(ctrl2, QStringLiteral("lblCaptionCurrency"), 10, 86, 420, 16)
        ->setText(QStringLiteral("A l'impression, le formatage de la somme en chiffres représentera : "));
    make<QLabel>(ctrl2, QStringLiteral("LabelCurrency"), 430, 86, 280, 16);
    make<QRadioButton>(ctrl2, QStringLiteral("rbTagsChars"), 10, 108, 300, 18)
        ->setText(QStringLiteral("Ajout de tags en caractères identiques"));
    m_w.ctl<QRadioButton>(QStringLiteral("rbTagsChars"))->setChecked(true);
    make<QRadioButton>(ctrl2, QStringLiteral("rbTags"), 10, 126, 300, 18)->setText(QStringLiteral("Refuser les tags"));
    make<QRadioButton>(ctrl2, QStringLiteral("rbTagsLine"), 10, 144, 300, 18)
        ->setText(QStringLiteral("Ajout tags suivant libellé du bénéficiaire"));

    QWidget *prive = shell.page("OngletPRIVE");
    for (const char *name : {"mStokLines123", "mStokLines23", "mStokLine3"})
        make<QPlainTextEdit>(prive, fromKey(name), 10, 10, 200, 60);

    QWidget *money = shell.page("OngletMonnaie");
    auto line = [](QWidget *p, const char *name, int x, int y, int w, int max, const char *text) {
        auto *e = make<QLineEdit>(p, fromKey(name), x, y, w, 20);
        e->setMaxLength(max);
        e->setText(QString::fromUtf8(text));
        return e;
    };
    auto button = [](QWidget *p, const char *name, int x, int y, int w, const char *text) {
        auto *b = make<QPushButton>(p, fromKey(name), x, y, w, 22);
        b->setText(QString::fromUtf8(text));
        b->setEnabled(false);
        return b;
    };
    auto *gUnit = make<QGroupBox>(money, QStringLiteral("gbMonnaie"), 8, 4, 230, 86);
    gUnit->setTitle(QStringLiteral("Unité monétaire"));
    line(gUnit, "EditMonaieSingul", 8, 18, 100, 20, "euro");
    line(gUnit, "EditMonaiePluriel", 116, 18, 100, 20, "euros");
    button(gUnit, "BtnDefautMonaie", 8, 50, 120, "Par défaut");
    auto *gCents = make<QGroupBox>(money, QStringLiteral("gb100Monnaie"), 246, 4, 230, 86);
    gCents->setTitle(QStringLiteral("Centièmes"));
    line(gCents, "Edit100MonaieSingul", 8, 18, 100, 20, "centime");
    line(gCents, "Edit100MonaiePluriel", 116, 18, 100, 20, "centimes");
    button(gCents, "BtnDefaut100Monaie", 8, 50, 120, "Par défaut");
    auto *gPrep = make<QGroupBox>(money, QStringLiteral("gbPreposition"), 484, 4, 110, 86);
    gPrep->setTitle(QStringLiteral("Préposition"));
    line(gPrep, "EditDoro", 8, 18, 50, 3, "d'");
    button(gPrep, "btnRemiseDefautPrep", 8, 50, 90, "Par défaut");
    auto *gValid = make<QGroupBox>(money, QStringLiteral("gbBoutonValider"), 602, 4, 150, 86);
    gValid->setTitle(QStringLiteral("Bouton de validation"));
    line(gValid, "EditEuro2", 8, 18, 80, 10, "Valider");
    make<QCheckBox>(gValid, QStringLiteral("cbFrameBtn"), 94, 18, 54, 18)->setText(QStringLiteral("Bordure"));
    m_w.ctl<QCheckBox>(QStringLiteral("cbFrameBtn"))->setChecked(true);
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

    QWidget *prior = shell.page("OngletBenPrior");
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

    QWidget *fonts = shell.page("OngletConfigFonte");
    auto *def = make<QCheckBox>(fonts, QStringLiteral("cbFontDefaut"), 8, 8, 160, 18);
    def->setText(QStringLiteral("Fonte par défaut"));
    def->setChecked(true);
    auto *maj = make<QCheckBox>(fonts, QStringLiteral("cbFontMaj"), 8, 30, 160, 18);
    maj->setText(QStringLiteral("Majuscules"));
    maj->setChecked(true);
    auto *list = make<QFontComboBox>(fonts, QStringLiteral("cbFontCuston"), 180, 8, 260, 22);
    list->setFontFilters(QFontComboBox::ScalableFonts);
    list->hide();
    const std::pair<const char *, int> sizes[] = {
        {"seSizeFontCustomSTL", 22}, {"seSizeFontCustomB", 22}, {"seSizeFontCustomSC", 22}, {"seSizeFontCustomLD", 18}};
    const char *defaults[] = {"9", "12", "14", "8"};
    for (int i = 0; i < 4; ++i) {
        auto *s = line(fonts, sizes[i].first, 180 + 60 * i, 40, 50, 2, defaults[i]);
        s->setValidator(new QIntValidator(8, sizes[i].second, s));
    }

    QWidget *slanted = shell.page("OngletLibelInclin");
    if (!m_w.findControl(QStringLiteral("editAngleTextOut")))
        line(slanted, "editAngleTextOut", 8, 8, 200, 40, "CHÈQUE ANNULÉ");
    buildSettingsOnlyControls();
}

// The controls whose settings load and save with the others; the commands that use them (lists,
// giant display, slanted label) come with their own windows.
void FaceArea::buildSettingsOnlyControls()
{
    QWidget *face = m_w.ctl<QWidget>(QStringLiteral("RbPanelFaceCheque"));
    make<QComboBox>(face, QStringLiteral("cbbListBenef"), 40, 135, 430, 20)->hide();
    make<QComboBox>(face, QStringLiteral("cbbListSom"), 470, 50, 130, 20)->hide();

    MainShell &shell = m_w.shell();
    QWidget *giant = shell.page("OngletAffGeant");
    make<QRadioButton>(giant, QStringLiteral("rbOkBigChiffres"), 8, 8, 220, 17)
        ->setText(QStringLiteral("Activer l'affichage géant"));
    make<QRadioButton>(giant, QStringLiteral("rbNoBigChiffres"), 8, 28, 220, 17)
        ->setText(QStringLiteral("Désactiver l'affichage géant"));
    auto *alpha = make<QSlider>(giant, QStringLiteral("tbBigChiffresTransp"), 240, 8, 200, 20);
    alpha->setOrientation(Qt::Horizontal);
    alpha->setRange(0, 255);
    alpha->setValue(170);

    QWidget *slanted = shell.page("OngletLibelInclin");
    auto *show = new QButtonGroup(slanted);
    auto *on = make<QRadioButton>(slanted, QStringLiteral("rbAngleTextOutActiver"), 220, 8, 120, 17);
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
    m_w.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutTaille6"))->setChecked(true);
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
    m_w.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutColorR"))->setChecked(true);
    const std::tuple<const char *, int, int, int> spins[] = {
        {"seAngleTextOutX", 8, 170, 27}, {"seAngleTextOutY", 58, 70, 42}, {"seAngleTextOut", 108, 90, 12}};
    for (const auto &[name, left, max, value] : spins) {
        auto *e = make<SpinEdit>(slanted, QString::fromLatin1(name), left, 60, 44, 21);
        e->setRange(0, max);
        e->setText(QString::number(value));
    }
    auto *label = make<QLabel>(face, QStringLiteral("lblAngleTextOut"), 100, 100, 300, 40);
    label->hide();
}

QLineEdit *FaceArea::edit(const char *name) const
{
    return m_w.ctl<QLineEdit>(fromKey(name));
}

bool FaceArea::checked(const char *name) const
{
    return m_w.ctl<QObject>(fromKey(name))->property("checked").toBool();
}

void FaceArea::setChecked(const char *name, bool on) const
{
    m_w.ctl<QObject>(fromKey(name))->setProperty("checked", on);
}

void FaceArea::setShown(const char *name, bool shown) const
{
    if (auto *w = qobject_cast<QWidget *>(m_w.findControl(fromKey(name))))
        w->setVisible(shown);
}

AmountDecimals FaceArea::decimals() const
{
    if (checked("cb3decimal"))
        return AmountDecimals::Three;
    if (checked("cbNoDecimal"))
        return AmountDecimals::None;
    return AmountDecimals::Two;
}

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

std::optional<int> FaceArea::layoutValue(const BankFormat &f, int number) const
{
    QObject *c = m_w.findControl(FormatLayout(f).editName(number));
    if (!c)
        return std::nullopt;
    return strictWholeNumber(c->property("text").toString());
}

void FaceArea::connectHandlers()
{
    QLineEdit *amount = edit("EditSaisieSomme");
    amount->installEventFilter(this);
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditDate", "EditBenefPrioritaire", "EditSomPrioritaire",
                             "EditSaisieValeurConversion"})
        edit(name)->installEventFilter(this);
    m_w.ctl<QLabel>(QStringLiteral("lblResultConversion"))->installEventFilter(this);

    connect(amount, &QLineEdit::textChanged, this, guarded([this] { EditSaisieSommeChange(); }));
    connect(amount, &QLineEdit::returnPressed, this, guarded([this] { Convertir(); }));
    connect(amount, &QWidget::customContextMenuRequested, this, guarded([this, amount](const QPoint &at) {
                PPM_CollerPopup();
                m_w.ctl<QMenu>(QStringLiteral("PPM_Coller"))->popup(amount->mapToGlobal(at));
            }));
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
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbNoDecimal")), &QCheckBox::toggled, this,
            guarded([this] { cbDecimalOptionClick("cb3decimal"); }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cb3decimal")), &QCheckBox::toggled, this,
            guarded([this] { cbDecimalOptionClick("cbNoDecimal"); }));

    // A change that leaves payee, place or date empty hides the print button.
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditDate"})
        connect(edit(name), &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                    if (text.isEmpty()) {
                        setShown("BtnPrintCheque", false);
                        for (const char *p : Pictograms)
                            setShown(p, false);
                    }
                }));

    connect(edit("EditBenefPrioritaire"), &QLineEdit::textChanged, this,
            guarded([this](const QString &text) { edit("EditBeneficiaire")->setText(text); }));
    connect(m_w.ctl<QPushButton>(QStringLiteral("GommeEditBenefPrioritaire")), &QPushButton::clicked, this,
            guarded([this] {
                edit("EditBenefPrioritaire")->clear();
                edit("EditBenefPrioritaire")->setFocus();
                setChecked("CheckBoxActiveBenef", false);
                SoundCues::JoueSon003();
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("CheckBoxActiveBenef")), &QCheckBox::toggled, this,
            guarded([this] { CheckBoxActiveBenefClick(); }));
    connect(edit("EditSomPrioritaire"), &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                if (!m_w.FormShowDone)
                    return;
                setChecked("CheckBoxActiveSom", false);
                if (text.startsWith(QLatin1Char(','))) {
                    SoundCues::JoueSon000();
                    edit("EditSomPrioritaire")->clear();
                }
            }));
    connect(m_w.ctl<QPushButton>(QStringLiteral("GommeEditSomPrioritaire")), &QPushButton::clicked, this,
            guarded([this] {
                edit("EditSomPrioritaire")->clear();
                edit("EditSomPrioritaire")->setFocus();
                SoundCues::JoueSon003();
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("CheckBoxActiveSom")), &QCheckBox::toggled, this,
            guarded([this] { CheckBoxActiveSomClick(); }));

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
    for (const auto &[field, button] : groups)
        connect(edit(field), &QLineEdit::textChanged, this,
                guarded([this, button] { m_w.ctl<QWidget>(fromKey(button))->setEnabled(true); }));
    connect(edit("EditEuro2"), &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                m_w.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->setText(text);
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFrameBtn")), &QCheckBox::toggled, this, guarded([this](bool on) {
                if (m_w.FormShowDone)
                    m_w.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->setFlat(!on);
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("RbBelgicisme")), &QCheckBox::toggled, this, guarded([this] {
                if (m_w.FormShowDone && m_w.ctl<QWidget>(QStringLiteral("RbPanelFaceCheque"))->isVisible())
                    edit("EditSaisieSomme")->setFocus();
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("CheckBoxConversion")), &QCheckBox::toggled, this,
            guarded([this](bool on) { setShown("lblResultConversion", !on); }));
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
    clicked("BtnRemiseParDefautConversion", [this] {
        const QString text = QStringLiteral(
            "Avant toute modification : il est recommandé d'effectuer une sauvegarde de votre fichier personnel "
            "d'initialisation, mémorisant\r\négalement les données de ce paramétrage spécifique monétaire.\r\nOption "
            "en menu : \"Sauvegarde fichier des paramètres de réglage\".\r\n\r\nSOUHAITEZ-VOUS REMETTRE LA VALEUR "
            "D'ORIGINE DE 6,55957 AINSI QUE LE NOM DE LA MONNAIE CONVERTIE ?");
        if (!Prompter::instance()->question(AttentionCaption, text, Prompter::Button::No, Prompter::Icon::Warning))
            return;
        edit("EditSaisieValeurConversion")->setText(FrancConversion::DefaultRate);
        edit("EditSaisieMonnaieConvertie")->setText(FrancConversion::DefaultCurrency);
        setChecked("CheckBoxConversion", false);
        m_w.ctl<QWidget>(QStringLiteral("BtnRemiseParDefautConversion"))->setEnabled(false);
    });

    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFontDefaut")), &QCheckBox::toggled, this,
            guarded([this] { cbFontDefautClick(); }));
    connect(m_w.ctl<QFontComboBox>(QStringLiteral("cbFontCuston")), &QComboBox::currentTextChanged, this,
            guarded([this] { cbFontCustonChange(); }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFontMaj")), &QCheckBox::toggled, this,
            guarded([this] { cbFontMajClick(); }));
    for (const char *spin : {"seSizeFontCustomSTL", "seSizeFontCustomB", "seSizeFontCustomSC", "seSizeFontCustomLD"})
        connect(edit(spin), &QLineEdit::textChanged, this, guarded([this, spin] { sizeChange(spin); }));
    for (const char *radio : {"rbTagsChars", "rbTags", "rbTagsLine"})
        connect(m_w.ctl<QRadioButton>(fromKey(radio)), &QRadioButton::toggled, this, guarded([this](bool on) {
                    if (on)
                        edit("EditBeneficiaire")->setText(m_w.PayeeCopy);
                }));
}

void FaceArea::resetGroup(const char *button, const QString &caption, const QString &text, const QStringList &fields,
                          const QStringList &values)
{
    if (!Prompter::instance()->question(caption, text, Prompter::Button::No, Prompter::Icon::Warning))
        return;
    for (int i = 0; i < fields.size(); ++i)
        m_w.ctl<QLineEdit>(fields[i])->setText(values[i]);
    m_w.ctl<QWidget>(fromKey(button))->setEnabled(false);
}

bool FaceArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("EditDate")) {
        HandlerGuard::run([this] { MiniCalendrierClick(); });
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("lblResultConversion")) {
        HandlerGuard::run([this] { lblResultConversionClick(); });
        return true;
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
        const bool character = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (name == QLatin1String("EditSaisieSomme")) {
            if (k == Qt::Key_Escape) {
                e->setText(QStringLiteral("0"));
                drop = true;
            } else if (character && !enter) {
                drop = amountKeyPress(e, key->text());
            }
        } else if (name == QLatin1String("EditBeneficiaire") || name == QLatin1String("EditLieu") ||
                   name == QLatin1String("EditDate")) {
            if (character)
                SoundCues::JoueSon007();
            if (name == QLatin1String("EditBeneficiaire")) {
                if (e->text().isEmpty()) {
                    setShown("BtnPrintCheque", false);
                    for (const char *p : Pictograms)
                        setShown(p, false);
                }
                fieldKey(e, k, "EditSaisieSomme", "EditLieu", nullptr);
            } else if (name == QLatin1String("EditLieu")) {
                fieldKey(e, k, "EditBeneficiaire", "EditDate", nullptr);
            } else {
                fieldKey(e, k, "EditLieu", "EditSaisieSomme", "EditSaisieSomme");
            }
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
                if (ch == QLatin1String(".") || ch == QLatin1String(","))
                    ch = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.')) ? QString()
                                                                                            : QStringLiteral(",");
                if (ch.isEmpty() || !(ch.at(0).isDigit() || ch == QLatin1String(","))) {
                    drop = true;
                } else {
                    const qsizetype p = text.indexOf(QLatin1Char(','));
                    const int allowed = checked("cb3decimal") ? 3 : 2;
                    if (p >= 0 && text.size() - p - 1 >= allowed && e->cursorPosition() > p)
                        drop = true;
                    else if (ch == QLatin1String(",")) {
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
            if (!ch.at(0).isDigit() && (has || ch != QLatin1String(","))) {
                drop = true;
            } else if (ch == QLatin1String(",")) {
                e->insert(ch);
                drop = true;
            }
        }
    });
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
    if (name == QLatin1String("EditBeneficiaire") && !drop) {
        QTimer::singleShot(0, this, guarded([this] {
                               const QString payee = edit("EditBeneficiaire")->text();
                               m_w.PayeeCopy = payee.left(150);
                               edit("edtBen")->setText(payee);
                           }));
    }
    return drop;
}

void FaceArea::fieldKey(QLineEdit *e, int key, const char *up, const char *down, const char *enter)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (enter)
            edit(enter)->setFocus();
        else
            e->nextInFocusChain()->setFocus();
        break;
    case Qt::Key_Up:
        edit(up)->setFocus();
        break;
    case Qt::Key_Down:
        edit(down)->setFocus();
        break;
    case Qt::Key_Escape:
        edit("EditSaisieSomme")->setText(QStringLiteral("0"));
        break;
    default:
        break;
    }
}

// The keystroke filter of the amount; true drops the key (the accepted separator is inserted here).
bool FaceArea::amountKeyPress(QLineEdit *e, const QString &key)
{
    QChar ch = key.at(0);
    if (ch == QLatin1Char('\b'))
        return false;
    if (!m_decimalsFull)
        SoundCues::JoueSon007();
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
        const qsizetype after = text.size() - e->cursorPosition();
        if (after >= (three ? 4 : 3) && after <= 12)
            return true;
    }
    e->insert(QString(ch));
    return true;
}

void FaceArea::hideWordsAndPrint()
{
    for (const char *name : {"BtnPrintCheque", "Label8", "Label9", "Label10"})
        setShown(name, false);
    for (const char *p : Pictograms)
        setShown(p, false);
}

void FaceArea::EditSaisieSommeChange()
{
    QLineEdit *e = edit("EditSaisieSomme");
    hideWordsAndPrint();
    m_w.ctl<QLabel>(QStringLiteral("LabelCurrency"))->clear();
    if (!m_w.FormShowDone)
        return;
    setShown("btnRelaisConvertir", true);
    edit("EditCurrency")->setText(e->text());
    if (e->text().isEmpty())
        e->setText(QStringLiteral("0"));
    QString t = e->text();
    if (t.startsWith(QLatin1Char('0')) && t.size() > 2 && t.at(1) != QLatin1Char(','))
        e->setText(t.mid(1));
    t = e->text();
    if (t.startsWith(QLatin1Char(','))) {
        e->setText(QLatin1Char('0') + t);
        e->end(false);
    }
    t = e->text();
    if (t == QLatin1String("0"))
        e->selectAll();
    else if (t.size() == 1 && t.at(0).isDigit())
        e->end(false);
    t = e->text();
    if (t.size() == 2 && t.at(0) == QLatin1Char('0') && t.at(1).isDigit())
        e->setText(t.mid(1));
    edit("EditTransit")->setText(e->text());
    edit("EditNoVirgule")->setText(edit("EditTransit")->text());
    CurrencyWording wording;
    wording.unitSingular = edit("EditMonaieSingul")->text();
    wording.unitPlural = edit("EditMonaiePluriel")->text();
    wording.centsSingular = edit("Edit100MonaieSingul")->text();
    wording.centsPlural = edit("Edit100MonaiePluriel")->text();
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
    setShown("BtnPrintCheque", false);
    QLineEdit *amount = edit("EditSaisieSomme");
    amount->setText(QStringLiteral("0,00"));
    amount->selectAll();
    for (const char *name : {"Label8", "Label9", "Label10"})
        m_w.ctl<QLabel>(fromKey(name))->clear();
    Prompter::Message m;
    m.caption = AmountConversion::OverflowCaption;
    m.text = QStringLiteral("EconvertError #3");
    m.icon = Prompter::Icon::Error;
    Prompter::instance()->message(m);
    WarnCapa10();
}

void FaceArea::EditCurrencyChange()
{
    QLineEdit *c = edit("EditCurrency");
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
    auto *l8 = m_w.ctl<QLabel>(QStringLiteral("Label8"));
    l8->setText(AmountConversion::OverflowLabel);
    l8->show();
    for (const char *name : {"lblResultConversion", "BtnPrintCheque", "btnRelaisConvertir", "Label9", "Label10"})
        setShown(name, false);
    for (const char *p : Pictograms)
        setShown(p, false);
    m_w.ctl<QLabel>(QStringLiteral("LabelCurrency"))->clear();
    Prompter::instance()->information(QString(), AmountConversion::OverflowNotice);
    QLineEdit *amount = edit("EditSaisieSomme");
    amount->setCursorPosition(qMax(0, int(amount->text().size()) - 4));
}

// A paste is taken whole or refused with a message; the amount keeps its text on a refusal.
void FaceArea::ItemCollerClick()
{
    const QString clip = QGuiApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    QLineEdit *holder = edit("EditCollerValide");
    holder->clear();
    const QString text = clip.trimmed();
    auto refuse = [&](const QString &message) {
        SoundCues::JoueSon000();
        Prompter::instance()->warning(QString(), message);
        holder->clear();
    };
    if (text.startsWith(QLatin1Char('0')) && text.size() > 1 && text.at(1).isDigit())
        return refuse(QStringLiteral("Saisie non valide : \"0\" en début du nombre !"));
    if (text.startsWith(QLatin1Char('.')))
        return refuse(QStringLiteral("Saisie non valide : \".\" en début du nombre !"));
    if (text.startsWith(QLatin1Char(',')))
        return refuse(QStringLiteral("Saisie non valide : \",\" en début du nombre !"));
    static const QRegularExpression amountForm(QStringLiteral("^([0-9]+)(?:[.,]([0-9]*))?$"));
    const QRegularExpressionMatch m = amountForm.match(text);
    if (!m.hasMatch())
        return refuse(QStringLiteral("Saisie incorrecte !\r\n\r\nLe texte collé \"%1\" n'est pas un montant : "
                                     "chiffres et une seule virgule seulement.")
                          .arg(text.left(40)));
    const int allowed = decimals() == AmountDecimals::Three ? 3 : decimals() == AmountDecimals::None ? 0 : 2;
    if (m.captured(1).size() > 10 || m.captured(2).size() > allowed || text.size() > 14)
        return refuse(QStringLiteral("Saisie non valide : le montant collé \"%1\" comporte trop de chiffres "
                                     "(10 avant la virgule et %2 après au plus).")
                          .arg(text.left(40))
                          .arg(allowed));
    holder->setText(QString(text).replace(QLatin1Char('.'), QLatin1Char(',')));
    setAmount(holder->text());
}

void FaceArea::ItemEffacerClick()
{
    edit("EditCollerValide")->clear();
    setAmount(QStringLiteral("0"));
    edit("EditSaisieSomme")->setFocus();
    for (const char *name : {"Label8", "Label9", "BtnPrintCheque", "lblResultConversion"})
        setShown(name, false);
    for (const char *p : Pictograms)
        setShown(p, false);
    SoundCues::JoueSon003();
}

void FaceArea::PPM_CollerPopup()
{
    const QString amount = edit("EditSaisieSomme")->text();
    const bool zero =
        amount == QLatin1String("0") || amount == QLatin1String("0,00") || amount == QLatin1String("0,000");
    m_w.ctl<QAction>(QStringLiteral("ItemEffacer"))->setEnabled(!zero);
    m_w.ctl<QAction>(QStringLiteral("ItemColler"))->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

void FaceArea::cbDecimalOptionClick(const char *other)
{
    GommeSaisieSomme();
    // Unchecking the other option runs its handler, which erases the amount once more.
    QSignalBlocker block(m_w.ctl<QCheckBox>(fromKey(other)));
    setChecked(other, false);
    edit("EditSomPrioritaire")->clear();
}

void FaceArea::setAmount(const QString &text)
{
    QLineEdit *e = edit("EditSaisieSomme");
    e->setText(text);
    e->end(false);
}

bool FaceArea::Convertir()
{
    QLineEdit *amount = edit("EditSaisieSomme");
    if (!m_priorityAmountRefreshed) {
        if (checked("CheckBoxActiveSom") && !edit("EditSomPrioritaire")->text().isEmpty()) {
            const QString t = amount->text();
            amount->clear();
            amount->setText(t);
        }
        m_priorityAmountRefreshed = true;
    }
    if (!checkedFormat()) {
        setShown("BtnPrintCheque", false);
        SoundCues::JoueSon000();
        m_w.formats().btnChoixBanqueClick();
        return false;
    }
    SoundCues::JoueSon002();
    setShown("Label8", true);
    BtnTestSiEditsPleinsClick();
    amount->setFocus();
    const QString normalised = AmountConversion::normaliseDecimals(amount->text(), decimals());
    if (normalised != amount->text())
        setAmount(normalised);
    amount->end(false);

    AmountConversion::Options o;
    o.decimals = decimals();
    o.belgianWords = checked("RbBelgicisme");
    o.upperCase = checked("cbFontMaj");
    o.wording.unitSingular = edit("EditMonaieSingul")->text();
    o.wording.unitPlural = edit("EditMonaiePluriel")->text();
    o.wording.centsSingular = edit("Edit100MonaieSingul")->text();
    o.wording.centsPlural = edit("Edit100MonaiePluriel")->text();
    o.wording.preposition = edit("EditDoro")->text();
    const AmountConversion::Result r = AmountConversion::Convertir(edit("EditTransit")->text(), o);
    switch (r.status) {
    case AmountConversion::Status::Converted:
        break;
    case AmountConversion::Status::NoFormatChosen:
        return false;
    case AmountConversion::Status::EmptyAmount:
        SoundCues::JoueSon000();
        Prompter::instance()->information(QString(), r.message());
        setShown("BtnPrintCheque", false);
        return false;
    case AmountConversion::Status::Overflow: {
        Prompter::Message m;
        m.caption = r.caption();
        m.text = r.message();
        m.icon = Prompter::Icon::Error;
        Prompter::instance()->message(m);
        WarnCapa10();
        return false;
    }
    case AmountConversion::Status::InvalidDecimals:
        SoundCues::JoueSon000();
        hideWordsAndPrint();
        Prompter::instance()->warning(r.caption(), r.message());
        return false;
    }
    edit("EditPioche")->setText(r.wordsLine);
    setShown("Label8", true);
    amount->end(false);
    if (!ConvertirAddEnd())
        return false;
    auto *l8 = m_w.ctl<QLabel>(QStringLiteral("Label8"));
    QString line8 = l8->text();
    AmountConversion::addSevenStars(line8, m_w.ctl<QLabel>(QStringLiteral("Label9"))->text());
    l8->setText(line8);
    return !m_fitOverflow;
}

bool FaceArea::ConvertirAddEnd()
{
    if (checked("CheckBoxConversion")) {
        setShown("lblResultConversion", false);
    } else {
        Conversion();
        setShown("lblResultConversion", true);
    }
    setAmount(edit("EditCurrency")->text().remove(QLatin1Char('.')).left(20));
    BtnTestSiEditsPleinsClick();
    m_w.ctl<QPlainTextEdit>(QStringLiteral("mStokLines123"))->setPlainText(edit("EditPioche")->text());
    GetFont();

    auto *l8 = m_w.ctl<QLabel>(QStringLiteral("Label8"));
    auto *l9 = m_w.ctl<QLabel>(QStringLiteral("Label9"));
    auto *l10 = m_w.ctl<QLabel>(QStringLiteral("Label10"));
    QString a = l8->text(), b = l9->text(), c = l10->text();
    const BankFormat *f = checkedFormat();
    AmountConversion::MoveLeadingHyphenUp(a, b, c, f && f->Shape == LayoutShape::ThreeLine);
    l8->setText(a);
    l9->setText(b);
    l10->setText(c);

    QLineEdit *amount = edit("EditSaisieSomme");
    const QString field = AmountConversion::AddDecMilliard(amount->text(), edit("EditCurrency")->text(),
                                                           edit("EditNoVirgule")->text(), decimals());
    if (field != amount->text()) {
        setAmount(field);
        BtnTestSiEditsPleinsClick();
    }
    for (QLabel *l : {l8, l9, l10})
        l->show();
    return true;
}

void FaceArea::Conversion()
{
    const QString amount = edit("EditSaisieSomme")->text();
    const std::optional<QString> line = FrancConversion::Conversion(amount, edit("EditSaisieValeurConversion")->text(),
                                                                    edit("EditSaisieMonnaieConvertie")->text());
    if (!line)
        throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur numérique correcte")
                                .arg(edit("EditSaisieValeurConversion")->text()));
    m_w.ctl<QLabel>(QStringLiteral("lblResultConversion"))->setText(*line);
    setShown("cbbListBenef", false);
}

void FaceArea::GetFont()
{
    const bool byDefault = checked("cbFontDefaut");
    if (byDefault)
        m_w.ChosenFontName = QStringLiteral("MS Sans Serif");
    auto size = [this, byDefault](const char *spin, int def) {
        return byDefault ? def : edit(spin)->text().toInt() & 0xFF;
    };
    const QString name = m_w.ChosenFontName;
    auto apply = [&](const char *field, int pointSize, bool bold) {
        m_w.ctl<QWidget>(fromKey(field))->setFont(WindowsFonts::font(name, pointSize, bold));
    };
    for (const char *l : {"Label8", "Label9", "Label10"})
        apply(l, size("seSizeFontCustomSTL", 9), true);
    apply("EditBeneficiaire", size("seSizeFontCustomB", 12), false);
    apply("EditSaisieSomme", size("seSizeFontCustomSC", 14), false);
    apply("EditLieu", size("seSizeFontCustomLD", 8), false);
    apply("EditDate", size("seSizeFontCustomLD", 8), false);
    for (const char *memo : {"mStokLines123", "mStokLines23", "mStokLine3"})
        apply(memo, size("seSizeFontCustomSTL", 9), false);
    GetTo3Lines();
}

bool FaceArea::GetTo3Lines()
{
    m_fitOverflow = false;
    if (!m_w.FormShowDone)
        return true;
    const BankFormat *f = checkedFormat();
    WordsLineFitting::Input in;
    in.wordsLine = m_w.ctl<QPlainTextEdit>(QStringLiteral("mStokLines123"))->toPlainText();
    in.formatChosen = f != nullptr;
    if (f) {
        auto length = [&](int n) { return static_cast<quint16>(layoutValue(*f, n).value_or(0)); };
        in.layout.line1 = length(13);
        in.layout.line2 = length(14);
        in.layout.threeLines = f->Shape == LayoutShape::ThreeLine;
        in.layout.line3 = in.layout.threeLines ? length(15) : 0;
        in.layout.payee = length(16);
    }
    in.payee = edit("EditBeneficiaire")->text();
    in.payeeTags = checked("rbTags")       ? WordsLineFitting::PayeeTags::None
                   : checked("rbTagsLine") ? WordsLineFitting::PayeeTags::FollowingText
                                           : WordsLineFitting::PayeeTags::IdenticalChars;
    in.amountField = edit("EditSaisieSomme")->text();
    in.grouped = edit("EditCurrency")->text();
    in.decimals = decimals();
    const bool byDefault = checked("cbFontDefaut");
    const WordsLineFitting::Measures m = WordsLineFitting::faceMeasures(
        byDefault, m_w.ChosenFontName, edit("seSizeFontCustomSTL")->text().toInt(),
        edit("seSizeFontCustomB")->text().toInt(), edit("seSizeFontCustomSC")->text().toInt());
    const WordsLineFitting::Output out = WordsLineFitting::fit(in, m);

    auto label = [this](const char *name) { return m_w.ctl<QLabel>(fromKey(name)); };
    label("Label8")->setText(out.label8);
    label("Label9")->setText(out.label9);
    label("Label10")->setText(out.label10);
    if (out.filled) {
        edit("EditBeneficiaire")->setText(out.payee);
        if (out.label8Shown)
            label("Label8")->setVisible(*out.label8Shown);
        if (out.label9Shown)
            label("Label9")->setVisible(*out.label9Shown);
        if (out.label10Shown)
            label("Label10")->setVisible(*out.label10Shown);
        label("lblCTRL_L1")->setText(out.lengthCaption1);
        label("lblCTRL_L2")->setText(out.lengthCaption2);
        label("lblCTRL_L3")->setText(out.lengthCaption3);
        if (!out.payeeCaption.isEmpty())
            label("lblCTRL_LBenef")->setText(out.payeeCaption);
        if (out.amountField != edit("EditSaisieSomme")->text()) {
            setAmount(out.amountField);
            BtnTestSiEditsPleinsClick();
        }
        if (out.starFill)
            m_starFill = *out.starFill;
        if (out.labelCurrency)
            label("LabelCurrency")->setText(*out.labelCurrency);
    }
    if (out.overflow) {
        m_fitOverflow = true;
        QApplication::beep();
        Prompter::Message msg;
        msg.text = WordsLineFitting::overflowMessage(edit("seSizeFontCustomSTL")->text(), m_w.ChosenFontName);
        msg.icon = Prompter::Icon::Warning;
        Prompter::instance()->message(msg);
        setShown("BtnPrintCheque", false);
    }
    return !out.overflow;
}

void FaceArea::BtnTestSiEditsPleinsClick()
{
    const bool full = !edit("EditBeneficiaire")->text().isEmpty() && !edit("EditLieu")->text().isEmpty() &&
                      !edit("EditDate")->text().isEmpty();
    setShown("BtnPrintCheque", full);
}

void FaceArea::GommeSaisieSomme()
{
    if (!m_w.isVisible())
        return;
    const QString z = zeroText();
    QLineEdit *amount = edit("EditSaisieSomme");
    auto wavIfSomme = [&] {
        if (amount->text() != z)
            SoundCues::JoueSon003();
    };
    auto clearAndHide = [&] {
        for (int i = 1; i <= 3; ++i)
            m_w.ctl<QLabel>(QStringLiteral("lblCTRL_L%1").arg(i))->clear();
        for (const char *name : {"Label8", "Label9", "BtnPrintCheque", "lblResultConversion"})
            setShown(name, false);
        for (const char *p : Pictograms)
            setShown(p, false);
        amount->setFocus();
    };
    auto stubLine = [this](int n) {
        return qobject_cast<QLineEdit *>(m_w.findControl(QStringLiteral("EditLigne%1SoucheHaute").arg(n)));
    };
    if (checked("cbReset")) {
        bool stubEmpty = true;
        for (int n = 1; n <= 3; ++n)
            stubEmpty = stubEmpty && (!stubLine(n) || stubLine(n)->text().isEmpty());
        if (edit("EditBeneficiaire")->text().isEmpty() && amount->text() == QLatin1String("0") && stubEmpty) {
            setShown("btnRelaisConvertir", false);
            return;
        }
        wavIfSomme();
        m_w.ctl<QLabel>(QStringLiteral("lblCTRL_LBenef"))->clear();
        edit("EditBeneficiaire")->clear();
        m_w.PayeeCopy.clear();
        edit("edtBen")->clear();
        setAmount(z);
        for (const char *name : {"Label8", "Label9", "Label10"})
            m_w.ctl<QLabel>(fromKey(name))->clear();
        for (int n = 1; n <= 3; ++n)
            if (stubLine(n))
                stubLine(n)->clear();
        clearAndHide();
    } else if (amount->text() != QLatin1String("0")) {
        wavIfSomme();
        setAmount(z);
        clearAndHide();
    }
    setShown("btnRelaisConvertir", false);
}

void FaceArea::GommeBeneficiaireClick()
{
    QLineEdit *payee = edit("EditBeneficiaire");
    if (checked("cbReset")) {
        auto stubLine = [this](int n) {
            return qobject_cast<QLineEdit *>(m_w.findControl(QStringLiteral("EditLigne%1SoucheHaute").arg(n)));
        };
        bool stubEmpty = true;
        for (int n = 1; n <= 3; ++n)
            stubEmpty = stubEmpty && (!stubLine(n) || stubLine(n)->text().isEmpty());
        if (!(payee->text().isEmpty() && edit("EditSaisieSomme")->text() == QLatin1String("0") && stubEmpty)) {
            SoundCues::JoueSon003();
            m_w.ctl<QLabel>(QStringLiteral("lblCTRL_LBenef"))->clear();
            setAmount(zeroText());
            for (const char *name : {"Label8", "Label9", "Label10"})
                m_w.ctl<QLabel>(fromKey(name))->clear();
            for (int n = 1; n <= 3; ++n)
                if (stubLine(n))
                    stubLine(n)->clear();
            payee->clear();
        }
    } else if (!payee->text().isEmpty()) {
        SoundCues::JoueSon003();
        payee->clear();
        m_w.ctl<QLabel>(QStringLiteral("lblCTRL_LBenef"))->clear();
    }
    m_w.PayeeCopy.clear();
    edit("edtBen")->clear();
    payee->setFocus();
}

void FaceArea::GardeBenefAuto()
{
    const QString text = edit("EditBenefPrioritaire")->text();
    if (checked("CheckBoxActiveBenef") && !text.isEmpty()) {
        edit("EditBeneficiaire")->setText(text);
        m_w.PayeeCopy = text.left(150);
    }
}

void FaceArea::CheckBoxActiveBenefClick()
{
    if (!m_w.FormShowDone)
        return;
    const QString text = edit("EditBenefPrioritaire")->text();
    if (text.isEmpty()) {
        if (checked("CheckBoxActiveBenef")) {
            setChecked("CheckBoxActiveBenef", false);
            SoundCues::JoueSon000();
        }
        return;
    }
    if (checked("CheckBoxActiveBenef") && edit("EditBeneficiaire")->text().isEmpty())
        edit("EditBeneficiaire")->setText(text);
}

void FaceArea::CheckBoxActiveSomClick()
{
    if (!m_w.FormShowDone)
        return;
    const QString text = edit("EditSomPrioritaire")->text();
    if (text.isEmpty()) {
        if (checked("CheckBoxActiveSom")) {
            setChecked("CheckBoxActiveSom", false);
            SoundCues::JoueSon000();
        }
        return;
    }
    if (!checked("CheckBoxActiveSom"))
        return;
    const std::optional<double> v = FrancConversion::parseDecimal(text);
    if (!v)
        throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur numérique correcte").arg(text));
    QString amount;
    switch (decimals()) {
    case AmountDecimals::Three:
        amount = QString::number(*v, 'f', 3);
        break;
    case AmountDecimals::None:
        amount = QString::number(static_cast<qint64>(std::trunc(std::round(*v * 10000.0) / 10000.0)));
        break;
    case AmountDecimals::Two:
        amount = QString::number(*v, 'f', 2);
        break;
    }
    setAmount(amount.replace(QLatin1Char('.'), QLatin1Char(',')));
}

void FaceArea::DatageClick(const char *item)
{
    for (const char *name : {"DatageDefaut", "DatageEspace", "DatageTirets", "DatageSlach"})
        setChecked(name, qstrcmp(name, item) == 0);
    const QDate today = QDate::currentDate();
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

void FaceArea::fillDate()
{
    const QDate today = QDate::currentDate();
    const QLocale fr(QLocale::French, QLocale::France);
    QString text;
    if (checked("DatageDefaut"))
        text = fr.toString(today, QStringLiteral("d MMMM yyyy"));
    else if (checked("DatageEspace"))
        text = today.toString(QStringLiteral("d M yyyy"));
    else if (checked("DatageTirets"))
        text = today.toString(QStringLiteral("d-M-yyyy"));
    else if (checked("DatageSlach"))
        text = today.toString(QStringLiteral("dd/MM/yyyy"));
    else
        return;
    edit("EditDate")->setText(text);
}

void FaceArea::MiniCalendrierClick()
{
    int style = 1;
    if (checked("DatageEspace"))
        style = 2;
    else if (checked("DatageTirets"))
        style = 3;
    else if (checked("DatageSlach"))
        style = 4;
    TMiniCalendrier dialog(&m_w, edit("EditLieu")->text(), style);
    if (dialog.exec() == QDialog::Accepted)
        edit("EditDate")->setText(dialog.pickedText());
}

void FaceArea::SeeScreenLines()
{
    auto number = [this](const char *spin) -> std::optional<int> {
        QObject *c = m_w.findControl(fromKey(spin));
        if (!c)
            return std::nullopt;
        return strictWholeNumber(c->property("text").toString());
    };
    auto place = [this](const char *control, int x, int y) {
        if (auto *c = qobject_cast<QWidget *>(m_w.findControl(fromKey(control))))
            c->move(x, y);
    };
    const std::tuple<const char *, const char *, const char *, int> stub[] = {
        {"CaptionDateSouche", "seDateHSouche", "seDateVSouche", 1},
        {"CaptionBenSouche", "seBenHSouche", "seBenVSouche", 1},
        {"CaptionSomSouche", "seSomHSouche", "seSomVSouche", 1},
        {"EditLigne1SoucheHaute", "seLine1HSouche", "seLine1VSouche", 0},
        {"EditLigne2SoucheHaute", "seLine2HSouche", "seLine2VSouche", 0},
        {"EditLigne3SoucheHaute", "seLine3HSouche", "seLine3VSouche", 0},
    };
    for (const auto &[control, h, v, less] : stub) {
        const auto x = number(h), y = number(v);
        if (x && y)
            place(control, MillimetresToScreenX(*x), MillimetresToScreenY(*y - less));
    }

    const BankFormat *f = checkedFormat();
    if (!f)
        return;
    auto at = [&](int n) { return layoutValue(*f, n); };
    auto widget = [this](const char *name) { return m_w.ctl<QWidget>(fromKey(name)); };
    auto pair = [&](int nx, int ny, int addY, const std::function<void(int, int)> &f2) {
        const auto x = at(nx);
        if (!x)
            return;
        const auto y = at(ny);
        if (!y)
            return;
        f2(MillimetresToScreenX(*x), MillimetresToScreenY(*y + addY));
    };
    pair(1, 7, 0, [&](int x, int y) { widget("Label8")->move(x, y); });
    pair(2, 8, 0, [&](int x, int y) { widget("Label9")->move(x, y); });
    if (f->Shape == LayoutShape::ThreeLine)
        pair(30, 31, 0, [&](int x, int y) { widget("Label10")->move(x, y); });
    pair(3, 9, 0, [&](int x, int y) {
        widget("EditBeneficiaire")->move(x, y);
        widget("LabelBenef")->move(x - 15, y + 2);
        widget("LigneBeneficiaire")->move(x - 15, y + 20);
        widget("GommeBeneficiaire")->move(x + 437, y + 3);
    });
    pair(4, 10, 0, [&](int x, int y) {
        const int top = y - 7;
        widget("RbPanel3")->move(x, top);
        widget("btnConvertir")->move(x, top);
        widget("btnRelaisConvertir")->move(x, top - 41);
    });
    pair(5, 11, 3, [&](int x, int y) {
        widget("EditLieu")->move(x, y);
        widget("LabelA")->move(x - 15, y + 2);
        widget("LigneA")->move(x - 1, y + 11);
    });
    pair(6, 12, 3, [&](int x, int y) {
        widget("EditDate")->move(x, y);
        widget("LabelLE")->move(x - 18, y + 2);
        widget("LigneLE")->move(x - 1, y + 11);
    });
}

void FaceArea::cbFontDefautClick()
{
    if (!m_w.FormShowDone)
        return;
    auto *list = m_w.ctl<QFontComboBox>(QStringLiteral("cbFontCuston"));
    if (checked("cbFontDefaut")) {
        edit("EditBeneficiaire")->setText(m_w.PayeeCopy);
        list->hide();
    } else {
        list->show();
        list->setFocus();
        edit("EditBeneficiaire")->setText(m_w.PayeeCopy);
        m_w.ChosenFontName = list->font().family().left(72);
    }
    GetFont();
}

void FaceArea::cbFontCustonChange()
{
    if (!m_w.FormShowDone)
        return;
    m_w.ChosenFontName = m_w.ctl<QFontComboBox>(QStringLiteral("cbFontCuston"))->currentText().left(72);
    edit("EditBeneficiaire")->setText(m_w.PayeeCopy);
    for (const char *name :
         {"Label8", "Label9", "Label10", "EditBeneficiaire", "EditSaisieSomme", "EditLieu", "EditDate"}) {
        QWidget *c = m_w.ctl<QWidget>(fromKey(name));
        QFont f = WindowsFonts::font(m_w.ChosenFontName, c->font().pointSize(), c->font().bold());
        c->setFont(f);
    }
}

void FaceArea::cbFontMajClick()
{
    if (!m_w.FormShowDone)
        return;
    const bool upper = checked("cbFontMaj");
    for (const char *name : {"Label8", "Label9", "Label10"}) {
        auto *l = m_w.ctl<QLabel>(fromKey(name));
        l->setText(upper ? l->text().toUpper() : l->text().toLower());
    }
}

void FaceArea::sizeChange(const char *spin)
{
    if (!m_w.FormShowDone)
        return;
    const bool byDefault = checked("cbFontDefaut");
    if (byDefault)
        Prompter::instance()->information(
            QStringLiteral("Fonte par défaut active..."),
            QStringLiteral("La fonte par défaut est cochée, donc active, par conséquent :\r\ntout changement de "
                           "taille de fonte, ne sera pas répercuté."));
    const int size = edit(spin)->text().toInt();
    if (size <= 0)
        return;
    auto resize = [&](const char *name) {
        QWidget *c = m_w.ctl<QWidget>(fromKey(name));
        QFont f = c->font();
        f.setPointSize(size);
        c->setFont(f);
    };
    if (qstrcmp(spin, "seSizeFontCustomSTL") == 0) {
        for (const char *l : {"Label8", "Label9", "Label10"})
            resize(l);
    } else if (qstrcmp(spin, "seSizeFontCustomB") == 0) {
        if (!byDefault)
            edit("EditBeneficiaire")->setText(m_w.PayeeCopy);
        resize("EditBeneficiaire");
    } else if (qstrcmp(spin, "seSizeFontCustomSC") == 0) {
        resize("EditSaisieSomme");
    } else {
        resize("EditLieu");
        resize("EditDate");
    }
}

void FaceArea::lblResultConversionClick()
{
    if (m_w.outerHeight() == TMainFormQL::kOpenHeight) {
        m_w.panel().CacherVolet();
        return;
    }
    m_w.panel().GestionFlechesUpDown();
    m_w.setOuterHeight(TMainFormQL::kOpenHeight);
    m_w.ctl<QAction>(QStringLiteral("ParamControl"))->setEnabled(false);
    m_w.shell().PageCtrlBase()->setActivePage(m_w.shell().page("OngletMonnaie"));
}

void FaceArea::EcrireListePolices(const QString &path)
{
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    const QByteArray plural = RtfWriter::escape(edit("EditMonaiePluriel")->text());
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036\r\n{\\fonttbl\r\n";
    for (int i = 0; i < families.size(); ++i)
        out += " {\\f" + QByteArray::number(i) + "\\fnil\\fprq2\\fcharset0 " + RtfWriter::escapeFontName(families[i]) +
               ";}\r\n";
    out += "}\r\n";
    for (int i = 0; i < families.size(); ++i)
        out += "\\f" + QByteArray::number(i) + " Comparer les polices : 1234567890 Mille sept cent cinquante-deux " +
               plural + " (" + RtfWriter::escape(families[i]) + ")\\par\r\n";
    out += "}\r\n";
    QString error;
    if (!FileOps::writeAtomically(path, out, &error))
        throw FileWriteError(path);
}

void FaceArea::ListePolicesClick()
{
    SoundCues::JoueRing06();
    const QString desktop = SpecialFolder(0);
    if (desktop.isEmpty()) {
        Prompter::instance()->information(
            QString(), QStringLiteral("Votre bureau est introuvable : le fichier \"Liste_Polices.rtf\" de présentation\r\n"
                                      "des polices de caractères n'a pas été créé."));
        return;
    }
    Prompter::instance()->information(
        QString(),
        QStringLiteral("Un fichier nommé \"Liste_Polices.rtf\", de présentation\r\ndes polices de caractères "
                       "présentent sur votre machine, \r\nva être créé et déposé sur votre bureau."));
    const QString path = desktop + QStringLiteral("/Liste_Polices.rtf");
    EcrireListePolices(path);
    Shell::instance()->openPath(path);
}
