#pragma once

class QEvent;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QString;
class QWidget;

// The print prompts' optional journal line and the marquee above it: a character typed in the
// line sounds the key cue, and the marquee hands the focus straight back to it, so the marquee
// never keeps the focus.
namespace OptionalLineKeys {
void react(QObject *watched, QEvent *event, QLineEdit *optional, QWidget *marquee);
// The marquee: one line of read-only text, 26 pixels high, without frame, scroll bars or wrap.
QPlainTextEdit *makeMarquee(QWidget *parent, int left, int top, int width, const QString &text);
// Its text turns by one character, the first going to the end.
void turnMarquee(QPlainTextEdit *marquee);
} // namespace OptionalLineKeys
