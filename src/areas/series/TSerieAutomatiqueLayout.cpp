/*
 * Builds the series dialog's fixed-size window: file row, run buttons, the panel that follows the
 * current cheque, the pause and stop controls, the status bar and the two timers. Controls are
 * made as children of the dialog or of one of its panels, so Qt deletes them with it. They start
 * in the idle state, with the run panels, stop button and gauge hidden and Pause disabled, and the
 * run handlers change that later. Nothing is connected or started here.
 */
#include "areas/series/TSerieAutomatique.h"

#include "areas/face/FaceArea.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

using Controls::make;

// The runner's controls and timers at their given places; the constructor connects their
// handlers to them and to the help button returned.
QToolButton *TSerieAutomatique::buildLayout(const FaceArea &face)
{
    setObjectName(QStringLiteral("SerieAutomatique"));
    setWindowTitle(QStringLiteral("Mode Séries Automatiques"));
    // CustomizeWindowHint turns off the default title bar hints, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The constructor works out the window's corner from this size, so it must be set before
    // buildLayout returns.
    setFixedSize(520, 330);

    m_title = make<QLabel>(this, QStringLiteral("PanelTitre"), 0, 0, 520, 28);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFrameShape(QFrame::Panel);
    m_title->setText(kRestTitle);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);

    make<QLabel>(this, QStringLiteral("LblChemin"), 10, 34, 500, 18)
        ->setText(QStringLiteral("Chemin complet du fichier de séries automatiques à traiter : "));
    m_path = make<QLabel>(this, QStringLiteral("EditCheminFichier"), 10, 52, 500, 20);
    m_path->setFrameShape(QFrame::StyledPanel);

    m_chercher = make<QPushButton>(this, QStringLiteral("BtnChercherFichier"), 10, 80, 90, 26);
    m_chercher->setText(QStringLiteral("Chercher"));
    m_editer = make<QPushButton>(this, QStringLiteral("BtnEditerFichier"), 106, 80, 90, 26);
    m_editer->setText(QStringLiteral("Modifier"));
    m_new = make<QPushButton>(this, QStringLiteral("BtnNew"), 202, 80, 90, 26);
    m_new->setText(QStringLiteral("Créer"));
    // The frame, not the button, is what showRunButtons hides, and the button inside follows its
    // parent.
    m_pnlDebug = make<QFrame>(this, QStringLiteral("pnlDebug"), 304, 78, 100, 30);
    m_debug = make<QPushButton>(m_pnlDebug, QStringLiteral("BtnPrintChq_DEBUG"), 2, 2, 96, 26);
    m_debug->setText(QStringLiteral("Mode debug"));
    Controls::hint(m_debug, QStringLiteral("Lance le mode de débuggage et simule l'impression"));
    m_pnlPrint = make<QFrame>(this, QStringLiteral("pnlPrint"), 410, 78, 100, 30);
    m_direct = make<QPushButton>(m_pnlPrint, QStringLiteral("BtnPrintChq_DIRECT"), 2, 2, 96, 26);
    m_direct->setText(QStringLiteral("Mode direct"));
    Controls::hint(m_direct, QStringLiteral("Lance automatiquement l'impression programmée de la série de chèques"));
    // Both panels must exist by now, since showRunButtons uses them. They stay hidden until
    // readyForFile has a file to run.
    showRunButtons(false, false);

    auto *inner = make<ColorPanel>(this, QStringLiteral("PanelInterieur"), 10, 116, 500, 136);
    make<QLabel>(inner, QStringLiteral("LblBalisesBen"), 8, 8, 100, 18)->setText(QStringLiteral(" <BEN></BEN> "));
    m_ben = make<QLabel>(inner, QStringLiteral("Label_BEN"), 112, 8, 380, 18);
    make<QLabel>(inner, QStringLiteral("LblBalisesSom"), 8, 30, 100, 18)->setText(QStringLiteral(" <SOM></SOM> "));
    m_som = make<QLabel>(inner, QStringLiteral("Label_SOM"), 112, 30, 380, 18);
    make<QLabel>(inner, QStringLiteral("LblChequesTraites"), 8, 52, 100, 18)->setText(QStringLiteral("Chèques : "));
    m_count = make<QLabel>(inner, QStringLiteral("Label_Nbr_Chq"), 112, 52, 60, 18);
    m_count->setText(QStringLiteral("0"));
    m_total = make<QLabel>(inner, QStringLiteral("Label_TT_Chq"), 180, 52, 60, 18);
    m_total->setText(QStringLiteral("0"));
    // Never shown, yet still needed: the title and the status message read the number of cheques
    // from this label's text.
    m_total->hide();
    m_gauge = make<QProgressBar>(inner, QStringLiteral("Gauge1"), 8, 78, 484, 18);
    m_cligno = make<QLabel>(inner, QStringLiteral("lblCligno"), 8, 104, 484, 22);
    m_cligno->setFont(bold);
    m_cligno->hide();
    // A hidden field that receives the text of each line CaptureBalises_5 examines.
    m_ligne = make<QLineEdit>(this, QStringLiteral("EditLigne"), 0, 0, 10, 10);
    m_ligne->hide();

    m_pause = make<QPushButton>(this, QStringLiteral("BtnPause"), 10, 262, 90, 26);
    m_pause->setText(QStringLiteral("Pause"));
    m_pause->setEnabled(false);
    m_stop = make<QToolButton>(this, QStringLiteral("BtnStop_Print"), 106, 262, 30, 26);
    m_stop->setText(QStringLiteral("■"));
    Controls::hint(m_stop, QStringLiteral("Stoppe le traitement en cours"));
    m_stop->hide();
    auto *help = make<QToolButton>(this, QStringLiteral("BtnAideInterfaceLancProgr"), 484, 262, 26, 26);
    help->setText(QStringLiteral("?"));
    Controls::hint(help, QStringLiteral("Aide de cette interface d'impression automatique de chèques"));

    m_status = make<QStatusBar>(this, QStringLiteral("StatusSA"), 0, 306, 520, 24);
    m_status->setSizeGripEnabled(false);

    // Gets no interval here because the constructor gives one when it starts the timer. The blink
    // timer has its interval set below, as it is started without one.
    m_loop = new QTimer(this);
    m_loop->setObjectName(QStringLiteral("TimerBoucle"));
    m_blink = new QTimer(this);
    m_blink->setObjectName(QStringLiteral("TimerCligno"));
    m_blink->setInterval(1000);

    face.paintInFaceColour(inner);
    // A provisional range: setGaugeMaximum replaces it when a file is taken or at the first tick,
    // which also shows the gauge.
    m_gauge->setRange(0, 100);
    m_gauge->hide();
    // The help button has no member of its own, so it is returned for connectHandlers to wire up.
    return help;
}
