/*
 * Keeps colours as 0xBBGGRR integers and converts them for painting: a square panel gets its fill
 * from the palette, a rounded one from paintEvent.
 */
#include "platform/ColorPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

ColorPanel::ColorPanel(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setColor(m_color);
}

QColor ColorPanel::toQColor(int c)
{
    // Red is the low byte: 0xFF8000 gives red 0, green 128, blue 255.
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

void ColorPanel::setOuterColor(int windowsColor)
{
    if (m_outerColor == windowsColor)
        return;
    m_outerColor = windowsColor;
    update();
}

void ColorPanel::paintEvent(QPaintEvent *event)
{
    if (m_outerColor >= 0) {
        constexpr qreal kRadius = 8;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Covers the square palette background first, so the outer colour remains visible at the
        // corners.
        p.fillRect(rect(), toQColor(m_outerColor));
        QPainterPath inner;
        inner.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        p.fillPath(inner, toQColor(m_color));
    }
    QFrame::paintEvent(event);
}
