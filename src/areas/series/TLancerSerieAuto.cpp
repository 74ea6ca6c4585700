/*
 * Builds the question put to the user before cheques are printed and passes the answer on. The
 * constructor lays out the window and connects the two buttons and the timer; showing the window
 * then runs FormShow, which fills in the format, stub and printer and starts the moving text.
 * Either button first tells the runner the choice and then calls reject(), which leads to done().
 * There the timer stops and the typed line goes to the print area, whichever answer was given.
 */
#include "areas/series/TLancerSerieAuto.h"

#include "areas/printing/PrintPromptParts.h"

#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "areas/series/TSerieAutomatique.h"
#include "areas/stub_back/StubBackArea.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/HandlerGuard.h"
#include "platform/SoundCues.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using Controls::make;

namespace {

// Works on a copy of the label's palette, so only the text role changes and its other colours stay
// as they were.
void colour(QLabel *label, const QColor &c)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

} // namespace

// The four areas are kept by reference and must outlive the window. The timer is created here but
// not started, so nothing moves until FormShow.
TLancerSerieAuto::TLancerSerieAuto(const FormatsArea &formats, const StubBackArea &stub, PrintingArea &printing,
                                   TSerieAutomatique &runner, QWidget *parent)
    : QDialog(parent), m_formats(formats), m_stub(stub), m_printing(printing), m_runner(runner)
{
    m_frame =
        PrintPromptParts::makeFrame(this, QStringLiteral("LancerSerieAuto"),
                                    QStringLiteral("Lancer l'impression automatique d'une série de chèques"), 372);
    ColorPanel *panel = m_frame.panel;
    auto *anim = make<QFrame>(panel, QStringLiteral("PanelAnim"), 16, 34, 26, 26);
    anim->setFrameShape(QFrame::Box);
    m_memo = PrintPromptParts::makeMarquee(
        panel, 50, 36, 526, QStringLiteral("       Avez-vous placé des chèques dans votre imprimante ? "));
    QFont arial(QStringLiteral("Arial"));
    m_memo->setFont(arial);
    QPalette navy = m_memo->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 0x80));
    m_memo->setPalette(navy);
    // The marquee and the entry below both send their events through eventFilter first.
    m_memo->installEventFilter(this);

    auto *label1 = make<QLabel>(panel, QStringLiteral("Label1"), 16, 120, 660, 34);
    label1->setWordWrap(true);
    label1->setText(QStringLiteral("Cette ligne optionnelle sera automatiquement insérée dans le journal des "
                                   "écritures pour toute cette série de chèques :"));
    colour(label1, QColor(0x80, 0x80, 0));
    m_optional = make<QLineEdit>(panel, QStringLiteral("EditLigneOptionnelle"), 16, 156, 660, 22);
    Cp1252Field::install(m_optional);
    Controls::hint(m_optional,
                   QStringLiteral("Ligne qui sera ajouté dans le journal des écritures, si ce dernier est activé..."));
    m_optional->installEventFilter(this);

    auto *label6 = make<QLabel>(panel, QStringLiteral("Label6"), 16, 188, 660, 34);
    label6->setWordWrap(true);
    label6->setText(QStringLiteral("EN  CLIQUANT  SUR  LE  BOUTON  \"OUI\",  VOUS  ACCEPTEZ  LE  RISQUE  DE  FRAUDES  "
                                   "A  L'EFFACEMENT  D'ENCRE."));
    colour(label6, Qt::red);
    auto *label3 = make<QLabel>(panel, QStringLiteral("Label3"), 16, 224, 660, 18);
    label3->setText(QStringLiteral("Un appui sur le bouton \"Oui, je désire imprimer\" : vaut signature et accord des "
                                   "risques encourus. "));
    colour(label3, Qt::red);
    auto *label2 = make<QLabel>(panel, QStringLiteral("Label2"), 16, 246, 660, 34);
    label2->setWordWrap(true);
    label2->setText(QStringLiteral("Afin de limiter ce risque, il est conseillé de consulter la question numéro 11 de "
                                   "la Foire Aux Questions (Clic sur F1)."));
    colour(label2, QColor(0x80, 0x80, 0));

    // FormShow finds this panel and PanelNON by object name, so a renamed panel must be renamed
    // there too. The button leaves an even border of the panel visible: 4 + 260 + 4 = 268 wide, 5
    // + 30 + 5 = 40 high.
    auto *yesPanel = make<ColorPanel>(panel, QStringLiteral("PanelOUI"), 36, 296, 268, 40);
    auto *yes = make<QPushButton>(yesPanel, QStringLiteral("BtnOUI"), 4, 5, 260, 30);
    yes->setText(QStringLiteral("&Oui, je désire imprimer"));
    Controls::hint(yes, QStringLiteral("Pour accepter..."));
    auto *noPanel = make<ColorPanel>(panel, QStringLiteral("PanelNON"), 388, 296, 268, 40);
    auto *no = make<QPushButton>(noPanel, QStringLiteral("BtnNON"), 4, 5, 260, 30);
    no->setText(QStringLiteral("&Non, je ne désire pas imprimer"));
    Controls::hint(no, QStringLiteral("Pour refuser..."));

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TmrTextAnim"));
    // In milliseconds: the marquee turns about ten times a second.
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, guarded([this] { TmrTextAnimTimer(); }));
    connect(yes, &QPushButton::clicked, this, guarded([this] { BtnOUIClick(); }));
    connect(no, &QPushButton::clicked, this, guarded([this] { BtnNONClick(); }));
}

// Qt can send a show event more than once, for instance after minimising, so FormShow must bear
// being repeated; starting a running timer merely restarts its interval.
void TLancerSerieAuto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    HandlerGuard::run([this] { FormShow(); });
}

void TLancerSerieAuto::FormShow()
{
    m_formats.showChosenFormat(
        m_frame.format, m_frame.panel,
        {findChild<ColorPanel *>(QStringLiteral("PanelOUI")), findChild<ColorPanel *>(QStringLiteral("PanelNON"))});
    m_optional->setFocus();
    PrintPromptParts::showStubAndPrinter({m_stub.stubPanel(), {m_stub.line(1), m_stub.line(2), m_stub.line(3)}},
                                         m_frame);
    m_timer->start();
}

// Both answers close with the Rejected result, so the dialog's result cannot tell yes from no;
// only the call on the runner does.
void TLancerSerieAuto::BtnOUIClick()
{
    m_runner.directStart();
    reject();
}

void TLancerSerieAuto::BtnNONClick()
{
    m_runner.directRefused();
    reject();
}

void TLancerSerieAuto::TmrTextAnimTimer()
{
    PrintPromptParts::turnMarquee(m_memo);
}

// Escape and the window's close button also arrive here, through reject(). The flag is set before
// the work, so a second call skips it and goes straight to QDialog. An empty entry is copied too
// and replaces the text in the print area's field.
void TLancerSerieAuto::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        m_timer->stop();
        HandlerGuard::run([this] { m_printing.optionalLineEdit()->setText(m_optional->text()); });
    }
    QDialog::done(result);
}

// The helper acts on the event, but the value returned is QDialog's.
bool TLancerSerieAuto::eventFilter(QObject *watched, QEvent *event)
{
    PrintPromptParts::optionalLineKeys(watched, event, m_optional, m_memo);
    return QDialog::eventFilter(watched, event);
}
