#include "platform/ColorPanel.h"

#include <QPalette>

ColorPanel::ColorPanel(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setColor(m_color);
}

QColor ColorPanel::toQColor(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int ColorPanel::fromQColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void ColorPanel::setColor(int windowsColor)
{
    m_color = windowsColor;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(windowsColor));
    setPalette(p);
}
