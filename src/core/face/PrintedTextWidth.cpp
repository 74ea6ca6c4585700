#include "core/face/PrintedTextWidth.h"

#include <QFontMetricsF>
#include <QImage>

PrintedTextWidth::PrintedTextWidth(const QFont &font, int dpiX, int dpiY)
    : m_font(font), m_dpiX(dpiX > 0 ? dpiX : 600), m_dpiY(dpiY > 0 ? dpiY : m_dpiX)
{
}

double PrintedTextWidth::millimetres(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    // An image of the printer's resolution gives the font the pixel size and the advances the
    // printer's canvas gives it; the screen's would round them at another size.
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(m_dpiX / 0.0254));
    device.setDotsPerMeterY(qRound(m_dpiY / 0.0254));
    const QFontMetricsF metrics(m_font, &device);
    return metrics.horizontalAdvance(text) * 25.4 / m_dpiX;
}
