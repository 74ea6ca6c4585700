/*
 * Builds the controls of the stub and of the back of the cheque, with their first texts, ranges
 * and states, but connects no handler. buildLayout makes the back's panel, has buildStrip fill the
 * strip above the face and buildTab fill the settings tab, then adds the back's font box and a
 * hidden panel of text edits. Controls the area uses directly are kept in members; the others are
 * reached by the object name given here, so renaming one breaks its lookups, such as those of the
 * settings rows.
 */
#include "areas/stub_back/StubBackArea.h"

#include "areas/face/FaceArea.h"
#include "areas/printing/PrintingArea.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using Controls::make;

namespace {

// For plain ASCII names and digits; captions with accents are UTF-8 literals and go through
// QString::fromUtf8 instead.
QString name(const char *s)
{
    return QString::fromLatin1(s);
}

// The stub spin edits: name, range, default (the read default of its key).
struct StubSpin {
    const char *name;
    int min, max;
    const char *def;
};
// Horizontal places run to 150, vertical ones to 88 for the lines but only to 22 for the date,
// payee and amount. Each name must match the one passed to spinAt exactly, as that is how a row is
// found.
const StubSpin kSpins[] = {
    {"seLine1HSouche", 0, 150, "3"},  {"seLine2HSouche", 0, 150, "3"}, {"seLine3HSouche", 0, 150, "3"},
    {"seLine1VSouche", 0, 88, "3"},   {"seLine2VSouche", 0, 88, "8"},  {"seLine3VSouche", 0, 88, "13"},
    {"seDateHSouche", 0, 150, "140"}, {"seBenHSouche", 0, 150, "70"},  {"seSomHSouche", 0, 150, "70"},
    {"seDateVSouche", 0, 22, "3"},    {"seBenVSouche", 0, 22, "8"},    {"seSomVSouche", 0, 22, "3"},
};

} // namespace

// The back's panel, the stub's strip and tab, the back's font switch and the hidden edits, at
// their given places; the handlers are in StubBackArea.cpp.
void StubBackArea::buildLayout(const Places &at)
{
    QWidget *base = at.face.basePanel();
    auto *back = make<ColorPanel>(base, QStringLiteral("RbPanelDosChq"), 43, 30, 654, 267);
    m_backPanel = back;
    back->setFrameShape(QFrame::Box);
    back->lower(); // the face covers it while shown

    buildStrip(at);
    buildTab(at.stubTab);

    // The back's own font switch, loaded and saved with the other settings.
    m_backFontBox = make<QCheckBox>(at.backTab, QStringLiteral("cbDosFontCustom"), 8, 100, 250, 17);
    m_backFontBox->setText(QStringLiteral("Fonte personnalisée pour le dos"));

    // The hidden edits the program keeps its texts in.
    QWidget *hidden = make<QWidget>(at.client, QStringLiteral("pnlHideTest"), 0, 0, 10, 10);
    // Hiding the parent keeps its edits off the screen, while their texts can still be read and
    // set.
    hidden->hide();
    const char *const sentences[kLibelCount] = {
        "Veuillez trouver ci-joint un chèque de $som$ à l'ordre de $ben$ en date du $date$.",
        "Recevez ce chèque de $som$ à l'ordre de $ben$ en date du $date$.",
        "Voici comme convenu, le chèque de $som$ à l'ordre de $ben$ en date du $date$.",
        "Ci-dessous chèque de $som$ à l'ordre de $ben$ en date du $date$.",
        "Ci-joint chèque de $som$, suivant votre facture n°xxx ($date$)",
    };
    // Names count from 1 and the array from 0: edtLibelle1Souche gets sentences[0]. These texts
    // stand until the settings load replaces them.
    for (int k = 1; k <= kLibelCount; ++k)
        make<QLineEdit>(hidden, QStringLiteral("edtLibelle%1Souche").arg(k))
            ->setText(QString::fromUtf8(sentences[k - 1]));
    // Tested once, here: a second edit of the same name is not made when the printing area already
    // has its own.
    if (!at.printing.optionalLineEdit())
        make<QLineEdit>(hidden, QStringLiteral("EditLigneOptionnelle"));
}

