/*
 * Shows the cheque amount in large digits in a window of its own and runs the options page that
 * configures it. The constructor wires the page's controls to the handlers; a change of the amount
 * leads to GetAffichage, which finds or creates the window and hands it font, colour and text. The
 * GiantFont members are the shared state: the font dialog and the reset button fill them and write
 * them to the settings file, and GetAffichage takes them from there on its next call. Neither of
 * those two handlers redraws the window itself.
 */
#include "areas/face/GiantDisplay.h"

#include "core/program/SettingsFile.h"
#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"
#include "platform/WindowsFonts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using Controls::make;

namespace {
const QString kShow = QStringLiteral("SHOW");
const QString kName = QStringLiteral("BigChiffres_Name");
const QString kSize = QStringLiteral("BigChiffres_Size");
const QString kColor = QStringLiteral("BigChiffres_Color");
const QString kStyle = QStringLiteral("BigChiffres_Style");
} // namespace

GiantDisplay::GiantDisplay(WindowFrame &w, const TBigDigits::Links &digits)
    : QObject(w.client()->window()), m_w(w), m_window(*w.client()->window()), m_digits(digits)
{
    setObjectName(QStringLiteral("GiantDisplay"));
    auto *alpha = w.ctl<QSlider>(QStringLiteral("tbBigChiffresTransp"));
    QWidget *page = alpha->parentWidget();
    // Set before the label below reads the value, because setRange clamps it: a slider standing at
    // 0 moves to 70, and the label then starts at 70.
    alpha->setRange(70, 255);
    auto *position = make<QLabel>(page, QStringLiteral("lblPosScroll"), 450, 10, 40, 16);
    position->setText(QString::number(alpha->value()));
    // Captions hold accented letters and are decoded as UTF-8; the object names are plain ASCII.
    auto button = [page](const char *name, int left, int top, int width, const char *text) {
        auto *b = make<QPushButton>(page, QString::fromLatin1(name), left, top, width, 24);
        b->setText(QString::fromUtf8(text));
        return b;
    };
    auto *configure = button("btnBigChiffresConfigurer", 8, 56, 110, "Configurer");
    auto *fontDefault = button("btnBigChiffresDefaut", 124, 56, 150, "Remettre par défaut");
    auto *alphaDefault = button("btnBigChiffresTranspDefaut", 240, 34, 280, "Remettre par défaut transparence - Alpha");

    connect(alpha, &QSlider::valueChanged, this, guarded([position](int v) { position->setText(QString::number(v)); }));
    // The position label follows through the valueChanged connection above.
    connect(alphaDefault, &QPushButton::clicked, this, guarded([alpha] { alpha->setValue(170); }));
    connect(configure, &QPushButton::clicked, this, guarded([this] { Font_AffichageClick(); }));
    connect(fontDefault, &QPushButton::clicked, this, guarded([this] { OptionsFontDefautClick(); }));
    connect(w.ctl<QRadioButton>(QStringLiteral("rbNoBigChiffres")), &QRadioButton::toggled, this,
            guarded([this](bool on) {
                // toggled also fires when the button is switched off, and that must not hide the
                // window.
                if (on)
                    No_Affichage_BigClick();
            }));
    // The amount's every change shows it while the display is switched on.
    connect(w.ctl<QLineEdit>(QStringLiteral("EditSaisieSomme")), &QLineEdit::textChanged, this, guarded([this] {
                // Until formShowDone() is true, text put into the field neither creates nor shows
                // the window.
                if (m_w.formShowDone() && m_w.ctl<QRadioButton>(QStringLiteral("rbOkBigChiffres"))->isChecked())
                    GetAffichage();
            }));
}

QFont GiantDisplay::font() const
{
    // The style code is compared whole, not bit by bit: 3 sets both bold and italic, 4 sets
    // neither.
    QFont f = WindowsFonts::font(GiantFontName, GiantFontSize, false);
    f.setBold(GiantFontStyle == 1 || GiantFontStyle == 3);
    f.setItalic(GiantFontStyle == 2 || GiantFontStyle == 3);
    return f;
}

void GiantDisplay::readFontKeys(const QString &name, int size, int colour, int style)
{
    IniFile ini(SettingsFile::path());
    GiantFontName = ini.ReadString(kShow, kName, name);
    GiantFontSize = ini.ReadInteger(kShow, kSize, size);
    GiantFontColor = ini.ReadInteger(kShow, kColor, colour);
    GiantFontStyle = ini.ReadInteger(kShow, kStyle, style);
}

