/*
 * Builds the widgets of the cheque's back with their fixed pixel places, names, fonts, hints and
 * starting values. buildPanel fills the panel the back was given: logos first, then the four lines
 * with their erasers, the print controls, and the pictograms and font switch taken over from
 * elsewhere. buildTab makes the millimetre and amplitude fields for both logos. Nothing here
 * reacts to the user. A control's name is put together from a stem plus a logo suffix or a number
 * from 1, so a change to a suffix or to a numbering changes the names of the controls.
 */
#include "areas/stub_back/BackArea.h"

#include "areas/printing/PrintingArea.h"
#include "core/printing/PrintPosition.h"
#include "platform/ClickLabel.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using Controls::make;

namespace {

// Reads the bytes as Latin-1, so it suits the plain ASCII names and numbers it is given here. The
// accented hints and titles go through QString::fromUtf8 instead; through this function each
// accented letter would become two wrong ones.
QString name(const char *s)
{
    return QString::fromLatin1(s);
}

const char *const kLineHints[4] = {
    "Première ligne disponible au dos du chèque", "Deuxième ligne disponible au dos du chèque",
    "Troisième ligne disponible au dos du chèque", "Quatrième ligne disponible au dos du chèque"};
const char *const kOrdinals[4] = {"première", "deuxième", "troisième", "quatrième"};
} // namespace

