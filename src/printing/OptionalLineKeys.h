#pragma once

class QEvent;
class QLineEdit;
class QObject;
class QWidget;

// The print prompts' optional journal line: a character typed in it sounds the key cue, and the
// marquee beside it hands the focus straight back to it, so the marquee never keeps the focus.
namespace OptionalLineKeys {
void react(QObject *watched, QEvent *event, QLineEdit *optional, QWidget *marquee);
}
