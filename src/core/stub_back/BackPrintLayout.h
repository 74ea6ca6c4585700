#pragma once

#include "values/PrintPlacement.h"
#include "values/PrinterCaps.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

// Where the back of the cheque lands on the printer canvas: the two logos (top, bottom) at their
// millimetres and scale steps, then the four lines at 20 mm across and 23, 30, 37, 44 mm down.
struct BackPrintLayout {
    enum Logo { Top, Bottom };

    struct Input {
        std::array<QString, 4> lines;
        std::array<QSize, 2> picture; // in picture pixels; empty: no logo
        std::array<int, 2> x{10, 100}, y{10, 55};
        std::array<int, 2> stepX{5, 5}, stepY{5, 5};
    };

    // Printer canvas rectangles; an empty one is not printed.
    std::array<QRect, 2> logo;
    // Top-left corner of each line's text.
    std::array<QPoint, 4> line;

    static constexpr int LineX = 20;
    static constexpr std::array<int, 4> LineY{23, 30, 37, 44};

    static BackPrintLayout compute(const Input &in, const PrinterCaps &caps, const PrintPlacement &placement);
};
