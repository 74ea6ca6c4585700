/*
 * Converts a logo's scale step into a screen percentage or a printed length, with 0 as the answer
 * for a step out of range.
 */
#include "core/stub_back/BackLogoScale.h"

#include "core/printing/PrinterGeometry.h"

#include <algorithm>

int BackLogoScale::LogoScalePercent(int step)
{
    static constexpr int kPercent[] = {35, 51, 67, 83, 100, 118, 136, 154, 172};
    return step >= 1 && step <= 9 ? kPercent[step - 1] : 0;
}

int BackLogoScale::printedLength(int pixels, int step, int dpi)
{
    if (step < 1 || step > 9 || pixels <= 0 || dpi <= 0)
        return 0;
    // 200 pixels at step 5 and 300 dpi give 1000 x 300 / 600 = 500.
    return std::max(0, PrinterGeometry::MulDiv(pixels * step, dpi, 600));
}
