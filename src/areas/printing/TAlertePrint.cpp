/*
 * Asks for a yes or no before a cheque is printed and keeps the answers in the PRINT section of
 * the settings. instance() hands out one kept panel with a fresh door, and each show runs
 * FormShow, which refills the panel and starts the marquee timer. Yes copies the optional line to
 * the main window, closes the panel and then runs the stored print; No and Escape close it without
 * printing. The settings are written at the click itself, so nothing is left to save on closing.
 */
#include "areas/printing/TAlertePrint.h"

#include "areas/printing/PrintPromptParts.h"

#include "core/program/SettingsFile.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using Controls::make;

namespace {

const QString kPrint = QStringLiteral("PRINT");

void writeBool(const QString &key, bool value)
{
    IniFile(SettingsFile::path()).WriteBool(kPrint, key, value);
}

} // namespace

TAlertePrint::TAlertePrint(const Door &door, QWidget *parent) : QDialog(parent), m_door(door)
{
    m_frame = PrintPromptParts::makeFrame(this, QStringLiteral("AlertePrint"),
                                          QStringLiteral("Lancer l'impression d'un chèque"), 366);
    ColorPanel *panel = m_frame.panel;
    m_memo = PrintPromptParts::makeMarquee(panel, 16, 36, 560,
                                           QStringLiteral("       Avez-vous placé un chèque dans votre imprimante ? "));
    m_memo->installEventFilter(this);

    make<QLabel>(panel, QStringLiteral("lblLigneOptionnelle"), 16, 124, 660, 18)
        ->setText(
            QStringLiteral("Cette ligne optionnelle sera automatiquement insérée dans le journal des écritures :"));
    m_optional = make<QLineEdit>(panel, QStringLiteral("EditLigneOptionnelle"), 16, 144, 660, 22);
    Cp1252Field::install(m_optional);
    m_optional->installEventFilter(this);
    auto *risk = make<QLabel>(panel, QStringLiteral("lblRisque"), 16, 178, 660, 34);
    risk->setWordWrap(true);
    risk->setText(QStringLiteral("EN  CLIQUANT  SUR  LE  BOUTON  \"OUI\",  VOUS  ACCEPTEZ  LE  RISQUE  DE  FRAUDES  A  "
                                 "L'EFFACEMENT  D'ENCRE."));
    make<QLabel>(panel, QStringLiteral("lblSignature"), 16, 216, 660, 18)
        ->setText(QStringLiteral("Un appui sur le bouton \"Oui, je désire imprimer\" : vaut signature et accord des "
                                 "risques encourus. "));
    auto *faq = make<QLabel>(panel, QStringLiteral("lblFAQ"), 16, 238, 660, 34);
    faq->setWordWrap(true);
    faq->setText(QStringLiteral("Afin de limiter ce risque, il est conseillé de consulter la question numéro 11 de la "
                                "Foire Aux Questions (Clic sur F1)."));

    auto *yes = make<QPushButton>(panel, QStringLiteral("BtnOUI"), 40, 284, 260, 30);
    yes->setText(QStringLiteral("&Oui, je désire imprimer"));
    m_cbAlertePrint = make<QCheckBox>(panel, QStringLiteral("cbAlertePrint"), 40, 322, 300, 20);
    m_cbAlertePrint->setText(QStringLiteral(" Ne plus revoir ce panneau de pré-impression"));
    auto *no = make<QPushButton>(panel, QStringLiteral("BtnNON"), 392, 284, 260, 30);
    no->setText(QStringLiteral("&Non, je ne désire pas imprimer"));

    // Made stopped: FormShow starts it, and Yes, No and Escape stop it. At 100 ms the marquee
    // takes ten turns a second.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TmrTextAnim"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, guarded([this] { TmrTextAnimTimer(); }));
    connect(yes, &QPushButton::clicked, this, guarded([this] { BtnOUIClick(); }));
    connect(no, &QPushButton::clicked, this, guarded([this] { BtnNONClick(); }));
    // toggled also fires when code changes the box, so FormShow and BtnNONClick store PanelShow
    // just by calling setChecked. A setChecked that changes nothing emits nothing.
    connect(m_cbAlertePrint, &QCheckBox::toggled, this, guarded([this] { cbAlertePrintClick(); }));
}

