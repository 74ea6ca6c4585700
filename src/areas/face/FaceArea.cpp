/*
 * Joins the widgets of a cheque entry screen to the handlers that check and convert what is typed,
 * and gives their contents out as a draft. The constructor builds the controls, then attaches the
 * handlers; the neighbouring areas arrive later through wire(), and handlers that reach them rely
 * on it. A key, paste or drop meets eventFilter first, which may swallow it; what passes changes
 * the field, whose text signals then update the payee split, the copies, the header and the print
 * button. The widgets hold most of the data, so fillDraft reads them afresh at each call. Many
 * controls are found by name, so renaming one means changing the strings here.
 */
#include "areas/face/FaceArea.h"

#include "areas/face/FaceControls.h"
#include "areas/face/FacePlacement.h"
#include "areas/formats/FormatLayoutTabs.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/cheque/ChequeDraft.h"
#include "core/face/FrancConversion.h"
#include "core/formats/BankFormatTable.h"
#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/Cp1252Field.h"
#include "platform/EntrySelection.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"
#include "platform/SpinEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using FaceControls::fromKey;
using FaceControls::strictWholeNumber;

namespace {

// The line breaks are part of the message's layout. Three of the reset buttons share this text;
// the validation label and the conversion rate have their own.
const QString BackupAdvice = QStringLiteral(
    "Avant toute modification : il est recommandé d'effectuer une\r\nsauvegarde de votre fichier personnel "
    "d'initialisation, mémorisant\r\négalement les données de ces configurations spécifiques.\r\nOption en menu : "
    "\"Sauvegarde fichier des paramètres de réglage\".\r\n\r\nSOUHAITEZ-VOUS REMETTRE LE LIBELLÉ D'ORIGINE ?");
const QString AttentionCaption = QStringLiteral("Votre attention s'il vous plaît...");

} // namespace

// The window is the Qt parent, so it deletes this object. connectHandlers must come last: it looks
// controls up by name and uses members such as m_facePanel and m_payeeEdit, which are null until
// the controls are built.
FaceArea::FaceArea(QWidget &window, WindowFrame &frame, MainShell &shell, const WindowState &state)
    : QObject(&window), m_w(frame), m_window(window), m_client(frame.client()),
      m_clientWidth(WindowFrame::kWidth - WindowFrame::kFrameWidth), m_shell(shell), m_state(state)
{
    buildFace();
    buildTabs();
    connectHandlers();
}

QLineEdit *FaceArea::edit(const char *name) const
{
    return m_w.ctl<QLineEdit>(fromKey(name));
}

// Keeps plain pointers and owns none of the areas, so they must outlive their use here. The
// handlers that hide the print button and checkedFormat() follow these pointers without a null
// test, so this call has to come before them.
void FaceArea::wire(FormatsArea &formats, PrintingArea &printing, StubBackArea &stubBack)
{
    m_formats = &formats;
    m_printing = &printing;
    m_stubBack = &stubBack;
}

void FaceArea::wire(SettingsPanel &panel)
{
    m_panel = &panel;
}

// With "Lyon" as the place, the label reads "À Lyon, le " followed by the date exactly as typed.
// An empty field is not skipped: the fixed words stay around the gap.
void FaceArea::showPlaceAndDate()
{
    m_placeDateLabel->setText(QStringLiteral("À ") + m_placeEdit->text() + QStringLiteral(", le ") +
                              m_dateEdit->text());
}

QString FaceArea::groupedAmount() const
{
    return m_groupedAmountEdit->text();
}

QObject *FaceArea::findControl(const QString &name) const
{
    return m_w.findControl(name);
}

QWidget *FaceArea::control(const char *name) const
{
    return m_w.ctl<QWidget>(fromKey(name));
}

// The class test is what makes the static_cast in the control<T>() template valid.
// QMetaObject::cast accepts derived classes too, so asking for QWidget finds any widget, while a
// control of an unrelated class raises the error.
QObject *FaceArea::controlOf(const QString &name, const QMetaObject &type) const
{
    QObject *o = m_w.ctl<QObject>(name);
    if (!type.cast(o))
        throw QuillaneError(QStringLiteral("Contrôle introuvable : %1").arg(name));
    return o;
}