// The back's panel and its settings tab, at their given places; connectHandlers wires them.
void BackArea::buildPanel(const PrintingArea &printing, QWidget *facePanel)
{
    // The panel exists before this runs: the constructor receives it, and this method only fills
    // it.
    QWidget *back = m_panel;
    back->setContextMenuPolicy(Qt::CustomContextMenu);
    Controls::hint(back, QStringLiteral("Clic droit sur ce dos de chèque : liste des profils d'encaissement - gestion "
                                        "des deux logos - retourner le chèque - etc."));
    // The logos lie under the lines, which are drawn over them.
    const QPoint logoAt[2] = {{1, 7}, {51, 16}};
    // Siblings made later are stacked above earlier ones in Qt, so this loop has to stay ahead of
    // the one that makes the lines, or the logos would cover the text.
    for (Logo k : {Top, Bottom}) {
        // The image starts with a size of 0 by 0, so it takes no room on the panel until a picture
        // gives it one. With scaled contents the picture then stretches to whatever size the label
        // is given.
        auto *img = make<ClickLabel>(back, QStringLiteral("ImgLogoDos") + name(kLogoSuffix[k]), logoAt[k].x(),
                                     logoAt[k].y(), 0, 0);
        img->setCursor(Qt::PointingHandCursor);
        img->setScaledContents(true);
        Controls::hint(img, QStringLiteral("Un double-clic sur ce logo : permet d'accéder à l'onglet afférent à ses "
                                           "paramétrages d'impresssion"));
        // A hidden label used as storage: its text is the stored logo value, which the printing
        // code reads back, and an empty text means that there is no logo.
        make<QLabel>(back, QStringLiteral("LabelMemoryPicture") + name(kLogoSuffix[k]), 0, 0, 10, 10)->hide();
    }
    // The lines are 24 pixels high and 25 apart, which leaves one free pixel between neighbours.
    const int tops[4] = {76, 101, 126, 151};
    for (int n = 1; n <= 4; ++n) {
        auto *e = make<QLineEdit>(back, QStringLiteral("EditDosLigne%1").arg(n), 73, tops[n - 1], 504, 24);
        // Names count from 1 and the array from 0, so EditDosLigne1 is m_lines[0].
        m_lines[std::size_t(n - 1)] = e;
        e->setFrame(false);
        // The transparent base and the missing frame let the logos lying underneath show through
        // the line. The text is set to black explicitly, so it doesn't follow the colours of the
        // desktop theme.
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
        e->setAutoFillBackground(false);
        // Courier New is also the family the back is printed in while the font switch is off. The
        // size is in pixels, to suit the fixed 24-pixel height of the field.
        QFont f(QStringLiteral("Courier New"));
        f.setPixelSize(16);
        e->setFont(f);
        Controls::hint(e, QString::fromUtf8(kLineHints[n - 1]));
        Cp1252Field::install(e);

        auto *g = make<QToolButton>(back, QStringLiteral("GommeDosChqL%1").arg(n), 584, tops[n - 1] + 5, 14, 14);
        g->setText(QStringLiteral("X"));
        g->setAutoRaise(true);
        QPalette gp = g->palette();
        gp.setColor(QPalette::ButtonText, Qt::red);
        g->setPalette(gp);
        QFont bold = g->font();
        bold.setBold(true);
        g->setFont(bold);
        Controls::hint(g, QStringLiteral("Pour effacer cette %1 ligne suivant format bancaire et compte en cours")
                              .arg(QString::fromUtf8(kOrdinals[n - 1])));
    }
    auto *label = make<QLabel>(back, QStringLiteral("lblDosChq"), 168, 247, 347, 16);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, Qt::gray);
    label->setPalette(lp);

    // The print button, the copies field with its label, the font switch and the pictograms are
    // all hidden explicitly, so showing the panel doesn't bring them up by itself.
    auto *print = make<QPushButton>(back, QStringLiteral("BtnPrintDosChq"), 13, 202, 89, 57);
    m_printButton = print;
    print->setText(QStringLiteral("Imprimer"));
    print->setContextMenuPolicy(Qt::CustomContextMenu);
    print->hide();
    auto *copiesLabel = make<QLabel>(back, QStringLiteral("LblDosNbrCopies"), 150, 205, 110, 16);
    copiesLabel->setText(QStringLiteral("Nombre de copies :"));
    copiesLabel->hide();
    auto *copies = m_copiesEdit = make<SpinEdit>(back, QStringLiteral("EditDosNbrCopies"), 262, 202, 40, 20);
    // Printing holds the number to the same 1 to 99 again, because it reads the text of the field
    // and not its checked value.
    copies->setRange(1, 99);
    copies->setMaxDigits(2);
    copies->setText(QStringLiteral("1"));
    Controls::hint(copies, QStringLiteral("Nombre de copies : jusqu'à 99 copies"));
    copies->hide();

    // The font switch is loaded and saved with the other settings; it belongs on the back.
    QCheckBox *font = m_fontBox;
    // setParent() moves a widget to the top left corner of its new parent, so the geometry has to
    // be set after it. The hide() further down matters too: without it the switch would appear
    // together with the panel.
    font->setParent(back);
    font->setGeometry(150, 226, 140, 17);
    font->setText(QStringLiteral("Fonte déjà choisie"));
    Controls::hint(font, QStringLiteral("Remplacer la fonte à pas fixe de ce dos de chèque, par la fonte déjà choisie "
                                        "en onglet \"Configuration de fonte\""));
    font->hide();

    // The pictograms of the print positions stand beside the back's print button.
    for (const PrintPosition &p : PrintPosition::all()) {
        // Reparenting makes the panel the Qt owner of the pictogram, although the print area made
        // it and still hands it out. As with the font switch, the move and the hide have to follow
        // setParent().
        QWidget *picto = printing.backPictogram(p.position);
        picto->setParent(back);
        // The pictograms share one column beside the button; the ImgHoriz_ one sits 17 pixels
        // lower than the others, at 219 instead of 202.
        picto->move(113, p.BackPicto == QLatin1String("ImgHoriz_") ? 219 : 202);
        picto->setContextMenuPolicy(Qt::CustomContextMenu);
        picto->hide();
    }

    auto *help = make<QToolButton>(back, QStringLiteral("BtnAideGererDosChq"), 605, 8, 18, 18);
    help->setText(QStringLiteral("?"));
    Controls::hint(help, QStringLiteral("Aide de cette interface du dos de chèque..."));
    auto *turn = make<QToolButton>(back, QStringLiteral("BtnRevoirRectoChq"), 605, 30, 18, 18);
    turn->setArrowType(Qt::LeftArrow);
    Controls::hint(turn, QStringLiteral("Retourner le chèque...       F3"));

    // The face's own button to see the back.
    auto *verso = make<QToolButton>(facePanel, QStringLiteral("btnVoirVersoChq"), 606, 4, 18, 18);
    verso->setArrowType(Qt::RightArrow);
    Controls::hint(verso, QStringLiteral("Retourner le chèque...       F2"));
}

