#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

// Width in pixels of a text drawn in a font as if the screen had 100 pixels to the inch, so
// that the measured lengths and the split of the words line do not depend on the screen.
// Copyable; usable as the measuring function of the words-line fitting.
class TextWidthAt100Dpi
{
public:
    explicit TextWidthAt100Dpi(const QFont &font);
    // A Windows font name (mapped to the installed face), a point size and bold or regular.
    TextWidthAt100Dpi(const QString &windowsFontName, int pointSize, bool bold);

    // The right edge of the text's extent from x = 0, rounded up to a whole pixel.
    int operator()(const QString &text) const;

    static constexpr int DotsPerInch = 100;

private:
    QFontMetricsF m_metrics;
};
