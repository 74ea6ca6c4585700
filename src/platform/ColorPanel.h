#pragma once

#include <QFrame>

// A panel whose background colour is a Windows colour value ($BBGGRR), the form in which the
// settings file stores it.
class ColorPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int color READ color WRITE setColor)
public:
    explicit ColorPanel(QWidget *parent = nullptr);

    int color() const { return m_color; }
    void setColor(int windowsColor);

    static QColor toQColor(int windowsColor);
    static int fromQColor(const QColor &c);

private:
    int m_color = 0xFFFFFF;
};