void StubBackArea::buildStrip(const Places &at)
{
    QWidget *base = at.face.basePanel();
    auto *stub = make<ColorPanel>(base, QStringLiteral("RbPanelSoucheHaute"), 43, 5, 654, 64);
    m_stubPanel = stub;
    stub->setFrameShape(QFrame::Box);
    Controls::hint(stub, QStringLiteral("Zone de la souche supérieure"));
    // Starts hidden; the SoucheHaute settings row calls placeForStub once its value is loaded.
    stub->hide();

    // Places follow the line settings (SeeScreenLines); these are those of the defaults.
    const int widths[] = {622, 633, 633};
    // With a height of 13 the lines end at 23, 39 and 56, so they don't overlap and stay within
    // the strip's 64.
    const int tops[] = {10, 26, 43};
    for (int n = 1; n <= 3; ++n) {
        auto *e =
            make<QLineEdit>(stub, QStringLiteral("EditLigne%1SoucheHaute").arg(n), 11, tops[n - 1], widths[n - 1], 13);
        m_lines[std::size_t(n - 1)] = e;
        e->setFrame(false);
        // The lines take the focus by a click, not by the Tab key.
        e->setFocusPolicy(Qt::ClickFocus);
        e->setAttribute(Qt::WA_MacShowFocusRect, false);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; padding: 0; }"));
        Cp1252Field::install(e);
        Controls::hint(e,
                       QStringLiteral("Double-clic pour aller en Onglet de configuration de cette souche supérieure"));
    }
    // Made after the lines, so it is stacked above the third one, whose right end it covers from
    // 606 on.
    auto *height = make<SpinEdit>(stub, QStringLiteral("spedHauteurSouche"), 606, 42, 44, 19);
    m_stubHeightEdit = height;
    height->setRange(14, 30);
    height->setMaxDigits(2);
    height->setText(QStringLiteral("17"));
    Controls::hint(height, QStringLiteral("Réglage mémorisé hauteur de souche"));
    auto *help = make<QToolButton>(stub, QStringLiteral("BtnAideSouche"), 632, 3, 18, 18);
    help->setText(QStringLiteral("?"));
    Controls::hint(help, QStringLiteral("Aide de cette souche supérieure..."));

    const std::pair<const char *, const char *> captions[] = {
        {"CaptionDateSouche", "Date"}, {"CaptionSomSouche", "Somme"}, {"CaptionBenSouche", "Bénéficiaire"}};
    // All three are made at 0,0 and hidden, since their real places come from the spins through
    // placeOnScreen. Without focus of their own, a click on one leaves the cursor in the line
    // being typed.
    for (const auto &[n, caption] : captions) {
        auto *b = make<QPushButton>(stub, name(n), 0, 0, 70, 14);
        b->setText(QString::fromUtf8(caption));
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }

    // Both arrows stand at the same spot, just right of the strip, which ends at 43 + 654 = 697.
    // They are meant to be seen one at a time; while both are visible, the down arrow, made
    // second, covers the other.
    auto *up = make<QToolButton>(base, QStringLiteral("BtnSoucheUp"), 700, 8, 17, 17);
    m_stubUpButton = up;
    up->setArrowType(Qt::UpArrow);
    Controls::hint(up, QStringLiteral("Montrer la souche supérieure et lire/écrire son contenu"));
    auto *down = make<QToolButton>(base, QStringLiteral("BtnSoucheDown"), 700, 8, 17, 17);
    m_stubDownButton = down;
    down->setArrowType(Qt::DownArrow);
    Controls::hint(down, QStringLiteral("Cacher la souche supérieure"));
    Controls::item(at.face.contextMenu(), QStringLiteral("ItemSoucheHaute"),
                   QStringLiteral("Inclure la souche supérieure"), true);
}