TAlertePrint &TAlertePrint::instance(const Door &door)
{
    // Not a child of the main window: its optional line must not be taken for the window's own.
    // Kept from one showing to the next, so that its optional line stays; a panel made for another
    // window goes, and the panel takes the door it is given each time.
    static QPointer<TAlertePrint> panel;
    // A panel serves one window, told apart by its address. Deleting it empties the QPointer, so
    // the next test makes a new panel; the optional line typed in the old one is lost with it.
    if (panel && &panel->m_door->window != &door.window)
        delete panel.data();
    if (!panel) {
        panel = new TAlertePrint(door);
        // The panel is the context of this connection, so a panel deleted earlier takes the
        // connection with it, and the end of its former window cannot delete a panel made for a
        // later one.
        QObject::connect(&door.window, &QObject::destroyed, panel, [] { delete panel.data(); });
    } else {
        panel->m_door.emplace(door);
    }
    return *panel;
}

void TAlertePrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    HandlerGuard::run([this] { FormShow(); });
}

void TAlertePrint::FormShow()
{
    m_door->showChosenFormat(m_frame.format, m_frame.panel);
    m_optional->setFocus();

    PrintPromptParts::showStubAndPrinter(m_door->stub, m_frame);

    const IniFile ini(SettingsFile::path());
    // A PanelShow that was never stored counts as false. With the key missing and the box
    // unticked, both sides are false and the handler is called directly; with true stored and the
    // box unticked, setChecked fires toggled and the handler runs through the signal. Either way
    // the value is written once for each showing.
    const bool panelShow = ini.ValueExists(kPrint, QStringLiteral("PanelShow")) &&
                           ini.ReadBool(kPrint, QStringLiteral("PanelShow"), false);
    if (m_cbAlertePrint->isChecked() == panelShow)
        cbAlertePrintClick(); // the click handler writes the state back even when it stays
    else
        m_cbAlertePrint->setChecked(panelShow);
    m_timer->start();
}

void TAlertePrint::BtnOUIClick()
{
    writeBool(QStringLiteral("DirectAccept"), true);
    // Has to come before m_print, because the journal entry reads the line from the main window
    // and not from this panel.
    m_door->optionalLine->setText(m_optional->text());
    m_timer->stop();
    // Closed before the print, so that a failing print never leaves it open for a second "Oui".
    accept();
    if (m_print)
        m_print();
    backToAmount();
}

void TAlertePrint::BtnNONClick()
{
    // Unticking fires toggled, which stores PanelShow as false, so a refusal also takes back a
    // tick. The typed optional line is not copied to the main window, but it stays in the panel
    // for the next showing.
    if (m_cbAlertePrint->isChecked())
        m_cbAlertePrint->setChecked(false);
    writeBool(QStringLiteral("DirectAccept"), false);
    m_timer->stop();
    backToAmount();
    reject();
}

void TAlertePrint::cbAlertePrintClick()
{
    writeBool(QStringLiteral("PanelShow"), m_cbAlertePrint->isChecked());
}

void TAlertePrint::TmrTextAnimTimer()
{
    PrintPromptParts::turnMarquee(m_memo);
}

void TAlertePrint::backToAmount()
{
    if (auto *amount = m_door->amount)
        amount->setFocus();
}

void TAlertePrint::keyPressEvent(QKeyEvent *event)
{
    // Escape stops the marquee as the buttons do, but it leaves DirectAccept and PanelShow as they
    // are stored and does not give the focus back to the amount.
    if (event->key() == Qt::Key_Escape) {
        m_timer->stop();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TAlertePrint::eventFilter(QObject *watched, QEvent *event)
{
    PrintPromptParts::optionalLineKeys(watched, event, m_optional, m_memo);
    return QDialog::eventFilter(watched, event);
}

// Needs no panel, as only the settings change. A panel that is already kept takes up the new
// PanelShow at its next FormShow.
void TAlertePrint::ReplaceAlertPrintClick()
{
    writeBool(QStringLiteral("DirectAccept"), false);
    writeBool(QStringLiteral("PanelShow"), false);
    MsgReplaceAlertPrint();
}

void TAlertePrint::MsgReplaceAlertPrint()
{
    SoundCues::JoueSon000();
    TransientNotice::showFixedPace(QStringLiteral("\r\nCe panneau reviendra, lors de la prochaine impression."),
                                   QStringLiteral("Gestion du panneau de pré-impression..."));
}