// The name is a parameter because the reset stores a text that differs from GiantFontName by a
// leading space. A failed write is expected as FileWriteError, which both callers catch.
void GiantDisplay::writeFontKeys(const QString &storedName) const
{
    IniFile ini(SettingsFile::path());
    ini.WriteString(kShow, kName, storedName);
    ini.WriteInteger(kShow, kSize, GiantFontSize);
    ini.WriteInteger(kShow, kColor, GiantFontColor);
    ini.WriteInteger(kShow, kStyle, GiantFontStyle);
}

TBigDigits *GiantDisplay::createDigits()
{
    return TBigDigits::create(m_digits, *this);
}

void GiantDisplay::GetAffichage()
{
    TBigDigits *digits = m_w.ownWindow<TBigDigits>();
    if (!digits)
        digits = createDigits();
    // Tested first so that further keystrokes, with the window already up, do not activate the
    // main window again.
    if (digits->isHidden()) {
        digits->show();
        // Some platforms activate every window shown; the keys stay with the cheque.
        m_window.activateWindow();
    }
    // Only the exact text "0" blanks the display; otherwise the text comes from EditCurrency, cut
    // to its first 28 characters.
    const bool zero = m_w.ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"))->text() == QLatin1String("0");
    const QString text = zero ? QString() : m_w.ctl<QLineEdit>(QStringLiteral("EditCurrency"))->text().left(28);
    digits->setDigitsFont(font(), GiantFontColor);
    digits->drawAmount(text);
    digits->update();
    // Puts the cursor back into the amount field so that typing can go on.
    if (m_w.faceShown())
        m_w.ctl<QWidget>(QStringLiteral("EditSaisieSomme"))->setFocus();
}

void GiantDisplay::No_Affichage_BigClick()
{
    // When the window does not exist there is nothing to hide, and none is created for it.
    if (TBigDigits *digits = m_w.ownWindow<TBigDigits>())
        digits->hide();
}

void GiantDisplay::Font_AffichageClick()
{
    const QFont own = m_window.font();
    const int ownStyle = (own.bold() ? 1 : 0) + (own.italic() ? 2 : 0);
    // Starts the dialog from the stored settings, with the main window's own font and colour 0 as
    // defaults for the keys.
    readFontKeys(own.family(), own.pointSize(), 0, ownStyle);
    const std::optional<QFont> chosen = Prompter::instance()->chooseFont(font());
    if (!chosen) {
        // After a cancel the members are read from the file again, so they match what is stored.
        readFontKeys(own.family(), own.pointSize(), 0, ownStyle);
        return;
    }
    GiantFontName = chosen->family();
    // pointSize() is -1 for a font sized in pixels; the previous size is then kept.
    GiantFontSize = chosen->pointSize() > 0 ? chosen->pointSize() : GiantFontSize;
    // Each attribute adds its own bit: bold and underline give 1 + 4 = 5.
    GiantFontStyle = (chosen->bold() ? 1 : 0) + (chosen->italic() ? 2 : 0) + (chosen->underline() ? 4 : 0) +
                     (chosen->strikeOut() ? 8 : 0);
    // The font dialog here has no colour of its own: the colour is asked right after it.
    if (const std::optional<QColor> colour = Prompter::instance()->chooseColor(
            ColorPanel::toQColor(GiantFontColor), QStringLiteral("Couleur des chiffres de l'afficheur géant")))
        GiantFontColor = ColorPanel::fromQColor(*colour);
    // A failed write is reported and the new values stay in the members, so the display can use
    // them for this session.
    try {
        writeFontKeys(GiantFontName);
    } catch (const FileWriteError &e) {
        m_w.reportSettingsWriteFailure(e.text());
    }
}

void GiantDisplay::OptionsFontDefautClick()
{
    if (!Prompter::instance()->question(QStringLiteral("Remise aux paramètres par défaut..."),
                                        QStringLiteral("Souhaitez-vous remettre les valeurs d'origines,\r\n"
                                                       "de la fonte de l'afficheur géant ?"),
                                        Prompter::Button::No, Prompter::Icon::Warning))
        return;
    // The same four values as the initial ones in the class; 8388608 is 0x800000, navy when blue
    // is the highest byte.
    GiantFontName = QStringLiteral("Courier New");
    GiantFontSize = 72;
    GiantFontColor = 8388608;
    GiantFontStyle = 1;
    try {
        writeFontKeys(QStringLiteral(" Courier New"));
    } catch (const FileWriteError &e) {
        m_w.reportSettingsWriteFailure(e.text());
    }
    // Also reached after a failed write, since the catch block does not return.
    SoundCues::JoueSon011();
}