// Lays the tab out from left to right: the lines' two groups, the sentence buttons, then the
// fields' two groups, with a reset button between the groups of each pair.
void StubBackArea::buildTab(QWidget *tab)
{
    auto *all = make<QGroupBox>(tab, QStringLiteral("gbSoucheSup"), 3, 0, 726, 124);
    all->setTitle(QStringLiteral(
        " Configuration en millimètres ; libellés de lignes ; variables de saisie en souche supérieure "));

    // Makes a spin and gives it the range and default of the kSpins row with the same name. A name
    // missing from the table gets neither, without any warning.
    auto spinAt = [this](QWidget *parent, const char *n, int left, int top) {
        auto *s = make<SpinEdit>(parent, name(n), left, top, 46, 20);
        for (const StubSpin &d : kSpins)
            if (qstrcmp(d.name, n) == 0) {
                s->setRange(d.min, d.max);
                s->setText(name(d.def));
            }
        s->setMaxDigits(2);
        return s;
    };
    // Titles the group as horizontal; the callers retitle the vertical ones.
    auto group = [&](const char *n, int left, int width) {
        auto *g = make<QGroupBox>(all, name(n), left, 16, width, 102);
        g->setTitle(QStringLiteral(" Réglages horizontaux "));
        return g;
    };

    auto *gLinesH = group("gbLignesH", 6, 118);
    auto *gLinesV = group("gbLignesV", 156, 118);
    gLinesV->setTitle(QStringLiteral(" Réglages verticaux "));
    const char *const hCaptions[] = {"Ligne 1:", "Ligne 2 :", "Ligne 3 :"};
    for (int n = 1; n <= 3; ++n) {
        // Rows are 26 apart, giving tops of 20, 46 and 72; the last spin ends at 92, inside the
        // group's 102.
        const int top = 20 + (n - 1) * 26;
        make<QLabel>(gLinesH, QStringLiteral("lblLigne%1H").arg(n), 8, top + 2, 54, 16)
            ->setText(name(hCaptions[n - 1]));
        // The Latin-1 bytes are a temporary that lives until the end of this statement; spinAt may
        // use the pointer during the call but must not keep it.
        spinAt(gLinesH, QStringLiteral("seLine%1HSouche").arg(n).toLatin1().constData(), 62, top);
        make<QLabel>(gLinesV, QStringLiteral("lblLigne%1V").arg(n), 8, top + 2, 54, 16)
            ->setText(QStringLiteral("Ligne %1 :").arg(n));
        spinAt(gLinesV, QStringLiteral("seLine%1VSouche").arg(n).toLatin1().constData(), 62, top);
    }
    auto *reset3 = make<QToolButton>(all, QStringLiteral("btnRAZ_3LignesSouche"), 127, 56, 26, 24);
    reset3->setText(QStringLiteral("RAZ"));
    Controls::hint(
        reset3, QStringLiteral(
                    "Remise aux valeurs du réglage par défaut, correspondant aux trois lignes en souche supérieure"));

    for (int k = 1; k <= kLibelCount; ++k) {
        // Steps of 21 for a height of 20: the fifth button starts at 98 and ends at 118, within
        // the box's 124.
        auto *b = make<QPushButton>(all, QStringLiteral("btnLibel%1Souche").arg(k), 280, 14 + (k - 1) * 21, 76, 20);
        b->setText(QStringLiteral("Libellé %1").arg(k));
        // With this policy Qt only emits customContextMenuRequested; a handler has to pop the menu
        // up.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        auto *menu = make<QMenu>(b, QStringLiteral("ppmLibel%1Souche").arg(k));
        const char *const items[] = {"Coller sur la première ligne en souche supérieure",
                                     "Coller sur la deuxième ligne en souche supérieure",
                                     "Coller sur la troisième ligne en souche supérieure"};
        for (int j = 1; j <= 3; ++j)
            Controls::item(menu, QStringLiteral("ppmLibel%1SoucheItem%2").arg(k).arg(j),
                           QString::fromUtf8(items[j - 1]));
    }

    auto *gFieldsH = group("gbChampsH", 362, 176);
    auto *gFieldsV = group("gbChampsV", 574, 146);
    gFieldsV->setTitle(QStringLiteral(" Réglages verticaux "));
    // The order of the rows fixes the indexes in m_fieldBoxes: date 0, payee 1, amount 2, as
    // dateBox, payeeBox and amountBox expect.
    const struct {
        const char *box, *lblH, *lblV, *h, *v, *caption;
    } fields[] = {
        {"cbDateSouche", "lblDateH", "lblDateV", "seDateHSouche", "seDateVSouche", "Date :"},
        {"cbBenSouche", "lblBenH", "lblBenV", "seBenHSouche", "seBenVSouche", "Bénéficiaire :"},
        {"cbSomSouche", "lblSomH", "lblSomV", "seSomHSouche", "seSomVSouche", "Somme :"},
    };
    int top = 20;
    // Walks the array one step per row. It has three places, so a fourth row in fields would write
    // past its end.
    QCheckBox **box = m_fieldBoxes.data();
    for (const auto &f : fields) {
        *box++ = make<QCheckBox>(gFieldsH, name(f.box), 8, top + 1, 18, 18);
        auto *lh = make<QLabel>(gFieldsH, name(f.lblH), 28, top + 2, 90, 16);
        lh->setText(QString::fromUtf8(f.caption));
        auto *lv = make<QLabel>(gFieldsV, name(f.lblV), 8, top + 2, 86, 16);
        lv->setText(QString::fromUtf8(f.caption));
        auto *sh = spinAt(gFieldsH, f.h, 120, top);
        auto *sv = spinAt(gFieldsV, f.v, 94, top);
        // Captions and spins start disabled to agree with their boxes, which Qt makes unchecked.
        // The casts give the list one common type, which a braced list in a range-for needs.
        for (QWidget *c : {static_cast<QWidget *>(lh), static_cast<QWidget *>(lv), static_cast<QWidget *>(sh),
                           static_cast<QWidget *>(sv)})
            c->setEnabled(false);
        top += 26;
    }
    auto *resetF = make<QToolButton>(all, QStringLiteral("btnRAZ_DateBenSomSouche"), 543, 56, 26, 24);
    resetF->setText(QStringLiteral("RAZ"));
    Controls::hint(resetF, QStringLiteral("Remise aux valeurs du réglage par défaut, correspondant aux trois champs "
                                          "suivants : date ; bénéficiaire et montant"));
}
