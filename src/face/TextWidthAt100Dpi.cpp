/*
 * Measures the width of a text in whole pixels as it would be at 100 dots per inch, whatever the
 * resolution of the real screen, by taking font metrics against a tiny in-memory image shared by
 * all instances.
 */
#include "face/TextWidthAt100Dpi.h"

#include <cmath>

#include <QFontMetricsF>

#include "platform/WindowsFonts.h"

namespace {

std::shared_ptr<const QImage> hundredDpiDevice()
{
    // 100 dots per inch is 3937 dots per metre; Qt rounds it back to exactly 100.
    static const std::shared_ptr<const QImage> device = [] {
        auto image = std::make_shared<QImage>(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(TextWidthAt100Dpi::DotsPerInch / 0.0254);
        image->setDotsPerMeterX(dotsPerMeter);
        image->setDotsPerMeterY(dotsPerMeter);
        return std::shared_ptr<const QImage>(image);
    }();
    return device;
}

} // namespace

TextWidthAt100Dpi::TextWidthAt100Dpi(const QFont &font) : m_device(hundredDpiDevice()), m_font(font) {}

TextWidthAt100Dpi::TextWidthAt100Dpi(const QString &windowsFontName, int pointSize, bool bold)
    : TextWidthAt100Dpi(WindowsFonts::font(windowsFontName, pointSize, bold))
{
}

int TextWidthAt100Dpi::operator()(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(m_font, const_cast<QImage *>(m_device.get()));
    // Rounds up so the text fits. The small tolerance absorbs floating-point noise: 42.0000001
    // gives 42, while 42.3 gives 43.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text) - 1e-6));
}
