/*
 * Shows the cheque amount in giant digits in a frameless window that never takes the keyboard. The
 * constructor builds the controls and ends with FormCreate, which cuts the rounded shape, settles
 * the font settings and fills the printer line. drawAmount only stores the text and asks for a
 * repaint; paintEvent draws it and, on the same pass, refreshes the opacity and the printed count
 * from the main window. The three mouse handlers share m_pressed, m_dragged and m_pressAt to tell
 * a click, which goes to FormClick, from a drag.
 */
#include "areas/face/TBigDigits.h"

#include "areas/face/GiantDisplay.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "frame/SettingsPanel.h"
#include "frame/WindowFrame.h"
#include "frame/WindowPositions.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/QuillaneError.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

using Controls::make;

namespace {
const QString kShow = QStringLiteral("SHOW");

// The window is made at start-up and mostly stays hidden: its button's standard icon, which
// costs a theme look-up and the decoding of every size, is made just before it is first shown.
struct IconAtFirstShow : QObject {
    // The button is the parent, so a filter whose button is never shown is destroyed along with
    // it.
    IconAtFirstShow(QAbstractButton *button, QStyle::StandardPixmap pixmap) : QObject(button), m_pixmap(pixmap)
    {
        button->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends Polish once, just before a widget first appears. The object is still running
        // its own handler here, hence deleteLater() instead of a direct delete, and false lets the
        // button handle the event itself.
        if (event->type() == QEvent::Polish) {
            auto *button = static_cast<QAbstractButton *>(watched);
            button->removeEventFilter(this);
            button->setIcon(button->style()->standardIcon(m_pixmap));
            deleteLater();
        }
        return false;
    }
    QStyle::StandardPixmap m_pixmap;
};
} // namespace

// Members are initialised in declaration order: m_w has to stay declared before m_face and
// m_amountField, which are looked up through it.
TBigDigits::TBigDigits(const Links &links, GiantDisplay &settings)
    : QWidget(links.frame.client()->window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_links(links), m_w(links.frame), m_settings(settings),
      m_face(m_w.ctl<QWidget>(QStringLiteral("RbPanelFaceCheque"))),
      m_amountField(m_w.ctl<QWidget>(QStringLiteral("EditSaisieSomme")))
{
    // FormShow uses this name as the section of the settings file that holds the window's place,
    // so a new name would no longer find a place already saved.
    setObjectName(QStringLiteral("BigDigits"));
    // It follows the amount as it is typed: showing it must never take the keys from the cheque.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The size must be set before FormCreate, which cuts the mask from width() and height().
    resize(kClientWidth, kClientHeight);
    move(394, 17);
    setCursor(Qt::SizeAllCursor);
    setToolTip(QStringLiteral("Déplacer et mémoriser la position de cet afficheur : clic gauche maintenu dessus en "
                              "déplaçant votre curseur..."));
    setAutoFillBackground(true);
    auto *printer = m_printerLabel = make<QLabel>(this, QStringLiteral("lblIndicImprimante"), 30, 117, 690, 16);
    auto *count = m_countLabel = make<QLabel>(this, QStringLiteral("lblNbrChqPrintBD"), 732, 117, 50, 16);
    count->setToolTip(QStringLiteral("Nombre de chèques imprimés"));
    for (QLabel *l : {printer, count})
        l->setCursor(Qt::SizeAllCursor);
    auto *close = make<QPushButton>(this, QStringLiteral("btnClose"), 764, 7, 20, 20);
    close->setText(QStringLiteral("x"));
    close->setFlat(true);
    close->setToolTip(QStringLiteral("Fermer provisoirement cet affichage géant"));
    close->setStyleSheet(QStringLiteral("QPushButton { color: red; font-family: 'Arial Black'; font-weight: bold; }"));
    close->setCursor(Qt::ArrowCursor);
    auto *save = make<QPushButton>(this, QStringLiteral("imgSaveINI"), 741, 8, 16, 16);
    save->setFlat(true);
    new IconAtFirstShow(save, QStyle::SP_DialogSaveButton);
    save->setToolTip(QStringLiteral("Sauvegardez directement le fichier INI de configuration sur votre bureau"));
    save->setCursor(Qt::ArrowCursor);
    // Clicked, never reached by the keys: the cheque's fields keep the focus chain.
    for (QPushButton *b : {close, save})
        b->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, guarded([this] { this->close(); }));
    connect(save, &QPushButton::clicked, this, guarded([this] {
                // The settings file to the desktop, through its own command.
                if (QAction *copy = m_links.shell.desktopBackupItem())
                    copy->trigger();
            }));
    // Comes last because FormCreate writes to both labels through setDigitsFont and showPrinter.
    HandlerGuard::run([this] { FormCreate(); });
}

