#pragma once

#include <QFrame>

// A panel whose background colour is a Windows colour value ($BBGGRR), the form in which the
// settings file stores it.
class ColorPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int color READ color WRITE setColor)
    Q_PROPERTY(int outerColor READ outerColor WRITE setOuterColor)
public:
    explicit ColorPanel(QWidget *parent = nullptr);

    int color() const { return m_color; }
    void setColor(int windowsColor);
    // The colour around the rounded corners, -1 (the default) for a square panel.
    int outerColor() const { return m_outerColor; }
    void setOuterColor(int windowsColor);

    static QColor toQColor(int windowsColor);
    static int fromQColor(const QColor &c);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_color = 0xFFFFFF;
    int m_outerColor = -1;
};
