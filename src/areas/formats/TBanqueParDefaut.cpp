/*
 * Explains the choice of a cheque format and waits until one is chosen. The button opens the
 * format menu through the callbacks in m_formats, and nothing reports the choice back: two timers
 * poll noFormat instead. Timer1 confirms the choice by removing the button, which uncovers the
 * label, and Timer2 then ends the dialog. The closing paths meet in done, where m_closed lets
 * FormClose run once and tells the destructor that the area has already been informed.
 */
#include "areas/formats/TBanqueParDefaut.h"

#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/WindowsFonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

using Controls::make;

namespace {

// Lines are broken by hand to fit the memo, which neither wraps nor scrolls: a longer line or more
// lines would be cut off.
const char *const kLines[] = {
    "Bienvenue en cet écran d'Aide de formats bancaires de Quillane.",
    "",
    "Comment procéder afin d'obtenir votre format de chèques ?",
    "",
    "Il suffit d'appuyer sur le bouton ci-dessous \"Choisir votre format d'impression",
    "de chèques\" et d'ensuite cliquer sur le format correspondant à votre banque.",
    "",
    "Votre format bancaire est bien présent mais ne correspond pas exactement ?",
    "En ce cas, merci de lire la question n° 32 de la \"Foire Aux Questions\".",
    "",
    "Votre nom de format bancaire est totalement absent en cette liste ?",
    "La question n° 60 de la \"Foire Aux Questions\" est faite pour vous... ",
};

QFont pixelFont(const QString &windowsName, int pixels)
{
    QFont f(WindowsFonts::family(windowsName));
    // Sized in pixels, not points, because the controls stand at fixed pixel places.
    f.setPixelSize(pixels);
    return f;
}

} // namespace

TBanqueParDefaut::TBanqueParDefaut(QWidget &owner, const Formats &formats)
    : QDialog(&owner), m_formats(formats), m_area(&formats.area)
{
    setObjectName(QStringLiteral("BanqueParDefaut"));
    setWindowTitle(QStringLiteral("Format d'impression de chèques..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(562, 340);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(281, 170));

    auto *panel1 = make<ColorPanel>(this, QStringLiteral("RbPanel1"), 15, 18, 531, 303);
    panel1->setColor(0xFFE8E8);
    panel1->setFrameShape(QFrame::Box);
    auto *panel2 = make<ColorPanel>(panel1, QStringLiteral("RbPanel2"), 21, 18, 488, 209);
    panel2->setColor(0xFFFBF0);
    auto *memo = make<QPlainTextEdit>(panel2, QStringLiteral("Memo1"), 11, 8, 465, 197);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 13));
    memo->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: black; }").arg(ColorPanel::toQColor(0xFFFBF0).name()));
    QStringList lines;
    for (const char *l : kLines)
        lines << QString::fromUtf8(l);
    memo->setPlainText(lines.join(QLatin1Char('\n')));

    // The label lies under the button and shows once the button is gone.
    m_info = make<QLabel>(panel1, QStringLiteral("LabelInfo"), 122, 253, 308, 20);
    m_info->setText(QStringLiteral("Votre choix de format de chèques est validé"));
    m_info->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 16));
    // Our sans face is wider than the one the label was drawn for: it grows about its centre.
    if (const int needed = m_info->sizeHint().width(); needed > m_info->width()) {
        // With the drawn place of 122 and width of 308 the centre is at 275, so a needed width of
        // 340 starts at 275 - 170 = 105.
        m_info->setGeometry(m_info->geometry().center().x() - needed / 2, m_info->y(), needed, m_info->height());
        m_info->setAlignment(Qt::AlignCenter);
    }
    m_choisir = make<QPushButton>(panel1, QStringLiteral("ChoisirBtn"), 21, 247, 488, 31);
    m_choisir->setText(QStringLiteral("Choisir votre format d'impression de chèques"));
    m_choisir->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 13));
    // Without this the dialog could make the button its default, and Enter would press it.
    m_choisir->setAutoDefault(false);
    connect(m_choisir, &QPushButton::clicked, this, guarded([this] { ChoisirBtnClick(); }));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(500);
    connect(m_timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(5000);
    connect(m_timer2, &QTimer::timeout, this, guarded([this] { Timer2Timer(); }));

    FormCreate();
}

TBanqueParDefaut::~TBanqueParDefaut()
{
    // Released without closing: the main window may be going away with it, its areas first.
    if (!m_closed && m_area)
        m_formats.setPromptOpen(false);
}

void TBanqueParDefaut::FormCreate()
{
    m_formats.setPromptOpen(true);
    m_timer1->start();
    m_timer2->start();
}

void TBanqueParDefaut::ChoisirBtnClick()
{
    // Timer1 must be running for the coming choice to be noticed.
    if (!m_timer1->isActive())
        m_timer1->start();
    if (!m_formats.noFormat())
        return;
    QToolButton &button = m_formats.formatButton;
    // The menu opens 26 pixels left of the format button's top left corner and 32 below it, in
    // screen coordinates.
    m_formats.popupFormatMenu(button.mapToGlobal(QPoint(0, 0)) + QPoint(-26, 32));
}

// Does nothing at each half second until a format is chosen, then confirms it once.
void TBanqueParDefaut::Timer1Timer()
{
    if (m_formats.noFormat())
        return;
    QApplication::beep();
    delete m_choisir;
    // ChoisirBtn() returns null from here on. Stopping the timer below keeps the beep and the
    // deletion from happening again.
    m_choisir = nullptr;
    m_timer1->stop();
    if (!m_timer2->isActive())
        m_timer2->start();
}

void TBanqueParDefaut::Timer2Timer()
{
    if (m_formats.noFormat())
        return;
    m_timer2->stop();
    done(QDialog::Rejected);
}

void TBanqueParDefaut::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        done(QDialog::Rejected);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TBanqueParDefaut::done(int result)
{
    // A second call must not tell the area again that the prompt has closed.
    if (!m_closed)
        FormClose();
    QDialog::done(result);
}

void TBanqueParDefaut::FormClose()
{
    // Set before the area is told, so that the destructor leaves the open flag alone afterwards.
    m_closed = true;
    m_timer1->stop();
    m_timer2->stop();
    m_formats.promptClosed();
}
