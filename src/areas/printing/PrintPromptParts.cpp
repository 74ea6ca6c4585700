/*
 * Builds and refreshes the pieces of a print prompt. makeFrame lays out the labels and hands them
 * back in a Frame, which showStubAndPrinter fills later. The marquee moves only when turnMarquee
 * is called, and optionalLineKeys expects the events of both the optional line and the marquee to
 * be passed to it.
 */
#include "areas/printing/PrintPromptParts.h"

#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/PrinterDevice.h"
#include "platform/Printers.h"
#include "platform/SoundCues.h"

#include <QDialog>
#include <QLabel>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

void PrintPromptParts::optionalLineKeys(QObject *watched, QEvent *event, QLineEdit *optional, QWidget *marquee)
{
    if (watched == optional && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Arrows and Shift carry no text and Backspace carries a control character, so none of
        // them sounds.
        if (!ke->text().isEmpty() && ke->text().at(0).isPrint())
            SoundCues::JoueSon007();
    } else if (watched == marquee && event->type() == QEvent::FocusIn) {
        // The focus moves after the running focus event, not inside it; with the line as the
        // timer's context, nothing runs if it is destroyed first.
        QTimer::singleShot(0, optional, [optional] { optional->setFocus(); });
    }
}

QPlainTextEdit *PrintPromptParts::makeMarquee(QWidget *parent, int left, int top, int width, const QString &text)
{
    auto *memo = Controls::make<QPlainTextEdit>(parent, QStringLiteral("MemoTextAnim"), left, top, width, 26);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(text);
    return memo;
}

void PrintPromptParts::turnMarquee(QPlainTextEdit *marquee)
{
    const QString text = marquee->toPlainText();
    // "ABCD" becomes "BCDA", so four turns bring it back. An empty text has no first character to
    // move.
    if (!text.isEmpty())
        marquee->setPlainText(text.mid(1) + text.at(0));
}

PrintPromptParts::Frame PrintPromptParts::makeFrame(QDialog *dialog, const QString &name, const QString &title,
                                                    int height)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    // With CustomizeWindowHint only the listed parts appear: a title bar without close button or
    // system menu.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(692, height);
    dialog->setModal(true);
    using Controls::make;
    Frame f;
    f.panel = make<ColorPanel>(dialog, QStringLiteral("PanelFond"), 0, 0, 692, height);
    f.format = make<QLabel>(f.panel, QStringLiteral("lblIndiqBq"), 16, 12, 660, 18);
    f.stubNotice = make<QLabel>(f.panel, QStringLiteral("lblIndicSoucheHaute"), 16, 72, 660, 18);
    f.stubNotice->hide();
    f.printer = make<QLabel>(f.panel, QStringLiteral("lblIndicPrinteuse"), 16, 92, 660, 18);
    return f;
}

void PrintPromptParts::showStubAndPrinter(const Stub &stub, const Frame &frame)
{
    // Without a current printer the line keeps the text it had.
    if (PrinterDevice *printer = Printers::current())
        frame.printer->setText(
            QStringLiteral("Imprimante assignée : %1 (%2 DPI).").arg(printer->name()).arg(printer->dpiX()));
    bool anyLine = false;
    for (const QLineEdit *line : stub.lines)
        anyLine = anyLine || !line->text().isEmpty();
    // isHidden reads the panel's own state, so a panel that is not itself hidden counts even while
    // its window is off screen.
    const bool prints = !stub.panel->isHidden() && anyLine;
    frame.stubNotice->setText(prints ? QStringLiteral("Le texte inclus en zone de la souche supérieure sera imprimé.")
                                     : QString());
    frame.stubNotice->setVisible(prints);
    // Both positions are absolute, 97 with the notice and 92 without, so repeated calls do not
    // push the line further down.
    frame.printer->move(frame.printer->x(), prints ? 97 : 92);
}