// Makes three groups side by side: horizontal places, vertical places and amplitudes. Each has one
// row for the top logo and one for the bottom logo.
void BackArea::buildTab(QWidget *tab)
{
    auto *all = make<QGroupBox>(tab, QStringLiteral("gbDosCheque"), 3, 0, 726, 124);
    all->setTitle(QStringLiteral(" Dos du chèque  "));
    auto group = [all](const char *n, const char *title, int left, int width) {
        auto *g = make<QGroupBox>(all, name(n), left, 16, width, 92);
        g->setTitle(QString::fromUtf8(title));
        return g;
    };
    auto spin = [](QWidget *parent, const QString &n, int left, int top, int max, int digits, const char *value) {
        auto *s = make<SpinEdit>(parent, n, left, top, 50, 20);
        // The maximum also decides the minimum: a maximum of 9 marks an amplitude field, which
        // runs from 1 to 9, while the millimetre fields start at 0. A new field with a maximum of
        // 9 would therefore refuse 0.
        s->setRange(max == 9 ? 1 : 0, max);
        s->setMaxDigits(digits);
        s->setText(name(value));
        return s;
    };
    QGroupBox *gH = group("gbDosHoriz", " Réglages horizontaux en millimètres ", 8, 226);
    QGroupBox *gV = group("gbDosVert", " Réglages verticaux en millimètres ", 240, 226);
    QGroupBox *gA = group("gbDosAmplitude", " Amplitude logos ", 506, 160);
    Controls::hint(gA, QStringLiteral("Zone du réglage de l'amplitude des deux logos (non wysiwyg)"));
    const char *const rows[2] = {"Logo du haut :", "Logo du bas  :"};
    for (Logo k : {Top, Bottom}) {
        // Top is 0 and Bottom is 1, so the rows start at 30 and 58. The order of the Logo values
        // thus fixes the order of the rows, as it does that of the suffixes and default places.
        const int top = 30 + 28 * k;
        make<QLabel>(gH, QStringLiteral("lblDosLogoH%1").arg(k + 1), 10, top + 2, 90, 16)->setText(name(rows[k]));
        make<QLabel>(gV, QStringLiteral("lblDosLogoV%1").arg(k + 1), 10, top + 2, 90, 16)->setText(name(rows[k]));
        // The suffix ends the name and tells the logo, while the letter before it tells the axis:
        // EditImgLogoXH is the horizontal place of the top logo, EditImgLogoXB that of the bottom
        // one.
        const QString s = name(kLogoSuffix[k]);
        const QString xDef = QString::number(kDefaultPos[k][0]);
        const QString yDef = QString::number(kDefaultPos[k][1]);
        // The temporary byte array lives until the end of this statement, and spin() copies the
        // text into a QString before that, so the pointer doesn't outlive its data. The top logo
        // starts at 10 and 10, the bottom one at 100 and 55.
        spin(gH, QStringLiteral("EditImgLogoX") + s, 110, top, 175, 3, xDef.toLatin1().constData());
        spin(gV, QStringLiteral("EditImgLogoY") + s, 110, top, 80, 2, yDef.toLatin1().constData());
        make<QLabel>(gA, QStringLiteral("lblDosAmpl%1").arg(k + 1), 10, top + 2, 30, 16)
            ->setText(k == Top ? QStringLiteral("Haut") : QStringLiteral("Bas"));
        // The amplitudes start at 5, the middle of their range of 1 to 9.
        spin(gA, QStringLiteral("EditDosAmplitudeX") + s, 44, top, 9, 1, "5");
        spin(gA, QStringLiteral("EditDosAmplitudeY") + s, 100, top, 9, 1, "5");
    }
    make<QLabel>(gA, QStringLiteral("lblDosAmplX"), 62, 14, 16, 14)->setText(QStringLiteral("X"));
    make<QLabel>(gA, QStringLiteral("lblDosAmplY"), 118, 14, 16, 14)->setText(QStringLiteral("Y"));
    auto *resetPos = make<QToolButton>(all, QStringLiteral("BtnDeplacePictures"), 472, 52, 26, 24);
    resetPos->setText(QStringLiteral("RAZ"));
    Controls::hint(resetPos, QStringLiteral("Remise aux valeurs par défaut de ces deux champs de réglages horizontaux "
                                            "et des deux champs verticaux"));
    auto *resetStep = make<QToolButton>(all, QStringLiteral("BtnAmplitudePictures"), 672, 52, 26, 24);
    resetStep->setText(QStringLiteral("RAZ"));
    Controls::hint(resetStep, QStringLiteral("Remise aux valeurs par défaut de ces quatre champs de réglage "
                                             "d'amplitude horizontale et verticale"));
    // The fields were just given their default values, so both reset buttons start disabled.
    resetPos->setEnabled(false);
    resetStep->setEnabled(false);
}
