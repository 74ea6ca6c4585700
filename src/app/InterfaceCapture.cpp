/*
 * Puts a button on the cheque face that copies a picture of the main window to the clipboard. A
 * click goes through CaptureFenetreActive, which has windowPicture draw the image, places it and
 * checks that it arrived; the handler then tells the user the outcome by sound and message. A null
 * image stands for failure along the way.
 */
#include "app/InterfaceCapture.h"

#include "areas/face/FaceArea.h"
#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

InterfaceCapture::InterfaceCapture(QWidget &window, const WindowFrame &frame, FaceArea &face)
    : QObject(&window), m_window(window), m_frame(frame)
{
    auto *b = Controls::make<QToolButton>(face.facePanel(), QStringLiteral("btnCaptureInterface"), 631, 28, 17, 17);
    b->setAutoRaise(true);
    b->setIcon(window.style()->standardIcon(QStyle::SP_DesktopIcon));
    b->setIconSize(QSize(13, 13));
    Controls::hint(b, QStringLiteral("Capture directe de cette interface principale vers votre logiciel de traitement "
                                     "d'images"));
    // With this object as the connection's context, Qt drops the connection when the object is
    // destroyed, even if the button lives on.
    connect(b, &QToolButton::clicked, this, guarded([this] { btnCaptureInterfaceClick(); }));
}

QImage InterfaceCapture::windowPicture(QWidget &window, const WindowFrame &frame)
{
    // Our own window's pixels, whatever lies in front of it, inside a frame and title bar drawn
    // at the window's outer size as laid out (779 wide, 420 or 592 high), whatever the window
    // manager's own frame.
    const QPixmap client = window.grab();
    // A grab of a window with no area gives a null pixmap; the null image returned for it is what
    // the caller tests.
    if (client.isNull())
        return {};
    const QSize outer(WindowFrame::kWidth, frame.outerHeight() + frame.stubBand());
    // Half the frame width goes to each side. The bottom border takes the same thickness from the
    // frame height, and the rest is the title bar: a frame width of 16 and a height of 39, for
    // instance, would give left = 8 and top = 31.
    const int left = WindowFrame::kFrameWidth / 2;
    const int top = WindowFrame::kFrameHeight - WindowFrame::kFrameWidth / 2;
    QImage picture(outer, QImage::Format_RGB32);
    const QPalette &pal = window.palette();
    // Fills the whole picture with the title bar colour; the client area is painted over it later,
    // and what stays uncovered forms the borders and the bar.
    picture.fill(pal.color(QPalette::Highlight));
    QPainter p(&picture);
    p.setPen(pal.color(QPalette::HighlightedText));
    // The rectangle ends at top, where the client area starts, and leaves out both side borders,
    // so the title is centred vertically within the bar.
    p.drawText(QRect(left, 0, outer.width() - 2 * left, top), Qt::AlignLeft | Qt::AlignVCenter, window.windowTitle());
    p.drawPixmap(left, top, client);
    // Painting is ended before the image is handed back, so that no painter is still active on it.
    p.end();
    return picture;
}

bool InterfaceCapture::CaptureFenetreActive()
{
    const QImage picture = windowPicture(m_window, m_frame);
    if (picture.isNull())
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setImage(picture);
    // setImage returns nothing, so success is judged by reading the clipboard back and asking
    // whether it now offers an image.
    const QMimeData *held = clipboard->mimeData();
    return held && held->hasImage();
}

void InterfaceCapture::btnCaptureInterfaceClick()
{
    // Before any sound or box, so that neither is in the picture.
    const bool captured = CaptureFenetreActive();
    // A clipboard copy shows nothing on screen, so both outcomes are announced; a failure stops
    // here, before the instructions for pasting.
    if (!captured) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), QStringLiteral("La capture de cette interface principale n'a pas pu être "
                                                              "placée dans le presse-papiers."));
        return;
    }
    SoundCues::JoueRing10();
    Prompter::Message m;
    m.icon = Prompter::Icon::Information;
    m.text =
        QStringLiteral("CAPTURE EFFECTUÉE AVEC SUCCÈS\r\n\r\nVous venez de capturer automatiquement cette interface  "
                       "principale d'") +
        m_window.windowTitle() + QStringLiteral(".") + QStringLiteral("\r\n\r\n") +
        QStringLiteral("Comment récupérer cette image capturée ?") + QStringLiteral("\r\n\r\n") +
        QStringLiteral("1.   Lancez votre logiciel préféré de traiment d'images.") + QStringLiteral("\r\n\r\n") +
        QStringLiteral("2.   Dans ce logiciel de traitement d'images : cliquez sur \"Coller\" (Ou \"Édition\" > "
                       "\"Coller dans une nouvelle image).") +
        QStringLiteral("\r\n\r\n") +
        QStringLiteral("3.   Ensuite enregistrez cette image sous extension gif, jpg ou png. (\"Fichier\" > "
                       "\"Enregistrer sous...\" choisir extension") +
        QStringLiteral("\r\n") + QStringLiteral("      et destination)") + QStringLiteral("\r\n\r\n") +
        QStringLiteral("NOTA : cette option de capture sera très utile, par exemple pour montrer un renseignement "
                       "à l'auteur ; imprimer ; ") +
        QStringLiteral("\r\n") + QStringLiteral("              conserver vos réglages ; etc.");
    Prompter::instance()->message(m);
}
