#pragma once

#include <QString>

#include <array>

class ColorPanel;
class QDialog;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

// What the two print prompts share: the pre-print panel of a cheque and the launch prompt of a
// series.
namespace PrintPromptParts {

// The prompt's frame: a fixed, modal dialog filled by its background panel, with the chosen
// format's line at the top and, under the marquee, the stub notice (hidden) and the printer line.
struct Frame {
    ColorPanel *panel;
    QLabel *format;     // lblIndiqBq
    QLabel *stubNotice; // lblIndicSoucheHaute
    QLabel *printer;    // lblIndicPrinteuse
};
Frame makeFrame(QDialog *dialog, const QString &name, const QString &title, int height);
// The upper stub as the prompts read it: its panel and its three lines.
struct Stub {
    const QWidget *panel;
    std::array<const QLineEdit *, 3> lines;
};
// The stub notice when the stub is shown with a line written, and the printer line under it,
// lower when the notice stands.
void showStubAndPrinter(const Stub &stub, const Frame &frame);

// The marquee: one line of read-only text, 26 pixels high, without frame, scroll bars or wrap.
QPlainTextEdit *makeMarquee(QWidget *parent, int left, int top, int width, const QString &text);
// Its text turns by one character, the first going to the end.
void turnMarquee(QPlainTextEdit *marquee);

// The optional journal line: a character typed in it sounds the key cue, and the marquee hands
// the focus straight back to it, so the marquee never keeps the focus.
void optionalLineKeys(QObject *watched, QEvent *event, QLineEdit *optional, QWidget *marquee);

} // namespace PrintPromptParts