TBigDigits *TBigDigits::create(const Links &links, GiantDisplay &settings)
{
    // The earlier instance goes before the new one is built; deleting a null pointer does nothing.
    // The new window is registered only once its constructor has finished.
    delete links.frame.ownWindow<TBigDigits>();
    auto *digits = new TBigDigits(links, settings);
    links.frame.setOwnWindow(digits);
    return digits;
}

void TBigDigits::FormCreate()
{
    FirstPaintDone = 0;
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, width(), height()), 25, 25);
    // The mask clips the mouse as well as the drawing, so the cut corners belong to whatever lies
    // beneath. It is computed once and would not follow a later resize.
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));

    // The style as the settings load found it, kept on the main window.
    if (const QVariant style = parentWidget()->property("bigDigitsStyle"); style.isValid())
        m_settings.GiantFontStyle = style.toInt();
    IniFile ini(SettingsFile::path());
    // The name key alone decides. When it exists, a missing size reads as 72 and the style keeps
    // the value set above; when it does not, all four settings take their defaults and are handed
    // to writeFontKeys.
    if (ini.ValueExists(kShow, QStringLiteral("BigChiffres_Name"))) {
        m_settings.GiantFontName =
            ini.ReadString(kShow, QStringLiteral("BigChiffres_Name"), QStringLiteral("Courier New"));
        m_settings.GiantFontSize = ini.ReadInteger(kShow, QStringLiteral("BigChiffres_Size"), 72);
        // Only a file holding the name without the colour gets this default.
        m_settings.GiantFontColor = ini.ReadInteger(kShow, QStringLiteral("BigChiffres_Color"), 12615680);
    } else {
        m_settings.GiantFontName = QStringLiteral("Courier New");
        m_settings.GiantFontSize = 72;
        m_settings.GiantFontColor = 8388608;
        m_settings.GiantFontStyle = 1;
        try {
            m_settings.writeFontKeys(m_settings.GiantFontName);
        } catch (const FileWriteError &e) {
            // A failed write is reported and the creation goes on: the defaults are already in
            // m_settings and are used just below.
            m_w.reportSettingsWriteFailure(e.text());
        }
    }
    setDigitsFont(m_settings.font(), m_settings.GiantFontColor);
    m_links.showCurrentPrinter();
    // Not through the printing area: the window is not reachable before its creation returns.
    showPrinter(m_links.printerLine());
}

void TBigDigits::showPrinter(const QString &line)
{
    if (!line.isEmpty())
        m_printerLabel->setText(line);
}

void TBigDigits::showPrintedCount(int count)
{
    m_countLabel->setText(QString::number(count));
}

// The font is kept for paintEvent alone; the two small labels take the colour but not the giant
// font.
void TBigDigits::setDigitsFont(const QFont &font, int colour)
{
    m_font = font;
    m_colour = colour;
    for (QLabel *l : {m_printerLabel, m_countLabel}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ColorPanel::toQColor(colour));
        l->setPalette(pal);
    }
    update();
}

// An unchanged amount costs no repaint. While the window is hidden the new text is still stored,
// so the next show paints the latest one.
void TBigDigits::drawAmount(const QString &amount)
{
    if (amount == m_amount)
        return;
    m_amount = amount;
    update();
}

