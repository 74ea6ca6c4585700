/*
 * Lays out the journal window's controls and hands back the buttons that need nothing but a click
 * handler, while the other controls it must reach later go into members. Coordinates are relative
 * to the parent given to make, so moving a panel carries its children along. No click handler is
 * connected here and the load timer is created without being started. What is set up is the event
 * filter, through which the window itself sees the events of its panels and labels.
 */
#include "areas/printing/TJournal_QL.h"

#include "platform/ColorPanel.h"
#include "platform/Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

using Controls::hint;
using Controls::make;

namespace {
const QString kCountCaption = QStringLiteral("Nombre d'écritures");
} // namespace

// The journal window's controls at their given places; the constructor connects their handlers.
TJournal_QL::Buttons TJournal_QL::buildLayout()
{
    Buttons b;
    setObjectName(QStringLiteral("Journal_QL"));
    setWindowTitle(kDesignCaption);
    // The heights have to agree: the outer panel takes 408 pixels and the status bar, placed at y
    // = 408, takes 20, which makes 428.
    setFixedSize(692, 428);
    setWindowModality(Qt::ApplicationModal);

    m_panel2 = make<ColorPanel>(this, QStringLiteral("Panel2"), 0, 0, 692, 408);
    m_panel2->setColor(0xFFE1FE); // RGB(254, 225, 255)
    m_panel2->installEventFilter(this);
    m_panel1 = make<ColorPanel>(m_panel2, QStringLiteral("Panel1"), 8, 8, 676, 392);

    m_count = make<QLabel>(m_panel1, QStringLiteral("lblCountEcr"), 8, 4, 400, 18);
    m_count->setText(kCountCaption);
    hint(m_count, QStringLiteral("Comptage des écritures basée sur la recherche de l'expression : Chèque n° "));
    m_count->installEventFilter(this);

    m_editor = make<QPlainTextEdit>(m_panel1, QStringLiteral("Editor"), 8, 24, 450, 360);
    m_editor->setReadOnly(true);
    m_editor->setUndoRedoEnabled(false); // read-only: an undo record per line would only cost time
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    hint(m_editor, QStringLiteral("Journal des écritures, en lecture seulement"));
    // The bar lies over the foot of the viewer, from y = 366 to 382 where the viewer ends at 384.
    // Being created after the viewer, it is stacked above it; it stays hidden until something
    // shows it.
    m_progress = make<QProgressBar>(m_panel1, QStringLiteral("ProgressJournal"), 8, 366, 450, 16);
    m_progress->hide();
    m_loader = new QTimer(this);
    // With an interval of zero the timer fires on each pass of the event loop once started, so the
    // journal can go in slice by slice while the window still paints and answers.
    m_loader->setInterval(0);

    m_manage = make<ColorPanel>(m_panel1, QStringLiteral("RbPanel2"), 470, 24, 198, 90);
    m_manage->setColor(0xF0F0F0);
    m_manage->setFrameShape(QFrame::Box);
    hint(m_manage,
         QStringLiteral("Zone de gestion complète du journal des écritures : modifier, éditer, imprimer, etc."));
    auto *image = make<QLabel>(m_manage, QStringLiteral("Image1"), 8, 8, 150, 40);
    image->setText(QStringLiteral("Gérer le journal"));
    image->installEventFilter(this);
    m_manage->installEventFilter(this);
    b.warning = make<QPushButton>(m_manage, QStringLiteral("Img_Warning"), 8, 58, 24, 24);
    b.warning->setText(QStringLiteral("!"));
    hint(b.warning, QStringLiteral("Lire la mise en garde contre le doubonnage ! "));
    b.helpManage = make<QPushButton>(m_manage, QStringLiteral("BtnAideGererJournal"), 166, 58, 24, 24);
    b.helpManage->setText(QStringLiteral("?"));
    hint(b.helpManage, QStringLiteral("Aide de cette section : édition journal des écritures"));

    m_switch = make<ColorPanel>(m_panel1, QStringLiteral("BtnPanelActiveJournal"), 470, 124, 198, 50);
    // Colours keep red in the low byte, which is why kRed is 0x0000FF; the outer panel's 0xFFE1FE
    // reads as blue 255, green 225, red 254 in the same way.
    m_switch->setColor(kRed);
    m_switch->setFrameShape(QFrame::Box);
    hint(m_switch, QStringLiteral("Zone d'activation ou de désactivation directe du journal des écritures"));
    m_switch->installEventFilter(this);
    m_switchText = make<QLabel>(m_switch, QStringLiteral("lblPanelActiveJournal"), 8, 16, 150, 18);
    // The caption lets the mouse through, so a click on its words reaches the switch panel, which
    // is the object being watched.
    m_switchText->setAttribute(Qt::WA_TransparentForMouseEvents);
    b.helpSwitch = make<QPushButton>(m_switch, QStringLiteral("BtnAideActiverJournal"), 166, 13, 24, 24);
    b.helpSwitch->setText(QStringLiteral("?"));
    hint(b.helpSwitch, QStringLiteral("Aide de cette section : validation du journal des écritures"));

    auto *group = make<QGroupBox>(m_panel1, QStringLiteral("GroupBox1"), 470, 184, 198, 200);
    group->setTitle(QStringLiteral(" Fichier CSV "));
    hint(group, QStringLiteral("Zone de gestion fichier classeur CSV"));
    b.exportCsv = make<QPushButton>(group, QStringLiteral("btnExporteFileCsv"), 8, 20, 182, 26);
    b.exportCsv->setText(QStringLiteral("Exporter en fichier CSV"));
    hint(b.exportCsv, QStringLiteral("Création directe sur votre bureau du journal des écritures, en fichier classeur "
                                     "extension CSV, suivant le format en cours"));
    m_semicolon = make<QRadioButton>(group, QStringLiteral("rbPVirg"), 8, 56, 180, 18);
    m_semicolon->setText(QStringLiteral("Point-virgule"));
    m_semicolon->setChecked(true);
    m_comma = make<QRadioButton>(group, QStringLiteral("rbVirg"), 8, 78, 180, 18);
    m_comma->setText(QStringLiteral("Virgule"));
    m_tab = make<QRadioButton>(group, QStringLiteral("rbTab"), 8, 100, 180, 18);
    m_tab->setText(QStringLiteral("Tabulation"));
    m_optional = make<QCheckBox>(group, QStringLiteral("cbLineOpti"), 8, 130, 180, 18);
    m_optional->setText(QStringLiteral("Ligne optionnelle"));
    hint(m_optional, QStringLiteral("Le libellé éventuel de la ligne optionnelle, sera inclu dans le fichier CSV"));

    auto *status = make<QStatusBar>(this, QStringLiteral("StatusBarJE"), 0, 408, 692, 20);
    status->setSizeGripEnabled(false);
    // This has to stay after the last control, because findChildren sees just the widgets that
    // exist by now. A widget already watched is not reported twice: installing the same filter
    // again moves it instead of adding another.
    for (QWidget *c : findChildren<QWidget *>())
        if (!c->statusTip().isEmpty())
            c->installEventFilter(this);
    return b;
}