// Goes through Qt's property system, so one helper serves check boxes, radio buttons and checkable
// actions. An object without a "checked" property reads as false.
bool FaceArea::checked(const char *name) const
{
    return m_w.ctl<QObject>(fromKey(name))->property("checked").toBool();
}

// Changing the state this way emits toggled just as a click does, so the handlers connected to
// that box run before this returns. Setting the state it already has emits nothing.
void FaceArea::setChecked(const char *name, bool on) const
{
    m_w.ctl<QObject>(fromKey(name))->setProperty("checked", on);
}

// Uses findControl and a cast that may give null, so a name with no widget behind it is passed
// over without an error, unlike checked() and setChecked().
void FaceArea::setShown(const char *name, bool shown) const
{
    if (auto *w = qobject_cast<QWidget *>(m_w.findControl(fromKey(name))))
        w->setVisible(shown);
}

int FaceArea::fontSize(const char *spin) const
{
    auto *s = m_w.ctl<SpinEdit>(fromKey(spin));
    return std::clamp(s->value(), s->minValue(), s->maxValue());
}

// The enum value is the index into m_fontSizeSpins: Words is 0 and PlaceDate is 3. The array must
// be filled in the enum's order, and a fifth group needs a fifth entry or at() throws.
int FaceArea::fontSize(FontGroup group) const
{
    const SpinEdit *s = m_fontSizeSpins.at(std::size_t(group));
    return std::clamp(s->value(), s->minValue(), s->maxValue());
}

// cb3decimal is tested first and so wins if both boxes are ticked for a moment while one handler
// is still acting on the other. Two decimals is what remains when neither is ticked.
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

// The pointer refers to the format table's own entry, so the caller must not delete it. Callers
// have to expect null, which means that no format is chosen.
const BankFormat *FaceArea::checkedFormat() const
{
    const std::optional<int> index = m_formats->checkedFormat();
    return index ? &BankFormatTable::at(*index) : nullptr;
}

// Each link may be absent: the formats area before wire(), its tabs before they are made, or the
// field in this format. Every such case ends as nothing, so a caller can tell "no value" from a
// real 0.
std::optional<int> FaceArea::layoutValue(const BankFormat &f, int number) const
{
    FormatLayoutTabs *tabs = m_formats ? m_formats->layoutTabs() : nullptr;
    const std::optional<QString> text = tabs ? tabs->text(f, number) : std::nullopt;
    if (!text)
        return std::nullopt;
    return strictWholeNumber(*text);
}

void FaceArea::fillDraft(ChequeDraft &d) const
{
    d.amountText = m_amountEdit->text();
    d.amountFigures = m_groupedAmountEdit->text();
    d.headerAmount = m_headerAmountEdit->text();
    d.starFill = m_starFill;
    for (int i = 0; i < 3; ++i)
        d.wordsLines[std::size_t(i)] = m_wordsLabels[std::size_t(i)]->text();
    d.currencySingular = m_unitSingularEdit->text();
    d.currencyPlural = m_unitPluralEdit->text();
    d.payeeAsTyped = payeeAsTyped();
    d.payeeAsPrinted = payeeAsPrinted();
    // The copy can differ from payeeAsTyped: it follows only the user's own edits and is cut to
    // 150 characters.
    d.payeeCopy = m_state.payeeCopy;
    // When none of the three buttons is checked, the draft keeps the fill it came in with.
    if (m_noTagsRadio->isChecked())
        d.payeeFill = ChequeDraft::PayeeFill::None;
    else if (m_charTagsRadio->isChecked())
        d.payeeFill = ChequeDraft::PayeeFill::Stars;
    else if (m_lineTagsRadio->isChecked())
        d.payeeFill = ChequeDraft::PayeeFill::Line;
    d.place = m_placeEdit->text();
    d.date = m_dateEdit->text();
    d.placeAndDate = m_placeDateLabel->text();
    d.slantedLabel = m_slantedShownRadio->isChecked();
    d.fonts.systemFace = m_defaultFontBox->isChecked();
    d.fonts.family = m_state.chosenFontName;
    // The sizes go through fontSize(), not the raw box text, so a number outside a box's range
    // reaches the draft as the nearest limit.
    d.fonts.words = fontSize(FontGroup::Words);
    d.fonts.payee = fontSize(FontGroup::Payee);
    d.fonts.figures = fontSize(FontGroup::Figures);
    d.fonts.placeDate = fontSize(FontGroup::PlaceDate);
}

