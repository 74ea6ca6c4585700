#pragma once

#include <QProxyStyle>

// Draws the 26 format items of ppmChoixBanque: the current format light on purple, a highlighted
// item navy on yellow-green, no check glyph, the caption without "&". Other items (the home item,
// the separator) keep the standard look.
class FormatMenuStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit FormatMenuStyle(QObject *parent);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

    // Windows colours ($BBGGRR) of the drawing.
    static constexpr int kSelectedBrush = 0x00FFDF;
    static constexpr int kSelectedFont = 0x800000;
    static constexpr int kCurrentFont = 0xEDE4EF;
    static constexpr int kCurrentBrush = 0xC0367A;
};
