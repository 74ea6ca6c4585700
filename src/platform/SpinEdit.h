#pragma once

#include <QLineEdit>
#include <QTimer>

// A spin edit of whole numbers that keeps its text as given: a value set by the program (a
// stored setting above the maximum, say) stays as it is until the user works in the edit; then
// leaving the edit brings a number outside the range to the nearest bound. Typing and pasting
// accept digits only (and a leading "-" when the range allows it), so the user can never enter
// a text that is not a whole number. The arrows and the Up/Down keys step by one within range.
class SpinEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);
    // The text an edit is made with.
    static QString initialText() { return QStringLiteral("0"); }

    void setRange(int minValue, int maxValue);
    // The most characters the user can type; a text set by the program may be longer.
    void setMaxDigits(int digits);
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }

    // The text as a whole number; the minimum when it holds none.
    int value() const;
    // True when the text is a whole number.
    bool hasValue() const;
    void stepBy(int steps);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The arrows are drawn in the edit's right margin rather than made of two child buttons:
    // the window holds hundreds of spin edits.
    enum class Arrow { None, Up, Down };
    QRect arrowRect(Arrow arrow) const;
    Arrow arrowAt(const QPoint &pos) const;
    void updateValidator();

    int m_min = 0;
    int m_max = 100;
    int m_maxDigits = 0; // 0: no limit
    bool m_edited = false;
    Arrow m_pressed = Arrow::None;
    QTimer m_repeat;
};