// QLineEdit emits textChanged only when the text really differs. Showing a second cheque with the
// same amount therefore does not run the amount's change handlers again.
void FaceArea::showCheque(const ChequeDraft &cheque)
{
    setPayee(cheque.payeeAsTyped);
    m_amountEdit->setText(cheque.amountText);
}

// setText emits textChanged but not textEdited. The field's text is thus taken as a payee put
// whole, and the copy that it came from is not rewritten.
void FaceArea::showPayeeCopy()
{
    m_payeeEdit->setText(m_state.payeeCopy);
}

// The payee's change handlers run on this too, so emptying the field also hides the print button.
// The amount gets "0" and is never left blank.
void FaceArea::emptyPayeeAndAmount()
{
    m_payeeEdit->setText(QString());
    m_amountEdit->setText(QStringLiteral("0"));
}

int FaceArea::payeeMaxLength() const
{
    return m_payeeEdit->maxLength();
}

void FaceArea::paintInFaceColour(ColorPanel *panel) const
{
    panel->setColor(m_facePanel->color());
}

// FacePlacement is a temporary that lives for this one call and reaches the face only through
// these four callbacks. They read the checked format and its layout when they are called, so a
// format switch needs no notice beyond calling this again. The first callback needs the stub area,
// hence wire() first.
void FaceArea::SeeScreenLines()
{
    FacePlacement({[this] { m_stubBack->placeOnScreen(); }, [this] { return checkedFormat(); },
                   [this](const BankFormat &f, int number) { return layoutValue(f, number); },
                   [this](const char *name) { return control(name); }})
        .SeeScreenLines();
}