void TBigDigits::FormShow()
{
    IniFile ini(SettingsFile::path());
    QPoint at(394, 17);
    // The two defaults differ: without a section the window goes to 394, 17, but a section lacking
    // Left or Top gives 0 for that coordinate.
    if (ini.SectionExists(objectName()))
        at = QPoint(ini.ReadInteger(objectName(), QStringLiteral("Left"), 0),
                    ini.ReadInteger(objectName(), QStringLiteral("Top"), 0));
    move(at);
    WindowFrame::keepOnScreen(this);
}

void TBigDigits::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    HandlerGuard::run([this] { FormShow(); });
}

void TBigDigits::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // With the face not shown, only the background is painted, and the opacity, the count and the
    // focus are left alone.
    if (!m_w.faceShown())
        return;
    p.setFont(m_font);
    p.setPen(ColorPanel::toQColor(m_colour));
    const bool zero = m_w.ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"))->text() == QLatin1String("0");
    // drawText takes the baseline, so the ascent is added to put the top of the text at 10: an
    // ascent of 60 gives a baseline at 70. An entry of exactly "0" draws a blank in place of the
    // stored amount.
    p.drawText(10, 10 + QFontMetrics(m_font).ascent(), zero ? QStringLiteral(" ") : m_amount);
    HandlerGuard::run([this] {
        const int alpha = m_w.ctl<QLabel>(QStringLiteral("lblPosScroll"))->text().toInt();
        // The label's text is the opacity from 0 to 255: "128" gives about 0.5, "300" is held to
        // 1.0, and text that is no number reads as 0.
        setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
        showPrintedCount(m_links.printedCount());
        // The focus is handed over only at the first paint with the face shown; doing it at each
        // repaint would pull the user out of other fields.
        if (FirstPaintDone == 0) {
            FirstPaintDone = 1;
            m_w.ctl<QWidget>(QStringLiteral("EditSaisieSomme"))->setFocus();
        }
    });
}

void TBigDigits::closeEvent(QCloseEvent *event)
{
    HandlerGuard::run([this] { SauvePosFenetre(this); });
    QWidget::closeEvent(event);
}

void TBigDigits::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_dragged = false;
        m_pressAt = event->globalPosition().toPoint();
    }
}

void TBigDigits::mouseMoveEvent(QMouseEvent *event)
{
    // A press on any point drags the window.
    if (!m_pressed || m_dragged ||
        (event->globalPosition().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // From here later moves are ignored and the release no longer counts as a click. The window
    // system carries the move and may keep the release to itself; the next press sets both flags
    // afresh.
    m_dragged = true;
    if (windowHandle())
        windowHandle()->startSystemMove();
}

void TBigDigits::mouseReleaseEvent(QMouseEvent *event)
{
    // Must be worked out before m_pressed is cleared on the next line.
    const bool click = m_pressed && !m_dragged && event->button() == Qt::LeftButton;
    m_pressed = false;
    if (click)
        HandlerGuard::run([this] { FormClick(); });
}

bool TBigDigits::event(QEvent *event)
{
    // Focus returns to the amount field when this window loses the activation, except with the
    // face hidden or a popup open, which would otherwise lose the keys.
    if (event->type() == QEvent::WindowDeactivate && !m_face->isHidden() && !QApplication::activePopupWidget())
        m_amountField->setFocus();
    return QWidget::event(event);
}

// A click works as a switch on the main window's outer height. At any height other than
// kOpenHeight the settings panel handles it; at kOpenHeight the window is folded to 410 and the
// arrows of both sides change over, the show buttons visible and the hide buttons hidden.
void TBigDigits::FormClick()
{
    QAction *item = m_links.shell.giantDisplayItem();
    const bool open = m_w.outerHeight() == WindowFrame::kOpenHeight;
    if (!open) {
        m_links.panel.ppmBigAffichageClick();
        return;
    }
    m_w.setOuterHeight(410);
    item->setEnabled(true);
    const SettingsPanel &panel = m_links.panel;
    for (QWidget *arrow : std::initializer_list<QWidget *>{panel.showButton(), panel.showOnBackButton()})
        arrow->show();
    for (QWidget *arrow : std::initializer_list<QWidget *>{panel.hideButton(), panel.hideOnBackButton()})
        arrow->hide();
}
