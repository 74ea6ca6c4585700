#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The one way a test types. Each character is a key press and release sent to the widget that has
// the focus when it comes, as the keyboard sends it: with its key and text for a Latin-1 character,
// with its text alone for one that a keyboard layout gives and Qt has no key for (œ, €, Ł). Fails
// the test when no widget has the focus.
void typeText(const QString &text);
// The field given the focus first, as a click gives it (its text, cursor and selection kept), then
// typed into as above. Fails the test when the field cannot take the focus (hidden, disabled).
void typeText(QWidget *field, const QString &text);
// The field's text replaced by what the user types: the field given the focus as above, its text
// selected whole, then typed over.
void typeOver(QLineEdit *field, const QString &text);
// The focus given to the field as a click gives it, its window made the active one.
bool giveFocus(QWidget *field);