// Must run once only, since a second run would connect every handler twice. Qt calls the slots of
// one signal in the order they were connected and runs the event filter installed last first;
// several blocks below depend on that order, so do not regroup them.
void FaceArea::connectHandlers()
{
    connect(m_w.ctl<QAction>(QStringLiteral("itemListePolices")), &QAction::triggered, this,
            guarded([this] { ListePolicesClick(); }));
    connect(m_w.ctl<QAction>(QStringLiteral("ppmMinicalendrier")), &QAction::triggered, this,
            guarded([this] { MiniCalendrierClick(); }));
    // Qt sends this signal only while the panel's context menu policy is Qt::CustomContextMenu.
    // The point comes in the panel's coordinates, and popup() wants screen coordinates.
    connect(m_facePanel, &QWidget::customContextMenuRequested, this,
            guarded([this](const QPoint &at) { m_contextMenu->popup(m_facePanel->mapToGlobal(at)); }));

    QLineEdit *amount = edit("EditSaisieSomme");
    amount->installEventFilter(this);
    // Its "0,00" is typed over: past its two decimals no digit is taken at the end.
    EntrySelection::install(amount);
    // Before the face's own filter, which then sees the paste keys first.
    Cp1252Field::tellCutPastes(m_payeeEdit);
    // eventFilter tells these fields apart by object name, so a field added here has no effect
    // until it gets a branch there.
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditDate", "EditBenefPrioritaire", "EditSomPrioritaire",
                             "EditSaisieValeurConversion"})
        edit(name)->installEventFilter(this);
    // A QLabel has no clicked signal, so its mouse press is caught in eventFilter.
    m_w.ctl<QLabel>(QStringLiteral("lblResultConversion"))->installEventFilter(this);
    // Texts stored in the settings file or the journal.
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditDate", "EditBenefPrioritaire", "EditMonaieSingul",
                             "EditMonaiePluriel", "Edit100MonaieSingul", "Edit100MonaiePluriel", "EditDoro",
                             "EditEuro2", "EditSaisieMonnaieConvertie", "editAngleTextOut"})
        Cp1252Field::install(edit(name));

    // Before the handlers that read the name: a user's edit keeps what of the field is the fill,
    // any other change of the text is a payee put whole.
    connect(m_payeeEdit, &QLineEdit::textEdited, this,
            guarded([this](const QString &text) { m_payee.edited(text, m_payeeEdit->cursorPosition()); }));
    // For a user's edit Qt emits textEdited before textChanged, so m_payee has already been told
    // of the text and the comparison keeps set() from discarding what it knows of the fill. For
    // setText only this handler runs, and the whole text becomes the payee.
    connect(m_payeeEdit, &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                if (text != m_payee.text())
                    m_payee.set(text);
            }));
    connect(m_payeeEdit, &QLineEdit::textChanged, this,
            guarded([this] { m_headerPayeeEdit->setText(payeeAsTyped()); }));
    // The copy follows what the user types or pastes, never the fill the program adds to the field:
    // a key that changes nothing must not make the fill's stars part of the name.
    connect(m_payeeEdit, &QLineEdit::textEdited, this,
            guarded([this] { m_state.payeeCopy = payeeAsTyped().left(150); }));
    connect(amount, &QLineEdit::textChanged, this, guarded([this] { EditSaisieSommeChange(); }));
    // After the change handler, so that the line reads the amount as that handler leaves it.
    connect(amount, &QLineEdit::textChanged, this, guarded([this] { followAmountInConversionLine(); }));
    // Works because eventFilter lets Enter through for the amount field. In the payee, place and
    // date fields it swallows Enter to move the focus instead.
    connect(amount, &QLineEdit::returnPressed, this, guarded([this] { Convertir(); }));
    // PPM_CollerPopup has to run before the menu opens, because popup() returns at once and what
    // it shows is already on screen by then.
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
    // toggled fires for a change made by code as well as by a click. If the handler changes the
    // other box, it is entered again with the two names swapped.
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbNoDecimal")), &QCheckBox::toggled, this,
            guarded([this] { cbDecimalOptionClick("cb3decimal"); }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cb3decimal")), &QCheckBox::toggled, this,
            guarded([this] { cbDecimalOptionClick("cbNoDecimal"); }));

    // A change that leaves payee, place or date empty hides the print button; a payee field left
    // with nothing but the fill holds no payee.
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditDate"})
        connect(edit(name), &QLineEdit::textChanged, this, guarded([this, name](const QString &text) {
                    // This handler only ever hides the button: filling the field again does not
                    // bring it back from here.
                    if (qstrcmp(name, "EditBeneficiaire") == 0 ? payeeAsTyped().isEmpty() : text.isEmpty()) {
                        m_printing->hidePrintButtonAndPictograms();
                    }
                }));

    // The letter header and its editor read the place and date of the cheque being printed.
    for (const char *name : {"EditLieu", "EditDate"})
        connect(edit(name), &QLineEdit::textChanged, this, guarded([this] { showPlaceAndDate(); }));

    connect(m_w.ctl<QPushButton>(QStringLiteral("GommeEditBenefPrioritaire")), &QPushButton::clicked, this,
            guarded([this] {
                // The field is emptied before the switch goes off, so CheckBoxActiveBenefClick,
                // which the switch's toggle runs, already finds no payee in it.
                edit("EditBenefPrioritaire")->clear();
                edit("EditBenefPrioritaire")->setFocus();
                setChecked("CheckBoxActiveBenef", false);
                SoundCues::JoueSon003();
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("CheckBoxActiveBenef")), &QCheckBox::toggled, this,
            guarded([this] { CheckBoxActiveBenefClick(); }));
    connect(edit("EditSomPrioritaire"), &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                // The values put in while the window is starting up must not untick a switch
                // restored with them. The flag is held by reference, so this sees its current
                // value.
                if (!m_state.formShowDone)
                    return;
                setChecked("CheckBoxActiveSom", false);
                if (text.startsWith(QLatin1Char(','))) {
                    SoundCues::JoueSon000();
                    // Clearing enters this same handler again with an empty text, which does not
                    // start with a comma, so it stops there. Typing "," into an empty field thus
                    // sounds and leaves it empty.
                    edit("EditSomPrioritaire")->clear();
                }
            }));
    connect(m_w.ctl<QPushButton>(QStringLiteral("GommeEditSomPrioritaire")), &QPushButton::clicked, this,
            guarded([this] {
                // The switch is not touched here: clearing the text fires the change handler
                // above, which unticks it.
                edit("EditSomPrioritaire")->clear();
                edit("EditSomPrioritaire")->setFocus();
                SoundCues::JoueSon003();
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("CheckBoxActiveSom")), &QCheckBox::toggled, this,
            guarded([this] { CheckBoxActiveSomClick(); }));

    // The lambda keeps the bare pointer. That works because these names are string literals, which
    // outlive the loop; a pointer into a temporary string would dangle by the time the item is
    // clicked.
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
    // Filling the fields from code enables the buttons as well, which is why
    // disableResetsAtFactoryValues has to run after the fields are loaded, not before.
    for (const auto &[field, button] : groups)
        connect(edit(field), &QLineEdit::textChanged, this,
                guarded([this, button] { m_w.ctl<QWidget>(fromKey(button))->setEnabled(true); }));
    connect(edit("EditEuro2"), &QLineEdit::textChanged, this, guarded([this](const QString &text) {
                m_w.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->setText(text);
            }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFrameBtn")), &QCheckBox::toggled, this, guarded([this](bool on) {
                if (m_state.formShowDone)
                    m_w.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->setFlat(!on);
            }));
    // Focus goes back to the amount only when the face is on screen, so the option can be changed
    // while the face is hidden without moving the focus.
    connect(m_w.ctl<QCheckBox>(QStringLiteral("RbBelgicisme")), &QCheckBox::toggled, this, guarded([this] {
                if (m_state.formShowDone && m_w.ctl<QWidget>(QStringLiteral("RbPanelFaceCheque"))->isVisible())
                    edit("EditSaisieSomme")->setFocus();
            }));
    // The sense is inverted: a ticked box hides the result, and unticking it shows the result
    // again.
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
        // Any answer but agreement leaves the rate, the currency name, the box and the button as
        // they were.
        if (!Prompter::instance()->question(AttentionCaption, text, Prompter::Button::No, Prompter::Icon::Warning))
            return;
        edit("EditSaisieValeurConversion")->setText(FrancConversion::DefaultRate);
        edit("EditSaisieMonnaieConvertie")->setText(FrancConversion::DefaultCurrency);
        // Unticking fires the toggle handler above, which brings the conversion result back into
        // view.
        setChecked("CheckBoxConversion", false);
        // Has to come after both setText calls, since a change of either field enables this button
        // again.
        m_w.ctl<QWidget>(QStringLiteral("BtnRemiseParDefautConversion"))->setEnabled(false);
    });

    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFontDefaut")), &QCheckBox::toggled, this,
            guarded([this] { cbFontDefautClick(); }));
    connect(m_w.ctl<QFontComboBox>(QStringLiteral("cbFontCuston")), &QComboBox::currentTextChanged, this,
            guarded([this] { cbFontCustonChange(); }));
    connect(m_w.ctl<QCheckBox>(QStringLiteral("cbFontMaj")), &QCheckBox::toggled, this,
            guarded([this] { cbFontMajClick(); }));
    // The size boxes are looked up here as line edits, to follow each change of their text, and as
    // SpinEdit in fontSize(), so their class has to remain both.
    for (const char *spin : {"seSizeFontCustomSTL", "seSizeFontCustomB", "seSizeFontCustomSC", "seSizeFontCustomLD"})
        connect(edit(spin), &QLineEdit::textChanged, this, guarded([this, spin] { sizeChange(spin); }));
    for (const char *radio : {"rbTagsChars", "rbTags", "rbTagsLine"})
        connect(m_w.ctl<QRadioButton>(fromKey(radio)), &QRadioButton::toggled, this, guarded([this](bool on) {
                    // Choosing one button unchecks another, and both emit toggled; the test makes
                    // the work run once, for the button gained. Starting again from the copy drops
                    // the previous fill, so stars do not stay in the name when the line is chosen.
                    if (on)
                        edit("EditBeneficiaire")->setText(m_state.payeeCopy);
                }));
}

