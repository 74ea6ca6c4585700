/*
 * Builds a fixed-size about dialog and refreshes its computer facts each time it is shown. The
 * constructor lays out every label under an object name and leaves the fact labels empty;
 * showEvent then runs FormShow, which finds those labels again by name and fills them. The two
 * underlined labels act as links through the dialog's event filter, one opening the server page
 * and the other a mail address. Label names are therefore shared between the constructor, FormShow
 * and eventFilter and must change together.
 */
#include "app/TAboutBox.h"

#include "areas/supervision/InternetServices.h"
#include "core/program/MemoryFacts.h"
#include "core/program/PublisherSite.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QUrl>

using Controls::make;

namespace {
// Makes a one-line label 16 pixels high whose text colour is set in its own palette. The name
// becomes the object name by which value() finds the label later, so labels that are filled or
// clicked need a unique one.
QLabel *label(QWidget *parent, const char *name, int left, int top, int width, const QString &text, QColor colour)
{
    auto *l = make<QLabel>(parent, QString::fromLatin1(name), left, top, width, 16);
    l->setText(text);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// Draws a sunken separator across the inner panel; it has no object name because nothing looks it
// up.
void line(QWidget *parent, int top)
{
    auto *f = make<QFrame>(parent, QString(), 10, top, 303, 2);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
}
} // namespace

TAboutBox::TAboutBox(QWidget *window, std::function<void(ColorPanel *)> paintInFaceColour)
    : QDialog(window), m_paintInFaceColour(std::move(paintInFaceColour))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos..."));
    setFixedSize(343, 315);
    const QColor olive(128, 128, 0);

    auto *outer = make<ColorPanel>(this, QStringLiteral("PanelOuter"), 0, 0, 343, 315);
    outer->setColor(0xFFE1FE);
    auto *inner = make<ColorPanel>(outer, QStringLiteral("Panel1"), 8, 8, 327, 299);
    inner->setColor(0xFFFFFF);

    label(inner, "lblDate", 230, 6, 90, QStringLiteral("Octobre 2024"), QColor(192, 192, 192));
    auto *logoFrame = make<QFrame>(inner, QStringLiteral("pnlLogo"), 10, 10, 56, 56);
    logoFrame->setFrameShape(QFrame::Box);
    auto *logo = make<QLabel>(logoFrame, QStringLiteral("imgLogo"), 4, 4, 48, 48);
    // The window is dereferenced here, so the dialog needs a non-null parent. A window without an
    // icon gets a standard one from the style, so the logo frame is not left blank.
    logo->setPixmap(window->windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(48, 48)
                        : window->windowIcon().pixmap(48, 48));
    auto *product = make<QLabel>(inner, QStringLiteral("ProductName"), 78, 16, 200, 34);
    product->setText(QStringLiteral("Quillane"));
    QFont big = product->font();
    big.setPixelSize(28);
    big.setBold(true);
    product->setFont(big);
    QPalette purple = product->palette();
    purple.setColor(QPalette::WindowText, QColor(128, 0, 128));
    product->setPalette(purple);
    auto *version = label(inner, "Version", 80, 50, 100, QStringLiteral("v 6.2.0"), Qt::gray);
    version->setEnabled(false);

    line(inner, 74);
    auto *site = label(inner, "LabelURL2", 10, 82, 303, QStringLiteral("Site : ") + PublisherSite::address(), Qt::blue);
    label(inner, "Label1", 10, 104, 150, QStringLiteral("Pour tout renseignement :"), Qt::black);
    auto *mail = label(inner, "LabelURL3", 160, 104, 150, QStringLiteral("Écrire à l'auteur"), Qt::blue);
    // QLabel has no clicked signal, so both links send their events through this dialog's
    // eventFilter.
    for (QLabel *link : {site, mail}) {
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    line(inner, 128);
    label(inner, "Label2", 10, 138, 170, QStringLiteral("Mémoire physique disponible :"), olive);
    // Created empty, like FreeRes, lblRevision, lblIdentifier and lblResoEcran, since FormShow
    // supplies the text.
    label(inner, "PhysMem", 185, 138, 130, QString(), olive);
    label(inner, "Label3", 10, 158, 170, QStringLiteral("Ressources système utilisées :"), olive);
    label(inner, "FreeRes", 185, 158, 130, QString(), olive);
    line(inner, 182);
    label(inner, "Label7", 10, 192, 170, QStringLiteral("Processeur révision numéro :"), olive);
    label(inner, "lblRevision", 185, 192, 130, QString(), olive);
    label(inner, "Label8", 10, 212, 300, QStringLiteral("Identification processeur :"), olive);
    label(inner, "lblIdentifier", 10, 230, 305, QString(), olive);
    line(inner, 254);
    label(inner, "lblResoEcran", 10, 264, 305, QString(), olive);

    HandlerGuard::run([this] { FormCreate(); });
}

QLabel *TAboutBox::value(const char *name) const
{
    // findChild searches the whole tree, which matters because the labels sit two panels below the
    // dialog. An unknown name gives null, and FormShow dereferences the result unchecked, so a
    // renamed label must be renamed there as well.
    return findChild<QLabel *>(QString::fromLatin1(name));
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    HandlerGuard::run([this] { FormShow(); });
}

void TAboutBox::FormShow()
{
    const MemoryFacts memory = MemoryFacts::current();
    value("PhysMem")->setText(MemoryFacts::kilobytes(memory.totalBytes));
    // A load of 42 is shown as "42 %".
    value("FreeRes")->setText(QStringLiteral("%1 %").arg(memory.loadPercent()));
    // An unset environment variable yields an empty string, so the label simply stays blank; the
    // next line behaves the same way.
    value("lblRevision")->setText(qEnvironmentVariable("PROCESSOR_REVISION"));
    value("lblIdentifier")->setText(qEnvironmentVariable("PROCESSOR_IDENTIFIER"));
    // primaryScreen() can be null; the default QSize then avoids a dereference and reports -1 for
    // both sides.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    value("lblResoEcran")
        ->setText(QStringLiteral("Résolution écran : %1 x %2 pixels.").arg(screen.width()).arg(screen.height()));
    // The callback must hold a target, as calling an empty std::function throws. It receives the
    // inner panel at each showing, so a face colour changed since the last one can be picked up.
    m_paintInFaceColour(findChild<ColorPanel *>(QStringLiteral("Panel1")));
    SoundCues::JoueRing06();
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of any mouse button, comparing the watched object with each link by
    // pointer.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == value("LabelURL2"))
            HandlerGuard::run([this] { InternetServices::openServerPage(QString(), windowTitle()); });
        else if (watched == value("LabelURL3"))
            HandlerGuard::run(
                [] { Shell::instance()->openUrlOrTell(QUrl(QStringLiteral("mailto:") + PublisherSite::contact())); });
    }
    // The event goes on to the base class even after a link was opened, so the label still gets
    // its normal handling.
    return QDialog::eventFilter(watched, event);
}
