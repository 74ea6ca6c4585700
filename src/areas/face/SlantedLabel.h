#pragma once

#include <QObject>

#include <functional>

class QLabel;
class QPainter;
struct PrinterCaps;
struct PrintPlacement;
class WindowFrame;

// The slanted label: its tab (text, angle, size, colour, position, on and off), the label drawn
// at its angle on the screen cheque, and the same text printed on the cheque.
class SlantedLabel : public QObject
{
    Q_OBJECT
public:
    // The question (No by default) of a reset to factory values of a layout shared by all formats:
    // the layout's subject, then the question.
    using AskLayoutDefaults = std::function<bool(const QString &subject, const QString &question)>;
    // The label's controls are the face's, found by name in the window; formShowDone: the main
    // window's FormShowDone, set once the window has shown.
    SlantedLabel(QObject &owner, const WindowFrame &frame, const int &formShowDone,
                 AskLayoutDefaults askLayoutDefaults);

    void ScreenAngleTextOut();
    // Draws the label on the printer canvas, at its millimetres (5 mm higher than given) and
    // height rescaled to the printer. A position or angle that is no whole number raises.
    void PrintAngleTextOut(QPainter &canvas, const PrinterCaps &caps, const PrintPlacement &placement) const;
    // Draws text at an angle (degrees, counter-clockwise) from its cell's top-left corner.
    static void AngleTextOut(QPainter &canvas, const QFont &font, const QString &text, int angle, int y, int x);

    // The checked size (1..6) and colour ($BBGGRR) radios.
    int checkedSize() const;
    int checkedColour() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sizeClick(int size);
    void colourClick(int colour);
    bool askDefault(const QString &question) const;
    int angle() const;
    // The label's box for its text, font and angle.
    void fitLabel();
    void paintLabel(QLabel *label);

    const WindowFrame &m_frame;
    const int &m_formShowDone;
    const AskLayoutDefaults m_askLayoutDefaults;
    QLabel *m_label = nullptr;
    bool m_labelDoubleClicked = false;
};