void FaceArea::disableResetsAtFactoryValues()
{
    // One field that differs ends the check and leaves the button as it is: with the rate at
    // 6,55957 but another currency name, the reset remains available. The check only disables,
    // never enables. Its values must match those the reset handlers write, or a group just reset
    // would look changed the next time this runs.
    auto check = [this](const char *button, std::initializer_list<std::pair<const char *, const char *>> defaults) {
        for (const auto &[field, value] : defaults)
            if (edit(field)->text() != QString::fromUtf8(value))
                return;
        m_w.ctl<QWidget>(fromKey(button))->setEnabled(false);
    };
    check("BtnRemiseParDefautConversion",
          {{"EditSaisieValeurConversion", "6,55957"}, {"EditSaisieMonnaieConvertie", "francs"}});
    check("BtnDefautMonaie", {{"EditMonaieSingul", "euro"}, {"EditMonaiePluriel", "euros"}});
    check("BtnDefaut100Monaie", {{"Edit100MonaieSingul", "centime"}, {"Edit100MonaiePluriel", "centimes"}});
    check("btnRemiseDefautPrep", {{"EditDoro", "d'"}});
    check("BtnRemiseDefautSigneEuro", {{"EditEuro2", "Valider"}});
}

// fields and values are paired by position, so both lists need the same length. The button is
// disabled last because each setText may fire the change handler that enables it. A refusal
// changes nothing.
void FaceArea::resetGroup(const char *button, const QString &caption, const QString &text, const QStringList &fields,
                          const QStringList &values)
{
    if (!Prompter::instance()->question(caption, text, Prompter::Button::No, Prompter::Icon::Warning))
        return;
    for (int i = 0; i < fields.size(); ++i)
        m_w.ctl<QLineEdit>(fields[i])->setText(values[i]);
    m_w.ctl<QWidget>(fromKey(button))->setEnabled(false);
}

