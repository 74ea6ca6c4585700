/*
 * Places the two logos and the four text lines of the cheque's back in printer pixels: millimetres
 * are converted for the chosen placement, then the printer's offset is taken off so that they
 * count from the canvas origin.
 */
#include "core/stub_back/BackPrintLayout.h"

#include "core/printing/PrinterGeometry.h"
#include "core/stub_back/BackLogoScale.h"

BackPrintLayout BackPrintLayout::compute(const Input &in, const PrinterCaps &caps, const PrintPlacement &placement)
{
    auto at = [&](int xmm, int ymm) {
        return QPoint(
            PrinterGeometry::MillimetresToPixelsX(caps, placement, xmm) - PrinterGeometry::PrinterOffsetX(caps),
            PrinterGeometry::MillimetresToPixelsY(caps, placement, ymm) - PrinterGeometry::PrinterOffsetY(caps));
    };
    const int dpi = PrinterGeometry::PixelsParPouce(caps);
    BackPrintLayout out;
    for (int k : {Top, Bottom}) {
        // A skipped logo keeps its default rectangle, which is empty; a step out of range gives a
        // zero length and so an empty one too.
        if (in.picture[k].isEmpty())
            continue;
        const QSize size(BackLogoScale::printedLength(in.picture[k].width(), in.stepX[k], dpi),
                         BackLogoScale::printedLength(in.picture[k].height(), in.stepY[k], dpi));
        out.logo[k] = QRect(at(in.x[k], in.y[k]), size);
    }
    for (int n = 0; n < 4; ++n)
        out.line[n] = at(LineX, LineY[n]);
    return out;
}
