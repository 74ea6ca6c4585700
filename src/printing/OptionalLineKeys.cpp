/*
 * Handles the key cue and the focus hand-over for an optional line and its marquee, and builds and
 * turns the marquee. react() returns nothing, so whether the event goes on is up to its caller.
 * Each call to turnMarquee() moves the text one step.
 */
#include "printing/OptionalLineKeys.h"

#include "platform/Controls.h"
#include "platform/SoundCues.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

void OptionalLineKeys::react(QObject *watched, QEvent *event, QLineEdit *optional, QWidget *marquee)
{
    if (watched == optional && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Arrow keys carry no text and Backspace carries a control character, so neither sounds.
        if (!ke->text().isEmpty() && ke->text().at(0).isPrint())
            SoundCues::JoueSon007();
    } else if (watched == marquee && event->type() == QEvent::FocusIn) {
        // The zero timer waits until the current focus change is over; with optional as context,
        // the call is dropped if that line is destroyed first.
        QTimer::singleShot(0, optional, [optional] { optional->setFocus(); });
    }
}

QPlainTextEdit *OptionalLineKeys::makeMarquee(QWidget *parent, int left, int top, int width, const QString &text)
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

void OptionalLineKeys::turnMarquee(QPlainTextEdit *marquee)
{
    const QString text = marquee->toPlainText();
    // at(0) needs at least one character; "ABC" becomes "BCA".
    if (!text.isEmpty())
        marquee->setPlainText(text.mid(1) + text.at(0));
}