// Returning true swallows the event before the widget sees it; false lets the widget act as usual.
// Mouse, release and drag events are settled first, so everything after the KeyPress test deals
// with keys alone.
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
    // The priority payee goes onto the cheque as it is typed, only while its switch is on.
    if (event->type() == QEvent::KeyRelease && watched->objectName() == QLatin1String("EditBenefPrioritaire")) {
        // Waits for the release because at the press the edit has not yet taken the character, and
        // text() would lag one key behind.
        HandlerGuard::run([this] {
            if (checked("CheckBoxActiveBenef"))
                setPayee(edit("EditBenefPrioritaire")->text());
        });
        return false;
    }
    // The desktop's middle-click paste of the selection and a dropped text are pastes too: the
    // edit's own would bypass the amount's rules.
    if (watched == m_amountEdit && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
        // Where the platform has no selection clipboard nothing is pasted, yet the release is
        // still swallowed.
        if (QGuiApplication::clipboard()->supportsSelection())
            HandlerGuard::run([this] { pasteAmount(QGuiApplication::clipboard()->text(QClipboard::Selection)); });
        return true;
    }
    // A dropped file is refused by its name, never ignored: the edit takes only text drags.
    if (watched == m_amountEdit && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) &&
        static_cast<QDropEvent *>(event)->mimeData()->hasUrls()) {
        // Qt delivers no Drop to a widget that did not accept the drag, so both the entering and
        // the moving must be accepted for the refusal below to be reached.
        static_cast<QDropEvent *>(event)->acceptProposedAction();
        return true;
    }
    if (watched == m_amountEdit && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        HandlerGuard::run([&] { pasteAmount(drop->mimeData()->text()); });
        // Reports a copy to the source of the drag. With a move, the program the text was dragged
        // from might delete it there.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Null when the watched object is the conversion label. Only the branches for named edits use
    // it.
    auto *e = qobject_cast<QLineEdit *>(watched);
    const QString name = watched->objectName();
    bool drop = false;
    HandlerGuard::run([&] {
        const int k = key->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Backspace, Tab and Ctrl combinations carry no text or a control character, so they do
        // not count as characters and pass by the digit rules.
        const bool character = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (name == QLatin1String("EditSaisieSomme")) {
            // The edit's own paste and cut would bypass the amount's rules.
            if (key->matches(QKeySequence::Paste)) {
                ItemCollerClick();
                drop = true;
            } else if (key->matches(QKeySequence::Cut)) {
                ItemEffacerClick();
                drop = true;
            } else if (k == Qt::Key_Escape) {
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
                // The edit has not handled this key yet, so the text is what stood there before
                // it.
                if (e->text().isEmpty()) {
                    m_printing->hidePrintButtonAndPictograms();
                }
                // The names are the targets for Up, Down and Enter. Together the calls form a
                // ring: from the payee Down goes to the place, then the date, then back to the
                // amount.
                fieldKey(k, "EditSaisieSomme", "EditLieu", "EditLieu");
            } else if (name == QLatin1String("EditLieu")) {
                fieldKey(k, "EditBeneficiaire", "EditDate", "EditDate");
            } else {
                fieldKey(k, "EditLieu", "EditSaisieSomme", "EditSaisieSomme");
            }
            // These keys are spent on moving between the fields, so the edit must not act on them
            // as well.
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
                // Point and comma count as the same separator. In "12" a point becomes a comma; in
                // "12,5" a second separator of either kind becomes an empty string, which the next
                // test drops.
                if (ch == QLatin1String(".") || ch == QLatin1String(","))
                    ch = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.')) ? QString()
                                                                                            : QStringLiteral(",");
                if (ch.isEmpty() || !(ch.at(0).isDigit() || ch == QLatin1String(","))) {
                    drop = true;
                } else {
                    const qsizetype p = text.indexOf(QLatin1Char(','));
                    const int allowed = checked("cb3decimal") ? 3 : 2;
                    // With "12,50" the comma is at 2 and 5 - 2 - 1 = 2 decimals follow, so at two
                    // allowed a digit is dropped when the cursor is at 3 or beyond. At 2 or before
                    // it still goes into the whole part. With three decimals allowed, "12,500" can
                    // be reached.
                    if (p >= 0 && text.size() - p - 1 >= allowed && e->cursorPosition() > p)
                        drop = true;
                    else if (ch == QLatin1String(",")) {
                        // The comma is inserted by hand because the key pressed may have been a
                        // point; the key itself is then dropped so that it is not entered twice.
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
            // A character that is not a digit passes only as the first comma: "6" and a point give
            // "6,", while "6,5" and a point stay "6,5".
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
                               // Runs once control is back in the event loop, when the edit has
                               // taken the key: Backspace on "6" first empties the field, then
                               // this puts the default rate back. Having this object as context
                               // cancels the call if the face is destroyed first.
                               if (edit("EditSaisieValeurConversion")->text().isEmpty()) {
                                   SoundCues::JoueSon000();
                                   Prompter::instance()->information(QString(), FrancConversion::EmptyRateMessage);
                                   edit("EditSaisieValeurConversion")->setText(FrancConversion::DefaultRate);
                               }
                           }));
    }
    return drop;
}
