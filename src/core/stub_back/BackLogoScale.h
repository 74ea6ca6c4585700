#pragma once

// The two scales of a back logo: on screen a percentage per step, on paper the length the
// picture takes at a step.
class BackLogoScale
{
public:
    // On screen: 35, 51, 67, 83, 100, 118, 136, 154, 172 for steps 1 to 9; 0 otherwise.
    static int LogoScalePercent(int step);
    // On paper: a picture pixel covers step / 600 inch, so the length in printer pixels is
    // pixels x step x dpi / 600, computed from the whole length (rounded), never per pixel, so a
    // logo has the same size in millimetres at every resolution. 0 for a step outside 1 to 9.
    static int printedLength(int pixels, int step, int dpi);
};
