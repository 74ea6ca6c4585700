#include "core/face/TextWidthAt100Dpi.h"

#include <cmath>

#include <QImage>

#include "platform/WindowsFonts.h"

namespace {

const QImage &hundredDpiDevice()
{
    // 100 dots per inch is 3937 dots per metre; Qt rounds it back to exactly 100.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(TextWidthAt100Dpi::DotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// At 100 dpi a 9 pt font is 12.5 pixels, which the font engine rounds to 13 and so measures 4 %
// long: the fills then stop short of their lines on the page. The text is measured at ten times
// the size, unhinted, and scaled back, so that it measures what the printer draws.
constexpr int Scale = 10;

QFont enlarged(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * Scale);
    else
        font.setPixelSize(font.pixelSize() * Scale);
    return font;
}

} // namespace

TextWidthAt100Dpi::TextWidthAt100Dpi(const QFont &font) : m_metrics(enlarged(font), &hundredDpiDevice()) {}

TextWidthAt100Dpi::TextWidthAt100Dpi(const QString &windowsFontName, int pointSize, bool bold)
    : TextWidthAt100Dpi(WindowsFonts::font(windowsFontName, pointSize, bold))
{
}

int TextWidthAt100Dpi::operator()(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    return static_cast<int>(std::ceil(m_metrics.horizontalAdvance(text) / Scale - 1e-6));
}
